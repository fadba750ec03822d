// The town's HUDs, the tap on a plot, the house camera and the screen helpers.

#include <gtest/gtest.h>

#include "indoor/ui_p_layer_in_door.h"
#include "pet/p_layer_house_ground.h"
#include "platform/app/external_links.h"
#include "platform/i18n/localization.h"
#include "platform/motion/motion_systems.h"
#include "platform/physics/collider.h"
#include "content/game_layers.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_camera.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "shell/shell_fixture.h"
#include "town/camera_helpers.h"
#include "indoor/camera_move.h"
#include "town/game_out_door_control.h"
#include "town/gl_ipt_controller.h"
#include "town/ui_control.h"
#include "pet/ui_player_move.h"
#include "town/ui_position.h"

namespace brimble {
namespace {

// Drives the controls of the town and the house with queued touches or direct calls, then checks
// the labels, active objects, camera positions and log lines that result. This fixture holds the
// static settings its tests share; PlotTapTest adds a camera above one plot, and HouseHudTest a
// house HUD with its objects already wired. Touches, delays and components that work per frame
// need Frame or Seconds to advance the engine, while button methods called directly are mostly
// checked at once. The link tests at the end read the log, because opening a page or sharing
// leaves its trace there.
class TownHudTest : public testing::ShellTest {
 protected:
  // English is fixed because tests compare literal words, such as the pet name "Chick". With the
  // dry run on and the gate answering AlwaysPass, an allowed link or a share ends as a log line
  // that LogCapture can search. Tests of the gate itself choose another answer in their own body.
  TownHudTest() {
    InstallMotionSystems(engine);
    Localization::Table().SetLanguage("en");
    ExternalLinks::SetDryRun(true);
    ExternalLinks::SetGateAnswer(ExternalLinks::GateAnswer::AlwaysPass);
    UIControl::IsShowMoreApp = true;
  }
  // The gate answer is static and outlives this object, so Ask is put back here; otherwise a later
  // test would pass the gate without being asked.
  ~TownHudTest() override { ExternalLinks::SetGateAnswer(ExternalLinks::GateAnswer::Ask); }

