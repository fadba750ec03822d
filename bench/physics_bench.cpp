// Physics costs in the game's busiest scenes: the brick breaker's field, a pet walking through the town,
// and the ray casts of taps and the follow camera.

#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "content/game_layers.h"
#include "platform/physics/physics.h"

namespace brimble {
namespace {

// Counts contacts the way the bricks' scripts listen for them.
class HitCounter : public Component {
 public:
  int hits = 0;
  void OnCollisionExit(const Collision&) override { ++hits; }
};

GameObject& Box(const char* name, Vector3 position, Vector3 size, bool trigger = false) {
  GameObject& go = GameObject::Create(name);
  go.transform().SetPosition(position);
  auto& box = go.AddComponent<BoxCollider>();
  box.SetSize(size);
  box.SetIsTrigger(trigger);
  box.SetMaterial(PhysicMaterial::Bouncy());
  return go;
}

// The brick breaker: a walled table, a paddle, 60 blocks and three fast balls.
void BuildBrickField() {
  Box("Left", {-10, 0, 10}, {1, 2, 24});
  Box("Right", {10, 0, 10}, {1, 2, 24});
  Box("Top", {0, 0, 22}, {21, 2, 1});
  Box("Bottom", {0, 0, -2}, {21, 2, 1});  // solid here, so the balls stay in play for the whole run
  GameObject& paddle = Box("Paddle", {0, 0, 0}, {4, 1, 0.5f});
  paddle.AddComponent<Rigidbody>().SetIsKinematic(true);
  for (int row = 0; row < 6; ++row)
    for (int column = 0; column < 10; ++column)
      Box("Block", {-8.1f + column * 1.8f, 0, 12.f + row * 1.2f}, {1.6f, 1, 0.9f}).AddComponent<HitCounter>();
  for (int i = 0; i < 3; ++i) {
    GameObject& ball = GameObject::Create("Ball");
    ball.transform().SetPosition({-3.f + 3.f * i, 0, 3});
    auto& sphere = ball.AddComponent<SphereCollider>();
    sphere.SetRadius(0.3f);
    sphere.SetMaterial(PhysicMaterial::Bouncy());
    auto& body = ball.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetConstraints(FreezePositionY | FreezeRotation);
    body.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    body.SetVelocity(glm::normalize(Vector3(0.3f * (i - 1) + 0.2f, 0, 1)) * 28.f);
  }
}

void BM_BrickBreakerStep(benchmark::State& state) {
  Engine engine;
  BuildBrickField();
  PhysicsWorld& world = PhysicsWorld::Get();
  for (int i = 0; i < 10; ++i) world.FixedStep(0.02f);  // balls in flight, pairs cached
  for (auto _ : state) world.FixedStep(0.02f);
  state.counters["objects"] = world.objectCount();
  int hits = 0;
  for (HitCounter* block : FindObjectsOfType<HitCounter>()) hits += block->hits;
  state.counters["block_hits_per_s"] = hits / (static_cast<double>(state.iterations()) * 0.02);
  float inside = 0;
  for (Rigidbody* ball : FindObjectsOfType<Rigidbody>())
    if (!ball->isKinematic()) inside += std::fabs(ball->transform().position().x) < 10 && ball->transform().position().z < 22;
  state.counters["balls_in_play"] = inside;
}
BENCHMARK(BM_BrickBreakerStep)->Unit(benchmark::kMicrosecond);

// A town: 200 houses, trees and fences and 60 coin triggers on a ground plane.
void BuildTown() {
  Box("Ground", {0, -0.5f, 0}, {200, 1, 200});
  Random::InitState(7);
  for (int i = 0; i < 200; ++i) {
    const Vector3 at(Random::Range(-60.f, 60.f), 1, Random::Range(-60.f, 60.f));
    if (glm::length(Vector2(at.x, at.z)) < 12.f) continue;  // leave the pet's path clear
    Box("Prop", at, {Random::Range(1.f, 4.f), 2, Random::Range(1.f, 4.f)});
  }
  for (int i = 0; i < 60; ++i) {
    const float a = i * 2.f * Mathf::PI / 60.f;
    Box("Coin", {8.f * std::cos(a), 0.6f, 8.f * std::sin(a)}, {0.6f, 0.6f, 0.6f}, true);
  }
}

CharacterController& Pet() {
  GameLayers::DefineGameLayers();
  GameObject& pet = GameObject::Create("Pet");
  pet.layer = GameLayers::Player;
  pet.transform().SetPosition({8, 0.02f, 0});
  auto& controller = pet.AddComponent<CharacterController>();
  controller.SetRadius(0.4f);
  controller.SetHeight(1.2f);
  controller.SetCenter({0, 0.6f, 0});
  return controller;
}

// Walks the pet round the ring of coins, one physics step per iteration.
void BM_CharacterControllerInTown(benchmark::State& state) {
  Engine engine;
  BuildTown();
  CharacterController& pet = Pet();
  PhysicsWorld& world = PhysicsWorld::Get();
  engine.time().inFixedStep = true;  // SimpleMove reads the fixed step's time
  float angle = 0;
  for (auto _ : state) {
    angle += 0.02f * 3.f / 8.f;
    pet.SimpleMove(Vector3(-std::sin(angle), 0, std::cos(angle)) * 3.f);
    if (state.range(0)) world.FixedStep(0.02f);
  }
  engine.time().inFixedStep = false;
  state.counters["grounded"] = pet.isGrounded();
}
BENCHMARK(BM_CharacterControllerInTown)->Arg(0)->Arg(1)->ArgName("with_step")->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
  Engine engine;
  BuildTown();
  Pet();
  PhysicsWorld::Get().FixedStep(0.02f);
  int hits = 0, i = 0;
  const LayerMask mask = LayerMask::GetMask({"Default", "Player"});
  for (auto _ : state) {
    const float a = static_cast<float>(i++ % 360) * Mathf::Deg2Rad;
    RaycastHit hit;
    hits += Physics::Raycast(Ray({0, 30, 0}, {std::cos(a), -0.6f, std::sin(a)}), hit, 800.f, mask);
  }
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brimble
