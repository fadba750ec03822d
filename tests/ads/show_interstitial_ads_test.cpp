// On the way to a scene: ShowInterstitialAds picks an interstitial, a video or the scene itself, and
// every call ends in exactly one scene load.

#include <gtest/gtest.h>

#include "ads/ads_manager_fixture.h"

namespace brimble {
namespace {

using testing::AdsManagerTest;

class ShowInterstitialAdsTest : public AdsManagerTest {
 protected:
  // What the call put on the screen, or "scene" when it went straight on.
  std::string Shown() const {
    const FullScreenAd* ad = presenter.currentFullScreen();
    if (!ad) return "scene";
    return ad->kind == FullScreenKind::Interstitial ? "interstitial" : "video";
  }
  int Arrivals(const std::string& scene) const { return Logged("scene '" + scene + "' is active"); }
  // Waits for the scene, then for any ad still up and a little more, to catch a second load.
  void ExpectOneArrival(const std::string& scene, int before) {
    ASSERT_TRUE(WaitFor([&] { return Arrivals(scene) > before; }));
    ASSERT_TRUE(WaitFor([&] { return !presenter.fullScreenShowing(); }));
    Seconds(0.2f);
    EXPECT_EQ(Arrivals(scene), before + 1);
  }
};

TEST_F(ShowInterstitialAdsTest, WithNothingReadyTheSceneLoadsAtOnceAndAnInterstitialIsRequested) {
  script.interstitial.fill = AdFill::NoFill;
  script.video.fill = AdFill::NoFill;
  Boot();
  manager->ShowInterstitialAds("Next");
  EXPECT_EQ(Shown(), "scene");
  EXPECT_EQ(manager->NextSceneName, "Next");
  EXPECT_EQ(Logged("RequestInterstitial"), 2);
  Frames(2);  // a background load of an empty scene
  EXPECT_TRUE(Active("Next"));
  ExpectOneArrival("Next", 0);
}

TEST_F(ShowInterstitialAdsTest, WithOnlyTheVideoReadyTheVideoShowsEveryTimeAndIsReloaded) {
  script.interstitial.fill = AdFill::NoFill;
  Boot();
  for (int visit = 0; visit < 6; ++visit) {
    ASSERT_TRUE(WaitFor([&] { return manager->IsVideoReady(); }));
    const int arrivals = Arrivals("Next");
    manager->ShowInterstitialAds("Next");
    EXPECT_EQ(Shown(), "video") << visit;
    EXPECT_TRUE(manager->SceneVideo);
    Seconds(0.1f);
    EXPECT_EQ(Arrivals("Next"), arrivals) << "the scene waits for the video";
    ExpectOneArrival("Next", arrivals);
    EXPECT_FALSE(manager->SceneVideo);
  }
  EXPECT_EQ(Logged("OnVidnetAdsShowComplete: [COMPLETED]: video"), 6);
  EXPECT_EQ(Logged("LoadNonRewardedAd"), 7);  // the first load and one after each show
  EXPECT_EQ(Logged("RequestInterstitial"), 7);  // and each visit asks for an interstitial for next time
}

TEST_F(ShowInterstitialAdsTest, AVideoThatFailsStillLeadsToTheScene) {
  script.interstitial.fill = AdFill::NoFill;
  Boot();
  script.video.outcome = ShowOutcome::Failed;
  manager->ShowInterstitialAds("LittleGameSelector");
  ExpectOneArrival("LittleGameSelector", 0);
  EXPECT_EQ(Logged("OnVidnetAdsShowFailure: [VIDEO_PLAYER_ERROR]: The video could not be played"), 1);
  EXPECT_EQ(Logged("LoadNonRewardedAd"), 2);
}

TEST_F(ShowInterstitialAdsTest, WithOnlyTheInterstitialReadyItShowsAndTheSceneFollowsTheClose) {
  script.video.fill = AdFill::NoFill;
  Boot();
  for (int visit = 0; visit < 4; ++visit) {
    ASSERT_TRUE(WaitFor([&] { return manager->IsInterstitialReady(); }));
    const int arrivals = Arrivals("Next");
    manager->ShowInterstitialAds("Next");
    EXPECT_EQ(Shown(), "interstitial") << visit;
    Seconds(0.1f);
    EXPECT_EQ(Arrivals("Next"), arrivals);
    ExpectOneArrival("Next", arrivals);
  }
  EXPECT_TRUE(manager->InterstitialClosed.empty());  // the manager's own handler removed itself
}

TEST_F(ShowInterstitialAdsTest, WithBothReadyEachIsChosenAboutHalfTheTime) {
  Boot();
  std::map<std::string, int> chosen;
  constexpr int kVisits = 40;
  for (int visit = 0; visit < kVisits; ++visit) {
    ASSERT_TRUE(WaitFor([&] { return InterstitialAndVideoReady(); })) << visit;
    const int arrivals = Arrivals("Next");
    manager->ShowInterstitialAds("Next");
    ++chosen[Shown()];
    ExpectOneArrival("Next", arrivals);
  }
  EXPECT_EQ(chosen["scene"], 0);
  EXPECT_EQ(chosen["interstitial"] + chosen["video"], kVisits);
  // With a fair coin, 40 tosses land inside 10..30 far more often than one run in a million.
  EXPECT_GE(chosen["interstitial"], 10);
  EXPECT_GE(chosen["video"], 10);
}

TEST_F(ShowInterstitialAdsTest, OfTwoRapidCallsTheFirstShowsTheAdAndTheSecondGoesStraightOn) {
  script.video.fill = AdFill::NoFill;
  Boot();
  manager->ShowInterstitialAds("Next");
  EXPECT_EQ(Shown(), "interstitial");
  manager->ShowInterstitialAds("Next");  // the interstitial is on screen, so no longer ready
  Frames(2);
  EXPECT_EQ(Arrivals("Next"), 1);
  ASSERT_TRUE(WaitFor([&] { return !presenter.fullScreenShowing(); }));
  ExpectOneArrival("Next", 1);  // the first call's, after the close
  EXPECT_EQ(Logged("Interstitial Is Loading"), 1);
}

TEST_F(ShowInterstitialAdsTest, ShowSpecialVideoWithoutAVideoLoadsTheSceneAtOnce) {
  script.video.fill = AdFill::NoFill;
  Boot();
  manager->ShowSpecialVideo("Next");
  EXPECT_EQ(Shown(), "scene");
  EXPECT_FALSE(manager->SceneVideo);
  Frames(2);  // a background load of an empty scene, as after an interstitial
  EXPECT_TRUE(Active("Next"));
}

TEST_F(ShowInterstitialAdsTest, AnEmptySceneNameShowsTheAdAndLoadsNothing) {
  script.interstitial.fill = AdFill::NoFill;
  Boot();
  manager->ShowInterstitialAds("");
  EXPECT_EQ(Shown(), "video");
  ASSERT_TRUE(WaitFor([&] { return !presenter.fullScreenShowing(); }));
  Seconds(0.3f);
  EXPECT_TRUE(Active("Title"));
  EXPECT_FALSE(manager->SceneVideo);
}

}  // namespace
}  // namespace brimble
