// The first network's stand-in: scripted loads, shows through the presenter, callbacks on its own thread.

#include "platform/ads/adloom.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/ads/ad_network_fixture.h"
#include "platform/ads/callback_threads.h"

namespace brimble {
namespace {

using namespace adloom;
using testing::CallRecorder;

// Drives ads through load, show and close in a headless engine and compares what they report with
// what the script asked for. A test creates an ad, points its callbacks at the shared recorder,
// runs frames until an expected name turns up, then checks the recorded order and the presenter's
// state. The fill is scripted before the load and the outcome before the show. Callbacks arrive on
// another thread, so tests wait for their names rather than expecting them straight after a call.
class AdloomTest : public testing::AdNetworkTest {
 protected:
  // A template because interstitial and rewarded ads are separate types with the same hook names.
  // Call it before LoadAd, so that no answer can come before its hook is in place.
  template <class Ad>
  void Record(Ad& ad) {
    ad.OnAdLoaded = calls.Note("loaded");
    ad.OnAdFailedToLoad = [this](const AdError& e) { calls.Add("failed to load: " + e.message); };
    ad.OnAdOpening = calls.Note("opening");
    ad.OnAdFailedToShow = [this](const AdError& e) { calls.Add("failed to show: " + e.message); };
    ad.OnAdClosed = calls.Note("closed");
  }
  // The wait is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns
  // a value. If the load never answers, the test is marked failed but goes on with an unloaded ad.
  std::shared_ptr<InterstitialAd> LoadedInterstitial() {
    auto ad = InterstitialAd::Create("unit");
    Record(*ad);
    ad->LoadAd({});
    EXPECT_TRUE(WaitFor([&] { return ad->IsLoaded(); }));
    return ad;
  }
  std::shared_ptr<RewardedAd> LoadedRewarded() {
    auto ad = RewardedAd::Create("unit");
    Record(*ad);
    // Set here and not in Record, which is also instantiated for interstitials.
    ad->OnUserEarnedReward = [this](const Reward& r) { calls.Add("reward " + r.Type); };
    ad->LoadAd({});
    EXPECT_TRUE(WaitFor([&] { return ad->IsLoaded(); }));
    return ad;
  }

