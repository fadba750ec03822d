// Walking the pet with the stick: the per-frame speed ramp, turning like a car in the town and towards
// the stick in the house, the half second of stillness that ends a walk, the follow camera swinging back,
// the animation switches and the way back to the start pose; and the self-contained PlayerOutMove.

#include <gtest/gtest.h>

#include "pet/p_layer_move.h"
#include "pet/pet_fixture.h"
#include "pet/player_out_move.h"
#include "pet/steering.h"
#include "platform/motion/camera_rig.h"
#include "platform/motion/joystick.h"
#include "platform/physics/character_controller.h"
#include "platform/render/camera.h"
#include "indoor/camera_move.h"

namespace brimble {
namespace {

class WalkTest : public testing::PetTest {
 protected:
  // PetA standing at the origin facing +Z in a scene of that name, its walking switched on.
  void Walker(const char* scene, PLayerMove::SceneType steering) {
    Open(scene, [this, steering](Scene&) {
      DeferAwake defer;
      Floor();
      GameObject::Create("Joystick").AddComponent<Joystick>();
      GameObject& follow = GameObject::Create("FollowCamera");
      follow.AddComponent<Camera>();
      rig = &follow.AddComponent<CameraRig>();
      PetOptions options;
      options.moveScene = steering;
      pet = &BuildPet(0, nullptr, options);
      rig->SetTarget(&pet->transform());
    });
    ASSERT_TRUE(Settle(*pet));
    move = pet->GetComponent<PLayerMove>();
    move->SetEnabled(true);
    Frame();  // started: the start pose taken, idle
  }
  CameraMotor& Motor() { return *rig->GetMotor(CameraRig::kFollowMotor); }
  float Heading() { return pet->transform().eulerAngles().y; }
  bool Anim(const char* name) { return AnimatorOf(*pet).GetBool(name); }
  // Frames until the walker is back in Idle; how many it took.
  int FramesUntilIdle(int most = 120) {
    for (int i = 1; i <= most; ++i) {
      Frame();
      if (move->_current_state == PLayerMoveBase::PlayerState::Idle) return i;
    }
    return -1;
  }

