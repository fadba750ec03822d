// The navigation agent's straight walks, and the object pool's copies.

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/motion/nav_agent.h"
#include "platform/motion/object_pool.h"
#include "support/engine_fixture.h"

namespace brimble {
namespace {

// Runs a navigation agent and an object pool through simulated frames and checks where their
// objects end up, with 60 frames counting as one second. The agent tests build a walker with a
// helper, run a frame, set a destination and compare the way walked with speed times time. The
// pool tests register a template before the pool component is made, then follow copies from idle
// to spawned and back again.
class NavAgentTest : public testing::EngineTest {
 protected:
  NavMeshAgent& Agent(Vector3 at) {
    GameObject& go = GameObject::Create("Pet");
    go.transform().SetPosition(at);
    auto& agent = go.AddComponent<NavMeshAgent>();
    agent.speed = 2;
    return agent;
  }
};

TEST_F(NavAgentTest, WalksStraightToItsDestinationAndStops) {
  NavMeshAgent& agent = Agent({0, 0, 0});
  Frame();
  ASSERT_TRUE(agent.SetDestination({6, 0, 8}));  // 10 units away
  Frames(150);                                    // 2.5 s at 2 units/s
  EXPECT_NEAR(glm::length(agent.transform().position()), 5.f, 0.05f);
  EXPECT_NEAR(agent.remainingDistance(), 5.f, 0.05f);
  EXPECT_NEAR(glm::length(agent.velocity()), 2.f, 1e-3f);
  // About 3.3 s more, while the remaining 5 units need only 2.5 s, so the agent has time to arrive
  // and drop its path. The position is then compared exactly, so it must land on the goal and not
  // just near it.
  Frames(200);
  EXPECT_EQ(agent.transform().position(), Vector3(6, 0, 8));
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(agent.velocity(), Vector3(0, 0, 0));
  // It turned to face the way it went.
  EXPECT_NEAR(glm::dot(agent.transform().forward(), Vector3(0.6f, 0, 0.8f)), 1.f, 1e-3f);
}

TEST_F(NavAgentTest, LeavesRotationAloneWhenToldAndWarpsAtOnce) {
  NavMeshAgent& agent = Agent({0, 0, 0});
  agent.updateRotation = false;
  Frame();
  agent.SetDestination({-5, 0, 0});
  Frames(30);
  EXPECT_EQ(agent.transform().rotation(), Rot::identity);
  // Half a second at 2 units/s is about 1 unit, so the bound of 0.5 only proves that it walked
  // while its rotation stayed put.
  EXPECT_LT(agent.transform().position().x, -0.5f);
  agent.Warp({3, 0, 3});
  // No frame runs after the warp, so both the new position and the dropped path must show at once.
  EXPECT_EQ(agent.transform().position(), Vector3(3, 0, 3));
  EXPECT_FALSE(agent.hasPath());
}

TEST_F(NavAgentTest, WithoutUpdatePositionItOnlyWorksOutWhereItWouldBe) {
  NavMeshAgent& agent = Agent({0, 0, 0});
  agent.updatePosition = false;
  Frame();
  agent.SetDestination({0, 0, 10});
  Frames(60);
  EXPECT_EQ(agent.transform().position(), Vector3(0, 0, 0));
  // The simulated position goes on without the transform: 60 frames at 2 units/s make 2 units
  // along z.
  EXPECT_NEAR(agent.nextPosition().z, 2.f, 0.05f);
}

TEST_F(NavAgentTest, CarriesOnFromWhereItsObjectWasPut) {
  NavMeshAgent& agent = Agent({0, 0, 0});
  Frame();
  agent.SetDestination({10, 0, 0});
  Frames(30);
  agent.transform().SetPosition({0, 0, 5});  // a reset to the pet's spot
  Frame();
  // One frame's walk from the new spot towards the destination.
  const Vector3 step = agent.transform().position() - Vector3(0, 0, 5);
  // A step of 2/60 units shows that the agent neither jumped back to its old track nor hurried to
  // catch up.
  EXPECT_NEAR(glm::length(step), 2.f / 60.f, 1e-4f);
  // From (0, 0, 5) the goal (10, 0, 0) lies along (10, 0, -5), so the heading must be worked out
  // anew from the new spot.
  EXPECT_NEAR(glm::dot(glm::normalize(step), glm::normalize(Vector3(10, 0, -5))), 1.f, 1e-4f);
}

class ObjectPoolTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    engine.RegisterTemplate("Sparkle", [](Transform* parent) -> GameObject& {
      GameObject& go = GameObject::Create("Sparkle", parent);
      go.AddComponent<PooledLifetime>().lifetime = 0.5f;
      return go;
    });
    pool = &GameObject::Create("Pool").AddComponent<ObjectPool>();
  }
  ObjectPool* pool = nullptr;
};

TEST_F(ObjectPoolTest, PreparedCopiesAreSpawnedPlacedAndComeBack) {
  ASSERT_EQ(ObjectPool::instance.Get(), pool);
  pool->Prepare("Sparkle", 5);
  // Prepare takes a total to reach, not a number to add: 5 and then 3 leaves 5 copies, not 8.
  pool->Prepare("Sparkle", 3);  // already has enough
  EXPECT_EQ(pool->CountAll("Sparkle"), 5);
  EXPECT_EQ(pool->CountIdle("Sparkle"), 5);

  GameObject* a = pool->Spawn("Sparkle", {1, 2, 3}, Rot::Euler(0, 90, 0));
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->transform().position(), Vector3(1, 2, 3));
  EXPECT_NEAR(a->transform().eulerAngles().y, 90.f, 1e-3f);
  EXPECT_EQ(pool->CountIdle("Sparkle"), 4);

  // 40 frames are about 0.67 s, past the template's lifetime of 0.5 s.
  Frames(40);  // its lifetime is over: switched off, back in the pool
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pool->CountIdle("Sparkle"), 5);
  EXPECT_EQ(pool->Spawn("Sparkle", {0, 0, 0}, Rot::identity), a);  // the same copy again
}

TEST_F(ObjectPoolTest, GrowsWhenEveryCopyIsBusyAndForgetsDestroyedOnes) {
  pool->Prepare("Sparkle", 1);
  GameObject* first = pool->Spawn("Sparkle", {0, 0, 0}, Rot::identity);
  GameObject* second = pool->Spawn("Sparkle", {0, 0, 0}, Rot::identity);
  EXPECT_NE(first, second);
  EXPECT_EQ(pool->CountAll("Sparkle"), 2);
  // Destroyed at once, so the count must drop with no frame in between and the pool must not go on
  // counting a dead copy.
  DestroyImmediate(first);
  EXPECT_EQ(pool->CountAll("Sparkle"), 1);

  LogCapture log;
  EXPECT_EQ(pool->Spawn("Confetti", {0, 0, 0}, Rot::identity), nullptr);
  EXPECT_TRUE(log.Contains("no template 'Confetti'"));
}

}  // namespace
}  // namespace brimble
