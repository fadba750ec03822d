// The game binary's command line: headless runs, start scene, bad flags.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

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

}  // namespace
}  // namespace brimble
