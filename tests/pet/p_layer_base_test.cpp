// The behaviour bases: the look-ups every pet behaviour starts with, the autonomous pets' idle timer and
// the steered movers' per-frame dispatch, with their two opposite state numberings.

#include <gtest/gtest.h>

#include "pet/p_layer_base_ai.h"
#include "pet/p_layer_move_base.h"
#include "pet/pet_fixture.h"
#include "pet/player_info.h"
#include "platform/motion/camera_rig.h"
#include "platform/motion/nav_agent.h"
#include "platform/physics/rigidbody.h"

namespace brimble {
namespace {

// An autonomous pet that starts idling, as the town's idle pets do.
class IdlingPet : public PLayerBaseAI {
 public:
  void Start() override {
    PLayerBaseAI::Start();
    ChangeToIdle();
  }
  void CheckMove() override { ++moves; }
  int moves = 0;
};

// Counts which check runs each frame.
class CountingMover : public PLayerMoveBase {
 public:
  void CheckIdle() override { ++idles; }
  void CheckMove() override { ++moves; }
  int idles = 0, moves = 0;
};

class BaseTest : public testing::PetTest {
 protected:
  template <class T>
  T& On(GameObject& object) {
    DeferAwake defer;
    return object.AddComponent<T>();
  }
};

TEST_F(BaseTest, TheNumberingsAreEachOthersReverse) {
  EXPECT_EQ(static_cast<int>(PLayerBaseAI::PlayerState::Move), 0);
  EXPECT_EQ(static_cast<int>(PLayerBaseAI::PlayerState::Idle), 1);
  EXPECT_EQ(static_cast<int>(PLayerMoveBase::PlayerState::Idle), 0);
  EXPECT_EQ(static_cast<int>(PLayerMoveBase::PlayerState::Move), 1);
}

TEST_F(BaseTest, ABehaviourFindsThePetsInfoAnimationAgentAndBody) {
  GameObject& pet = Pet(4, {.walker = false});
  pet.AddComponent<NavMeshAgent>();
  pet.AddComponent<Rigidbody>().SetIsKinematic(true);
  IdlingPet& ai = On<IdlingPet>(pet);
  EXPECT_EQ(ai.info.Get(), pet.GetComponent<PlayerInfo>());
  EXPECT_EQ(ai.m_Animation.Get(), pet.GetComponent<PlayerAniController>());
  EXPECT_EQ(ai.agent.Get(), pet.GetComponent<NavMeshAgent>());
  EXPECT_EQ(ai.m_Rigidbody.Get(), pet.GetComponent<Rigidbody>());
  Frame();
  EXPECT_TRUE(ai.agent->updatePosition);
  EXPECT_FALSE(ai.agent->updateRotation);  // turning is the behaviour's own
}

TEST_F(BaseTest, TheIdleCheckEndsAfterIdleTimeMaxAndThenChecksNothing) {
  GameObject& pet = GameObject::Create("Pet");
  IdlingPet& ai = On<IdlingPet>(pet);
  Frame();  // started: idle, checking
  ASSERT_TRUE(ai.is_can_check);
  Frames(14 * 60);
  EXPECT_TRUE(ai.is_can_check);
  EXPECT_NEAR(ai.time_add, 14.f, 0.05f);
  Frames(62);  // 15 s of frame time, give or take the float sum's last frame
  EXPECT_FALSE(ai.is_can_check);
  EXPECT_GE(ai.time_add, ai.idle_time_max);
  const float stopped = ai.time_add;
  Frames(120);
  EXPECT_EQ(ai.time_add, stopped);
  EXPECT_EQ(ai.moves, 0);

  // Told to move, the move check runs; told to idle, the timer starts over.
  ai.ChangeToMove();
  Frames(3);
  EXPECT_EQ(ai.moves, 3);
  ai.CheckMoveEnd();
  Frames(3);
  EXPECT_EQ(ai.moves, 3);
  ai.ChangeToIdle();
  Frame();
  EXPECT_NEAR(ai.time_add, testing::kFrame, 1e-6f);
}

TEST_F(BaseTest, NothingIsCheckedUntilAStateIsEntered) {
  GameObject& pet = GameObject::Create("Pet");
  PLayerBaseAI& ai = On<PLayerBaseAI>(pet);
  Frames(120);
  EXPECT_EQ(ai.time_add, 0.f);
  EXPECT_EQ(ai._current_state, PLayerBaseAI::PlayerState::Idle);
}

TEST_F(BaseTest, MoversCheckTheirStateEveryFrameAndFindTheScenesCameraRig) {
  GameObject& follow = GameObject::Create("FollowCamera");
  CameraRig& rig = follow.AddComponent<CameraRig>();
  follow.SetActive(false);  // the walking camera waits switched off, and is found all the same
  GameObject& pet = GameObject::Create("Pet");
  CountingMover& mover = On<CountingMover>(pet);
  EXPECT_EQ(mover._camera.Get(), &rig);
  Frames(4);
  EXPECT_EQ(mover.idles, 4);
  mover._current_state = PLayerMoveBase::PlayerState::Move;
  Frames(2);
  EXPECT_EQ(mover.moves, 2);
  EXPECT_EQ(mover.idles, 4);
}

}  // namespace
}  // namespace brimble
