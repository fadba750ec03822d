// The care screens in the real house: the pet's pose kept and given back around feeding and brushing, even
// after it has been walked about; the steering panel handing the camera back; and the back key closing the
// brushing panel before it would leave the house.

#include <gtest/gtest.h>

#include "indoor/camera_move.h"
#include "indoor/house_scene.h"
#include "indoor/touch_tooth_brush_move_zone_trigger.h"
#include "indoor/ui_birstles.h"
#include "indoor/ui_p_layer_in_door.h"
#include "indoor/ui_player_food.h"
#include "pet/player_manager.h"
#include "pet/ui_player_move.h"
#include "platform/app/automation.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_button.h"
#include "shell/shell_fixture.h"
#include "shell/shell_scenes.h"

namespace brimble {
namespace {

// Loads the house scene afresh for each test and drives it mostly by queued pointer and key
// events, so the buttons' own wiring is tested too. Some tests call a hud method directly where
// the button itself is not the point.
class HouseCareTest : public testing::ShellTest {
 protected:
  void SetUp() override {
    RenderSystem::Install(engine);
    RegisterShellScenes(engine);
    // An empty scene stands under this name so that leaving the house has somewhere to go. The
    // back key test tells the two apart by the active scene's name.
    engine.RegisterScene("OutDoor", [](Scene&) {});
    engine.RegisterScene("InDoor", BuildHouseScene);
    SceneManager::LoadScene("InDoor");
    Frame();
    Seconds(1);
    // The hud and the pet are looked up only after the scene has loaded and run for a second, as
    // the scene is what creates the hud.
    hud = UIPLayerInDoor::instance.Get();
    ASSERT_TRUE(hud);
    pet = PlayerManager::instance->GetCurrentPlayer();
    ASSERT_TRUE(pet);
  }
  // Searches only below the given root, because several panels have a button named ButtonBack. The
  // press and the lift are in separate frames. A failed ASSERT here ends this helper but not the
  // calling test, which runs on with the failure recorded.
  void TapButton(GameObject& root, const char* name) {
    for (UIButton* button : root.GetComponentsInChildren<UIButton>())
      if (button->gameObject().name == name) {
        const auto at = ScreenPointOf(button->gameObject());
        ASSERT_TRUE(at) << name;
        engine.input().Queue(InputEvent::Mouse(InputEventType::MouseMove, *at));
        engine.input().Queue(InputEvent::Mouse(InputEventType::MouseDown, *at));
        Frame();
        engine.input().Queue(InputEvent::Mouse(InputEventType::MouseUp, *at));
        Frames(2);
        return;
      }
    // Reached only when no button matched, as a tapped one returns from inside the loop.
    FAIL() << "no button " << name;
  }
  // Walks the pet with the arrow keys, as a child steers it.
  void Steer(KeyCode key, double seconds) {
    // The 0.3 s after the key is up passes before the caller reads the pose, so the pose is not
    // taken with the key still held.
    PressKey(key);
    Seconds(seconds);
    ReleaseKey(key);
    Seconds(0.3);
  }
  // Compares local poses, since the expected values are read from the markers' and the pet's local
  // transforms. Rotations are compared by the angle between them, because a quaternion and its
  // negative are the same turn.
  void ExpectPose(const Vector3& position, const Quaternion& rotation, const char* when) {
    EXPECT_NEAR(glm::length(pet->localPosition() - position), 0.f, 1e-4f) << when;
    EXPECT_LT(Rot::Angle(pet->localRotation(), rotation), 0.01f) << when;
  }

