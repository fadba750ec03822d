// The pets that stand by in the town: the idle count that falls silent, the selected pet that never
// does, the one-in-six restart, the facing turn, and the collider they switch off.

#include <gtest/gtest.h>

#include "pet/pet_fixture.h"
#include "pet/pet_prefab.h"
#include "pet/player_info.h"
#include "platform/motion/nav_agent.h"
#include "platform/physics/character_controller.h"
#include "town/p_layer_out_door_auto_move.h"

namespace brimble {
namespace {

class IdlePetTest : public testing::PetTest {
 protected:
  void Build(bool selected) {
    Open("OutDoor", [this, selected](Scene&) {
      DeferAwake defer;
      Floor();
      pet = &BuildPet(0, nullptr);
      pet->GetComponent<PlayerInfo>()->s_m_isselect = selected;
      pet->AddComponent<NavMeshAgent>();
      idle = &pet->AddComponent<PLayerOutDoorAutoMove>();
    });
  }
  // Frames from a fresh idle period until the checks go off; -1 when they never do within `most`.
  int FramesUntilSilent(int most) {
    idle->ChangeToIdle();
    for (int i = 1; i <= most; ++i) {
      Frame();
      if (!idle->is_can_check) return i;
    }
    return -1;
  }

  GameObject* pet = nullptr;
  PLayerOutDoorAutoMove* idle = nullptr;
};

TEST_F(IdlePetTest, APetNotSelectedFallsSilentAfterItsIdleTimeAndStaysSo) {
  Build(false);
  EXPECT_EQ(idle->_current_state, PLayerBaseAI::PlayerState::Idle);
  EXPECT_TRUE(idle->is_can_check);
  const int frames = FramesUntilSilent(2000);
  EXPECT_NEAR(frames, 15 * 60, 1);  // 15 seconds of frames, to within the last frame's rounding
  const float counted = idle->time_add;
  Frames(600);
  EXPECT_FALSE(idle->is_can_check);
  EXPECT_EQ(idle->time_add, counted);  // silent: nothing counts any more

  idle->idle_time_max = 2;
  EXPECT_NEAR(FramesUntilSilent(2000), 120, 1);
}

TEST_F(IdlePetTest, TheSelectedPetNeverFallsSilent) {
  Build(true);
  EXPECT_EQ(FramesUntilSilent(60 * 40), -1);
  EXPECT_EQ(idle->time_add, 0.f);
  pet->GetComponent<PlayerInfo>()->s_m_isselect = false;  // let go: it counts from where it stood
  EXPECT_NEAR(FramesUntilSilent(2000), 15 * 60, 1);
}

TEST_F(IdlePetTest, WhileEnabledTheCharacterControllerIsOffAndTheAgentOn) {
  Build(false);
  CharacterController* body = pet->GetComponent<CharacterController>();
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->enabled());
  EXPECT_TRUE(pet->GetComponent<NavMeshAgent>()->enabled());
  EXPECT_FALSE(idle->agent->updateRotation);
  EXPECT_TRUE(idle->agent->updatePosition);
  body->SetEnabled(true);  // walking it switches the collider back on...
  pet->SetActive(false);
  pet->SetActive(true);
  EXPECT_FALSE(body->enabled());  // ...and standing by again switches it off
}

TEST_F(IdlePetTest, OneCallInSixRestartsTheIdlePeriodAndTheOthersChangeNothing) {
  Build(false);
  constexpr int kCalls = 1200;
  int restarts = 0;
  for (int i = 0; i < kCalls; ++i) {
    idle->CheckIdleEnd();  // silent
    idle->time_add = 7;
    idle->SetPlayStandOrSitDown();
    if (idle->is_can_check) {
      ++restarts;
      EXPECT_EQ(idle->time_add, 0.f);
    } else {
      EXPECT_EQ(idle->time_add, 7.f);
    }
  }
  EXPECT_NEAR(restarts, kCalls / 6, 45);  // 200 expected; 45 is over four standard deviations
  // The pets' animation data reaches it by name.
  EXPECT_TRUE(pet->SendMessage("SetPlayStandOrSitDown"));
}

TEST_F(IdlePetTest, FacingAPointBehindTurnsThePetRoundInOnePointTwoSecondsWithoutMovingIt) {
  Build(false);
  GameObject& behind = GameObject::Create("Behind");
  behind.transform().SetPosition(pet->transform().position() + Vector3(0, 0.8f, -3));
  const Vector3 stood = pet->transform().position();
  ASSERT_NEAR(pet->transform().eulerAngles().y, 0.f, 1e-3f);
  idle->PLayerReactionEnd(&behind.transform());
  Seconds(0.6);
  const float halfway = pet->transform().eulerAngles().y;
  EXPECT_GT(halfway, 20.f);
  EXPECT_LT(halfway, 340.f);
  Seconds(0.62);
  EXPECT_NEAR(glm::dot(pet->transform().forward(), Vec3::back), 1.f, 1e-3f);
  EXPECT_NEAR(pet->transform().forward().y, 0.f, 1e-3f);  // upright, though the point is higher
  EXPECT_EQ(pet->transform().position(), stood);
  idle->PLayerReactionEnd(nullptr);  // nothing to face: nothing happens
}

}  // namespace
}  // namespace brimble