  // Written from the callback thread and read by the test, with the recorder's own lock between
  // them.
  CallRecorder calls;
};

TEST_F(AdloomTest, InitialisationAnswersOnTheCallbackThreadAfterTheDelay) {
  Adloom::SetRequestConfiguration({TagForChildDirectedTreatment::True, {kSimulatorId, "device"}});
  Adloom::Initialize([this](const InitializationStatus& status) { calls.Add(status.ready ? "ready" : "not ready"); });
  // Three frames at sixty a second, half of the 0.1 s initialisation delay, so the network must
  // still be starting.
  Seconds(0.05f);
  EXPECT_FALSE(Adloom::isInitialized());
  ASSERT_TRUE(WaitFor([&] { return calls.Has("ready"); }));
  EXPECT_TRUE(Adloom::isInitialized());
  EXPECT_TRUE(calls.NoneOn(mainThread));
  const RequestConfiguration config = Adloom::GetRequestConfiguration();
  EXPECT_EQ(config.tagForChildDirectedTreatment, TagForChildDirectedTreatment::True);
  EXPECT_EQ(config.testDeviceIds, (std::vector<std::string>{"SIMULATOR", "device"}));
}

// At a fixed step (headless runs) the answer is in by the frame after its delay, however busy the callback
// thread's core is: a script cannot outrun it. Here the callback thread is kept busy for a moment first.
TEST_F(AdloomTest, AtAFixedStepTheAnswerComesAtASetFrame) {
  engine.app().fixedTimeStep = true;
  // Jobs run in order, so the answer queued behind this one has to wait out 150 ms of real time.
  // Headless frames do not wait for the clock: unless the engine itself waits for the callback
  // thread, the eight frames below can be over first.
  AdNetworks::Find()->callbackThread().Post([] { std::this_thread::sleep_for(std::chrono::milliseconds(150)); });
  Adloom::Initialize([this](const InitializationStatus&) { calls.Add("ready"); });
  for (int frame = 0; frame < 8; ++frame) Frame();  // the 0.1 s delay and one more; no flush of our own
  EXPECT_TRUE(calls.Has("ready"));
}

struct FillCase {
  AdFill fill;
  std::string unit;
  std::string expected;  // the first callback, "" for none
};

class AdloomFillTest : public AdloomTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(AdloomFillTest, ALoadIsAnsweredAsScripted) {
  const FillCase& c = GetParam();
  script.interstitial.fill = c.fill;
  auto ad = InterstitialAd::Create(c.unit);
  Record(*ad);
  ad->LoadAd({});
  // A full second, ten times the load delay, instead of a WaitFor: in the NoAnswer case silence is
  // the expected result, so there is no callback to wait for.
  Seconds(1);
  networks.callbackThread().Flush();
  if (c.expected.empty()) {
    EXPECT_TRUE(calls.names().empty());
  } else {
    // Comparing the whole list, not just looking for one name, also catches a second answer to the
    // same load.
    EXPECT_EQ(calls.names(), std::vector<std::string>{c.expected});
  }
  EXPECT_EQ(ad->IsLoaded(), c.expected == "loaded");
}

// The last case scripts a fill but passes an empty unit id: the request check wins and the load
// fails.
INSTANTIATE_TEST_SUITE_P(
    Fills, AdloomFillTest,
    ::testing::Values(FillCase{AdFill::Fill, "unit", "loaded"},
                      FillCase{AdFill::NoFill, "unit", "failed to load: No fill: no ad to show for this request"},
                      FillCase{AdFill::NoAnswer, "unit", ""},
                      FillCase{AdFill::Fill, "", "failed to load: Invalid request: the ad unit id is empty"}));

TEST_F(AdloomTest, AnInterstitialShowsOnceThenCloses) {
  auto ad = LoadedInterstitial();
  ad->Show();
  // Checked with no frame in between, so Show must put the ad up before it returns. Only the
  // callbacks come later.
  EXPECT_TRUE(presenter.fullScreenShowing());
  ASSERT_NE(presenter.currentFullScreen(), nullptr);
  EXPECT_EQ(presenter.currentFullScreen()->kind, FullScreenKind::Interstitial);
  EXPECT_LE(presenter.currentFullScreen()->closeDelay, 5.f);
  EXPECT_FALSE(ad->IsLoaded());  // one show per load
  ASSERT_TRUE(WaitFor([&] { return calls.Has("closed"); }));
  EXPECT_EQ(calls.names(), (std::vector<std::string>{"loaded", "opening", "closed"}));
  EXPECT_TRUE(calls.NoneOn(mainThread));
  EXPECT_FALSE(presenter.fullScreenShowing());

  ad->Show();  // not loaded any more: nothing
  // Long enough for a wrongly accepted second show to report its opening, which would raise the
  // count to 2.
  Seconds(1);
  networks.callbackThread().Flush();
  EXPECT_EQ(calls.Count("opening"), 1);
}

TEST_F(AdloomTest, AShowThatFailsSaysSoAndNeverAppears) {
  auto ad = LoadedInterstitial();
  // Changed after the load, which is unaffected by it: the ad loads normally and only the show
  // goes wrong.
  script.interstitial.outcome = ShowOutcome::Failed;
  ad->Show();
  EXPECT_FALSE(presenter.fullScreenShowing());
  ASSERT_TRUE(WaitFor([&] { return calls.Has("failed to show: The ad could not be shown"); }));
  // A failed show ends with its failure callback alone, so code that resumes on "closed" has to
  // handle the failure as well.
  EXPECT_FALSE(calls.Has("closed"));
}

TEST_F(AdloomTest, OnlyOneFullScreenAdShowsAtATime) {
  auto first = LoadedInterstitial();
  // Both ads are loaded first. An unloaded rewarded ad would fail as not ready and never reach the
  // check for another ad on screen.
  auto second = LoadedRewarded();
  first->Show();
  second->Show();
  ASSERT_TRUE(WaitFor([&] { return calls.Has("failed to show: Another ad is already showing"); }));
  // Both ads write to the same recorder, so a single "opening" means the refused ad never opened.
  EXPECT_EQ(calls.Count("opening"), 1);
}

struct RewardCase {
  ShowOutcome outcome;
  // The names expected after "loaded" and "opening", in order, up to and including "closed".
  std::vector<std::string> afterOpening;
};

class AdloomRewardTest : public AdloomTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(AdloomRewardTest, TheRewardComesOnlyWithACompletedShowAndBeforeTheClose) {
  script.rewarded.outcome = GetParam().outcome;
  auto ad = LoadedRewarded();
  ad->Show();
  ASSERT_NE(presenter.currentFullScreen(), nullptr);
  EXPECT_EQ(presenter.currentFullScreen()->kind, FullScreenKind::RewardedVideo);
  ASSERT_TRUE(WaitFor([&] { return calls.Has("closed"); }));
  // For a completed show the full list becomes loaded, opening, reward coin, closed. Comparing it
  // whole checks both that the reward comes before the close and that a skipped or abandoned show
  // gives none.
  std::vector<std::string> expected{"loaded", "opening"};
  expected.insert(expected.end(), GetParam().afterOpening.begin(), GetParam().afterOpening.end());
  EXPECT_EQ(calls.names(), expected);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, AdloomRewardTest,
                         ::testing::Values(RewardCase{ShowOutcome::Completed, {"reward coin", "closed"}},
                                           RewardCase{ShowOutcome::Skipped, {"closed"}},
                                           RewardCase{ShowOutcome::ClosedEarly, {"closed"}}));

TEST_F(AdloomTest, ARewardedAdThatIsNotLoadedFailsToShow) {
  auto ad = RewardedAd::Create("unit");
  Record(*ad);
  ad->Show();
  ASSERT_TRUE(WaitFor([&] { return calls.Has("failed to show: The ad is not ready to be shown"); }));
  EXPECT_FALSE(presenter.fullScreenShowing());
}

// Covers two ways to abandon a load in flight: Destroy with the pointer still held, and releasing
// the last pointer. Both come before the 0.1 s answer is due, and neither ad may call back
// afterwards.
TEST_F(AdloomTest, AnAdThatIsDestroyedOrDroppedCallsNothingMore) {
  auto destroyed = InterstitialAd::Create("unit");
  Record(*destroyed);
  destroyed->LoadAd({});
  destroyed->Destroy();
  auto dropped = RewardedAd::Create("unit");
  Record(*dropped);
  dropped->LoadAd({});
  dropped.reset();
  Seconds(1);
  networks.callbackThread().Flush();
  EXPECT_TRUE(calls.names().empty());
  EXPECT_FALSE(destroyed->IsLoaded());
}

TEST_F(AdloomTest, ARewardedAdDroppedWhileShowingStillReportsItsEnd) {
  auto ad = LoadedRewarded();
  ad->Show();
  // Unlike a pending load, a show in progress outlives the caller's pointer, so whatever the hooks
  // capture must last until the close.
  ad.reset();
  ASSERT_TRUE(WaitFor([&] { return calls.Has("closed"); }));
  EXPECT_TRUE(calls.Has("reward coin"));
}

TEST_F(AdloomTest, ABannerShowsOnlyWhenBothLoadedAndShown) {
  auto banner = BannerView::Create("unit", AdSize::SmartBanner, AdPosition::Top);
  banner->OnAdLoaded = calls.Note("loaded");
  banner->Show();  // wanted before it has loaded
  banner->LoadAd({});
  EXPECT_FALSE(presenter.bannerVisible(BannerEdge::Top));
  ASSERT_TRUE(WaitFor([&] { return calls.Has("loaded"); }));
  // The earlier Show was remembered, so the banner appears when the load is answered, without a
  // second call.
  EXPECT_TRUE(presenter.bannerVisible(BannerEdge::Top));
  EXPECT_EQ(presenter.bannerSize(BannerEdge::Top), BannerSize::FullWidth);
  EXPECT_FALSE(presenter.bannerVisible(BannerEdge::Bottom));

  banner->Hide();
  EXPECT_FALSE(presenter.bannerVisible(BannerEdge::Top));
  // Hide keeps the loaded ad, so showing again needs no new load. Destroy is final, and the Show
  // after it has no effect.
  banner->Show();
  EXPECT_TRUE(presenter.bannerVisible(BannerEdge::Top));
  banner->Destroy();
  EXPECT_FALSE(presenter.bannerVisible(BannerEdge::Top));
  banner->Show();
  EXPECT_FALSE(presenter.bannerVisible(BannerEdge::Top));
}

TEST_F(AdloomTest, ALoadedBannerStaysHiddenUntilShown) {
  auto banner = BannerView::Create("unit", AdSize::Banner, AdPosition::Bottom);
  banner->OnAdLoaded = calls.Note("loaded");
  banner->LoadAd({});
  ASSERT_TRUE(WaitFor([&] { return calls.Has("loaded"); }));
  EXPECT_TRUE(banner->isLoaded());
  EXPECT_FALSE(presenter.bannerVisible(BannerEdge::Bottom));
  banner->Show();
  EXPECT_TRUE(presenter.bannerVisible(BannerEdge::Bottom));
  EXPECT_EQ(presenter.bannerSize(BannerEdge::Bottom), BannerSize::Standard);
}

TEST_F(AdloomTest, LoadsAnswerInRealTimeWhileTheGameIsPaused) {
  // Scaled time stands still from here, so the load delay and the ad's own length must both run on
  // unscaled time. WaitFor counts frames, so it still gives up if they do not.
  Time::SetTimeScale(0);
  auto ad = LoadedInterstitial();
  ad->Show();
  EXPECT_TRUE(WaitFor([&] { return calls.Has("closed"); }));
}

}  // namespace
}  // namespace brimble
