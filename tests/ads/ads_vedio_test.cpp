// The coins-for-a-video panel: what each way a video ends pays, one payment per video, the closing delay,
// the banner, the coin shower, and the shop that opens it when a pet costs more than the purse holds.

#include "ads/ads_vedio.h"

#include <gtest/gtest.h>

#include <map>

#include "ads/ads_panels_fixture.h"
#include "ads/coin_shower.h"
#include "platform/ui/ui_label.h"
#include "shell/ui_shop.h"

namespace brimble {
namespace {

using testing::AdsPanelTest;

TEST_F(AdsPanelTest, TheRewardIsThirtyToFortyNineAndNeverFifty) {
  // A fixed seed makes the 20,000 draws the same on every run, so the counts below cannot fail by
  // chance.
  Random::InitState(20261225);
  std::map<int, int> seen;
  for (int i = 0; i < 20000; ++i) ++seen[AdsVedio::DrawReward()];
  // Map keys are distinct and sorted, so 20 keys with 30 as the first and 49 as the last leave no
  // gap. The assertion also keeps begin() and rbegin() from being read on an empty map.
  ASSERT_EQ(seen.size(), 20u);  // every value from 30 to 49, and nothing else
  EXPECT_EQ(seen.begin()->first, 30);
  EXPECT_EQ(seen.rbegin()->first, 49);
  // 20,000 draws over 20 values average 1,000 each with a spread of about 31, so a fair draw stays
  // well above 800.
  for (const auto& [coins, times] : seen) EXPECT_GT(times, 800) << coins;  // about 1,000 each
}

TEST_F(AdsPanelTest, EveryVideoWatchedToTheEndPaysItsRewardOnce) {
  Boot();
  AdsVedio& vedio = BuildPanel();
  int expected = Coins();
  for (int video = 0; video < 12; ++video) {
    // Showing a video uses up its load, so each round waits until the next one has arrived.
    ASSERT_TRUE(WaitFor([&] { return manager->IsRewardedVideoReady(); })) << video;
    vedio.Show(nullptr);
    vedio.ShowVideo();
    ASSERT_TRUE(WaitForAdToEnd()) << video;
    EXPECT_GE(vedio.lastReward(), 30);
    EXPECT_LE(vedio.lastReward(), 49);
    // The sum grows by one reward per round and is compared in that same round, so a double
    // payment shows up at the video that caused it.
    expected += vedio.lastReward();
    EXPECT_EQ(Coins(), expected) << video;
    // Longer than the 0.3 s closing delay, so the panel has closed before the next round opens it.
    Seconds(0.4f);
  }
  EXPECT_EQ(Logged("Vidnet Ads Rewarded Ad Completed"), 12);
}

// --- how a video ends ------------------------------------------------------------------------------------

struct VideoCase {
  // Becomes the suffix of the test's name, so it may hold only letters and digits and must be
  // unique in the list.
  const char* name;
  bool firstNetwork;  // the second network's rewarded video is not loaded, so the first network's plays
  ShowOutcome outcome;
  // Whether the purse grows. This is not the same as having watched: a video that could not play
  // pays too.
  bool pays;
  // Must appear in the log exactly once; null means that no line is checked.
  const char* logLine;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const VideoCase& c, std::ostream* out) { *out << c.name; }

class VideoEndTest : public AdsPanelTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoEndTest, PaysOnlyForAVideoWatchedToTheEndOrOneThatCouldNotPlay) {
  const VideoCase& c = GetParam();
  // Both settings come before Boot, since the start-up loads are answered there. With no fill on
  // the second network its video never becomes ready, and ShowVideo falls back to the first
  // network. The outcome is set on the placement that will play.
  if (c.firstNetwork) script.rewardedVideo.fill = AdFill::NoFill;
  (c.firstNetwork ? script.rewarded : script.rewardedVideo).outcome = c.outcome;
  Boot();
  AdsVedio& vedio = BuildPanel();
  vedio.Show(nullptr);
  const int before = Coins();
  vedio.ShowVideo();
  // A refused show never puts up a full-screen ad, so WaitForAdToEnd would give up after a second
  // and return false.
  if (c.outcome == ShowOutcome::Failed)
    Seconds(0.1f);  // the network refuses at once; nothing appears
  else
    ASSERT_TRUE(WaitForAdToEnd());

