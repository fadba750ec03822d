// The banner controller of the town and the house: the banner at the start of a scene, the paced ads
// between places, the more-apps list when no ad is ready, and every HUD button that asks for them.

#include "ads/ui_panel_top_ads.h"

#include <gtest/gtest.h>

#include <functional>

#include "ads/ads_panels_fixture.h"
#include "content/houses/room_decor.h"
#include "decoration/decoration_scene.h"
#include "decoration/interactable.h"
#include "decoration/ui_furniture_info.h"
#include "decoration/ui_replace_furinture_dog_house.h"
#include "indoor/ui_p_layer_in_door.h"
#include "indoor/ui_player_food.h"
#include "pet/p_layer_house_ground.h"
#include "pet/ui_player_move.h"
#include "shell/ui_shop.h"
#include "town/game_out_door_control.h"
#include "town/ui_control.h"
#include "town/ui_p_layer_out_door.h"

namespace brimble {
namespace {

// A tap on the room's bed reaches its Interactable.
void TapTheBed() {
  // A bed that cannot be found makes the tap a silent no-op, which would also satisfy
  // DecorTapHeldBackByTheGrid. DecorTapOnAPiece is the case that proves the tap gets through.
  if (GameObject* bed = GameObject::Find("Room/Bed")) bed->GetComponent<Interactable>()->Interact();
}

using Mode = GameOutDoorControl::GameModel;

// "OutDoor" and "InDoor" with the banner controller and bare HUDs, plus what the town's buttons touch.
class TopAdsTest : public testing::AdsPanelTest {
 protected:
  // Registering only stores the two builders. Each runs when its scene is loaded, so a test can
  // still change startMode or the ad script up to its call to Open.
  TopAdsTest() {
    engine.RegisterScene("OutDoor", [this](Scene&) {
      // The guard lives until the builder ends, because fields such as _currentModel and
      // MoreAppPanelList are assigned only after AddComponent has returned.
      DeferAwake defer;
      GameObject::Create("GameOutDoorControl").AddComponent<GameOutDoorControl>()._currentModel = startMode;
      GameObject& map = GameObject::Create("UIMap");
      GameObject& list = GameObject::Create("MoreAppPanelList", &map.transform());
      // Inactive from the start, so that an active list later on can only mean it was offered.
      list.SetActive(false);
      map.AddComponent<UIControl>().MoreAppPanelList = list;
      GameObject::Create("UIHouse").AddComponent<UIPLayerOutDoor>();
      // The walking HUD leaves the way back to its scene. In town it goes to GameOutDoorControl,
      // in the house to UIPLayerInDoor, which is why the same back button has two different banner
      // results in CallerTest.
      GameObject::Create("UIWalk").AddComponent<UIPlayerMove>().onBack = [] {
        if (GameOutDoorControl::instance) GameOutDoorControl::instance->BackFromWalking();
      };
      GameObject& shop = GameObject::Create("UIShop");
      shop.AddComponent<UIShop>().panelshop = GameObject::Create("PanelShop", &shop.transform());
      GameObject& plot = GameObject::Create("Plot0");
      plot.AddComponent<PLayerHouseGround>();
      GameObject::Create("CityHall_Bottom", &plot.transform()).SetActive(false);  // the house is built
      CreateTopAds();
    });
    // No capture here: the house has no start mode, so the mode in the "House" start case has no
    // effect.
    engine.RegisterScene("InDoor", [](Scene&) {
      DeferAwake defer;
      GameObject& hud = GameObject::Create("UIRoot");
      hud.AddComponent<UIPLayerInDoor>();
      GameObject::Create("UIWalk").AddComponent<UIPlayerMove>().onBack = [] {
        if (UIPLayerInDoor::instance) UIPLayerInDoor::instance->BackFromWalking();
      };
      GameObject::Create("FeedingPanel").AddComponent<UIPlayerFood>();
      // Decoration with one piece, the bed, to tap.
      GameObject& room = GameObject::Create("Room");
      // Index 5 has to stay the bed, since TapTheBed looks the piece up as "Room/Bed". Reordering
      // the catalogue means changing this index too.
      HouseArt::BuildDecorPiece(room.transform(), HouseArt::DecorCatalogue()[5]);
      BuildHouseDecoration(room.transform(), hud.transform(), nullptr);
      CreateTopAds();
    });
  }

