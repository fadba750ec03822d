// MobileAdsManager: creation, one manager per process, the date gate, banners and the second network.

#include "ads/mobile_ads_manager.h"

#include <gtest/gtest.h>

#include "ads/ad_build_settings.h"
#include "ads/ads_manager_fixture.h"

namespace brimble {
namespace {

using testing::AdsManagerTest;
using namespace adloom;
using vidnet::Vidnet;

TEST_F(AdsManagerTest, StartsBothNetworksAndMakesItsFourRequestsInOrder) {
  Boot();
  EXPECT_EQ(MobileAdsManager::Instance.Get(), manager);
  EXPECT_EQ(manager->BannerId, AdBuildSettings::BannerId);
  EXPECT_EQ(manager->InterstitalId, "brimble-test-interstitial");

  const RequestConfiguration config = Adloom::GetRequestConfiguration();
  EXPECT_EQ(config.tagForChildDirectedTreatment, TagForChildDirectedTreatment::True);
  // The whole list is compared, so an extra or missing test device fails as well.
  EXPECT_EQ(config.testDeviceIds, (std::vector<std::string>{"SIMULATOR", AdBuildSettings::TestDeviceId}));
  EXPECT_EQ(Vidnet::GetMetaData("privacy", "mode"), "app");
  EXPECT_EQ(networks.secondNetwork().gameId, AdBuildSettings::VidnetGameId);
  EXPECT_FALSE(networks.secondNetwork().testMode);

  std::vector<std::string> requests;
  // rfind with position 0 matches only at the start of the line, which makes it a prefix test.
  // Lines such as "LoadRewardedAd" are left out, and a fifth request would make the lists differ.
  for (const auto& line : log.lines())
    if (line.text.rfind("Request", 0) == 0) requests.push_back(line.text);
  EXPECT_EQ(requests, (std::vector<std::string>{"RequestBannerTop", "RequestBannerDown", "RequestInterstitial",
                                                "RequestRewardedAd"}));
  // Exactly one of each: a start-up load that was repeated or never answered would show here.
  for (const char* line : {"Init Success", "LoadRewardedAd", "LoadNonRewardedAd", "Load Success: rewardedVideo",
                           "Load Success: video", "HandleAdLoaded Top event received",
                           "HandleAdLoaded Down event received", "HandleInterstitialLoaded event received",
                           "HandleRewardedAdLoaded event received"})
    EXPECT_EQ(Logged(line), 1) << line;
  EXPECT_TRUE(manager->IsInterstitialReady());
  EXPECT_TRUE(manager->IsRewardedAdReady());
  EXPECT_TRUE(manager->IsVideoReady());
  EXPECT_TRUE(manager->IsRewardedVideoReady());
  // Banners load but stay hidden until someone asks for them.
  EXPECT_FALSE(presenter.bannerVisible(BannerEdge::Top));
  EXPECT_FALSE(presenter.bannerVisible(BannerEdge::Bottom));
}

TEST_F(AdsManagerTest, ALaterCopyDestroysItselfAndTheFirstLivesAcrossScenes) {
  Boot();
  engine.LoadScene("Next");
  Frame();
  ASSERT_TRUE(MobileAdsManager::Instance);
  EXPECT_EQ(MobileAdsManager::Instance.Get(), manager);

  // The fixture keeps the pointer to the first manager it made, so the checks below compare the
  // survivor with that one and not with the copy.
  engine.LoadScene("Title");  // builds a second manager
  // Gives the copy time to wake, find the first manager in place and be destroyed.
  Frames(2);
  EXPECT_EQ(MobileAdsManager::Instance.Get(), manager);
  EXPECT_EQ(FindObjectsOfType<MobileAdsManager>().size(), 1u);
  // The copy must also stop before it does any work: one initialisation and one interstitial
  // request in all.
  EXPECT_EQ(networks.firstNetwork().initializeCalls, 1);
  EXPECT_EQ(Logged("RequestInterstitial"), 1);
  EXPECT_TRUE(manager->IsInterstitialReady());
}

// Uses plain engines instead of the fixture, because here InstallAds itself decides whether there
// are networks. Each pass has its own engine, and since "on" comes first, the "off" pass also
// shows that Instance does not outlast the engine before it.
TEST(InstallAds, AdsOffMeansNoNetworksAndNoManager) {
  for (const char* ads : {"on", "off"}) {
    Engine engine;
    AppOptions options;
    options.switches["ads"] = ads;
    InstallAds(engine, options);
    engine.RegisterScene("Title", [](Scene&) { CreateMobileAdsManager(); });
    engine.LoadScene("Title");
    engine.RunFrames(2);
    const bool on = std::string(ads) == "on";
    EXPECT_EQ(engine.GetSystem<AdNetworks>() != nullptr, on) << ads;
    EXPECT_EQ(static_cast<bool>(MobileAdsManager::Instance), on) << ads;
  }
}

// A date and whether ads may be requested on it.
struct GateCase {
  LocalDate date;
  bool open;
};

class DateGateTest : public AdsManagerTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(DateGateTest, OnTheClosedDatesNothingIsRequestedAndScenesLoadAtOnce) {
  // Has to be set before Boot: the manager is given a function that reads this member whenever it
  // asks for the date, and it makes its start-up requests during Boot.
  today = GetParam().date;
  Boot();
  const bool open = GetParam().open;
  for (const char* request : {"RequestBannerTop", "RequestBannerDown", "RequestInterstitial", "RequestRewardedAd"})
    EXPECT_EQ(Logged(request), open ? 1 : 0) << request;
  // The second network is not even started on a closed date, and its privacy setting stays unset.
  // Boot still expects AdsInitComplete, so that flag does not depend on the gate.
  EXPECT_EQ(Vidnet::isInitialized(), open);
  EXPECT_EQ(Vidnet::GetMetaData("privacy", "mode"), open ? "app" : "");
  EXPECT_EQ(manager->IsInterstitialReady(), open);
  EXPECT_EQ(manager->IsVideoReady(), open);
  EXPECT_EQ(manager->IsCanShowReward(), open);
  // The rest concerns closed dates only.
  if (open) return;

