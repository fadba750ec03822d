// The back key in the real town and house scenes: it closes what is open, one thing per press, and
// otherwise leaves for the previous scene.

#include <gtest/gtest.h>

#include "indoor/house_scene.h"
#include "indoor/ui_p_layer_in_door.h"
#include "platform/render/render_system.h"
#include "minigames/hub/little_game_hub.h"
#include "shell/scene_controller.h"
#include "shell/shell_fixture.h"
#include "shell/shell_scenes.h"
#include "town/camera_manager.h"
#include "town/game_out_door_control.h"
#include "town/town_scene.h"
#include "town/ui_control.h"

namespace brimble {
namespace {

// Runs the real town and house builders, with the hub and shell scenes registered beside them, and
// works them with a simulated Escape key. Enter loads a scene and waits out its opening; a test
// then opens things through the scene's singletons and sends presses with Back, checking what is
// left after each one. Every scene has to be registered in SetUp before Enter names it, because a
// press may also lead to another scene. The singletons are read only after Enter, once the scene
// that holds them is loaded.
class BackKeyTest : public testing::ShellTest {
 protected:
  void SetUp() override {
    RenderSystem::Install(engine);
    RegisterLittleGameHub(engine);
    RegisterShellScenes(engine);
    engine.RegisterScene("OutDoor", BuildTownScene);
    engine.RegisterScene("InDoor", BuildHouseScene);
  }
  void Enter(const char* scene) {
    SceneManager::LoadScene(scene);
    Frame();
    Seconds(2.5);  // the town's fly-out and its plot lock
  }
  // One press, held for a frame, then the re-arm time.
  void Back() {
    PressKey(KeyCode::Escape);
    Frame();
    ReleaseKey(KeyCode::Escape);
    Seconds(1.6);
  }
  std::string Active() { return SceneManager::GetActiveScene().name(); }
  GameOutDoorControl::GameModel Mode() { return GameOutDoorControl::instance->_currentModel; }
};

TEST_F(BackKeyTest, InTownItStepsBackFromWalkingToTheHouseToTheMap) {
  Enter("OutDoor");
  // Goes forward through the modes that the two presses then undo in reverse: map, house
  // selection, walking.
  GameOutDoorControl::instance->SetToHouseSelectModel(false);
  Seconds(2);
  GameOutDoorControl::instance->SetPlayerMoveModel(false);
  Seconds(1);
  Back();
  EXPECT_EQ(Mode(), GameOutDoorControl::GameModel::SelectHouseModel);
  Back();
  EXPECT_EQ(Mode(), GameOutDoorControl::GameModel::MapModel);
  EXPECT_EQ(Active(), "OutDoor");
}

TEST_F(BackKeyTest, OnTheMapItClosesPanelsOneByOneThenGoesToTheTitle) {
  Enter("OutDoor");
  UIControl& hud = *UIControl::instance;
  hud.ShowMoreApp();
  hud.ShowRatePanel();
  // The more-apps panel was opened first and still closes first, so the order does not follow
  // which panel was opened last.
  Back();
  EXPECT_FALSE(hud.MoreAppPanel->activeSelf());
  EXPECT_TRUE(hud.RatePanel->activeSelf());
  Back();
  EXPECT_FALSE(hud.RatePanel->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.f);
  Back();
  EXPECT_FALSE(SceneController::instance->Is_Loading);
  EXPECT_TRUE(FramesUntil([&] { return Active() == "Loading"; }, 400));
}

TEST_F(BackKeyTest, InTheHouseItClosesSteeringAndFeedingThenGoesToTown) {
  Enter("InDoor");
  UIPLayerInDoor& hud = *UIPLayerInDoor::instance;
  hud.ButtonGameA();
  Back();
  // Steering and feeding each give way to the main panel, so the third press finds neither open
  // and leaves the house.
  EXPECT_FALSE(hud._uipanelmove->activeSelf());
  EXPECT_TRUE(hud._panel->activeSelf());
  hud.ButtonGameB();
  Back();
  EXPECT_FALSE(hud._uiplayerfood->activeSelf());
  EXPECT_TRUE(hud._panel->activeSelf());
  Back();
  EXPECT_TRUE(FramesUntil([&] { return Active() == "OutDoor"; }, 400));
}

}  // namespace
}  // namespace brimble
