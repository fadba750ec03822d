// The real game, headless, playing the ad showcase like a person: a banner and a rewarded countdown
// drawn and screenshotted; and the same stage with --ads off.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/engine_fixture.h"

namespace brimble {
namespace {

// Runs the game as a child process and returns its exit code, or -1 if it did not exit normally,
// for example when a signal ended it. The flags go into the command unquoted, so one string can
// carry several words, as "--ads off" does.
int PlayShowcase(const testing::TempDir& dir, const std::string& script, const std::string& flags = "") {
  const auto path = dir / "showcase.script";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // script before the game opens it.
  std::ofstream(path) << script;
  const std::string command = std::string(BRIMBLE_EXECUTABLE) + " --headless --data-dir '" + dir.path().string() +
                              "' --scene AdShowcase --script '" + path.string() + "' " + flags + " >'" +
                              (dir / "log.txt").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Holds both standard output and standard error, since the command joins them in one file.
std::string Log(const testing::TempDir& dir) {
  std::ifstream in(dir / "log.txt");
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(AdShowcase, ShowsABannerAndARewardedCountdown) {
  testing::TempDir dir;
  const std::string shot = (dir / "rewarded.png").string();
  const std::string script =
      "wait 1.6\n"
      "tap ShowcaseUI/Banner\n"
      "wait 0.3\n"
      "expect-active AdOverlay/AdBannerBottom\n"
      "tap ShowcaseUI/Rewarded\n"
      "wait 2.5\n"
      "expect-active AdOverlay/AdFullScreen/Card/Close\n"
      "expect-text AdOverlay/AdFullScreen/Card/Status \xF0\x9F\x8E\x81 Your reward in 8\n"
      "screenshot " + shot + "\n";
  // The log is read only when the check fails, because the macro evaluates the streamed message
  // only then.
  EXPECT_EQ(PlayShowcase(dir, script), 0) << Log(dir);
  // Has to stop the test here, as file_size throws for a file that does not exist.
  ASSERT_TRUE(std::filesystem::exists(shot));
  EXPECT_GT(std::filesystem::file_size(shot), 10'000u);  // a drawn frame, not an empty one
}

TEST(AdShowcase, WithAdsOffThereIsNoManagerAndNoAd) {
  testing::TempDir dir;
  const std::string script =
      "wait 0.5\n"
      "expect-text ShowcaseUI/Ready No ad manager in this run (--ads off)\n"
      "tap ShowcaseUI/Interstitial\n"
      "wait 1\n"
      "expect-scene AdShowcase\n";
  EXPECT_EQ(PlayShowcase(dir, script, "--ads off"), 0) << Log(dir);
}

}  // namespace
}  // namespace brimble
