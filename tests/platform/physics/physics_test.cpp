// 3D physics seen from scenes: bouncing, fast balls, triggers, contacts, queries.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/physics.h"
#include "support/engine_fixture.h"

namespace brimble {
namespace {

// Writes down every contact its object receives.
class ContactLog : public Component {
 public:
  std::vector<std::string> events;
  std::vector<Vector3> relativeVelocities;
  void OnTriggerEnter(Collider& other) override { events.push_back("enter " + other.gameObject().name); }
  void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.gameObject().name); }
  void OnCollisionEnter(const Collision& c) override {
    events.push_back("hit " + c.gameObject()->name);
    relativeVelocities.push_back(c.relativeVelocity);
  }
  void OnCollisionExit(const Collision& c) override { events.push_back("part " + c.gameObject()->name); }
  int Count(const std::string& event) const { return static_cast<int>(std::count(events.begin(), events.end(), event)); }
};

// Layers of these tests' own, named as a game would name its layers at start-up.
constexpr int kMoverLayer = 20;
constexpr int kGroundLayer = 21;

// Counts pick-ups the way a coin does: only objects on the movers' layer count.
class PlayerPickup : public Component {
 public:
  int taken = 0, ignored = 0;
  // The conditional yields the counter itself, not a copy, so the ++ raises exactly one of the two
  // for each entry.
  void OnTriggerEnter(Collider& other) override { (other.gameObject().layer == kMoverLayer ? taken : ignored)++; }
};

class PhysicsTest : public testing::EngineTest {
 protected:
  // Runs before each test body, so that LayerMask::GetMask({"Ground"}) in the raycast test can
  // find layer 21 by its name.
  PhysicsTest() {
    Layers::Define(kMoverLayer, "Movers");
    Layers::Define(kGroundLayer, "Ground");
  }
  // Adds a collider but no Rigidbody, so the box is a static obstacle until a test gives it a
  // body. The position is the centre: a box 1 deep at z = 5 has its faces at 4.5 and 5.5, which is
  // how the distances expected below come about.
  GameObject& Box(const std::string& name, Vector3 position, Vector3 size, int layer = Layers::Default) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition(position);
    go.layer = layer;
    go.AddComponent<BoxCollider>().SetSize(size);
    return go;
  }
  // Gravity off and Y frozen keep the ball in a horizontal plane, and frozen rotation keeps a
  // bounce from turning speed into spin, so its path follows from the velocity alone. Continuous
  // detection sweeps it between steps, which the thin paddle test depends on.
  Rigidbody& Ball(const std::string& name, Vector3 position, float radius, Vector3 velocity) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition(position);
    auto& sphere = go.AddComponent<SphereCollider>();
    sphere.SetRadius(radius);
    sphere.SetMaterial(PhysicMaterial::Bouncy());
    auto& body = go.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetConstraints(FreezePositionY | FreezeRotation);
    body.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    body.SetVelocity(velocity);
    return body;
  }
  // Rounds to the nearest frame at 60 a second: 1.5 s gives 90. Without the added half, a product
  // just under a whole number would lose a frame in the cast.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
};

TEST_F(PhysicsTest, ColliderInstallsThePhysicsWorldOnFirstUse) {
  EXPECT_EQ(PhysicsWorld::TryGet(), nullptr);
  Box("Crate", {0, 0, 0}, {1, 1, 1});
  ASSERT_NE(PhysicsWorld::TryGet(), nullptr);
  Frames(2);
  EXPECT_EQ(PhysicsWorld::TryGet()->objectCount(), 1);
}

TEST_F(PhysicsTest, BallBouncingBetweenWallsKeepsItsSpeed) {
  // The walls are 1 thick, so their inner faces are at x = -4.5 and 4.5. A ball of radius 0.25 can
  // move its centre from -4.25 to 4.25, which is 8.5 units.
  for (float x : {-5.f, 5.f})
    Box(x < 0 ? "West" : "East", {x, 0, 0}, {1, 2, 8}).GetComponent<Collider>()->SetMaterial(PhysicMaterial::Bouncy());
  Rigidbody& ball = Ball("Ball", {0, 0, 0}, 0.25f, {12, 0, 0});
  auto& log = ball.gameObject().AddComponent<ContactLog>();

  for (int second = 0; second < 5; ++second) {
    Seconds(1);
    EXPECT_NEAR(glm::length(ball.velocity()), 12.f, 0.12f) << "after " << second + 1 << " s";
    EXPECT_LT(std::fabs(ball.transform().position().x), 4.5f);
  }
  // 60 units of travel across 8.5 units of free space, starting in the middle: seven walls met.
  const int hits = log.Count("hit East") + log.Count("hit West");
  const int parts = log.Count("part East") + log.Count("part West");
  // The first wall is met after 4.25 units and the next ones 8.5 apart: (60 - 4.25) / 8.5 is about
  // 6.6, so six more follow.
  EXPECT_NEAR(hits, 7, 1);
  // The last contact may still be open when the time is up, so one hit may lack its part.
  EXPECT_LE(hits - parts, 1);
}