  manager->ShowBannerAds(TextAnchor::LowerCenter);
  // The wish for a banner is not even remembered, so none can turn up later.
  EXPECT_FALSE(manager->IsLowerBanner);
  // The scene is what the player is waiting for, so it must load even when no ad may be shown
  // before it.
  manager->ShowInterstitialAds("Next");
  EXPECT_FALSE(presenter.fullScreenShowing());
  Frames(2);
  EXPECT_TRUE(Active("Next"));
}

// The closed dates run from 26 to 30 September 2021, both ends included, so the days on either
// side are open. The 2022 case lies inside the same days of another year and shows that the year
// counts.
INSTANTIATE_TEST_SUITE_P(Dates, DateGateTest,
                         ::testing::Values(GateCase{{2021, 9, 25}, true}, GateCase{{2021, 9, 26}, false},
                                           GateCase{{2021, 9, 28}, false}, GateCase{{2021, 9, 30}, false},
                                           GateCase{{2021, 10, 1}, true}, GateCase{{2022, 9, 27}, true}));

TEST_F(AdsManagerTest, WhenTheGateClosesLoadedAdsAreNoLongerReady) {
  Boot();
  ASSERT_TRUE(InterstitialAndVideoReady());
  // The date is asked for again at each question, so ads already loaded stop being ready without
  // any reload or event.
  today = {2021, 9, 27};
  EXPECT_FALSE(manager->IsInterstitialReady());
  EXPECT_FALSE(manager->IsRewardedAdReady());
  EXPECT_FALSE(manager->IsVideoReady());
  EXPECT_FALSE(manager->IsRewardedVideoReady());
  manager->ShowRewardedAd();
  EXPECT_EQ(Logged("Rewarded ad is not ready yet"), 1);
  manager->ShowInterstitialAds("Next");
  EXPECT_FALSE(presenter.fullScreenShowing());
  Frames(2);
  EXPECT_TRUE(Active("Next"));
}

TEST(DeviceLocalDate, IsAPlausibleCalendarDate) {
  const LocalDate today = DeviceLocalDate();
  // The standard tm structure counts years from 1900 and months from 0. A forgotten offset would
  // turn 2024 into 124 and fail here.
  EXPECT_GE(today.year, 2024);
  EXPECT_GE(today.month, 1);
  EXPECT_LE(today.month, 12);
  EXPECT_GE(today.day, 1);
  EXPECT_LE(today.day, 31);
}

// --- banners ---------------------------------------------------------------------------------------------

TEST_F(AdsManagerTest, BannersShowAndHideByAnchor) {
  Boot();
  manager->ShowBannerAds(TextAnchor::LowerCenter);
  EXPECT_TRUE(presenter.bannerVisible(BannerEdge::Bottom));
  EXPECT_EQ(presenter.bannerSize(BannerEdge::Bottom), BannerSize::Standard);
  EXPECT_FALSE(presenter.bannerVisible(BannerEdge::Top));
  manager->ShowBannerAds(TextAnchor::UpperCenter);
  EXPECT_TRUE(presenter.bannerVisible(BannerEdge::Top));
  EXPECT_EQ(presenter.bannerSize(BannerEdge::Top), BannerSize::FullWidth);

  manager->HideBannerAds();
  EXPECT_FALSE(presenter.bannerVisible(BannerEdge::Top));
  EXPECT_FALSE(presenter.bannerVisible(BannerEdge::Bottom));
  // The flags record what was asked for and the presenter what is on screen. Both have to be
  // cleared, or a later load could bring a hidden banner back.
  EXPECT_FALSE(manager->IsUpperBanner || manager->IsLowerBanner);

  // Only lower centre and upper centre have a banner. Other anchors are ignored, even those on the
  // same edge.
  for (TextAnchor other : {TextAnchor::MiddleCenter, TextAnchor::LowerLeft, TextAnchor::UpperRight})
    manager->ShowBannerAds(other);
  EXPECT_FALSE(presenter.bannerVisible(BannerEdge::Top) || presenter.bannerVisible(BannerEdge::Bottom));
  EXPECT_FALSE(manager->IsUpperBanner || manager->IsLowerBanner);
}

TEST_F(AdsManagerTest, ABannerAskedForBeforeItExistsIsRequestedAndShownWhenLoaded) {
  Boot();
  manager->DestroyBanner();
  EXPECT_FALSE(manager->bannerViewDown);
  manager->ShowBannerAds(TextAnchor::LowerCenter);
  // One request from start-up and one made by ShowBannerAds, which found no banner to show.
  EXPECT_EQ(Logged("RequestBannerDown"), 2);
  EXPECT_FALSE(presenter.bannerVisible(BannerEdge::Bottom));
  // The second load event belongs to the new banner; the first was logged during Boot.
  ASSERT_TRUE(WaitFor([&] { return Logged("HandleAdLoaded Down event received") == 2; }));
  EXPECT_TRUE(presenter.bannerVisible(BannerEdge::Bottom));
}

TEST_F(AdsManagerTest, ABannerHiddenWhileItLoadsStaysHidden) {
  Boot();
  manager->DestroyBanner();
  manager->ShowBannerAds(TextAnchor::LowerCenter);
  // Comes after the request but before its answer. What counts is whether the banner is still
  // wanted when the load finishes.
  manager->HideBannerAds();
  ASSERT_TRUE(WaitFor([&] { return Logged("HandleAdLoaded Down event received") == 2; }));
  EXPECT_TRUE(manager->bannerViewDown->isLoaded());
  EXPECT_FALSE(presenter.bannerVisible(BannerEdge::Bottom));
  // A further second rules out a banner that appears late.
  Seconds(1);
  EXPECT_FALSE(presenter.bannerVisible(BannerEdge::Bottom));
}

TEST_F(AdsManagerTest, ABannerWantedBeforeTheNetworkIsUpShowsOnceItIs) {
  engine.LoadScene("Title");
  // A single frame instead of Boot: the manager exists, but the networks are not up yet.
  Frame();
  manager->ShowBannerAds(TextAnchor::LowerCenter);
  // The wish is stored at once, although there is nothing to show it with, and is honoured when
  // the banner has loaded.
  EXPECT_TRUE(manager->IsLowerBanner);
  EXPECT_EQ(Logged("RequestBannerDown"), 0);  // not before the network is initialised
  ASSERT_TRUE(WaitFor([&] { return presenter.bannerVisible(BannerEdge::Bottom); }));
  // Both banners load at start-up, but only the one that was asked for appears.
  EXPECT_FALSE(presenter.bannerVisible(BannerEdge::Top));
}

// --- the second network -----------------------------------------------------------------------------------

struct ReloadCase {
  // Passed to ReloadVidnetAds exactly as written, upper and lower case included.
  std::string placement;
  bool reloadsVideo;
  bool reloadsRewarded;
};

class ReloadTest : public AdsManagerTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(ReloadTest, OnlyTheTwoExactPlacementIdsReload) {
  Boot();
  const ReloadCase& c = GetParam();
  manager->ReloadVidnetAds(c.placement);
  // Boot left both flags true. Asking for a reload clears the flag of that placement until the
  // load is answered, so the check has to come before any frame runs.
  EXPECT_EQ(manager->IsVidnetAdsReady, !c.reloadsVideo);
  EXPECT_EQ(manager->IsVidnetRewardAdsReady, !c.reloadsRewarded);
  // The first count is the load at start-up, so a reload makes two.
  EXPECT_EQ(Logged("LoadNonRewardedAd"), c.reloadsVideo ? 2 : 1);
  EXPECT_EQ(Logged("LoadRewardedAd"), c.reloadsRewarded ? 2 : 1);
  // A reloaded placement becomes ready again and an untouched one never stopped being ready, so
  // this holds for each case.
  ASSERT_TRUE(WaitFor([&] { return manager->IsVidnetAdsReady && manager->IsVidnetRewardAdsReady; }));
}

// The ids are matched in full and by case: "Video" and "rewardedvideo" reload nothing, and neither
// does an empty id.
INSTANTIATE_TEST_SUITE_P(Placements, ReloadTest,
                         ::testing::Values(ReloadCase{"video", true, false}, ReloadCase{"rewardedVideo", false, true},
                                           ReloadCase{"Video", false, false}, ReloadCase{"rewardedvideo", false, false},
                                           ReloadCase{"", false, false}));

TEST_F(AdsManagerTest, ASecondNetworkLoadFailureIsLoggedAndNotRetried) {
  // Set before Boot so that the start-up load itself is refused.
  script.video.fill = AdFill::NoFill;
  Boot();
  EXPECT_EQ(Logged("Load Failed: [NO_FILL:video] No fill for this placement"), 1);
  Seconds(2);
  // Still the single start-up load after two more seconds. The other placement is unaffected by
  // the failure.
  EXPECT_EQ(networks.secondNetwork().placements["video"].loads, 1);
  EXPECT_FALSE(manager->IsVideoReady());
  EXPECT_TRUE(manager->IsRewardedVideoReady());
}

TEST_F(AdsManagerTest, ASecondNetworkStartFailureIsLoggedAndNotRetried) {
  script.secondNetworkInit.fails = true;
  engine.LoadScene("Title");
  Frame();
  ASSERT_TRUE(WaitFor([&] { return Logged("Init Failed: [INTERNAL_ERROR]: The network could not be reached") == 1; }));
  Seconds(2);
  EXPECT_FALSE(Vidnet::isInitialized());
  // Loading waits for a successful start, so a failed one leads to no load requests at all.
  EXPECT_EQ(Logged("LoadNonRewardedAd"), 0);
  EXPECT_FALSE(manager->IsRewardedVideoReady());
}

TEST_F(AdsManagerTest, ItsOwnVideosLogEveryCallbackAndReload) {
  Boot();
  // The video is already loaded, yet the change takes effect, so the script is consulted when the
  // ad is shown.
  script.video.clicks = true;
  manager->ShowVidnetNonRewardedAd();
  ASSERT_TRUE(WaitFor([&] { return Logged("OnVidnetAdsShowComplete: [COMPLETED]: video") == 1; }));
  EXPECT_EQ(Logged("OnVidnetAdsShowStart: video"), 1);
  EXPECT_EQ(Logged("OnVidnetAdsShowClick: video"), 1);
  // One load at start-up and one after the video has ended, so the next is on its way.
  EXPECT_EQ(Logged("LoadNonRewardedAd"), 2);
  EXPECT_TRUE(Active("Title"));  // not on the way to a scene: nothing loads

  script.rewardedVideo.outcome = ShowOutcome::Failed;
  manager->ShowVidnetRewardedAd();
  ASSERT_TRUE(WaitFor([&] { return Logged("OnVidnetAdsShowFailure: [VIDEO_PLAYER_ERROR]: The video could not be played") == 1; }));
  // A failed show reloads just as a completed one does. Readiness is gone until the new load is
  // answered, which the last two checks follow in order.
  EXPECT_EQ(Logged("LoadRewardedAd"), 2);
  EXPECT_FALSE(manager->IsRewardedVideoReady());
  ASSERT_TRUE(WaitFor([&] { return manager->IsRewardedVideoReady(); }));
}

}  // namespace
}  // namespace brimble
