// The character controller walking a small course: walls, ramps, ledges.

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "support/engine_fixture.h"

namespace brimble {
namespace {

// Walks its controller at a fixed speed every physics step, the way the pets' movers do.
class Walker : public Component {
 public:
  Vector3 speed{0, 0, 0};
  int steps = 0, airborneSteps = 0;  // airborne: counted once it has first landed
  bool landed = false;
  float highest = -INFINITY;
  uint8_t touched = CollisionNone;
  void FixedUpdate() override {
    auto* controller = GetComponent<CharacterController>();
    const bool grounded = controller->SimpleMove(speed);
    ++steps;
    landed |= grounded;
    if (landed && !grounded) ++airborneSteps;
    touched |= controller->collisionFlags();
    highest = std::max(highest, transform().position().y);
  }
};

class CharacterControllerTest : public testing::EngineTest {
 protected:
  void SetUp() override { Box({0, -0.5f, 0}, {40, 1, 40}); }

  GameObject& Box(Vector3 position, Vector3 size, float rollDegrees = 0) {
    GameObject& go = GameObject::Create("Block");
    go.transform().SetPosition(position);
    go.transform().SetEulerAngles({0, 0, rollDegrees});
    go.AddComponent<BoxCollider>().SetSize(size);
    return go;
  }
  // A board whose top face runs from `start` up (or down) by `degrees` for `length` along +x.
  void Ramp(Vector2 start, float length, float degrees) {
    const float a = degrees * Mathf::Deg2Rad;
    const Vector2 top = start + Vector2(std::cos(a), std::sin(a)) * (length / 2);
    Box({top.x + 0.1f * std::sin(a), top.y - 0.1f * std::cos(a), 0}, {length, 0.2f, 4}, degrees);
  }
  Walker& Pet(Vector3 position, Vector3 speed) {
    GameObject& go = GameObject::Create("Pet");
    go.transform().SetPosition(position);
    auto& controller = go.AddComponent<CharacterController>();
    controller.SetRadius(0.4f);
    controller.SetHeight(1.2f);
    controller.SetCenter({0, 0.6f, 0});
    auto& walker = go.AddComponent<Walker>();
    walker.speed = speed;
    return walker;
  }
};

TEST_F(CharacterControllerTest, SlidesAlongAWallMetAtFortyFiveDegrees) {
  Box({0, 1, 3}, {40, 2, 1});  // its face is at z = 2.5
  const float speed = 3.f;
  Walker& pet = Pet({0, 0.02f, 0}, Vector3(1, 0, 1) * (speed / std::sqrt(2.f)));
  Frames(180);

  const Vector3 at = pet.transform().position();
  EXPECT_NEAR(at.z, 2.5f - 0.4f, 0.03f);  // against the wall, not in it
  // The along-wall part of the walk never stopped: 3 s at 3 cos 45° units per second.
  EXPECT_NEAR(at.x, 3.f * speed / std::sqrt(2.f), 0.15f);
  EXPECT_TRUE(pet.touched & CollisionSides);
  EXPECT_EQ(pet.airborneSteps, 0);
  EXPECT_NEAR(at.y, 0.f, 0.03f);
}

TEST_F(CharacterControllerTest, StaysGroundedWalkingUpAndDownARamp) {
  const float length = 4.f, degrees = 15.f;
  const float rise = length * std::sin(degrees * Mathf::Deg2Rad);
  const float run = length * std::cos(degrees * Mathf::Deg2Rad);
  Ramp({2, 0}, length, degrees);
  Box({2 + run + 1, rise - 0.1f, 0}, {2, 0.2f, 4});  // the flat top
  Ramp({2 + run + 2, rise}, length, -degrees);
  Walker& pet = Pet({0, 0.02f, 0}, {2, 0, 0});
  Frames(420);  // 7 s: over the hump and well past it

  EXPECT_EQ(pet.airborneSteps, 0) << "of " << pet.steps << " steps";
  EXPECT_NEAR(pet.highest, rise, 0.05f);
  EXPECT_NEAR(pet.transform().position().y, 0.f, 0.03f);
  EXPECT_NEAR(pet.transform().position().x, 14.f, 0.3f);
}

TEST_F(CharacterControllerTest, ClimbsLedgesUpToItsStepOffsetOnly) {
  struct Case {
    float ledge, slope;
    bool climbs;
  };
  for (const Case& c : {Case{0.2f, 0, true}, Case{0.5f, 0, false}, Case{0, 60, false}, Case{0, 30, true}}) {
    Engine engine(MakeConfig());
    Box({0, -0.5f, 0}, {40, 1, 40});
    if (c.ledge > 0) Box({5, c.ledge / 2, 0}, {6, c.ledge, 4});
    if (c.slope > 0) Ramp({2, 0}, 6, c.slope);
    Walker& pet = Pet({0, 0.02f, 0}, {2, 0, 0});
    engine.RunFrames(240);
    EXPECT_EQ(pet.transform().position().x > 3.f, c.climbs) << "ledge " << c.ledge << " slope " << c.slope;
  }
}

TEST_F(CharacterControllerTest, FallsUnderGravityAndLands) {
  Walker& pet = Pet({0, 3, 0}, {0, 0, 0});
  Frames(6);
  EXPECT_FALSE(pet.GetComponent<CharacterController>()->isGrounded());
  Frames(120);
  EXPECT_TRUE(pet.GetComponent<CharacterController>()->isGrounded());
  EXPECT_NEAR(pet.transform().position().y, 0.f, 0.03f);
}

TEST_F(CharacterControllerTest, IgnoresItsOwnModelsColliders) {
  Walker& pet = Pet({0, 0.02f, 0}, {2, 0, 0});
  GameObject& head = GameObject::Create("Head", &pet.transform());
  head.transform().SetLocalPosition({0.6f, 1, 0});  // just in front of the capsule
  head.AddComponent<SphereCollider>().SetRadius(0.3f);
  Frames(60);
  EXPECT_NEAR(pet.transform().position().x, 2.f, 0.1f);
}

TEST_F(CharacterControllerTest, SwitchedOffItDoesNotMoveAndSaysSo) {
  Walker& pet = Pet({0, 0.02f, 0}, {0, 0, 0});
  pet.SetEnabled(false);
  auto* controller = pet.GetComponent<CharacterController>();
  controller->SetEnabled(false);
  LogCapture log;
  EXPECT_EQ(controller->Move({1, 0, 0}), CollisionNone);
  controller->Move({1, 0, 0});
  EXPECT_FLOAT_EQ(pet.transform().position().x, 0.f);
  EXPECT_EQ(log.Warnings().size(), 1u);
  // Its capsule is out of the world too.
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0.6f, -5}, {0, 0, 1}), 10.f));
  controller->SetEnabled(true);
  EXPECT_TRUE(Physics::Raycast(Ray({0, 0.6f, -5}, {0, 0, 1}), 10.f));
}

}  // namespace
}  // namespace brimble
