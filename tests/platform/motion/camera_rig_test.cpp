// The follow camera: its yaw-and-pitch motor, following, pulling in at walls, and touch orbiting.

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/motion/camera_rig.h"
#include "platform/physics/physics.h"
#include "support/engine_fixture.h"

namespace brimble {
namespace {

// Checks the follow camera by setting angles on its motor, running frames and reading back the
// yaw, pitch, distance and position. SetUp gives every test a pet, a rig that targets it and that
// rig's follow motor. The motor's yaw is relative to the pet, so turning the pet changes it even
// under a still camera. The touch tests also add the input component, whose static Is_Move flag
// decides which finger orbits.
class CameraRigTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    // The flag is static and outlives the rig, so it is cleared here and again in TearDown;
    // otherwise the driving test would change which finger orbits in later tests.
    CameraRigInput::Is_Move = false;
    pet = &GameObject::Create("Pet").transform();
    rig = &GameObject::Create("Camera").AddComponent<CameraRig>();
    // No smoothing, so that positions can be compared after a single frame without the camera
    // lagging behind.
    rig->followSmoothTime = 0;
    rig->SetTarget(pet);
    motor = rig->GetMotor(CameraRig::kFollowMotor);
  }
  void TearDown() override { CameraRigInput::Is_Move = false; }
  void Touch(InputEventType type, int finger, Vector2 at) { engine.input().Queue(InputEvent::Finger(type, finger, at)); }

  Transform* pet = nullptr;
  CameraRig* rig = nullptr;
  CameraMotor* motor = nullptr;
};

TEST_F(CameraRigTest, MotorIsFoundByItsName) {
  ASSERT_NE(motor, nullptr);
  EXPECT_EQ(motor, &rig->motor());
  EXPECT_EQ(rig->GetMotor("2nd Person"), nullptr);
}

TEST_F(CameraRigTest, SwingsBackToYawZeroAndIsClearedWithinADegree) {
  motor->SetLocal(90, 25);
  Frame();
  // What an idle pet does every frame: swing back at 50°/s until the whole-degree yaw is 0.
  int frames = 0;
  for (; frames < 600; ++frames) {
    // The cast drops the fraction, so any yaw below 1 degree counts as 0. The swing therefore
    // covers 89 of the 90 degrees, which takes 1.78 s or about 107 frames.
    if (static_cast<int>(motor->GetLocalYaw()) == 0) {
      motor->ClearTarget();
      break;
    }
    motor->TurnTo(0, motor->GetLocalPitch(), 50, false);
    Frame();
  }
  EXPECT_NEAR(frames / 60.f, 89.f / 50.f, 0.05f);  // 89 degrees at 50 per second
  EXPECT_LT(std::fabs(motor->GetLocalYaw()), 1.f);
  EXPECT_FALSE(motor->hasTarget());
  EXPECT_FLOAT_EQ(motor->GetLocalPitch(), 25.f);
}

TEST_F(CameraRigTest, TurningWithClearOnArrivalLetsGoAtTheGoal) {
  motor->SetLocal(-30, 20);
  motor->TurnTo(0, 20, 100, true);
  // 30 degrees at 100 per second take 18 frames, so 30 are enough to arrive and let go.
  Frames(30);
  EXPECT_FLOAT_EQ(motor->GetLocalYaw(), 0.f);
  EXPECT_FALSE(motor->hasTarget());

  motor->TurnTo(10, 20, 100, false);  // held: it keeps there while the pet turns
  Frames(30);
  pet->SetEulerAngles({0, 45, 0});
  // The pet's turn takes the local yaw from 10 to -35. Swinging back 45 degrees at 100 per second
  // takes 27 frames, just inside these 30.
  Frames(30);
  EXPECT_NEAR(motor->GetLocalYaw(), 10.f, 1e-3f);
  EXPECT_TRUE(motor->hasTarget());
}

TEST_F(CameraRigTest, CameraKeepsItsDirectionWhileThePetTurns) {
  Frame();
  pet->SetEulerAngles({0, 30, 0});
  Frame();
  EXPECT_NEAR(motor->GetLocalYaw(), -30.f, 1e-3f);  // the pet turned right under a still camera
}

