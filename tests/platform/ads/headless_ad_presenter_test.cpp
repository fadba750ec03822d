// The headless presenter plays the player: when each kind of ad ends for each scripted outcome.

#include <gtest/gtest.h>

#include <optional>

#include "platform/ads/ad_presenter.h"

namespace brimble {
namespace {

// Plays one full-screen ad at a time and measures when the scripted player leaves it. The test
// shows an ad, ticks the presenter in tenths of a second until the end callback fills `ended`,
// then checks the outcome, the time and that the screen is free. No engine or thread is involved:
// time moves only through Tick.
struct EndCase {
  FullScreenKind kind;
  ShowOutcome outcome;
  float endsAt;  // seconds, with the timings below
};

class HeadlessEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(HeadlessEndTest, TheAdEndsWhenTheScriptedPlayerLeaves) {
  AdScript script;
  // The four times differ (look 4, interruption 1, close delay 3, length 10), so the moment an ad
  // ends shows which of them ended it.
  script.timing.interstitialLook = 4;
  script.timing.interruptAfter = 1;
  HeadlessAdPresenter presenter(script);
  FullScreenAd ad;
  ad.kind = GetParam().kind;
  ad.closeDelay = 3;
  ad.length = ad.kind == FullScreenKind::Interstitial ? 0 : 10;
  ad.scriptedOutcome = GetParam().outcome;
  std::optional<ShowOutcome> ended;
  float elapsed = 0;
  presenter.ShowFullScreen(ad, {nullptr, [&](ShowOutcome o) { ended = o; }});
  // The 30 s cap keeps an ad that never ends from hanging the test.
  while (!ended && elapsed < 30) {
    presenter.Tick(0.1f);
    elapsed += 0.1f;
  }
  ASSERT_TRUE(ended);
  EXPECT_EQ(*ended, GetParam().outcome);
  // Allows one tick of 0.1 s either way, plus the rounding of the summed floats.
  EXPECT_NEAR(elapsed, GetParam().endsAt, 0.11f);
  EXPECT_FALSE(presenter.fullScreenShowing());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, HeadlessEndTest,
                         ::testing::Values(EndCase{FullScreenKind::Interstitial, ShowOutcome::Completed, 4},
                                           EndCase{FullScreenKind::Interstitial, ShowOutcome::Skipped, 3},
                                           EndCase{FullScreenKind::Interstitial, ShowOutcome::ClosedEarly, 1},
                                           EndCase{FullScreenKind::Video, ShowOutcome::Completed, 10},
                                           EndCase{FullScreenKind::Video, ShowOutcome::Skipped, 3},
                                           EndCase{FullScreenKind::RewardedVideo, ShowOutcome::ClosedEarly, 1}));

TEST(HeadlessAdPresenter, AnEndingCallbackMayShowTheNextAd) {
  AdScript script;
  HeadlessAdPresenter presenter(script);
  FullScreenAd ad;
  ad.closeDelay = 0.1f;
  ad.scriptedOutcome = ShowOutcome::Skipped;
  int shown = 1;
  presenter.ShowFullScreen(ad, {nullptr, [&](ShowOutcome) {
                                  ++shown;
                                  // Runs inside Tick, so the finished ad must already be cleared
                                  // away. The new ad has no callbacks, which stops the chain at
                                  // two, and it must survive the rest of this tick.
                                  presenter.ShowFullScreen(ad, {});
                                }});
  presenter.Tick(0.2f);
  EXPECT_EQ(shown, 2);
  EXPECT_TRUE(presenter.fullScreenShowing());
}

}  // namespace
}  // namespace brimble