TEST_F(PhysicsTest, FastBallDoesNotTunnelThroughAThinPaddle) {
  Box("Paddle", {0, 0, 0}, {4, 1, 0.2f}).GetComponent<Collider>()->SetMaterial(PhysicMaterial::Bouncy());
  // A step is 0.6 units here and the overlap window only 0.4: without sweeps the ball would pass
  // straight through from two of these starts.
  for (float start : {-5.f, -5.15f, -5.3f, -5.45f}) {
    // The starts lie 0.15 apart, a quarter of a step, so the ball reaches the paddle at four
    // different points within its step. The window of 0.4 is the paddle's 0.2 plus the ball's
    // diameter of 0.2.
    Rigidbody& ball = Ball("Ball", {0.3f, 0, start}, 0.1f, {0, 0, 30});
    Seconds(0.5f);
    // The ball's centre is at z = -0.2 when it touches the near face at -0.1.
    EXPECT_LT(ball.transform().position().z, -0.2f) << "from z = " << start;
    EXPECT_NEAR(ball.velocity().z, -30.f, 0.5f);
    // Gone at once, so the next ball meets the paddle alone.
    DestroyImmediate(&ball.gameObject());
  }
}

TEST_F(PhysicsTest, DynamicBodiesFallAndWriteBackWhileFrozenAxesStay) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject& crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
  auto& body = crate.AddComponent<Rigidbody>();
  GameObject& slider = Box("Slider", {5, 3, 0}, {1, 1, 1});
  auto& frozen = slider.AddComponent<Rigidbody>();
  frozen.SetConstraints(FreezePositionY);
  // The upward 5 is there to be cancelled: the freeze must hold against gravity and against a
  // velocity set by hand. X stays free and carries the slider from 5 to about 7.
  frozen.SetVelocity({1, 5, 0});

  Seconds(2);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(body.velocity().y, 0.f, 0.05f);
  EXPECT_FLOAT_EQ(slider.transform().position().y, 3.f);
  EXPECT_GT(slider.transform().position().x, 6.5f);
}

