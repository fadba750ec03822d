// The house ads on screen: what a player's taps do, and the simulated player of headless runs.

#include "ads/house_ad_presenter.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/ads/ad_network_fixture.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_camera.h"
#include "platform/ui/ui_label.h"

namespace brimble {
namespace {

// The presenter is a local of each test and is not driven by the engine, so the tests tick it
// themselves through Run. What it reports lands in two members: ended stays empty until the ad is
// over, and clicks counts taps on the poster.
class HouseAdPresenterTest : public testing::EngineTest {
 protected:
  HouseAdPresenterTest() {
    engine.RegisterScene("Stage", [](Scene&) {});
    engine.LoadScene("Stage");
    Frame();
  }
  FullScreenAd Ad(FullScreenKind kind) const {
    FullScreenAd ad;
    ad.kind = kind;
    ad.closeDelay = 3;
    // An interstitial has no running time, so only the close delay of 3 s holds it open. Both
    // kinds of video run for 10 s.
    ad.length = kind == FullScreenKind::Interstitial ? 0 : 10;
    return ad;
  }
  void Show(HouseAdPresenter& presenter, FullScreenKind kind) {
    // The callbacks capture the fixture, which outlives the presenter made in the test body.
    presenter.ShowFullScreen(Ad(kind), {[this] { ++clicks; }, [this](ShowOutcome o) { ended = o; }});
    Frame();
  }
  // Advances the presenter and the frames together, as AdNetworks does.
  void Run(HouseAdPresenter& presenter, float seconds) {
    // The cast drops any part of a frame: 1.5 s gives 90 steps. Tests that need a countdown to be
    // over therefore run a little longer than its length.
    for (int i = static_cast<int>(seconds * 60); i > 0; --i) {
      presenter.Tick(testing::kFrame);
      Frame();
    }
  }
  // Null covers both cases, no object at that path and an object without a button.
  UIButton* Find(const char* path) const {
    GameObject* object = GameObject::Find(path);
    return object ? object->GetComponent<UIButton>() : nullptr;
  }
  void TapClose() {
    UIButton* close = Find("AdOverlay/AdFullScreen/Card/Close");
    // A failed assertion in a helper leaves only the helper, which is enough to keep the null
    // pointer from being used.
    ASSERT_NE(close, nullptr);
    close->Click();
  }

