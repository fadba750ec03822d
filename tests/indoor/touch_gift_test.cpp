// The house's gift box: shown 3 s in when a rewarded video can be shown then, and never otherwise; a tap
// opens the coins-for-a-video panel.

#include "indoor/touch_gift.h"

#include <gtest/gtest.h>

#include "ads/ads_panels_fixture.h"

namespace brimble {
namespace {

class TouchGiftTest : public testing::AdsPanelTest {
 protected:
  // Only registers the scene. The two pointers stay null until OpenHouse loads it and the builder
  // runs, which lets a test script the ads and boot first.
  TouchGiftTest() {
    engine.RegisterScene("InDoor", [this](Scene&) {
      GameObject& root = UiKit::Root("UIRoot", 1);
      gift = &BuildGiftBox(root.transform());
      vedio = &BuildAdsVedio(root.transform());
    });
  }
  void OpenHouse() {
    engine.LoadScene("InDoor");
    Frame();
    ASSERT_TRUE(gift);
  }
  // Looks at the box's own object, not at the component, which is there from the start even while
  // the box is hidden.
  bool GiftShown() const { return gift->_gift->activeSelf(); }

  TouchGift* gift = nullptr;
  AdsVedio* vedio = nullptr;
};

struct ReadyCase {
  const char* name;
  bool rewardedVideo;  // the second network's
  bool rewardedAd;     // the first network's
};
// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const ReadyCase& c, std::ostream* out) { *out << c.name; }

class GiftWhenReadyTest : public TouchGiftTest, public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(GiftWhenReadyTest, AppearsThreeSecondsInWhenEitherRewardedAdIsReady) {
  const ReadyCase& c = GetParam();
  // The answers are scripted before Boot, so requests made from then on already get them.
  if (!c.rewardedVideo) script.rewardedVideo.fill = AdFill::NoFill;
  if (!c.rewardedAd) script.rewarded.fill = AdFill::NoFill;
  Boot();
  OpenHouse();
  EXPECT_EQ(TouchGift::instace.Get(), gift);
  // The two waits end at 2.9 s and 3.1 s, either side of the moment the gift is due.
  Seconds(2.9f);
  EXPECT_FALSE(GiftShown());
  Seconds(0.2f);
  EXPECT_TRUE(GiftShown());
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Networks, GiftWhenReadyTest,
                         ::testing::Values(ReadyCase{"Both", true, true}, ReadyCase{"OnlyTheVideo", true, false},
                                           ReadyCase{"OnlyTheRewardedAd", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchGiftTest, NothingReadyAtThreeSecondsMeansNoGiftEvenWhenAVideoArrivesLater) {
  script.rewardedVideo.fill = AdFill::NoFill;
  script.rewarded.fill = AdFill::NoFill;
  Boot();
  OpenHouse();
  Seconds(3.1f);
  EXPECT_FALSE(GiftShown());
  script.rewardedVideo.fill = AdFill::Fill;
  manager->ReloadVidnetAds("rewardedVideo");
  // Waits until a video really is ready, otherwise the missing gift below would prove nothing. The
  // ten seconds after it would reveal a check that was repeated.
  ASSERT_TRUE(WaitFor([&] { return manager->IsRewardedVideoReady(); }));
  Seconds(10);
  EXPECT_FALSE(GiftShown());
}

TEST_F(TouchGiftTest, WithoutAnAdManagerThereIsNoGift) {
  OpenHouse();  // no title booted: no manager in this run
  Seconds(5);
  EXPECT_FALSE(GiftShown());
}

TEST_F(TouchGiftTest, ATapOpensTheVideoPanelAndTheGiftStays) {
  Boot();
  OpenHouse();
  Seconds(3.1f);
  ASSERT_TRUE(GiftShown());
  gift->Click();
  EXPECT_TRUE(vedio->panel->activeSelf());
  EXPECT_FALSE(vedio->showeUI);
  EXPECT_TRUE(GiftShown());
  // And the panel pays as anywhere else.
  const int before = Coins();
  vedio->ShowVideo();
  ASSERT_TRUE(WaitForAdToEnd());
  // The reward is read from the panel after the ad has ended, so the test does not fix an amount
  // of its own.
  EXPECT_EQ(Coins(), before + vedio->lastReward());
  EXPECT_TRUE(GiftShown());
}

}  // namespace
}  // namespace brimble