  GameObject* pet = nullptr;
  PLayerMove* move = nullptr;
  CameraRig* rig = nullptr;
};

TEST_F(WalkTest, TheRampStepsOncePerFrame) {
  Walker("OutDoor", PLayerMove::SceneType::OutDoor);
  struct Case {
    PLayerMove::SceneType steering;
    float speed, top, y, expected;
  };
  using S = PLayerMove::SceneType;
  const Case cases[] = {
      {S::OutDoor, 0, 1.5f, 0.707f, 0.3f},     {S::OutDoor, 1.4f, 1.5f, 1.f, 1.5f},      // forward, capped
      {S::OutDoor, 0, 3, 0.1f, 0.3f},          {S::OutDoor, 0, 1.5f, -0.3f, -0.3f},      // the edges count
      {S::OutDoor, -0.6f, 1.5f, -1, -0.75f},   {S::OutDoor, -0.6f, 3, -0.707f, -0.75f},  // back: half of walking
      {S::OutDoor, 0.5f, 1.5f, 0.05f, 0.2f},   {S::OutDoor, 0.2f, 1.5f, 0, 0},           // dead zone, y >= 0
      {S::OutDoor, -0.5f, 1.5f, -0.1f, -0.2f}, {S::OutDoor, -0.1f, 1.5f, -0.29f, 0},     // dead zone, y < 0
      {S::InDoor, 0, 1.5f, -1, 0.3f},          {S::InDoor, 1.4f, 1.5f, 0, 1.5f},         // the house: always up
  };
  for (const Case& c : cases) {
    move->CurrentScene = c.steering;
    EXPECT_NEAR(move->Ramp(c.speed, c.top, c.y), c.expected, 1e-5f) << c.speed << " " << c.y;
  }
}

TEST_F(WalkTest, StickForwardInTownAcceleratesToWalkingOrRunningSpeedWithoutTurning) {
  Walker("OutDoor", PLayerMove::SceneType::OutDoor);
  const Vector3 accel = Steering::TownInput({0, 1});
  EXPECT_NEAR(accel.y, 0.7071f, 1e-4f);
  EXPECT_EQ(accel.x, 0.f);
  Stick(0, 1);
  Frame();  // the idle check notices the stick
  EXPECT_EQ(move->_current_state, PLayerMoveBase::PlayerState::Move);
  EXPECT_TRUE(CameraRigInput::Is_Move);
  for (float expected : {0.3f, 0.6f, 0.9f, 1.2f, 1.5f, 1.5f}) {
    Frame();
    EXPECT_NEAR(move->current_walk_speed, expected, 1e-5f);
  }
  EXPECT_NEAR(Heading(), 0.f, 1e-3f);
  Frames(30);
  EXPECT_TRUE(Anim("Walk"));
  EXPECT_GT(pet->transform().position().z, 0.5f);  // it walked ahead

  move->SetIsCanRun(true);
  Frames(10);
  EXPECT_NEAR(move->current_run_speed, 3.f, 1e-5f);
  EXPECT_EQ(move->current_walk_speed, 0.f);
  Frames(3);
  EXPECT_TRUE(Anim("Run"));
  EXPECT_FALSE(Anim("Walk"));
}

TEST_F(WalkTest, StickBackInTownBacksOffToHalfWalkingSpeedWithTheBackAnimation) {
  Walker("OutDoor", PLayerMove::SceneType::OutDoor);
  for (bool running : {false, true}) {
    move->SetIsCanRun(running);
    Stick(0, -1);
    Frames(12);
    EXPECT_NEAR(move->CurrentSpeed(), -0.75f, 1e-5f) << running;
    EXPECT_TRUE(Anim("Back")) << running;
    EXPECT_FALSE(Anim("Walk"));
    EXPECT_FALSE(Anim("Run"));
    EXPECT_NEAR(Heading(), 0.f, 1e-3f);  // no turning while backing
  }
  EXPECT_LT(pet->transform().position().z, -0.2f);
}

TEST_F(WalkTest, StickFullRightInTownTurnsRightAtSixtyDegreesASecondOnTheSpot) {
  Walker("OutDoor", PLayerMove::SceneType::OutDoor);
  EXPECT_EQ(Steering::TownInput({1, 0}), Vector3(-1, 0, 0));
  Stick(1, 0);
  Frame();
  Frames(60);
  EXPECT_NEAR(Heading(), 60.f, 0.5f);
  EXPECT_EQ(move->current_walk_speed, 0.f);
  EXPECT_NEAR(move->cameraspeedright, 0.f, 1e-6f);  // input x is negative: the left swing grows
  EXPECT_NEAR(move->cameraspeedleft, 100.f, 1e-3f);
  EXPECT_NEAR(pet->transform().eulerAngles().x, 0.f, 1e-3f);  // it stays upright
}

TEST_F(WalkTest, HalfASecondWithoutTheStickEndsTheWalkAndTheCameraSwingsBackBehind) {
  Walker("OutDoor", PLayerMove::SceneType::OutDoor);
  Stick(0, 1);
  Frames(20);
  Motor().SetLocal(40, 25);
  Stick(0, 0);
  const int still = FramesUntilIdle();
  EXPECT_GE(still, 30);
  EXPECT_LE(still, 31);
  EXPECT_EQ(move->CurrentSpeed(), 0.f);
  EXPECT_FALSE(Anim("Walk"));
  EXPECT_FALSE(CameraRigInput::Is_Move);
  EXPECT_TRUE(move->is_check_toback);

  // The camera turns to yaw 0 at 50 degrees a second and lets go within a degree.
  const bool back = engine.RunUntil([&] { return !move->is_check_toback; }, 180);
  ASSERT_TRUE(back);
  EXPECT_LT(std::fabs(Motor().GetLocalYaw()), 1.f);
  EXPECT_FALSE(Motor().hasTarget());
}

TEST_F(WalkTest, PausesAddUpUntilHalfASecondHasGathered) {
  Walker("OutDoor", PLayerMove::SceneType::OutDoor);
  Stick(0, 1);
  Frames(10);
  Stick(0, 0);
  Frames(20);
  Stick(0, 1);
  Frames(10);
  EXPECT_EQ(move->_current_state, PLayerMoveBase::PlayerState::Move);
  Stick(0, 0);
  const int still = FramesUntilIdle();
  EXPECT_GE(still, 9);  // 20 frames were already gathered
  EXPECT_LE(still, 12);
}

TEST_F(WalkTest, InTheHouseThePetTurnsTowardsTheStickAndGoesAtFullSpeedAnyWay) {
  Walker("InDoor", PLayerMove::SceneType::InDoor);
  Stick(-1, 0);
  Frame();
  Frame();
  const float turnedOnce = Rot::Angle(pet->transform().rotation(), Rot::LookRotation(Vec3::left));
  EXPECT_LT(turnedOnce, 90.f);  // a smooth step, not a snap
  EXPECT_GT(turnedOnce, 80.f);
  Frames(120);
  EXPECT_LT(Rot::Angle(pet->transform().rotation(), Rot::LookRotation(Vec3::left)), 3.f);
  EXPECT_NEAR(move->current_walk_speed, 1.5f, 1e-5f);
  Stick(0, -1);  // towards the camera: still forwards, at full speed
  Frames(120);
  EXPECT_NEAR(move->current_walk_speed, 1.5f, 1e-5f);
  EXPECT_TRUE(Anim("Walk"));
  EXPECT_LT(Rot::Angle(pet->transform().rotation(), Rot::LookRotation(Vec3::back)), 3.f);
}

TEST_F(WalkTest, TheHouseCameraFollowsThePetSidewaysWithinTheRoom) {
  Walker("InDoor", PLayerMove::SceneType::InDoor);
  GameObject& eye = GameObject::Create("HouseCamera");
  eye.transform().SetPosition({-5, 2, -5});
  CameraMove* follow = nullptr;
  {
    DeferAwake defer;
    follow = &eye.AddComponent<CameraMove>();
    follow->main_camera = eye;
  }
  pet->transform().SetPosition({-6, 0, 0});
  Stick(-1, 0);
  Frames(60);
  EXPECT_NEAR(eye.transform().position().x, pet->transform().localPosition().x, 0.6f);
  Frames(300);  // far to the left: the camera stops at the room's edge
  ASSERT_LT(pet->transform().localPosition().x, -9.5f);
  EXPECT_NEAR(eye.transform().position().x, CameraMove::kMinX, 1e-3f);
}

TEST_F(WalkTest, ResetPositionPutsThePetBackWhereItFirstStarted) {
  Walker("OutDoor", PLayerMove::SceneType::OutDoor);
  const Vector3 start = pet->transform().position();
  const Quaternion facing = pet->transform().rotation();
  Stick(1, 1);
  Frames(90);
  ASSERT_GT(glm::distance(pet->transform().position(), start), 0.5f);
  move->SetEnabled(false);
  move->SetEnabled(true);  // the start pose is taken once, when it first starts
  Frames(30);
  move->PlayerResetPosition();
  EXPECT_EQ(pet->transform().position(), start);
  EXPECT_LT(Rot::Angle(pet->transform().rotation(), facing), 1e-3f);
}

TEST_F(WalkTest, SwitchingTheWalkOffStopsTheWalkingAnimations) {
  Walker("OutDoor", PLayerMove::SceneType::OutDoor);
  move->SetIsCanRun(true);
  Stick(0, 1);
  Frames(20);
  ASSERT_TRUE(Anim("Run"));
  move->SetEnabled(false);
  EXPECT_FALSE(Anim("Run"));
  EXPECT_FALSE(Anim("Walk"));
  const Vector3 there = pet->transform().position();
  Frames(30);
  EXPECT_EQ(pet->transform().position(), there);  // switched off, it stands still
  EXPECT_TRUE(pet->GetComponent<CharacterController>()->enabled());
}

// --- PlayerOutMove --------------------------------------------------------------------------------------------

class OutMoveTest : public testing::PetTest {
 protected:
  void SetUp() override {
    Open("OutDoor", [this](Scene&) {
      DeferAwake defer;
      Floor();
      GameObject::Create("Joystick").AddComponent<Joystick>();
      PetOptions options;
      options.walker = false;
      pet = &BuildPet(2, nullptr, options);
      CharacterController& body = pet->AddComponent<CharacterController>();
      body.SetRadius(0.28f);
      body.SetHeight(0.95f);
      body.SetCenter({0, 0.485f, 0});
      move = &pet->AddComponent<PlayerOutMove>();
    });
    ASSERT_TRUE(Settle(*pet));
  }
  GameObject* pet = nullptr;
  PlayerOutMove* move = nullptr;
};

TEST_F(OutMoveTest, ItAcceleratesSlowlyAndDriftsBackInTheDeadZone) {
  Stick(0, 1);
  Frame();
  Frames(100);
  EXPECT_NEAR(move->current_walk_speed, 0.1f, 2e-3f);
  EXPECT_TRUE(AnimatorOf(*pet).GetBool("Walk"));
  Stick(0, 0.05f);
  Frames(3);
  EXPECT_NEAR(move->current_walk_speed, 0.04f, 2e-3f);
  struct Case {
    float speed, y, expected;
  };
  for (const Case& c : {Case{0.5f, -1, 0.499f}, Case{-0.75f, -1, -0.75f}, Case{-0.1f, -0.1f, -0.08f}})
    EXPECT_NEAR(move->Ramp(c.speed, 1.5f, c.y), c.expected, 1e-5f);
}

TEST_F(OutMoveTest, ItJumpsOnlyFromTheGround) {
  Frames(20);
  ASSERT_TRUE(move->IsGrounded());
  move->SetPlayerJump();
  EXPECT_NEAR(move->moveDirection.y, move->jumpSpeed, 1e-6f);
  Frames(3);
  EXPECT_GT(pet->transform().position().y, 0.1f);
  EXPECT_FALSE(move->IsGrounded());
  const float rising = move->moveDirection.y;
  move->SetPlayerJump();  // in the air: no second jump
  EXPECT_LT(move->moveDirection.y, rising + 1e-6f);
  Frames(120);
  EXPECT_NEAR(pet->transform().position().y, 0.f, 0.05f);
  // Landed: the fall holds at a frame's worth instead of gathering speed while the pet stands.
  EXPECT_GE(move->moveDirection.y, -move->gravity * 2 * testing::kFrame);
}

TEST_F(OutMoveTest, TheFirstIdleLeavesTheAnimationAloneAndLaterOnesPlayIdle) {
  EXPECT_FALSE(move->is_first_loading);
  EXPECT_FALSE(AnimatorOf(*pet).GetBool("Idle"));
  move->ChangeToIdle();
  EXPECT_TRUE(AnimatorOf(*pet).GetBool("Idle"));
  EXPECT_FALSE(AnimatorOf(*pet).GetBool("Walk"));
}

}  // namespace
}  // namespace brimble
