// The game binary's command line: headless runs, start scene, bad flags.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "platform/app/app_loop.h"
#include "platform/app/application.h"
#include "support/engine_fixture.h"

namespace brimble {
namespace {

int RunGame(const std::string& arguments, const testing::TempDir& dir) {
  const std::string command = std::string(BRIMBLE_EXECUTABLE) + " --data-dir '" + dir.path().string() + "' " +
                              arguments + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLine, HeadlessRunsStopAfterTheirFramesAndBadInputIsRefused) {
  testing::TempDir dir;
  EXPECT_EQ(RunGame("--headless --frames 5", dir), 0);
  EXPECT_EQ(RunGame("--headless --frames 3 --seed 7", dir), 0);
  EXPECT_EQ(RunGame("--headless --frames 3 --scene NoSuchScene", dir), 2);
  EXPECT_NE(RunGame("--headless --window 12x", dir), 0);
  EXPECT_NE(RunGame("--headless --frames -4", dir), 0);
  EXPECT_NE(RunGame("--no-such-flag", dir), 0);
}

// Parses `arguments` (after a program name) with a game that has one switch, "--mode fast|slow".
std::optional<int> Parse(std::vector<std::string> arguments, AppOptions& options) {
  GameEntry game;
  game.productName = "Test Game";
  game.switches.push_back({"mode", "fast or slow", "fast", {"fast", "slow"}});
  arguments.insert(arguments.begin(), "game");
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, game);
}

TEST(CommandLine, TheGamesOwnSwitchesAreParsedWithTheirDefaultsAndValues) {
  AppOptions plain;
  EXPECT_EQ(Parse({"--headless"}, plain), std::nullopt);
  EXPECT_EQ(plain.Switch("mode"), "fast");
  EXPECT_EQ(plain.Switch("ads"), "");  // not this game's switch

  AppOptions slow;
  EXPECT_EQ(Parse({"--mode", "slow"}, slow), std::nullopt);
  EXPECT_EQ(slow.Switch("mode"), "slow");

  AppOptions wrong;
  EXPECT_NE(Parse({"--mode", "sideways"}, wrong), std::nullopt);
  AppOptions foreign;
  EXPECT_NE(Parse({"--ads", "off"}, foreign), std::nullopt);  // the engine has no --ads of its own
}

TEST(CommandLine, TheDataFolderIsTheGamesOwnUnderTheDataHome) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  const std::string previous = saved ? saved : "";
  setenv("XDG_DATA_HOME", "/tmp/data-home", 1);
  EXPECT_EQ(DefaultDataFolder(std::filesystem::path("studio") / "game"), std::filesystem::path("/tmp/data-home/studio/game"));
  if (saved) setenv("XDG_DATA_HOME", previous.c_str(), 1); else unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace brimble