TEST_F(PhysicsTest, MoreTouchingPairsThanThePoolsHoldAllStillCollide) {
  // 400 crates resting on the floor, a contact each: more than the world keeps ready-made, so the rest
  // come from the heap.
  Box("Floor", {0, -0.5f, 0}, {60, 1, 60});
  std::vector<Transform*> crates;
  for (int row = 0; row < 20; ++row)
    for (int column = 0; column < 20; ++column) {
      // A pitch of 1.5 leaves gaps of 0.5 between the crates, so they touch the floor but not each
      // other. Centres run from -15 to 13.5, well inside the floor's edges at 30.
      GameObject& crate = Box("Crate", {column * 1.5f - 15, 1, row * 1.5f - 15}, {1, 1, 1});
      crate.AddComponent<Rigidbody>();
      crates.push_back(&crate.transform());
    }
  Seconds(1.5f);
  for (const Transform* crate : crates) ASSERT_NEAR(crate->position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, TeleportingADynamicBodyMovesItThere) {
  GameObject& crate = Box("Crate", {0, 0, 0}, {1, 1, 1});
  auto& body = crate.AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  body.SetVelocity({1, 0, 0});
  Seconds(1);
  // Puts x back to 0 as well as raising y, and leaves the velocity alone. One more second at 1
  // unit/s then ends at x = 1; had the old x been kept, it would be 2.
  crate.transform().SetPosition({0, 10, 0});
  Seconds(1);
  EXPECT_NEAR(crate.transform().position().x, 1.f, 0.05f);
  EXPECT_NEAR(crate.transform().position().y, 10.f, 1e-4f);
}

TEST_F(PhysicsTest, InterpolatedBodyMovesEveryFrameBetweenSteps) {
  Rigidbody& smooth = Ball("Smooth", {0, 0, 0}, 0.2f, {6, 0, 0});
  smooth.SetInterpolation(RigidbodyInterpolation::Interpolate);
  Rigidbody& plain = Ball("Plain", {0, 0, 5}, 0.2f, {6, 0, 0});
  Frames(10);
  float smoothLast = smooth.transform().position().x, plainLast = plain.transform().position().x;
  int plainStill = 0;
  for (int i = 0; i < 60; ++i) {
    Frame();
    const float s = smooth.transform().position().x, p = plain.transform().position().x;
    EXPECT_NEAR(s - smoothLast, 0.1f, 0.01f) << "frame " << i;  // 6 units/s at 60 frames/s
    // position() is the body's place in physics, while s is the Transform being shown, which
    // trails it. A step covers 6 units/s x 0.02 s = 0.12 units.
    EXPECT_LE(smooth.position().x - s, 0.12f + 1e-4f);        // never more than a step behind physics
    if (p == plainLast) ++plainStill;
    smoothLast = s;
    plainLast = p;
  }
  // 60 frames last one second, in which 50 steps of 0.02 s run, so ten frames get none.
  EXPECT_EQ(plainStill, 10);  // one frame in six has no step to show
}

TEST_F(PhysicsTest, TriggerSeesEachMoverEnterAndLeaveOnce) {
  GameObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
  zone.GetComponent<Collider>()->SetIsTrigger(true);
  auto& log = zone.AddComponent<ContactLog>();
  auto& pickup = zone.AddComponent<PlayerPickup>();

  // A kinematic body slid through by its Transform, on the Player layer.
  GameObject& car = Box("Car", {-4, 0, 0}, {1, 1, 1}, kMoverLayer);
  car.AddComponent<Rigidbody>().SetIsKinematic(true);
  auto& carLog = car.AddComponent<ContactLog>();
  // A character controller walking through, on the default layer.
  GameObject& pet = GameObject::Create("Pet");
  pet.transform().SetPosition({0, 0, -4});
  auto& controller = pet.AddComponent<CharacterController>();
  controller.SetRadius(0.3f);
  controller.SetHeight(1.f);
  // A static box beside it never counts: static colliders do not meet triggers.
  Box("Rock", {1.5f, 0, 1.5f}, {1, 1, 1});

  for (int i = 0; i < 80; ++i) {
    // The car goes from x = -4 to 3.9. With half widths of 1 and 0.5 it overlaps the zone while x
    // is between -1.5 and 1.5, so it begins and ends outside.
    car.transform().SetPosition({-4.f + i * 0.1f, 0, 0});
    controller.Move({0, 0, 0.1f});
    Frame();
  }
  EXPECT_EQ(log.Count("enter Car"), 1);
  EXPECT_EQ(log.Count("exit Car"), 1);
  EXPECT_EQ(log.Count("enter Pet"), 1);
  EXPECT_EQ(log.Count("exit Pet"), 1);
  EXPECT_EQ(log.Count("enter Rock"), 0);
  // Both sides hear of the contact, though only the zone is a trigger. Comparing the whole list
  // also shows that the car logs nothing about the pet, whose path crosses its own at the origin.
  EXPECT_EQ(carLog.events, (std::vector<std::string>{"enter Zone", "exit Zone"}));
  EXPECT_EQ(pickup.taken, 1);
  EXPECT_EQ(pickup.ignored, 1);
}

TEST_F(PhysicsTest, PartsOfOneModelNeverTouchEachOther) {
  GameObject& pet = GameObject::Create("Pet");
  pet.AddComponent<CharacterController>();
  GameObject& head = GameObject::Create("Head", &pet.transform());
  head.transform().SetLocalPosition({0, 0.8f, 0});
  head.AddComponent<SphereCollider>().SetIsTrigger(true);
  auto& petLog = pet.AddComponent<ContactLog>();
  auto& headLog = head.AddComponent<ContactLog>();
  GameObject& ball = Box("Ball", {0, 0, 0}, {0.5f, 0.5f, 0.5f});  // a body with its own trigger sensor
  ball.AddComponent<Rigidbody>().SetUseGravity(false);
  ball.AddComponent<SphereCollider>().SetIsTrigger(true);
  auto& ballLog = ball.AddComponent<ContactLog>();
  // The ball is built at the origin, on top of the pet, and has to be moved away before the first
  // frame runs; otherwise a real contact between the two could be logged.
  ball.transform().SetPosition({5, 0, 0});
  Frames(3);
  EXPECT_TRUE(petLog.events.empty());
  EXPECT_TRUE(headLog.events.empty());
  EXPECT_TRUE(ballLog.events.empty());
}

TEST_F(PhysicsTest, SwitchingOffAColliderInsideATriggerEndsTheContact) {
  GameObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
  zone.GetComponent<Collider>()->SetIsTrigger(true);
  auto& log = zone.AddComponent<ContactLog>();
  GameObject& pet = GameObject::Create("Pet");
  auto& controller = pet.AddComponent<CharacterController>();
  Frames(3);
  ASSERT_EQ(log.events, std::vector<std::string>{"enter Pet"});

  controller.SetEnabled(false);
  Frames(3);
  EXPECT_EQ(log.events, (std::vector<std::string>{"enter Pet", "exit Pet"}));
  controller.SetEnabled(true);
  Frames(3);
  // Coming back on inside the zone counts as a fresh entry, although nothing moved.
  EXPECT_EQ(log.Count("enter Pet"), 2);

  // A destroyed collider leaves nothing to report.
  DestroyImmediate(&pet);
  Frames(3);
  // Enters stand at 2 and exits at 1: code that pairs them must not wait for an exit from a
  // destroyed object.
  EXPECT_EQ(log.Count("exit Pet"), 1);
}

TEST_F(PhysicsTest, CollisionReportsTheRelativeVelocityOfTheImpact) {
  GameObject& wall = Box("Wall", {0, 0, 3}, {4, 2, 0.5f});
  auto& wallLog = wall.AddComponent<ContactLog>();
  Rigidbody& ball = Ball("Ball", {0, 0, 0}, 0.25f, {0, 0, 8});
  auto& ballLog = ball.gameObject().AddComponent<ContactLog>();
  Seconds(1);
  // These asserts guard the [0] lookups below, which would read an empty vector if no hit had
  // come. The ball touches the wall at z = 2.5, after about 0.3 s, which leaves time to part
  // again.
  ASSERT_EQ(wallLog.Count("hit Ball"), 1);
  ASSERT_EQ(ballLog.Count("hit Wall"), 1);
  // The value is the other's velocity minus one's own, as it was before the bounce: 8 - 0 for the
  // wall, 0 - 8 for the ball.
  EXPECT_NEAR(wallLog.relativeVelocities[0].z, 8.f, 0.1f);   // the ball, seen from the wall
  EXPECT_NEAR(ballLog.relativeVelocities[0].z, -8.f, 0.1f);  // the wall, seen from the ball
  EXPECT_EQ(wallLog.Count("part Ball"), 1);
}

TEST_F(PhysicsTest, RaycastsHonourLayerMasksDistanceAndTriggers) {
  Box("Ground", {0, 0, 5}, {4, 4, 1}, kGroundLayer);
  Box("Far", {0, 0, 10}, {4, 4, 1});
  GameObject& sensor = Box("Sensor", {0, 0, 3}, {4, 4, 1});
  sensor.GetComponent<Collider>()->SetIsTrigger(true);
  Box("Hidden", {0, 0, 7}, {4, 4, 1}, Layers::IgnoreRaycast);
  const Ray ray({0, 0, 0}, {0, 0, 1});

  struct Case {
    const char* what;
    LayerMask mask;
    float maxDistance;
    QueryTriggerInteraction triggers;
    const char* hit;  // nullptr: nothing
    float distance;
  };
  // Near faces lie half a unit before the centres: Sensor 2.5, Ground 4.5, Hidden 6.5, Far 9.5.
  // "only Default" passes Ground by its layer and Sensor as an ignored trigger, so it reaches Far;
  // "too short" ends 0.1 before Sensor.
  const Case cases[] = {
      {"default layers, triggers", Physics::DefaultRaycastLayers, INFINITY, QueryTriggerInteraction::UseGlobal, "Sensor", 2.5f},
      {"default layers, no triggers", Physics::DefaultRaycastLayers, INFINITY, QueryTriggerInteraction::Ignore, "Ground", 4.5f},
      {"only Ground", LayerMask::GetMask({"Ground"}), INFINITY, QueryTriggerInteraction::UseGlobal, "Ground", 4.5f},
      {"only Default", LayerMask::Only(Layers::Default), INFINITY, QueryTriggerInteraction::Ignore, "Far", 9.5f},
      {"everything", Physics::AllLayers, 8, QueryTriggerInteraction::Ignore, "Ground", 4.5f},
      {"too short", Physics::DefaultRaycastLayers, 2.4f, QueryTriggerInteraction::UseGlobal, nullptr, 0},
      {"nothing", LayerMask::Nothing(), INFINITY, QueryTriggerInteraction::UseGlobal, nullptr, 0},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool found = Physics::Raycast(ray, hit, c.maxDistance, c.mask, c.triggers);
    ASSERT_EQ(found, c.hit != nullptr) << c.what;
    if (!found) continue;
    EXPECT_EQ(hit.gameObject()->name, c.hit) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f) << c.what;
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f) << c.what;
  }

  // AllLayers takes in Hidden, which the default mask leaves out. The names must come nearest
  // first, which is not the order the boxes were created in.
  const auto all = Physics::RaycastAll(ray, INFINITY, Physics::AllLayers);
  std::vector<std::string> names;
  for (const auto& h : all) names.push_back(h.gameObject()->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Sensor", "Ground", "Hidden", "Far"}));
}

