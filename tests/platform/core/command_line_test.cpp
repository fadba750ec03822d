// The game binary's command line: headless runs, start scene, bad flags, one copy per data folder.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/app/app_loop.h"
#include "platform/app/application.h"
#include "platform/store/data_folder_lock.h"
#include "support/engine_fixture.h"

namespace brimble {
namespace {

struct Result {
  int code;
  std::string output;  // stderr and stdout
};

// Runs the game through the shell inside the temporary folder, so relative script names and the
// data folder resolve there. The arguments are not quoted, which lets the shell split them and
// turn '' into an empty argument. XDG_DATA_HOME also points into the folder, so a run with dataDir
// false cannot reach the player's own data.
Result RunGame(const std::string& arguments, const testing::TempDir& dir, bool dataDir = true) {
  const std::string command = "cd '" + dir.path().string() + "' && XDG_DATA_HOME='" + (dir / "home").string() +
                              "' " + BRIMBLE_EXECUTABLE + (dataDir ? " --data-dir data " : " ") + arguments +
                              " > out.txt 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(dir / "out.txt");
  // The shell has finished by now, so out.txt is complete. A code of -1 means it did not exit
  // normally, which no test accepts as an expected code.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, {std::istreambuf_iterator<char>(in), {}}};
}

TEST(CommandLine, HeadlessRunsStopAfterTheirFrames) {
  testing::TempDir dir;
  EXPECT_EQ(RunGame("--headless --frames 5", dir).code, 0);
  // This seed is 2^64 - 1, the largest unsigned 64-bit value; it must not be refused as too big.
  EXPECT_EQ(RunGame("--headless --frames 3 --seed 18446744073709551615", dir).code, 0);
  const Result timed = RunGame("--headless --timing --frames 5", dir);
  EXPECT_EQ(timed.code, 0);
  EXPECT_NE(timed.output.find("timing: first frame of '"), std::string::npos) << timed.output;
}

// The arguments to pass, and a part of the message that must appear in the output.
struct BadUsage {
  const char* arguments;
  const char* says;
};

TEST(CommandLine, BadUsageIsOneClearLineAndExitCodeTwo) {
  testing::TempDir dir;
  std::filesystem::create_directory(dir / "folder.script");
  {
    // The inner scope closes this stream, and so writes it out, before the game reads the file.
    // 80000 lines of 18 bytes make 1440000 bytes, above the 1048576 allowed.
    std::ofstream big(dir / "big.script");
    for (int i = 0; i < 80000; ++i) big << "frames 1 # filler\n";
    std::ofstream(dir / "long.script") << "log " << std::string(5000, 'x') << "\n";
    std::ofstream(dir / "huge-frames.script") << "frames 1e20\n";
    // 4e7 reads as a number but exceeds the 3600 limit, so this tests the range and not the number
    // format.
    std::ofstream(dir / "long-wait.script") << "expect-scene X 4e7\n";
    std::ofstream(dir / "half-frame.script") << "frames 2.5\n";
    std::ofstream(dir / "late-start.script") << "frames 1\nstart-scene EngineGallery\n";
  }
  const BadUsage cases[] = {
      {"--frames abc", "--frames: expected a whole number from 1 to 10000000, not 'abc'"},
      {"--frames 0", "--frames: expected a whole number"},
      {"--frames -4", "--frames: expected a whole number"},
      {"--frames 9223372036854775808", "--frames: expected a whole number"},
      {"--frames 1e3", "--frames: expected a whole number"},
      {"--seed -1", "--seed: expected a whole number"},
      {"--seed 7x", "--seed: expected a whole number"},
      {"--window 64abcx64zz", "--window: expected WIDTHxHEIGHT"},
      {"--window 12x", "--window: expected WIDTHxHEIGHT"},
      {"--window 16384x16384", "--window: expected WIDTHxHEIGHT"},
      {"--window 4096x4096", "--window: expected WIDTHxHEIGHT"},
      {"--data-dir ''", "--data-dir: expected a name, not an empty text"},
      {"--no-such-flag", "brimble: The following argument was not expected: --no-such-flag"},
      {"--ads maybe", "--ads"},
      {"--headless --scene Nope", "there is no scene named 'Nope'; the scenes are: "},
      {"--script /dev/zero", "the script is not a file that can be read"},
      {"--script folder.script", "the script is not a file that can be read"},
      {"--script big.script", "the script is larger than 1048576 bytes"},
      {"--script long.script", "long.script:1: the line is longer than 4096 characters"},
      {"--script huge-frames.script", "'1e20' is not a whole number from 0 to 1000000"},
      {"--script long-wait.script", "'4e7' is not a number from 0 to 3600"},
      {"--script half-frame.script", "'2.5' is not a whole number"},
      {"--script late-start.script", "'start-scene' belongs at the top of the script"},
  };
  for (const BadUsage& bad : cases) {
    // A case that brings its own --data-dir runs without the default one, so that the option is
    // not given twice.
    const Result result = RunGame(bad.arguments, dir, std::string(bad.arguments).find("--data-dir") == std::string::npos);
    EXPECT_EQ(result.code, 2) << bad.arguments << "\n" << result.output;
    EXPECT_NE(result.output.find(bad.says), std::string::npos) << bad.arguments << "\n" << result.output;
    // Exactly one line break: the message must not be followed by a usage text or a second error.
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << bad.arguments << "\n" << result.output;
  }
  EXPECT_NE(RunGame("--headless --scene Nope", dir).output.find("EngineGallery"), std::string::npos);
}

TEST(CommandLine, ASecondCopyOnTheSameDataFolderSaysSoAndLeaves) {
  testing::TempDir dir;
  std::string error;
  bool elsewhere = false;
  // The test process itself plays the first copy by holding the lock. Its folder is the one the
  // child opens as "--data-dir data", relative to dir.
  auto first = DataFolderLock::Take(dir / "data", error, elsewhere);
  ASSERT_TRUE(first) << error;
  const Result second = RunGame("--headless --frames 2", dir);
  EXPECT_EQ(second.code, 1);
  EXPECT_NE(second.output.find("the game is already running with the data folder"), std::string::npos)
      << second.output;
  EXPECT_FALSE(std::filesystem::exists(dir / "data" / "settings.db")) << "it touched nothing";
  // Dropping the lock object frees the folder, so the next run must start normally.
  first.reset();
  EXPECT_EQ(RunGame("--headless --frames 2", dir).code, 0);

  auto again = DataFolderLock::Take(dir / "data", error, elsewhere);
  EXPECT_TRUE(again);
  // A second Take is refused within one process too, as long as again is alive, and it reports
  // through elsewhere that the folder is in use.
  EXPECT_FALSE(DataFolderLock::Take(dir / "data", error, elsewhere));
  EXPECT_TRUE(elsewhere);
}

TEST(CommandLine, AScriptWithoutADataFolderPlaysOnAFreshOneAndLeavesTheSaveAlone) {
  testing::TempDir dir;
  // The script writes a setting and reads it back, which shows that the run has a working store
  // although no data folder was named.
  std::ofstream(dir / "coins.script") << "set-setting GameCoins 5\nstart-scene EngineGallery\nframes 2\n"
                                         "expect-setting GameCoins 5\nexpect-scene EngineGallery\n";
  const Result run = RunGame("--headless --script coins.script", dir, false);
  EXPECT_EQ(run.code, 0) << run.output;
  // The default data folder would have been created below dir/home, so its absence shows that the
  // run kept away from it.
  EXPECT_FALSE(std::filesystem::exists(dir / "home")) << "the player's folder was not used";
}

// Parses `arguments` (after a program name) with a game that has one switch, "--mode fast|slow".
std::optional<int> Parse(std::vector<std::string> arguments, AppOptions& options) {
  GameEntry game;
  game.productName = "Test Game";
  game.switches.push_back({"mode", "fast or slow", "fast", {"fast", "slow"}});
  arguments.insert(arguments.begin(), "game");
  std::vector<char*> argv;
  // The pointers are taken only after the program name is inserted, since the insertion moves the
  // strings. They point into arguments, which lives until the parse returns.
  for (std::string& a : arguments) argv.push_back(a.data());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, game);
}

TEST(CommandLine, TheGamesOwnSwitchesAreParsedWithTheirDefaultsAndValues) {
  AppOptions plain;
  // An empty result means the command line was accepted and the game may go on; a value means it
  // should stop.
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
  // Copied before setenv, which may invalidate the pointer from getenv. The pointer itself is
  // later tested only for null, to tell an unset variable from an empty one.
  const std::string previous = saved ? saved : "";
  setenv("XDG_DATA_HOME", "/tmp/data-home", 1);
  EXPECT_EQ(DefaultDataFolder(std::filesystem::path("studio") / "game"), std::filesystem::path("/tmp/data-home/studio/game"));
  // Puts the environment back as it was, because it is shared by the tests that run later in this
  // process.
  if (saved) setenv("XDG_DATA_HOME", previous.c_str(), 1); else unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace brimble