  std::optional<ShowOutcome> ended;
  int clicks = 0;
};

struct TapCase {
  FullScreenKind kind;
  // Seconds of presenter time between the ad appearing and the single tap.
  float tapAt;
  std::optional<ShowOutcome> outcome;  // none: the tap is too early and does nothing
};

class HouseAdTapTest : public HouseAdPresenterTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(HouseAdTapTest, TheCloseButtonWorksAfterItsCountdown) {
  HouseAdPresenter presenter;
  Show(presenter, GetParam().kind);
  Run(presenter, GetParam().tapAt);
  TapClose();
  // With no outcome expected both sides are empty optionals, which compare equal. The ad must then
  // still be showing.
  EXPECT_EQ(ended, GetParam().outcome);
  EXPECT_EQ(presenter.fullScreenShowing(), !GetParam().outcome.has_value());
}

// The close button opens at 3 s for each kind, so the interstitial ignores the tap at 1 s and
// completes at 3.2 s. A video closed after that but before its 10 s counts as skipped, at 4 s or
// at 6 s, and the rewarded one closed at 10.2 s as completed.
INSTANTIATE_TEST_SUITE_P(Taps, HouseAdTapTest,
                         ::testing::Values(TapCase{FullScreenKind::Interstitial, 1, std::nullopt},
                                           TapCase{FullScreenKind::Interstitial, 3.2f, ShowOutcome::Completed},
                                           TapCase{FullScreenKind::Video, 4, ShowOutcome::Skipped},
                                           TapCase{FullScreenKind::RewardedVideo, 6, ShowOutcome::Skipped},
                                           TapCase{FullScreenKind::RewardedVideo, 10.2f, ShowOutcome::Completed}));

TEST_F(HouseAdPresenterTest, TheCountdownShowsOnTheCloseButtonAndTheStatusLine) {
  HouseAdPresenter presenter;
  Show(presenter, FullScreenKind::RewardedVideo);
  // Both countdowns round up: 3 - 1.5 leaves 1.5 and shows 2, while 10 - 1.5 leaves 8.5 and shows
  // 9.
  Run(presenter, 1.5f);
  auto text = [](const char* path) { return GameObject::Find(path)->GetComponent<UILabel>()->text; };
  EXPECT_EQ(text("AdOverlay/AdFullScreen/Card/Close/Label"), "2");
  EXPECT_EQ(text("AdOverlay/AdFullScreen/Card/Status"), "\xF0\x9F\x8E\x81 Your reward in 9");
  EXPECT_FALSE(Find("AdOverlay/AdFullScreen/Card/Close")->isInteractable());
  // Brings the total to 10.5 s, past the close delay and the length of the video.
  Run(presenter, 9);
  EXPECT_EQ(text("AdOverlay/AdFullScreen/Card/Close/Label"), "\xE2\x9C\x95");
  EXPECT_TRUE(Find("AdOverlay/AdFullScreen/Card/Close")->isInteractable());
}

TEST_F(HouseAdPresenterTest, TappingThePosterIsAClickAndTheAdStays) {
  HouseAdPresenter presenter;
  Show(presenter, FullScreenKind::Video);
  // The card is the poster itself; the close button is a child with its own handler.
  Find("AdOverlay/AdFullScreen/Card")->Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(presenter.fullScreenShowing());
  EXPECT_FALSE(ended);
}

TEST_F(HouseAdPresenterTest, AFullScreenAdTakesEveryTouch) {
  HouseAdPresenter presenter;
  EXPECT_FALSE(UICamera::IsPointerOverUI({5, 5}));
  Show(presenter, FullScreenKind::Interstitial);
  // Both points lie near corners, far from the card in the middle, so it is the whole screen that
  // takes touches. The same point was free before the ad and must be free again after it.
  EXPECT_TRUE(UICamera::IsPointerOverUI({5, 5}));
  EXPECT_TRUE(UICamera::IsPointerOverUI({1275, 715}));
  Run(presenter, 3.1f);
  TapClose();
  Frame();
  EXPECT_FALSE(UICamera::IsPointerOverUI({5, 5}));
}

TEST_F(HouseAdPresenterTest, BannersComeAndGoByEdgeAndOutliveSceneLoads) {
  HouseAdPresenter presenter;
  presenter.ShowBanner(BannerEdge::Bottom, BannerSize::Standard, HouseAd{});
  Frame();
  EXPECT_TRUE(presenter.bannerVisible(BannerEdge::Bottom));
  EXPECT_FALSE(presenter.bannerVisible(BannerEdge::Top));
  ASSERT_NE(GameObject::Find("AdOverlay/AdBannerBottom"), nullptr);
  // Loading a scene clears away the old one's objects, even when it is the same scene, so the
  // banner must not belong to the scene.
  engine.LoadScene("Stage");
  Frame();
  EXPECT_NE(GameObject::Find("AdOverlay/AdBannerBottom"), nullptr);
  presenter.HideBanner(BannerEdge::Bottom);
  // The object is looked up only after a frame has passed, so that its removal has taken effect.
  Frame();
  EXPECT_FALSE(presenter.bannerVisible(BannerEdge::Bottom));
  EXPECT_EQ(GameObject::Find("AdOverlay/AdBannerBottom"), nullptr);
}

TEST_F(HouseAdPresenterTest, InAHeadlessRunTheScriptedPlayerEndsTheAd) {
  AdScript script;
  // Given a script, the presenter ends the ad by itself: no button is tapped in this test.
  HouseAdPresenter presenter(&script);
  FullScreenAd ad = Ad(FullScreenKind::RewardedVideo);
  ad.scriptedOutcome = ShowOutcome::ClosedEarly;
  // The click callback may be empty here, as nothing taps the poster.
  presenter.ShowFullScreen(ad, {nullptr, [this](ShowOutcome o) { ended = o; }});
  // Runs just past the moment at which the script breaks off an ad.
  Run(presenter, script.timing.interruptAfter + 0.1f);
  EXPECT_EQ(ended, ShowOutcome::ClosedEarly);
  EXPECT_FALSE(presenter.fullScreenShowing());
  Frame();
  EXPECT_EQ(GameObject::Find("AdOverlay/AdFullScreen"), nullptr);
}

}  // namespace
}  // namespace brimble