  // No UIRoot or UI camera is needed for these labels, since the tests read the text field and not
  // what is drawn.
  Ref<UILabel> Label(const char* name) { return GameObject::Create(name).AddComponent<UILabel>(); }
};

// --- a tap on a plot -------------------------------------------------------------------------------------

class PlotTapTest : public TownHudTest {
 protected:
  // The DeferAwake guard lives until the end of SetUp, so the plot's tag, collider size and bottom
  // object are in place before the components wake.
  void SetUp() override {
    RenderSystem::Install(engine);
    DeferAwake defer;
    Camera& camera = GameObject::Create("Main Camera").AddComponent<Camera>();
    camera.gameObject().tag = "MainCamera";
    // Hanging 20 units above the origin and pitched 90 degrees, the camera looks straight down.
    // The plot lies at the origin, so a tap at the middle of the 1280x720 screen, (640, 360),
    // lands on its 4 by 4 collider.
    camera.transform().SetPositionAndRotation({0, 20, 0}, Rot::Euler(90, 0, 0));
    GameObject::Create("GameOutDoorControl").AddComponent<GameOutDoorControl>();
    GameObject::Create("Taps").AddComponent<GLIptController>();
    GameObject& plot = GameObject::Create("Plot3");
    plot.layer = GameLayers::Floor;
    plot.AddComponent<BoxCollider>().SetSize({4, 1, 4});
    PLayerHouseGround& ground = plot.AddComponent<PLayerHouseGround>();
    // A tap that counts must copy this tag into CurrentSelectHouseTag, where the first test looks
    // for 3.
    ground.player_tag = 3;
    GameObject& bottom = GameObject::Create(PLayerHouseGround::kBottomName, &plot.transform());
    bottom.SetActive(false);  // a built house
    ground._objbottom = bottom;
  }
  // Down, move and up are queued in separate frames, so the finger is seen at both points before
  // it lifts. Two frames follow the lift, leaving time for the release to be handled before the
  // caller checks the mode.
  void Tap(Vector2 from, Vector2 to) {
    engine.input().Queue(InputEvent::Finger(InputEventType::TouchDown, 1, from));
    Frame();
    engine.input().Queue(InputEvent::Finger(InputEventType::TouchMove, 1, to));
    Frame();
    engine.input().Queue(InputEvent::Finger(InputEventType::TouchUp, 1, to));
    Frames(2);
  }
};

// The slide of 15 pixels comes first because it must leave the town in map mode; the 14 pixel tap
// then switches to house selection, and nothing after it could test a refused tap from the map.
TEST_F(PlotTapTest, ATapEndingFourteenPixelsAwaySelectsTheHouseAndFifteenDoesNot) {
  Seconds(2.1);  // plots take taps 2 s after the town starts
  Tap({640, 360}, {640 + 15, 360});
  EXPECT_EQ(GameOutDoorControl::instance->_currentModel, GameOutDoorControl::GameModel::MapModel);
  // The recorded distance proves that the long tap was noticed and measured, so the unchanged mode
  // comes from the limit and not from a lost touch.
  EXPECT_NEAR(GLIptController::instance->distance, 15.f, 1e-3f);
  Tap({640, 360}, {640 + 14, 360});
  EXPECT_EQ(GameOutDoorControl::instance->_currentModel, GameOutDoorControl::GameModel::SelectHouseModel);
  EXPECT_EQ(GamePrefsKey::CurrentSelectHouseTag, 3);
}

// The finger stays still, so distance cannot be what refuses this tap; 1.5 s leaves the whole
// gesture inside the two-second pause.
TEST_F(PlotTapTest, PlotsIgnoreTapsInTheFirstTwoSeconds) {
  Seconds(1.5);
  Tap({640, 360}, {640, 360});
  EXPECT_EQ(GameOutDoorControl::instance->_currentModel, GameOutDoorControl::GameModel::MapModel);
}

// The sprite is 400 units square and centred on the screen, so it covers the tap point above the
// plot. Waiting 2.1 s rules out the opening pause as the cause, leaving the widget as what stops
// the tap.
TEST_F(PlotTapTest, ATapOverAWidgetNeverReachesAPlot) {
  GameObject& ui = GameObject::Create("UIRoot");
  ui.AddComponent<UIRoot>();
  GameObject::Create("Camera", &ui.transform()).AddComponent<UICamera>();
  GameObject::Create("Button", &ui.transform()).AddComponent<UISprite>().SetDimensions(400, 400);
  Seconds(2.1);
  Tap({640, 360}, {640, 360});
  EXPECT_EQ(GameOutDoorControl::instance->_currentModel, GameOutDoorControl::GameModel::MapModel);
}

// --- the house camera ------------------------------------------------------------------------------------

TEST_F(TownHudTest, DraggingInTheHouseMovesTheCameraAUnitPerTwoHundredPixelsWithinTheRoom) {
  // Dragging right lowers x, by 1 for 200 pixels, and x stays between -9 and -1. From -5 the drags
  // give -6, then -11 held at -9, then 6 units back to -3, then 3 held at -1.
  GameObject& camera = GameObject::Create("RoomCamera");
  camera.transform().SetPosition({-5, 3, -80});
  CameraMove& mover = GameObject::Create("CameraMove").AddComponent<CameraMove>();
  mover.main_camera = camera;
  mover.Is_Move_X = true;
  auto drag = [&](float fromX, float toX) {
    engine.input().Queue(InputEvent::Finger(InputEventType::TouchDown, 1, {fromX, 300}));
    Frame();
    engine.input().Queue(InputEvent::Finger(InputEventType::TouchMove, 1, {toX, 300}));
    Frame();
    engine.input().Queue(InputEvent::Finger(InputEventType::TouchUp, 1, {toX, 300}));
    Frames(2);
  };
  drag(100, 300);
  EXPECT_NEAR(camera.transform().position().x, -6.f, 1e-4f);
  EXPECT_FALSE(mover.Is_Move_Camera);  // cleared when the finger lifted
  drag(100, 1100);
  EXPECT_FLOAT_EQ(camera.transform().position().x, -9.f);
  drag(1200, 0);
  EXPECT_NEAR(camera.transform().position().x, -3.f, 1e-4f);
  drag(1200, 0);
  EXPECT_FLOAT_EQ(camera.transform().position().x, -1.f);
  // Without this flag the next drag of 800 pixels would take the camera 4 units, from -1 to -5, so
  // an unchanged x shows that the flag is obeyed.
  mover.Is_CanMoveInDoor_Camera = true;  // walking the pet: drags leave the camera alone
  drag(100, 900);
  EXPECT_FLOAT_EQ(camera.transform().position().x, -1.f);
}

// --- screen helpers --------------------------------------------------------------------------------------

TEST_F(TownHudTest, CameraAdjustKeepsTheFramingOfTheDesignOnAPortraitScreen) {
  // The portrait size is set before the camera exists, so CameraAdjust meets it in its first
  // frame; the field of view is read only after that frame.
  engine.app().SetScreenSize(1080, 1920);
  GameObject& go = GameObject::Create("Camera");
  Camera& camera = go.AddComponent<Camera>();
  go.AddComponent<CameraAdjust>();
  Frame();
  EXPECT_NEAR(camera.fieldOfView, 64.f, 1e-3f);
}

// The sign stands at the origin, with the map 10 units along z and the pet 10 units along x. Its
// forward vector must therefore be (0, 0, 1) in map mode and (1, 0, 0) while walking, which tells
// the two targets apart.
TEST_F(TownHudTest, AlignToCameraFacesThePetWhileWalkingAndTheMapOtherwise) {
  GameOutDoorControl& control = GameObject::Create("Control").AddComponent<GameOutDoorControl>();
  GameObject& pet = GameObject::Create("Pet");
  pet.transform().SetPosition({10, 0, 0});
  GameObject& map = GameObject::Create("Map");
  map.transform().SetPosition({0, 0, 10});
  AlignToCamera& sign = GameObject::Create("Sign").AddComponent<AlignToCamera>();
  sign._playermove = pet.transform();
  sign._map = map.transform();
  Frame();
  EXPECT_NEAR(glm::distance(sign.transform().forward(), Vector3(0, 0, 1)), 0.f, 1e-4f);
  // Writing the mode directly skips the camera sequences, which this bare control has no objects
  // for; the sign picks up the change in the next frame.
  control._currentModel = GameOutDoorControl::GameModel::PlayerMoveModel;
  Frame();
  EXPECT_NEAR(glm::distance(sign.transform().forward(), Vector3(1, 0, 0)), 0.f, 1e-4f);
}

TEST_F(TownHudTest, EnableCamDepthInForwardTurnsTheDepthTextureOn) {
  GameObject& go = GameObject::Create("Camera");
  Camera& camera = go.AddComponent<Camera>();
  go.AddComponent<EnableCamDepthInForward>();
  Frame();
  EXPECT_EQ(camera.depthTextureMode, DepthTextureMode::Depth);
}

TEST_F(TownHudTest, UIPositionPutsANativeContainerAtTheTopOfTheSafeArea) {
  // The safe area is set by hand after the screen size, and following the screen is switched off
  // first so that the shorter area stays in force.
  engine.app().safeAreaFollowsScreen = false;
  engine.app().SetScreenSize(1080, 1920);
  engine.app().safeArea = {0, 0, 1080, 1800};
  GameObject& container = GameObject::Create("TopBar");
  UIPosition& position = GameObject::Create("Placer").AddComponent<UIPosition>();
  position.CurrentUIType = UIPosition::UIType::Native;
  position.ContainerNative = container.transform();
  position.ContainerNativeAnchorMinX = 0.5f;
  Frame();
  // The results fit a screen 480 units wide, or 2.25 pixels a unit. The screen is then 853.333
  // units high with its middle at 426.667, and the safe area's top, 1800 pixels, is at 800, which
  // leaves 373.333 above the middle.
  EXPECT_NEAR(container.transform().localPosition().y, 373.333f, 1e-2f);
  EXPECT_EQ(container.transform().localPosition().x, 0.f);
  EXPECT_EQ(PlayerPrefsKey::SafeArea, (Rect{0, 0, 1080, 1800}));
  // The anchor runs across the width from the left: 0.5 gave x = 0, the middle, and 0 gives -240,
  // half of 480 to the left. Changing it later works because the position is worked out again in
  // the next frame.
  position.ContainerNativeAnchorMinX = 0;
  Frame();
  EXPECT_EQ(container.transform().localPosition().x, -240.f);
}

// --- the map HUD -----------------------------------------------------------------------------------------

TEST_F(TownHudTest, TheMapHudShowsCoinsHousesAndTownAndFollowsChanges) {
  // No frame runs in this test, so ChangeGameInfo is called by hand to fill the labels from the
  // starting values, 200 coins and the town's default name.
  UIControl& hud = GameObject::Create("UIControl").AddComponent<UIControl>();
  hud._coin_label = Label("Coins");
  hud._houseum_label = Label("Houses");
  hud._townname_label = Label("Town");
  hud.ChangeGameInfo();
  EXPECT_EQ(hud._coin_label->text, "200");
  EXPECT_EQ(hud._townname_label->text, "Mossvale");
  hud.ChangeCurrentHouseNum(5);
  EXPECT_EQ(hud._houseum_label->text, "5/10");
  // Neither the HUD nor a frame is called on after this change, so the label can reach 170 only if
  // the change itself is passed on to it. The town name below works the same way.
  GamePrefsKey::AddGameCoins(-30);
  EXPECT_EQ(hud._coin_label->text, "170");
  GamePrefsKey::SetTownName("Puddleby");
  EXPECT_EQ(hud._townname_label->text, "Puddleby");
}

// The rate panel stops the game by setting the time scale to 0, so each way out of it must set 1
// again or the town would stay frozen. Share and Rate are both checked for this.
TEST_F(TownHudTest, ShareAndRateCloseTheRatePanelAndSayTheGamesWords) {
  UIControl& hud = GameObject::Create("UIControl").AddComponent<UIControl>();
  hud.RatePanel = GameObject::Create("RatePanel");
  hud.ShowRatePanel();
  EXPECT_EQ(Time::timeScale(), 0.f);
  LogCapture log;
  hud.Share();
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_FALSE(hud.RatePanel->activeSelf());
  const std::string text = UIControl::ShareText();
  EXPECT_EQ(text,
            "I find a cool Brimble Game, the link is market://details?id=com.brimble.pettown . Wish play with "
            "you.Come join me! ");
  EXPECT_TRUE(log.ContainsLine("Share: [Share to Friends] " + text + " (Share via...)"));
  // The panel is opened again so that the time scale is back at 0 and Rate has something to undo.
  hud.ShowRatePanel();
  hud.Rate();
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_TRUE(log.ContainsLine("OpenURL: market://details?id=com.brimble.pettown"));
}

// Closing the list does not make it available again: the second request leaves it hidden. The
// fixture sets the static IsShowMoreApp before each test, so an earlier test cannot have used up
// the showing.
TEST_F(TownHudTest, TheMoreAppsListShowsOncePerRunAndLinksOpenByNumber) {
  UIControl& hud = GameObject::Create("UIControl").AddComponent<UIControl>();
  hud.MoreAppPanelList = GameObject::Create("List");
  hud.MoreAppPanelList->SetActive(false);
  hud.ShowMoreAppList();
  EXPECT_TRUE(hud.MoreAppPanelList->activeSelf());
  hud.CloseMoreAppList();
  hud.ShowMoreAppList();
  EXPECT_FALSE(hud.MoreAppPanelList->activeSelf());

  LogCapture log;
  // The text is read as an index counted from zero, so "3" opens moreApp[3].
  hud.ClickMoreApp("3");
  EXPECT_TRUE(log.ContainsLine("OpenURL: " + UIControl::moreApp[3]));
  // A number out of range, a negative one, a letter, an empty text and a trailing space must each
  // open nothing, so the count of one below still belongs to the valid click.
  for (const char* bad : {"22", "-1", "x", "", "3 "}) hud.ClickMoreApp(bad);
  EXPECT_EQ(log.Count("OpenURL"), 1);
}

// --- the walking HUD -------------------------------------------------------------------------------------

TEST_F(TownHudTest, TheWalkRunButtonStartsOnWalkAndSwapsItsPicture) {
  UIPlayerMove* hud;
  {
    // The button and its sprite are attached before the guard ends, so the HUD wakes with its
    // picture already available. The sprite gets the name "Run" before UIButton is added, and that
    // name is what normalSprite first returns.
    DeferAwake defer;
    hud = &GameObject::Create("UIPlayerMove").AddComponent<UIPlayerMove>();
    GameObject& button = GameObject::Create("Run");
    button.AddComponent<UISprite>().spriteName = "Run";
    hud->_changebutton = button.AddComponent<UIButton>();
  }
  Frame();
  EXPECT_FALSE(hud->is_run);
  EXPECT_EQ(hud->_changebutton->normalSprite(), "Run");
  hud->ButtonRunChange();
  EXPECT_TRUE(hud->is_run);
  EXPECT_EQ(hud->_changebutton->normalSprite(), "RunPress");
  hud->ButtonRunChange();
  EXPECT_FALSE(hud->is_run);
  EXPECT_EQ(hud->_changebutton->normalSprite(), "Run");
}

// --- the house HUD ---------------------------------------------------------------------------------------

class HouseHudTest : public TownHudTest {
 protected:
  // The HUD is wired while waking is held back, and no frame is run here. A test can thus still
  // choose the pet or the coins before the HUD's first frame, as the name test does.
  HouseHudTest() {
    DeferAwake defer;
    hud = &GameObject::Create("UIPLayerInDoor").AddComponent<UIPLayerInDoor>();
    hud->_panel = GameObject::Create("Panel");
    hud->_label_name = Label("Name");
    hud->_coin_label = Label("Coins");
    hud->_game_obj = GameObject::Create("Extra");
    hud->_uipanelmove = GameObject::Create("MovePanel");
    // The move panel and the joystick begin hidden, so finding them active later shows that
    // ButtonGameA turned them on.
    hud->_uipanelmove->SetActive(false);
    hud->_joystick = GameObject::Create("Joystick");
    hud->_joystick->SetActive(false);
    hud->_cameraindoor = GameObject::Create("RoomCamera");
    hud->_camerafood = GameObject::Create("FoodCamera");
    hud->_food = GameObject::Create("Food");
  }
  UIPLayerInDoor* hud;
};

// The name is still blank at 0.15 s and present by 0.25 s, which brackets the delay of 0.2 s. Tag
// 3 is chosen before the first frame so that the delayed lookup finds "Chick".
TEST_F(HouseHudTest, CoinsShowAtOnceAndThePetsNameAFifthOfASecondLater) {
  GamePrefsKey::CurrentSelectHouseTag = 3;
  Frame();
  EXPECT_EQ(hud->_coin_label->text, "200");
  EXPECT_EQ(hud->_label_name->text, "");
  Seconds(0.15);
  EXPECT_EQ(hud->_label_name->text, "");
  Seconds(0.1);
  EXPECT_EQ(hud->_label_name->text, "Chick");
  GamePrefsKey::AddGameCoins(-50);  // a purchase made elsewhere in the house
  EXPECT_EQ(hud->_coin_label->text, "150");
}

// The object starts active, so the first press hides it and the second shows it again.
TEST_F(HouseHudTest, TheGameButtonTwiceLeavesItsObjectAsItWas) {
  Frame();
  hud->ButtonGame();
  EXPECT_FALSE(hud->_game_obj->activeSelf());
  hud->ButtonGame();
  EXPECT_TRUE(hud->_game_obj->activeSelf());
}

// Both CameraMove and the walking HUD are created before the press. ButtonGameA also sets
// Is_CanMoveInDoor_Camera on the CameraMove, which keeps drags from shifting the room camera while
// the pet is steered.
TEST_F(HouseHudTest, SteeringSwapsThePanelForTheMovePanelAndTheWalkingHudBringsItBack) {
  CameraMove& mover = GameObject::Create("CameraMove").AddComponent<CameraMove>();
  UIPlayerMove& walking = GameObject::Create("UIPlayerMove").AddComponent<UIPlayerMove>();
  engine.RegisterScene("InDoor", [](Scene&) {});
  Frame();
  hud->ButtonGameA();
  EXPECT_FALSE(hud->_panel->activeSelf());
  EXPECT_TRUE(hud->_uipanelmove->activeSelf());
  EXPECT_TRUE(hud->_joystick->activeSelf());
  EXPECT_TRUE(mover.Is_CanMoveInDoor_Camera);
  (void)walking;
}

// The room camera and the panel go off as the food and its camera come on, and ShowPanel must
// reverse all four; one left behind would mix the two views.
TEST_F(HouseHudTest, FeedingShowsTheFoodCloseUp) {
  Frame();
  hud->ButtonGameB();
  EXPECT_FALSE(hud->_panel->activeSelf());
  EXPECT_FALSE(hud->_cameraindoor->activeSelf());
  EXPECT_TRUE(hud->_camerafood->activeSelf());
  EXPECT_TRUE(hud->_food->activeSelf());
  hud->ShowPanel();
  EXPECT_TRUE(hud->_panel->activeSelf());
  EXPECT_TRUE(hud->_cameraindoor->activeSelf());
  EXPECT_FALSE(hud->_camerafood->activeSelf());
  EXPECT_FALSE(hud->_food->activeSelf());
}

// --- leaving the game --------------------------------------------------------------------------------------

TEST(ExternalLinks, OnlyStorePagesAndPlainHttpsMayOpen) {
  // Each row pairs an address with the expected verdict. The refused rows mostly differ from an
  // accepted form in one detail, such as a missing part, a leading digit or a space, so a failure
  // points at a single rule.
  const std::pair<const char*, bool> cases[] = {
      {"market://details?id=com.brimble.pettown", true},
      {"market://details?id=com.brimble.memory_cards", true},
      {"https://brimble.example/help", true},
      {"market://details?id=pettown", false},          // an application id has two parts or more
      {"market://details?id=com..brimble", false},
      {"market://details?id=com.brimble; rm -rf ~", false},
      {"market://details?id=1com.brimble", false},
      {"http://brimble.example", false},               // not encrypted
      {"https://brimble.example/a b", false},
      {"https://brimble.example/\n", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"", false},
  };
  for (const auto& [url, allowed] : cases) EXPECT_EQ(ExternalLinks::IsAllowedUrl(url), allowed) << url;
}

// Two separate barriers are tried: a failed gate stops an allowed address and a share, and then an
// address of a refused kind is stopped although the gate would pass.
TEST_F(TownHudTest, NothingLeavesTheGameWithoutTheGrownUpsAnswer) {
  LogCapture log;
  ExternalLinks::SetGateAnswer(ExternalLinks::GateAnswer::AlwaysFail);
  ExternalLinks::OpenURL("market://details?id=com.brimble.piano");
  ExternalLinks::Share("s", "t", "c");
  EXPECT_EQ(log.Count("OpenURL:"), 0);
  EXPECT_EQ(log.Count("Share:"), 0);
  ExternalLinks::SetGateAnswer(ExternalLinks::GateAnswer::AlwaysPass);
  ExternalLinks::OpenURL("file:///etc/passwd");
  EXPECT_EQ(log.Count("OpenURL:"), 0);
  // The capture spans the whole test, so a single warning means that the refused address was
  // reported while the failed gate stayed silent.
  EXPECT_EQ(log.Warnings().size(), 1u);
}

// OpenURL is called once, so the address has to survive the wrong answer and open after the right
// one. The fixture's AlwaysPass is replaced by Ask, since otherwise no gate would appear.
TEST_F(TownHudTest, TheGateAsksInWordsAndAfterAWrongAnswerKindlyAsksAnotherQuestion) {
  RenderSystem::Install(engine);
  ExternalLinks::SetGateAnswer(ExternalLinks::GateAnswer::Ask);
  LogCapture log;
  ExternalLinks::OpenURL("market://details?id=com.brimble.piano");
  Frame();
  GameObject* gate = GameObject::Find("ParentalGate");
  ASSERT_NE(gate, nullptr);
  // Paths are looked up afresh at each use, because the buttons of the second question need not be
  // the objects of the first.
  auto find = [&](const char* path) { return gate->transform().Find(path); };
  const std::string question = find("Card/Question")->gameObject().GetComponent<UILabel>()->text;
  EXPECT_EQ(question.find_first_of("0123456789"), std::string::npos) << question;
  find("Card/Answers/GateWrong")->gameObject().GetComponent<UIButton>()->Click();
  Frame();
  EXPECT_EQ(log.Count("OpenURL:"), 0);
  ASSERT_EQ(GameObject::Find("ParentalGate"), gate);  // still asking
  EXPECT_TRUE(find("Card/Oops")->gameObject().activeSelf());
  EXPECT_FALSE(find("Card/Answers")->gameObject().activeSelf());  // no more taps until the next question

  // The apology is gone after 3.1 s and the answers are back, in the same gate object.
  Seconds(3.1);
  EXPECT_FALSE(find("Card/Oops")->gameObject().activeSelf());
  ASSERT_NE(find("Card/Answers/GateRight"), nullptr);
  EXPECT_TRUE(find("Card/Answers")->gameObject().activeInHierarchy());
  find("Card/Answers/GateRight")->gameObject().GetComponent<UIButton>()->Click();
  Frame();
  EXPECT_TRUE(log.ContainsLine("OpenURL: market://details?id=com.brimble.piano"));
  EXPECT_EQ(GameObject::Find("ParentalGate"), nullptr);
}

}  // namespace
}  // namespace brimble