  UIPLayerInDoor* hud = nullptr;
  Transform* pet = nullptr;
};

TEST_F(HouseCareTest, LeavingTheSteeringPanelHandsTheCameraBackToTheFinger) {
  hud->ButtonGameA();
  Frame();
  // Checked first, since the flag being false at the end would prove nothing if the panel had
  // never set it.
  ASSERT_TRUE(CameraMove::instance->Is_CanMoveInDoor_Camera);
  TapButton(*hud->_uipanelmove, "ButtonBack");
  EXPECT_FALSE(hud->_uipanelmove->activeSelf());
  EXPECT_TRUE(hud->_panel->activeSelf());
  EXPECT_FALSE(CameraMove::instance->Is_CanMoveInDoor_Camera);
}

TEST_F(HouseCareTest, FeedingAndBrushingGiveThePetBackThePoseItHadEvenAfterAWalk) {
  hud->ButtonGameA();
  Steer(KeyCode::LeftArrow, 0.8);
  Steer(KeyCode::UpArrow, 0.5);
  TapButton(*hud->_uipanelmove, "ButtonBack");
  const Vector3 walkedTo = pet->localPosition();
  const Quaternion facing = pet->localRotation();
  // Without this distance the food pose and the walked pose could pass for each other, and the
  // checks below would hold even if nothing were given back.
  ASSERT_GT(glm::length(walkedTo - hud->_playerfoodpos->localPosition()), 0.5f) << "the walk went somewhere";

  // The second visit shows that the pose is kept anew each time and that the first return left
  // nothing behind to spoil it.
  for (int visit = 0; visit < 2; ++visit) {
    TapButton(*hud->_panel, "ButtonGameB");
    ExpectPose(hud->_playerfoodpos->localPosition(), hud->_playerfoodpos->localRotation(), "at the food");
    TapButton(*hud->_uiplayerfood, "ButtonBack");
    ExpectPose(walkedTo, facing, "back from feeding");
  }
  TapButton(*hud->_panel, "ButtonBrush");
  ExpectPose(hud->_playerbrushpos->localPosition(), hud->_playerbrushpos->localRotation(), "at the brush");
  // The two cameras trade places: the brush camera is on and the room's is off while brushing, and
  // the reverse is checked after the way back.
  EXPECT_TRUE(hud->_camerabrush->activeSelf());
  EXPECT_FALSE(hud->_cameraindoor->activeSelf());
  TapButton(*hud->_uibirstles, "ButtonBack");
  ExpectPose(walkedTo, facing, "back from brushing");
  EXPECT_FALSE(hud->_camerabrush->activeSelf());
  EXPECT_FALSE(hud->_toothbrush->activeSelf());
  EXPECT_TRUE(hud->_cameraindoor->activeSelf());
  EXPECT_TRUE(hud->_panel->activeSelf());
}

TEST_F(HouseCareTest, TheBackKeyClosesTheBrushingPanelAndStaysInTheHouse) {
  const Vector3 before = pet->localPosition();
  hud->ButtonBrush();
  Frame();
  PressKey(KeyCode::Escape);
  Frame();
  ReleaseKey(KeyCode::Escape);
  // Half a second gives a change of scene time to show, so the scene name below is not read too
  // early.
  Seconds(0.5);
  EXPECT_FALSE(hud->_uibirstles->activeSelf());
  EXPECT_TRUE(hud->_panel->activeSelf());
  // An exact comparison, stricter than ExpectPose: the position must come back to the very same
  // value.
  EXPECT_EQ(pet->localPosition(), before);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "InDoor");
}

TEST_F(HouseCareTest, AFingerStillScrubbingWhenTheBarFillsDoesNotDragTheRoom) {
  // Read before the brushing panel opens, as the reference for the exact comparison at the end.
  const Vector3 roomEye = hud->_cameraindoor->transform().position();
  hud->ButtonBrush();
  Frames(2);
  const Camera* lens = hud->_camerabrush->GetComponent<Camera>();
  const auto* brush = hud->_toothbrush->GetComponentInChildren<TouchToothBrushMoveZoneTrigger>();
  // Projected through the brush camera, because that is the one showing the brush while the panel
  // is open. The room's camera would give another pixel.
  const Vector3 head = lens->WorldToScreenPoint(brush->transform().position());
  Vector2 finger{head.x, head.y};
  auto moveTo = [&](Vector2 to) {
    finger = to;
    engine.input().Queue(InputEvent::Mouse(InputEventType::MouseMove, finger));
    Frame();
  };
  engine.input().Queue(InputEvent::Mouse(InputEventType::MouseMove, finger));
  engine.input().Queue(InputEvent::Mouse(InputEventType::MouseDown, finger));
  Frame();
  // This first move starts the drag, and the wait after it lets the brush finish its hop to the
  // mouth before the strokes begin.
  moveTo(finger + Vector2(0, 30));
  Seconds(0.8);
  // The strokes go 250 pixels right and then back, so the finger does not wander off. The limit of
  // 2000 makes a bar that never fills end in the assertion below rather than in an endless loop.
  for (int stroke = 0; stroke < 2000 && hud->_uibirstles->activeSelf(); ++stroke)
    moveTo(finger + Vector2(stroke % 2 == 0 ? 250.f : -250.f, 0));
  ASSERT_FALSE(hud->_uibirstles->activeSelf()) << "a full bar closes the panel";
  EXPECT_TRUE(hud->_cameraindoor->activeSelf());
  // The finger has been down since before the panel closed. These 30 strokes are the ones that
  // would drag the room if the room's camera took over that finger.
  for (int stroke = 0; stroke < 30; ++stroke) moveTo(finger + Vector2(stroke % 2 == 0 ? 250.f : -250.f, 0));
  EXPECT_EQ(hud->_cameraindoor->transform().position(), roomEye);
  engine.input().Queue(InputEvent::Mouse(InputEventType::MouseUp, finger));
  Frame();
}

}  // namespace
}  // namespace brimble
