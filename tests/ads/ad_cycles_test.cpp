// The first network's cycles: interstitial and rewarded ads requested, loaded, shown, closed and requested
// again; the 600-second rule; the hand-off of close callbacks from the network's thread to the main thread.

#include <gtest/gtest.h>

#include <thread>

#include "ads/ads_manager_fixture.h"

namespace brimble {
namespace {

using testing::AdsManagerTest;
using testing::CallRecorder;

// What a scene component does with the manager's events: act, then unsubscribe.
class Subscriber : public Component {
 public:
  explicit Subscriber(CallRecorder& calls) : calls_(calls) {}
  void Interstitial() {
    MobileAdsManager::Instance->InterstitialClosed.Remove(this, &Subscriber::Interstitial);
    calls_.Add("InterstitialClosed");
  }
  void Rewarded() {
    MobileAdsManager::Instance->RewardAdClosed.Remove(this, &Subscriber::Rewarded);
    calls_.Add(MobileAdsManager::Instance->IsRewardFinished ? "RewardAdClosed, finished" : "RewardAdClosed, not finished");
  }

 private:
  CallRecorder& calls_;
};

class AdCyclesTest : public AdsManagerTest {
 protected:
  Subscriber& Subscribe() {
    auto& subscriber = GameObject::Create("Subscriber").AddComponent<Subscriber>(events);
    manager->InterstitialClosed.Add(&subscriber, &Subscriber::Interstitial);
    manager->RewardAdClosed.Add(&subscriber, &Subscriber::Rewarded);
    return subscriber;
  }
  CallRecorder events;
};

TEST_F(AdCyclesTest, TwoRapidInterstitialRequestsMakeOne) {
  script.interstitial.fill = AdFill::NoAnswer;
  Boot();
  const auto first = manager->interstitial;
  manager->RequestInterstitial();
  EXPECT_EQ(Logged("RequestInterstitial"), 1);
  EXPECT_EQ(Logged("Interstitial Is Loading"), 1);
  EXPECT_EQ(manager->interstitial, first);
}

TEST_F(AdCyclesTest, ALoadedUnshownInterstitialIsNotReplaced) {
  Boot();
  ASSERT_TRUE(manager->IsInterstitialReady());
  manager->RequestInterstitial();
  EXPECT_EQ(Logged("Interstitial Is Loading"), 1);
  EXPECT_TRUE(manager->IsInterstitialReady());
}

TEST_F(AdCyclesTest, AnUnansweredRequestBlocksNewOnesFor600SecondsOfGameTime) {
  script.interstitial.fill = AdFill::NoAnswer;
  script.rewarded.fill = AdFill::NoAnswer;
  Boot();
  AdvanceGameTime(manager->beforeTime + 599 - Time::time());
  manager->RequestInterstitial();
  manager->RequestRewardedAd();
  EXPECT_EQ(Logged("Interstitial Is Loading"), 1);
  EXPECT_EQ(Logged("RewardedAd Is Loading"), 1);

  script.interstitial.fill = AdFill::Fill;
  AdvanceGameTime(1.5f);
  manager->RequestInterstitial();
  manager->RequestRewardedAd();
  EXPECT_EQ(Logged("RequestInterstitial"), 2);
  EXPECT_EQ(Logged("RequestRewardedAd"), 2);
  ASSERT_TRUE(WaitFor([&] { return manager->IsInterstitialReady(); }));
}

TEST_F(AdCyclesTest, AFailedInterstitialMayBeRequestedAgainAtOnce) {
  script.interstitial.fill = AdFill::NoFill;
  Boot();
  EXPECT_FALSE(manager->IsInterstitialLoading);
  script.interstitial.fill = AdFill::Fill;
  manager->RequestInterstitial();
  EXPECT_EQ(Logged("RequestInterstitial"), 2);
  EXPECT_EQ(Logged("Interstitial Is Loading"), 0);
  ASSERT_TRUE(WaitFor([&] { return manager->IsInterstitialReady(); }));
}

TEST_F(AdCyclesTest, AFailedRewardedAdWaitsOutTheTimeoutBeforeTheNextRequest) {
  script.rewarded.fill = AdFill::NoFill;
  Boot();
  EXPECT_EQ(Logged("HandleRewardedAdFailedToLoad event received with message: No fill: no ad to show for this request"), 1);
  EXPECT_TRUE(manager->IsRewardAdLoading);
  manager->RequestRewardedAd();
  EXPECT_EQ(Logged("RewardedAd Is Loading"), 1);
  script.rewarded.fill = AdFill::Fill;
  AdvanceGameTime(600);
  manager->RequestRewardedAd();
  EXPECT_EQ(Logged("RequestRewardedAd"), 2);
  ASSERT_TRUE(WaitFor([&] { return manager->IsRewardedAdReady(); }));
}

TEST_F(AdCyclesTest, AClosedInterstitialRaisesItsEventOnceAndLoadsTheNext) {
  Boot();
  Subscribe();
  const auto shown = manager->interstitial;
  manager->ShowInterstitial();
  EXPECT_FALSE(manager->IsInterstitialReady());
  ASSERT_TRUE(WaitFor([&] { return events.Has("InterstitialClosed"); }));
  EXPECT_EQ(Logged("HandleInterstitialClosed event received"), 1);
  EXPECT_EQ(Logged("RequestInterstitial"), 2);
  EXPECT_NE(manager->interstitial, shown);
  ASSERT_TRUE(WaitFor([&] { return manager->IsInterstitialReady(); }));
  Seconds(1);
  EXPECT_EQ(events.Count("InterstitialClosed"), 1);
}

TEST_F(AdCyclesTest, ShowingWithoutALoadedInterstitialRequestsOne) {
  script.interstitial.fill = AdFill::NoFill;
  Boot();
  manager->ShowInterstitial();
  EXPECT_EQ(Logged("RequestInterstitial"), 2);
  EXPECT_FALSE(presenter.fullScreenShowing());
}

TEST_F(AdCyclesTest, AnInterstitialThatCannotShowEndsLikeAClosedOne) {
  Boot();
  Subscribe();
  script.interstitial.outcome = ShowOutcome::Failed;
  manager->ShowInterstitial();
  ASSERT_TRUE(WaitFor([&] { return events.Has("InterstitialClosed"); }));
  EXPECT_EQ(Logged("HandleInterstitialFailedToShow event received with message: The ad could not be shown"), 1);
  EXPECT_EQ(Logged("RequestInterstitial"), 2);
}

struct RewardCase {
  ShowOutcome outcome;
  std::string event;
};

class RewardCycleTest : public AdCyclesTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardCycleTest, TheRewardIsKnownWhenTheCloseEventIsRaised) {
  Boot();
  Subscribe();
  manager->IsRewardFinished = true;  // left over from an earlier ad
  script.rewarded.outcome = GetParam().outcome;
  manager->ShowRewardedAd();
  EXPECT_FALSE(manager->IsRewardFinished);
  ASSERT_TRUE(WaitFor([&] { return events.Count(GetParam().event) == 1; }));
  EXPECT_EQ(Logged("HandleRewardedAdOpening event received"), 1);
  EXPECT_EQ(Logged("HandleRewardedAdRewarded event received for 1 coin"), GetParam().outcome == ShowOutcome::Completed);
  EXPECT_EQ(Logged("HandleRewardedAdClosed event received"), 1);
  EXPECT_EQ(Logged("RequestRewardedAd"), 2);
  ASSERT_TRUE(WaitFor([&] { return manager->IsRewardedAdReady(); }));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RewardCycleTest,
                         ::testing::Values(RewardCase{ShowOutcome::Completed, "RewardAdClosed, finished"},
                                           RewardCase{ShowOutcome::Skipped, "RewardAdClosed, not finished"},
                                           RewardCase{ShowOutcome::ClosedEarly, "RewardAdClosed, not finished"}));

TEST_F(AdCyclesTest, ARewardedAdThatIsNotReadyIsNotShown) {
  script.rewarded.fill = AdFill::NoAnswer;
  Boot();
  manager->ShowRewardedAd();
  EXPECT_EQ(Logged("Rewarded ad is not ready yet"), 1);
  EXPECT_FALSE(presenter.fullScreenShowing());
}

TEST_F(AdCyclesTest, ARewardedAdThatFailsToShowSaysWhy) {
  Boot();
  script.rewarded.outcome = ShowOutcome::Failed;
  manager->ShowRewardedAd();
  ASSERT_TRUE(WaitFor([&] {
    return Logged("HandleRewardedAdFailedToShow event received with message: The ad could not be shown") == 1;
  }));
}

struct ReadyCase {
  bool rewardedAd;
  bool rewardedVideo;
};

class CanShowRewardTest : public AdsManagerTest, public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(CanShowRewardTest, EitherRewardedKindWillDo) {
  script.rewarded.fill = GetParam().rewardedAd ? AdFill::Fill : AdFill::NoFill;
  script.rewardedVideo.fill = GetParam().rewardedVideo ? AdFill::Fill : AdFill::NoFill;
  Boot();
  EXPECT_EQ(manager->IsRewardedAdReady(), GetParam().rewardedAd);
  EXPECT_EQ(manager->IsRewardedVideoReady(), GetParam().rewardedVideo);
  EXPECT_EQ(manager->IsCanShowReward(), GetParam().rewardedAd || GetParam().rewardedVideo);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CanShowRewardTest,
                         ::testing::Values(ReadyCase{false, false}, ReadyCase{true, false}, ReadyCase{false, true},
                                           ReadyCase{true, true}));

// The network answers on its own thread while frames run; the events must still come on the main thread.
TEST_F(AdCyclesTest, CloseCallbacksRunOnTheNetworkThreadAndEventsOnTheMainThread) {
  Boot();
  Subscribe();
  CallRecorder network;
  auto watch = [&network](std::function<void()>& callback, std::string name) {
    callback = [&network, name, original = callback] {
      network.Add(name);
      original();
    };
  };
  watch(manager->interstitial->OnAdClosed, "interstitial closed");
  watch(manager->rewardedAd->OnAdClosed, "rewarded closed");

  manager->ShowInterstitial();
  ASSERT_TRUE(WaitConcurrently([&] { return events.Has("InterstitialClosed"); }));
  ASSERT_TRUE(WaitConcurrently([&] { return manager->IsRewardedAdReady() && !presenter.fullScreenShowing(); }));
  manager->ShowRewardedAd();
  ASSERT_TRUE(WaitConcurrently([&] { return events.Has("RewardAdClosed, finished"); }));

  EXPECT_EQ(network.names(), (std::vector<std::string>{"interstitial closed", "rewarded closed"}));
  EXPECT_TRUE(network.NoneOn(mainThread));
  EXPECT_TRUE(events.AllOn(mainThread));
  EXPECT_EQ(events.names(), (std::vector<std::string>{"InterstitialClosed", "RewardAdClosed, finished"}));
}

TEST_F(AdCyclesTest, AManagerDestroyedWhileItsAdShowsHearsNothingMore) {
  Boot();
  Subscribe();
  manager->ShowInterstitial();
  manager->ShowBannerAds(TextAnchor::LowerCenter);
  DestroyImmediate(&manager->gameObject());
  EXPECT_FALSE(MobileAdsManager::Instance);
  EXPECT_FALSE(presenter.bannerVisible(BannerEdge::Bottom));
  ASSERT_TRUE(WaitConcurrently([&] { return !presenter.fullScreenShowing(); }));
  Seconds(0.5f);
  EXPECT_FALSE(events.Has("InterstitialClosed"));
  EXPECT_EQ(Logged("HandleInterstitialClosed event received"), 0);
}

}  // namespace
}  // namespace brimble