  // The two frames let the load take effect. Both builders end with CreateTopAds, so a controller
  // must exist afterwards, and Ads() relies on that.
  void Open(const char* scene) {
    engine.LoadScene(scene);
    Frames(2);
    ASSERT_TRUE(UIPanelTopAds::instance);
  }
  // What the manager has been asked for, as against BannerShown, which is what is really on the
  // screen. A banner still loading is wanted but not yet shown, so tests wait on BannerShown after
  // a first request.
  bool BannerWanted() const { return manager->IsLowerBanner; }
  bool BannerShown() { return presenter.bannerVisible(BannerEdge::Bottom); }
  UIPanelTopAds& Ads() { return *UIPanelTopAds::instance; }
  // The paced call: true when it brought a full-screen ad.
  bool Pace() {
    // The answer is read after a frame and a flush of the network callbacks, so a show they set
    // off is seen. It reads the screen and not the call itself: an ad left over from an earlier
    // call would also give true, so callers wait for the screen to clear first.
    Ads().OutdoorIndoorShowAds();
    Frame();
    networks.callbackThread().Flush();
    return FullScreen();
  }
  // Both kinds loaded and the last ad gone. Once this holds, a call to Pace that brings nothing
  // was stopped by the pacing, not by a lack of ads.
  bool WaitUntilBothReady() {
    return WaitFor([&] { return !FullScreen() && InterstitialAndVideoReady(); });
  }