// No frame runs in this test, so each query has to pick up by itself the Transform changes made
// since the one before.
TEST_F(PhysicsTest, QueriesSeeCollidersWhereTheirTransformsAreNow) {
  GameObject& box = Box("Mover", {0, 0, 5}, {1, 1, 1});
  const Ray ray({0, 0, 0}, {0, 0, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  box.transform().SetPosition({3, 0, 5});
  EXPECT_FALSE(Physics::Raycast(ray, hit));
  box.transform().SetPosition({0, 0, 2});
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
  box.transform().SetLocalScale({1, 1, 3});  // now 3 deep
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_NEAR(hit.distance, 0.5f, 1e-3f);
  box.SetActive(false);
  EXPECT_FALSE(Physics::Raycast(ray, hit));
}

TEST_F(PhysicsTest, RaycastFindsTheChildColliderOfABody) {
  GameObject& pet = GameObject::Create("Pet");
  pet.AddComponent<BoxCollider>().SetCenter({0, 0, 2});
  auto& head = pet.AddComponent<SphereCollider>();
  head.SetCenter({0, 0, 5});
  pet.AddComponent<Rigidbody>().SetIsKinematic(true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 10}, {0, 0, -1}), hit));
  // Compares the collider itself, since both belong to the same object. Coming from z = 10, the
  // ray meets the sphere at 5.5, before the box around z = 2.
  EXPECT_EQ(hit.collider.Get(), &head);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_TRUE(head.Raycast(Ray({0, 5, 5}, {0, -1, 0}), hit, 10));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST_F(PhysicsTest, SphereCastAndOverlapFindWhatIsNear) {
  Box("Pillar", {1, 0, 6}, {1, 4, 1});
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  ASSERT_TRUE(Physics::SphereCast(Ray({0, 0, 0}, {0, 0, 1}), 0.75f, hit));
  EXPECT_EQ(hit.gameObject()->name, "Pillar");
  // The pillar's near face is at z = 5.5: this sphere reaches 5.6, the next one only 5.4.
  EXPECT_EQ(Physics::OverlapSphere({1, 0, 5.1f}, 0.5f).size(), 1u);
  EXPECT_TRUE(Physics::OverlapSphere({1, 0, 4.9f}, 0.5f).empty());
}