  if (c.pays) {
    EXPECT_EQ(Coins(), before + vedio.lastReward());
    // WaitForAdToEnd ends 0.1 s after the ad has gone, and a refused show is given 0.1 s as well,
    // so the panel is still inside its 0.3 s delay. Another 0.3 s takes it past the end.
    EXPECT_TRUE(vedio.panel->activeSelf()) << "closes 0.3 s after the reward";
    Seconds(0.3f);
    EXPECT_FALSE(vedio.panel->activeSelf());
  } else {
    EXPECT_EQ(Coins(), before);
    // Well beyond the closing delay, so a panel that was going to close would have done so.
    Seconds(1);
    EXPECT_TRUE(vedio.panel->activeSelf()) << "the child may try again";
  }
  if (c.logLine) {
    EXPECT_EQ(Logged(c.logLine), 1);
  }
  // A handler left behind here would be called at the end of a later video and pay a second time.
  EXPECT_TRUE(manager->RewardAdClosed.empty());
  EXPECT_FALSE(vedio.videoShowing());
  // Whatever happened, the placement that played is loaded again.
  EXPECT_TRUE(WaitFor([&] { return c.firstNetwork ? manager->IsRewardedAdReady() : manager->IsRewardedVideoReady(); }));
}

// Leaving early pays nothing on either network, by skipping or by closing. Only the second network
// has a case that could not play, and it pays although nothing was shown.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, VideoEndTest,
    ::testing::Values(
        VideoCase{"SecondNetworkWatched", false, ShowOutcome::Completed, true, "Vidnet Ads Rewarded Ad Completed"},
        VideoCase{"SecondNetworkSkipped", false, ShowOutcome::Skipped, false, "Vidnet Ads Rewarded Ad Skipped"},
        VideoCase{"SecondNetworkLeftEarly", false, ShowOutcome::ClosedEarly, false,
                  "Vidnet Ads Rewarded Ad Unknown status"},
        VideoCase{"SecondNetworkCouldNotPlay", false, ShowOutcome::Failed, true,
                  "OnVidnetAdsShowFailure: [VIDEO_PLAYER_ERROR]: The video could not be played"},
        VideoCase{"FirstNetworkWatched", true, ShowOutcome::Completed, true, nullptr},
        VideoCase{"FirstNetworkSkipped", true, ShowOutcome::Skipped, false, nullptr},
        VideoCase{"FirstNetworkClosedEarly", true, ShowOutcome::ClosedEarly, false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsPanelTest, ASecondTapWhileTheVideoPlaysStartsNothingAndPaysNothingMore) {
  Boot();
  AdsVedio& vedio = BuildPanel();
  vedio.Show(nullptr);
  const int before = Coins();
  vedio.ShowVideo();
  // The second call comes before any frame has run, so the panel must already know from the first
  // call that a video is under way.
  vedio.ShowVideo();  // the network would refuse a second show, and a refused show pays
  ASSERT_TRUE(WaitForAdToEnd());
  EXPECT_EQ(Coins(), before + vedio.lastReward());
  EXPECT_EQ(Logged("Vidnet Ads Rewarded Ad Completed"), 1);
  EXPECT_FALSE(log.Contains("OnVidnetAdsShowFailure"));

  // Nor does a tap in the moment the panel is closing.
  ASSERT_TRUE(WaitFor([&] { return manager->IsRewardedVideoReady(); }, 0.25f));
  // The next video is loaded by now, so it is the closing panel that turns the tap away and not
  // the lack of an ad.
  vedio.ShowVideo();
  Frame();
  EXPECT_FALSE(FullScreen());
  // Leaves time for a late payment to arrive before the purse is compared again.
  Seconds(1);
  EXPECT_EQ(Coins(), before + vedio.lastReward());
}

TEST_F(AdsPanelTest, TheFirstNetworkIsWatchedOnceHoweverOftenTheButtonIsPressed) {
  script.rewardedVideo.fill = AdFill::NoFill;
  Boot();
  AdsVedio& vedio = BuildPanel();
  vedio.Show(nullptr);
  const int before = Coins();
  vedio.ShowVideo();
  vedio.ShowVideo();
  // The first network pays through this event. Two presses must leave one handler, because two
  // would each pay when the ad closes.
  EXPECT_EQ(manager->RewardAdClosed.size(), 1u);
  ASSERT_TRUE(WaitForAdToEnd());
  EXPECT_EQ(Coins(), before + vedio.lastReward());
}

TEST_F(AdsPanelTest, WithNoVideoReadyTheButtonDoesNothingAndThePanelSaysSo) {
  // Either network alone would be enough to play a video, so both have to come back empty.
  script.rewardedVideo.fill = AdFill::NoFill;
  script.rewarded.fill = AdFill::NoFill;
  Boot();
  AdsVedio& vedio = BuildPanel();
  vedio.Show(nullptr);
  vedio.ShowVideo();
  Seconds(1);
  EXPECT_FALSE(FullScreen());
  EXPECT_TRUE(vedio.panel->activeSelf());
  // The fixture resets the run state, so the purse starts at the default and any payment would
  // show.
  EXPECT_EQ(Coins(), GamePrefsKey::kDefaultCoins);
  EXPECT_EQ(vedio._status_label->text, Localization::GetTranslation("VideoCoins/Waiting"));
  // Were the lookup to hand back the term itself, the comparison above would match term with term
  // and prove nothing.
  EXPECT_NE(vedio._status_label->text, "VideoCoins/Waiting");  // the term is in the table
}

TEST_F(AdsPanelTest, WithoutAnAdManagerThePanelOpensAndClosesAndPaysNothing) {
  AdsVedio& vedio = BuildPanel();  // no title booted: no manager in this run
  // The rest means something only if no manager from an earlier test is still registered.
  ASSERT_FALSE(MobileAdsManager::Instance);
  vedio.Show(nullptr);
  vedio.ShowVideo();
  Seconds(0.5f);
  EXPECT_TRUE(vedio.panel->activeSelf());
  vedio.Close();
  Seconds(0.4f);
  EXPECT_FALSE(vedio.panel->activeSelf());
  EXPECT_EQ(Coins(), GamePrefsKey::kDefaultCoins);
}

TEST_F(AdsPanelTest, OpeningHidesTheBannerAndClosingForgetsTheCallersPanelAfterThreeTenths) {
  Boot();
  BuildTopAds();  // not the town: the banner shows at once
  ASSERT_TRUE(WaitFor([&] { return presenter.bannerVisible(BannerEdge::Bottom); }));
  AdsVedio& vedio = BuildPanel();
  GameObject& caller = GameObject::Create("CallersPanel");
  vedio.Show(&caller);
  EXPECT_FALSE(manager->IsLowerBanner);
  // The panel keeps hold of its caller while it is open and lets go only when the closing delay
  // has run out, as checked below.
  EXPECT_EQ(vedio.showeUI.Get(), &caller);
  EXPECT_TRUE(vedio.transform().Find("Camera")->gameObject().activeSelf());

  vedio.Close();
  // The two waits enclose the 0.3 s delay: still open at 0.25 s, closed at 0.35 s.
  Seconds(0.25f);
  EXPECT_TRUE(vedio.panel->activeSelf());
  Seconds(0.1f);
  EXPECT_FALSE(vedio.panel->activeSelf());
  EXPECT_FALSE(vedio.showeUI);
  EXPECT_FALSE(vedio.transform().Find("Camera")->gameObject().activeSelf());

  // Opened again while closing: it stays open.
  vedio.Show(nullptr);
  vedio.Close();
  Seconds(0.1f);
  // The pending close would fall due about 0.2 s after this call. Show has to cancel it, and the
  // 0.5 s wait runs past that moment.
  vedio.Show(nullptr);
  Seconds(0.5f);
  EXPECT_TRUE(vedio.panel->activeSelf());
}

TEST_F(AdsPanelTest, TheCoinsFlyIntoThePurseWhichCountsUpToTheNewBalance) {
  Boot();
  AdsVedio& vedio = BuildPanel();
  CoinShower& shower = *vedio.shower;
  EXPECT_FALSE(shower.playing());
  const int before = Coins();
  vedio.Show(nullptr);
  vedio.ShowVideo();
  // The shower starts only once the reward is paid, so the limit has to cover the whole video as
  // well.
  ASSERT_TRUE(WaitFor([&] { return shower.playing(); }, 15.f));
  EXPECT_EQ(shower._amount_label->text, "+" + std::to_string(vedio.lastReward()));
  // The purse is paid at once, but the label starts from the old balance and counts up while the
  // coins fly.
  EXPECT_EQ(shower._balance_label->text, std::to_string(before));
  Seconds(0.5f);
  // Taken 0.5 s into the shower, while this coin is still waiting at its starting place. At 1.3 s
  // it has been flying for about 0.23 s and must be nearer the purse.
  const Vector3 start = shower._coins.back()->transform().localPosition();  // the last coin leaves at 1.07 s
  Seconds(0.8f);
  // On its way to the purse.
  EXPECT_LT(glm::distance(shower._coins.back()->transform().localPosition(), shower._landing),
            glm::distance(start, shower._landing));
  Seconds(0.6f);
  // At 1.9 s the count has reached the real balance and each coin has been switched off, though
  // the shower itself runs on until kShowSeconds.
  EXPECT_EQ(shower._balance_label->text, std::to_string(Coins()));
  for (const auto& coin : shower._coins) EXPECT_FALSE(coin->activeSelf());
  Seconds(CoinShower::kShowSeconds - 1.9f);
  EXPECT_FALSE(shower.playing());
}

// --- the shop --------------------------------------------------------------------------------------------

class ShopVideoTest : public AdsPanelTest {
 protected:
  // Boots the title first, so the manager exists before the shop does, then builds by hand the
  // objects the shop refers to.
  void SetUp() override {
    Boot();
    DeferAwake defer;
    GameObject& root = GameObject::Create("Shop");
    shop = &root.AddComponent<UIShop>();
    GameObject::Create("Camera", &root.transform());
    GameObject& panel = GameObject::Create("PanelShop", &root.transform());
    panel.SetActive(false);
    shop->panelshop = panel;
    for (int k = 0; k < 9; ++k) {
      // Slot k holds the button named k + 1, so slot 0 is the button called "1".
      shop->_allbutttonbuy[k] = GameObject::Create(std::to_string(k + 1), &panel.transform());
      shop->_alllabelbought[k] = GameObject::Create("Bought", &panel.transform());
    }
  }
  UIShop* shop = nullptr;
};

TEST_F(ShopVideoTest, TooFewCoinsOpenTheVideoPanelAndItsCoinsBuyThePet) {
  AdsVedio& vedio = BuildPanel();
  // Adds the difference, which may be negative, so the purse holds 70 whatever the default is.
  GamePrefsKey::AddGameCoins(70 - Coins());
  shop->ButtonShop();
  shop->ButtonBuy(*shop->_allbutttonbuy[0]);  // the kitty, 100 coins
  EXPECT_EQ(Coins(), 70);
  EXPECT_FALSE(GamePrefsKey::getPlayerIsBuy("PetB"));
  EXPECT_TRUE(shop->_allbutttonbuy[0]->activeSelf());
  ASSERT_TRUE(vedio.panel->activeSelf());
  // The shop passes its own panel to the video panel as the caller.
  EXPECT_EQ(vedio.showeUI.Get(), shop->panelshop.Get());

  vedio.ShowVideo();
  ASSERT_TRUE(WaitForAdToEnd());
  EXPECT_EQ(Coins(), 70 + vedio.lastReward());
  // The smallest reward is 30, and 70 + 30 is exactly the price of 100, so this purchase succeeds
  // whatever was drawn.
  shop->ButtonBuy(*shop->_allbutttonbuy[0]);
  EXPECT_TRUE(GamePrefsKey::getPlayerIsBuy("PetB"));
  EXPECT_EQ(Coins(), 70 + vedio.lastReward() - 100);
}

TEST_F(ShopVideoTest, TheShopHidesTheBannerAndBringsItBackWhenItHasClosed) {
  BuildTopAds();
  // The banner has to be seen first, or its absence after ButtonShop would prove nothing.
  ASSERT_TRUE(WaitFor([&] { return presenter.bannerVisible(BannerEdge::Bottom); }));
  shop->ButtonShop();
  EXPECT_FALSE(manager->IsLowerBanner);
  EXPECT_FALSE(presenter.bannerVisible(BannerEdge::Bottom));
  shop->ButtonClose();
  // Still hidden 0.2 s after the close button and back by 0.4 s, so the banner returns with the
  // end of the closing delay and not with the tap.
  Seconds(0.2f);
  EXPECT_FALSE(manager->IsLowerBanner);
  Seconds(0.2f);
  EXPECT_TRUE(manager->IsLowerBanner);
  EXPECT_TRUE(presenter.bannerVisible(BannerEdge::Bottom));
}

}  // namespace
}  // namespace brimble