  Mode startMode = Mode::MapModel;
};

// --- the banner at the start ------------------------------------------------------------------------------

struct StartCase {
  const char* name;
  const char* scene;
  Mode mode;
  bool banner;
};
// Without a PrintTo, GoogleTest would print the struct as raw bytes in its messages.
void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class BannerAtStartTest : public TopAdsTest, public ::testing::WithParamInterface<StartCase> {};

// The mode is set before Open because the scene builder reads it during the load. The half second
// gives a wanted banner time to load, and in the other cases gives an unwanted one time to give
// itself away.
TEST_P(BannerAtStartTest, ShowsOnTheTownMapAndInTheHouseOnly) {
  const StartCase& c = GetParam();
  Boot();
  startMode = c.mode;
  Open(c.scene);
  Seconds(0.5f);
  EXPECT_EQ(BannerWanted(), c.banner);
  EXPECT_EQ(BannerShown(), c.banner);
}

INSTANTIATE_TEST_SUITE_P(Scenes, BannerAtStartTest,
                         ::testing::Values(StartCase{"TownMap", "OutDoor", Mode::MapModel, true},
                                           StartCase{"TownHouseView", "OutDoor", Mode::SelectHouseModel, false},
                                           StartCase{"TownWalking", "OutDoor", Mode::PlayerMoveModel, false},
                                           StartCase{"TownSailing", "OutDoor", Mode::PlayerBoatMoveModel, false},
                                           StartCase{"House", "InDoor", Mode::MapModel, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Starting in the house view means no banner comes by itself. The first show has to be waited for,
// while SmartBanner after a hide must bring the banner back at once, without a frame in between.
// Leaving the scene must clear the wish as well as the picture, or the banner would return in the
// next scene.
TEST_F(TopAdsTest, TheBannerGoesWithItsSceneAndComesBackWhenAsked) {
  Boot();
  startMode = Mode::SelectHouseModel;
  Open("OutDoor");
  Ads().ShowBanner();
  ASSERT_TRUE(WaitFor([&] { return BannerShown(); }));
  Ads().HideBanner();
  EXPECT_FALSE(BannerShown());
  Ads().SmartBanner();
  EXPECT_TRUE(BannerShown());
  engine.LoadScene("Next");
  Frames(2);
  EXPECT_FALSE(BannerWanted());
  EXPECT_FALSE(BannerShown());
}

// Both counters staying at 0 shows that calls without a manager are not counted at all, so they
// cannot use up the pacing of a later run. IsShowMoreApp still being true means the list has not
// been offered.
TEST_F(TopAdsTest, WithoutAnAdManagerNothingHappens) {
  Open("OutDoor");  // no title booted: no manager in this run
  ASSERT_FALSE(MobileAdsManager::Instance);
  Ads().ShowBanner();
  for (int call = 0; call < 3; ++call) Ads().OutdoorIndoorShowAds();
  Frames(2);
  EXPECT_FALSE(FullScreen());
  EXPECT_FALSE(BannerShown());
  EXPECT_EQ(GamePrefsKey::ads_show_max, 0);
  EXPECT_EQ(GamePrefsKey::ads_show_count, 0);
  EXPECT_TRUE(UIControl::IsShowMoreApp) << "no list in place of the ads either";
}

// --- pacing ---------------------------------------------------------------------------------------------

TEST_F(TopAdsTest, WithAdsAlwaysReadyTheyComeOnCallsOneElevenThirtyOneSixtyOneAndAHundredAndOne) {
  // The gaps between ads are 10, 20, 30 and 40 calls: ten times the number of ads shown so far.
  // ads_show_max holds that number, 5 at the end, and ads_show_count restarts at 1 because the
  // call that shows an ad is the first of the next stretch. After the ad on call 31, the third,
  // the next one comes 30 calls later, on 61.
  Boot();
  Open("OutDoor");
  std::vector<int> withAd;
  for (int call = 1; call <= 101; ++call) {
    ASSERT_TRUE(WaitUntilBothReady()) << call;
    if (Pace()) withAd.push_back(call);
  }
  EXPECT_EQ(withAd, (std::vector<int>{1, 11, 31, 61, 101}));
  EXPECT_EQ(GamePrefsKey::ads_show_max, 5);
  EXPECT_EQ(GamePrefsKey::ads_show_count, 1);
  EXPECT_TRUE(UIControl::IsShowMoreApp) << "the more-apps list is only for when no ad is ready";
}

TEST_F(TopAdsTest, WhileNoAdIsReadyTheGateStaysOpenAndTheMoreAppsListIsOfferedOnce) {
  script.interstitial.fill = AdFill::NoFill;
  script.video.fill = AdFill::NoFill;
  Boot();
  Open("OutDoor");
  // A call that finds no ad must not count as a show. ads_show_max therefore stays 0 and every
  // following call tries again, while the first of them opens the list and turns IsShowMoreApp
  // off.
  for (int call = 1; call <= 5; ++call) EXPECT_FALSE(Pace()) << call;
  EXPECT_EQ(GamePrefsKey::ads_show_max, 0);
  EXPECT_FALSE(UIControl::IsShowMoreApp);
  EXPECT_TRUE(UIControl::instance->MoreAppPanelList->activeSelf());
  UIControl::instance->CloseMoreAppList();
  EXPECT_FALSE(Pace());
  EXPECT_FALSE(UIControl::instance->MoreAppPanelList->activeSelf()) << "once a run";

  // Ads arrive: the very next call shows one, and the count starts again from it.
  script.interstitial.fill = AdFill::Fill;
  // Changing the script alone loads nothing. Both kinds have to be requested again before they can
  // become ready.
  script.video.fill = AdFill::Fill;
  manager->RequestInterstitial();
  manager->ReloadVidnetAds("video");
  ASSERT_TRUE(WaitUntilBothReady());
  EXPECT_TRUE(Pace());
  // The show just made is call 1 of the new stretch, so calls 2 to 10 stay quiet and the eleventh
  // brings the second ad, as on a fresh start.
  for (int call = 2; call <= 10; ++call) {
    ASSERT_TRUE(WaitUntilBothReady());
    EXPECT_FALSE(Pace()) << call;
  }
  ASSERT_TRUE(WaitUntilBothReady());
  EXPECT_TRUE(Pace());
}

TEST_F(TopAdsTest, AnOpenGateWithNothingReadyTriesAgainOnTheNextCall) {
  Boot();
  Open("OutDoor");
  ASSERT_TRUE(WaitUntilBothReady());
  ASSERT_TRUE(Pace());  // call 1
  ASSERT_TRUE(WaitUntilBothReady());
  for (int call = 2; call <= 10; ++call) ASSERT_FALSE(Pace());
  // Both kinds used up or not filled: the gate is open from call 11 on.
  script.interstitial.fill = AdFill::NoFill;
  script.video.fill = AdFill::NoFill;
  AdvanceGameTime(MobileAdsManager::kRequestTimeout);  // the loaded interstitial may be replaced
  manager->RequestInterstitial();
  manager->ReloadVidnetAds("video");
  ASSERT_TRUE(WaitFor([&] { return !manager->IsInterstitialReady() && !manager->IsVideoReady(); }));
  // Calls 11 to 14 are past the gap of ten but find nothing to show. ads_show_max stays 1, so the
  // gap does not grow and the gate does not close.
  for (int call = 11; call <= 14; ++call) EXPECT_FALSE(Pace()) << call;
  EXPECT_EQ(GamePrefsKey::ads_show_max, 1);
  // Only the video is filled again, so the ad on call 15 has to be a video.
  script.video.fill = AdFill::Fill;
  manager->ReloadVidnetAds("video");
  ASSERT_TRUE(WaitFor([&] { return manager->IsVideoReady(); }));
  EXPECT_TRUE(Pace()) << "call 15";
  EXPECT_EQ(presenter.currentFullScreen()->kind, FullScreenKind::Video);
}

// The flags say which kinds the network fills. They also choose the expected result: a random
// split when both are set, otherwise 24 out of 24 for the one that is.
struct KindCase {
  const char* name;
  bool interstitial;
  bool video;
};
void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

class PacedKindTest : public TopAdsTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(PacedKindTest, ShowsWhicheverIsReadyAndEachHalfTheTimeWhenBothAre) {
  const KindCase& c = GetParam();
  if (!c.interstitial) script.interstitial.fill = AdFill::NoFill;
  if (!c.video) script.video.fill = AdFill::NoFill;
  Boot();
  Open("OutDoor");
  int interstitials = 0, videos = 0;
  for (int run = 0; run < 24; ++run) {
    // Zero shows so far opens the gate, so each run needs a single call. Otherwise the second run
    // would already need ten calls to reach its ad.
    GamePrefsKey::ads_show_max = 0;  // as on a fresh start
    ASSERT_TRUE(WaitFor([&] {
      return !FullScreen() && (!c.interstitial || manager->IsInterstitialReady()) && (!c.video || manager->IsVideoReady());
    }));
    ASSERT_TRUE(Pace());
    (presenter.currentFullScreen()->kind == FullScreenKind::Interstitial ? interstitials : videos)++;
  }
  if (c.interstitial && c.video) {
    // The limits are wide because the choice is random: with a fair coin, about one set of 24 in
    // 650 would give four or fewer of either kind.
    EXPECT_GT(interstitials, 4);
    EXPECT_GT(videos, 4);
  } else {
    EXPECT_EQ(interstitials, c.interstitial ? 24 : 0);
    EXPECT_EQ(videos, c.video ? 24 : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Readiness, PacedKindTest,
                         ::testing::Values(KindCase{"Both", true, true}, KindCase{"OnlyInterstitial", true, false},
                                           KindCase{"OnlyVideo", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TopAdsTest, AVideoThatOutlivesItsSceneIsStillLoadedAgainAfterIt) {
  script.interstitial.fill = AdFill::NoFill;
  Boot();
  Open("OutDoor");
  // With no show counted yet the gate is open, and with no interstitial filled the button must
  // bring the video.
  UIPLayerOutDoor::instance->ButtonGameB();  // into the house: the scene goes while the video plays
  Frame();
  ASSERT_TRUE(FullScreen());
  engine.LoadScene("Next");
  Frames(2);
  // The controller has to be gone while the video still plays. That way the reload checked next
  // cannot depend on an object that died with the scene.
  ASSERT_FALSE(UIPanelTopAds::instance);
  ASSERT_TRUE(WaitFor([&] { return !FullScreen(); }));
  EXPECT_TRUE(WaitFor([&] { return networks.secondNetwork().placements["video"].loaded; }));

  // So the next paced ad is a video indeed, not a show the network refuses.
  Open("OutDoor");
  GamePrefsKey::ads_show_max = 0;
  ASSERT_TRUE(WaitFor([&] { return manager->IsVideoReady(); }));
  EXPECT_TRUE(Pace());
  EXPECT_FALSE(log.Contains("OnVidnetAdsShowFailure"));
}

// --- the buttons that ask for the banner or a paced ad ----------------------------------------------------

enum class Banner { Hidden, Shown, Untouched };

// Untouched means the banner stays as the test set it up, which is shown. The tap is a function so
// that instances and objects are looked up after the scene has loaded, not when the table is
// built.
struct CallerCase {
  const char* name;
  const char* scene;
  std::function<void()> tap;
  Banner banner;
  bool paced;
};
void PrintTo(const CallerCase& c, std::ostream* out) { *out << c.name; }

class CallerTest : public TopAdsTest, public ::testing::WithParamInterface<CallerCase> {};

TEST_P(CallerTest, HidesOrShowsTheBannerAndPacesAsItsHudSays) {
  const CallerCase& c = GetParam();
  Boot();
  Open(c.scene);
  Seconds(2.1f);  // plots take taps 2 s after the town starts
  // The opposite of what the button should leave, so that the change shows.
  if (c.banner == Banner::Shown)
    Ads().HideBanner();
  else
    Ads().ShowBanner();
  ASSERT_TRUE(WaitFor([&] { return BannerShown() == (c.banner != Banner::Shown); }));
  // Between two ads: a paced call only counts.
  GamePrefsKey::ads_show_max = 1;
  // One ad shown and one call counted leaves the next ad nine calls off. A paced button moves the
  // count to 2 and an unpaced one leaves it at 1, and neither can bring a full-screen ad that
  // would disturb the banner check.
  GamePrefsKey::ads_show_count = 1;

  c.tap();
  Frames(2);
  // Shown and Untouched both end with the banner wanted. The starting state tells them apart: a
  // Shown case begins hidden, an Untouched case begins shown.
  EXPECT_EQ(BannerWanted(), c.banner != Banner::Hidden);
  EXPECT_EQ(GamePrefsKey::ads_show_count, c.paced ? 2 : 1);
  EXPECT_FALSE(FullScreen());
}

INSTANTIATE_TEST_SUITE_P(
    Huds, CallerTest,
    ::testing::Values(
        CallerCase{"PlotOfABuiltHouse", "OutDoor", [] { GameObject::Find("Plot0")->GetComponent<PLayerHouseGround>()->Click(); },
                   Banner::Hidden, false},
        CallerCase{"ShopOpens", "OutDoor", [] { UIShop::instance->ButtonShop(); }, Banner::Hidden, false},
        CallerCase{"MapBackToTitle", "OutDoor", [] { UIControl::instance->ButtonBack(); }, Banner::Hidden, true},
        CallerCase{"MapToGames", "OutDoor", [] { UIControl::instance->ButtonLittleGame(); }, Banner::Hidden, true},
        CallerCase{"HouseViewBackToMap", "OutDoor", [] { UIPLayerOutDoor::instance->ButtonBack(); }, Banner::Shown, false},
        CallerCase{"HouseViewWalk", "OutDoor", [] { UIPLayerOutDoor::instance->ButtonGameA(); }, Banner::Hidden, true},
        CallerCase{"HouseViewGoIn", "OutDoor", [] { UIPLayerOutDoor::instance->ButtonGameB(); }, Banner::Hidden, true},
        CallerCase{"WalkingBackInTown", "OutDoor", [] { UIPlayerMove::instance->ButtonBack(); }, Banner::Untouched, true},
        CallerCase{"WalkingBackInHouse", "InDoor", [] { UIPlayerMove::instance->ButtonBack(); }, Banner::Shown, true},
        CallerCase{"HouseBackToTown", "InDoor", [] { UIPLayerInDoor::instance->ButtonBack(); }, Banner::Hidden, false},
        CallerCase{"HouseDecorate", "InDoor", [] { UIPLayerInDoor::instance->ButtonColor(); }, Banner::Hidden, false},
        CallerCase{"HouseWalk", "InDoor", [] { UIPLayerInDoor::instance->ButtonGameA(); }, Banner::Hidden, false},
        CallerCase{"HouseFeed", "InDoor", [] { UIPLayerInDoor::instance->ButtonGameB(); }, Banner::Hidden, false},
        CallerCase{"DecorGridBack", "InDoor", [] { UIReplaceFurintureDogHouse::instance->ButtonBack(); }, Banner::Shown,
                   false},
        CallerCase{"DecorTapOnAPiece", "InDoor", [] { TapTheBed(); }, Banner::Hidden, false},
        CallerCase{"DecorTapHeldBackByTheGrid", "InDoor",
                   [] {
                     // With the grid open the same tap must not reach the step that hides the
                     // banner, so the banner stays as it was.
                     UIReplaceFurintureDogHouse::instance->ShowPanel();
                     TapTheBed();
                   },
                   Banner::Untouched, false},
        CallerCase{"DecorStripBack", "InDoor", [] { UIFurnitureInfo::instance->HideFurnitureInfo(); }, Banner::Shown,
                   false},
        CallerCase{"FeedingDone", "InDoor",
                   [] { GameObject::Find("FeedingPanel")->GetComponent<UIPlayerFood>()->ButtonBack(); }, Banner::Shown,
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brimble