struct PlaneCase {
  const char* name;
  Vector3 origin, direction;
  bool hits;
  float enter;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw
// bytes.
void PrintTo(const PlaneCase& c, std::ostream* os) { *os << c.name; }

class PlaneRaycast : public ::testing::TestWithParam<PlaneCase> {};

TEST_P(PlaneRaycast, FindsTheDistanceToTheTable) {
  const Plane table(Vec3::up, Vector3(0, 1, 0));
  // None of the cases expects -1, so a Raycast that left enter untouched would fail even for
  // Parallel, which expects 0.
  float enter = -1;
  EXPECT_EQ(table.Raycast(Ray(GetParam().origin, GetParam().direction), enter), GetParam().hits);
  EXPECT_NEAR(enter, GetParam().enter, 1e-4f);
}

// The table is at y = 1. Slanted drops 4 units along (0, -4, 3), whose length is 5, so it travels
// 5; without a unit direction the answer would be 1. LooksAway is a miss, yet enter still tells
// that the plane lies 4 behind.
INSTANTIATE_TEST_SUITE_P(Cases, PlaneRaycast,
                         ::testing::Values(PlaneCase{"StraightDown", {0, 11, 0}, {0, -1, 0}, true, 10},
                                           PlaneCase{"Slanted", {0, 5, -4}, {0, -4, 3}, true, 5},
                                           PlaneCase{"LooksAway", {0, 5, 0}, {0, 1, 0}, false, -4},
                                           PlaneCase{"Parallel", {0, 5, 0}, {1, 0, 0}, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brimble