TEST_F(CameraRigTest, FollowsFromBehindAndAbove) {
  pet->SetPosition({5, 0, 5});
  pet->SetEulerAngles({0, 90, 0});  // facing +x
  // The pet was moved and turned after SetUp handed it over, so the target is dropped and set
  // again before the angles are chosen.
  rig->SetTarget(nullptr);
  rig->SetTarget(pet);
  motor->SetLocal(0, 30);
  Frame();
  const Vector3 focus = pet->position() + Vector3(0, rig->height, 0);
  const Vector3 offset = rig->transform().position() - focus;
  EXPECT_NEAR(glm::length(offset), rig->distance, 1e-3f);
  EXPECT_LT(offset.x, -1.f);  // behind
  EXPECT_NEAR(offset.y, rig->distance * std::sin(30 * Mathf::Deg2Rad), 1e-3f);
  EXPECT_NEAR(glm::dot(rig->transform().forward(), -glm::normalize(offset)), 1.f, 1e-4f);  // looks at the pet
}

TEST_F(CameraRigTest, PullsInFrontOfAWallAndEasesBackOut) {
  motor->SetLocal(0, 0);
  Frame();
  GameObject& wall = GameObject::Create("Wall");
  wall.transform().SetPosition({0, 1.2f, -2});
  wall.AddComponent<BoxCollider>().SetSize({6, 4, 0.4f});
  // The pet's own body never pushes the camera.
  pet->gameObject().AddComponent<CharacterController>();
  Frame();
  // The wall's near face is 2 - 0.2 = 1.8 units behind the pet. The camera stops short of it by
  // its own radius and a gap of 0.05.
  EXPECT_NEAR(rig->currentDistance(), 2.f - 0.2f - rig->pullInRadius - 0.05f, 0.02f);
  EXPECT_GT(rig->transform().position().z, -1.8f);

  wall.SetActive(false);
  Frames(6);
  EXPECT_LT(rig->currentDistance(), rig->distance);  // easing out, not jumping
  Frames(120);
  EXPECT_FLOAT_EQ(rig->currentDistance(), rig->distance);
}

TEST_F(CameraRigTest, FirstFingerOrbitsOnceFifteenPixelsFromWhereItLanded) {
  auto& input = rig->gameObject().AddComponent<CameraRigInput>();
  // At one degree per pixel, drags in pixels can be read directly as angles below.
  input.degreesPerPixel = 1;
  motor->SetLocal(0, 20);
  Frame();
  Touch(InputEventType::TouchDown, 1, {500, 300});
  Frame();
  Touch(InputEventType::TouchMove, 1, {514, 300});  // 14 px: not yet
  Frame();
  EXPECT_NEAR(motor->GetLocalYaw(), 0.f, 1e-3f);
  Touch(InputEventType::TouchMove, 1, {520, 300});  // 20 px: counts
  Frame();
  // The finger is now 20 px from where it landed, but only the 6 px since the last move turn the
  // camera. The 14 px spent below the threshold are not made up, which would show as a jump.
  EXPECT_NEAR(motor->GetLocalYaw(), 6.f, 1e-3f);
  Touch(InputEventType::TouchMove, 1, {520, 310});
  Frame();
  EXPECT_NEAR(motor->GetLocalPitch(), 10.f, 1e-3f);  // dragging up lowers the camera
}

TEST_F(CameraRigTest, WhileDrivingOnlyASecondFingerOrbits) {
  rig->gameObject().AddComponent<CameraRigInput>().degreesPerPixel = 1;
  CameraRigInput::Is_Move = true;
  motor->SetLocal(0, 20);
  Frame();
  Touch(InputEventType::TouchDown, 1, {150, 150});  // on the joystick
  Frame();
  Touch(InputEventType::TouchMove, 1, {250, 150});
  Frame();
  EXPECT_NEAR(motor->GetLocalYaw(), 0.f, 1e-3f);
  // The first finger stays down throughout, so this one is second. Its single move of 30 px passes
  // the threshold and counts in full.
  Touch(InputEventType::TouchDown, 2, {900, 400});
  Frame();
  Touch(InputEventType::TouchMove, 2, {930, 400});
  Frame();
  EXPECT_NEAR(motor->GetLocalYaw(), 30.f, 1e-3f);
}

}  // namespace
}  // namespace brimble
