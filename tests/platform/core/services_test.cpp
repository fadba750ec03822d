// Small engine services: random numbers, time, layers, math helpers, the log.

#include <gtest/gtest.h>

#include <set>

#include "platform/core/layers.h"
#include "support/engine_fixture.h"

namespace brimble {
namespace {

// Covers small engine services one by one: random numbers, secure bytes, the clock, layers, angle
// helpers and log capture. The secure bytes case builds engines of its own, because the seed in
// their configuration decides where the bytes come from, while the angle and log cases need no
// engine. Random and Time are reached through static calls, so a seed or time scale set in a test
// applies to the calls that follow it.
class ServicesTest : public testing::EngineTest {};

TEST_F(ServicesTest, TheSameSeedGivesTheSameGame) {
  Random::InitState(99);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
  Random::InitState(99);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), first[static_cast<size_t>(i)]);
}

TEST_F(ServicesTest, RangesStayInsideTheirBounds) {
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(-2, 3);  // max exclusive
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
    const float f = Random::Range(30.f, 49.f);
    ASSERT_GE(f, 30.f);
    ASSERT_LE(f, 49.f);
  }
  // The range holds the five values -2 to 2, and with 2000 draws missing one of them is
  // practically impossible.
  EXPECT_EQ(seen.size(), 5u);
  // An empty or reversed range returns its first bound instead of failing.
  EXPECT_EQ(Random::Range(4, 4), 4);
  EXPECT_EQ(Random::Range(5, 1), 5);
}

TEST_F(ServicesTest, SecureBytesAreNotAllAlike) {
  std::array<std::byte, 64> bytes{};
  SecureRandom::Fill(bytes);
  std::set<std::byte> distinct(bytes.begin(), bytes.end());
  // 64 random bytes hold about 57 distinct values on average, so this bound leaves a very wide
  // margin against chance.
  EXPECT_GT(distinct.size(), 16u);
}

TEST(SecureRandomStandIn, ASeededEngineReplaysItsBytesAndSaysSo) {
  auto bytesOf = [](uint64_t seed) {
    EngineConfig config;
    config.seed = seed;
    // Opened before the engine so that lines logged during its construction are caught too.
    LogCapture log;
    Engine engine(config);
    std::array<std::byte, 32> bytes{};
    SecureRandom::Fill(bytes);
    EXPECT_EQ(log.Count("SecureRandom: seeded stand-in"), 1);
    return bytes;
  };
  EXPECT_EQ(bytesOf(7), bytesOf(7));
  EXPECT_NE(bytesOf(7), bytesOf(8));
  // Without a seed the kernel's bytes come back: two engines do not agree.
  std::array<std::byte, 32> a{}, b{};
  {
    // The scope ends this engine before the next one is built.
    Engine engine;
    EXPECT_EQ(engine.seededSecureBytes(), nullptr);
    SecureRandom::Fill(a);
  }
  {
    Engine engine;
    SecureRandom::Fill(b);
  }
  EXPECT_NE(a, b);
}

TEST_F(ServicesTest, TimeIsClampedScaledAndCounted) {
  engine.Frame(1.f);  // a long stall
  // Game time is capped at a third of a second per frame, while real time keeps the full second.
  EXPECT_NEAR(Time::deltaTime(), 1.f / 3.f, 1e-6);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 1.f, 1e-6);
  Time::SetTimeScale(0.5f);
  engine.Frame(0.1f);
  EXPECT_NEAR(Time::deltaTime(), 0.05f, 1e-6);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1f, 1e-6);
  // The capped first frame plus 0.1 s at half speed: 0.333 + 0.05.
  EXPECT_NEAR(Time::time(), 1.f / 3.f + 0.05f, 1e-5);
  EXPECT_EQ(Time::frameCount(), 2);
  Time::SetTimeScale(-3.f);
  EXPECT_EQ(Time::timeScale(), 0.f);
}

TEST_F(ServicesTest, LayersHaveNamesAndMasks) {
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("UI"), 5);
  EXPECT_EQ(Layers::NameToLayer("NoSuchLayer"), -1);
  EXPECT_TRUE(Layers::Define(20, "TestLayerA"));
  EXPECT_TRUE(Layers::Define(20, "TestLayerA"));   // again, the same name: fine
  EXPECT_FALSE(Layers::Define(21, "TestLayerA"));  // one name, one layer
  EXPECT_FALSE(Layers::Define(20, "TestLayerB"));
  // The unknown name does not spoil the mask; layers 0 and 20 are still in it.
  const LayerMask mask = LayerMask::GetMask({"Default", "TestLayerA", "Unknown"});
  EXPECT_TRUE(mask.Contains(0));
  EXPECT_TRUE(mask.Contains(20));
  EXPECT_FALSE(mask.Contains(5));
}

TEST(MathHelpers, AnglesMoveTheShortWay) {
  // From 350 to 10 the short way crosses zero: 20 forward and not 340 back.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(1, 10, 20), 10);
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 360), 359);
  // The value climbs to 2 and then turns back, so 3 lands on 1.
  EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
  EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);  // to even, as designers' tools do
  EXPECT_NEAR(Rot::Angle(Rot::RotateTowards(Rot::identity, Rot::Euler(0, 90, 0), 30), Rot::Euler(0, 30, 0)), 0,
              1e-3);
}

TEST(LogCapture, CapturesNestAndPassLinesOutward) {
  LogCapture outer;
  {
    LogCapture inner;
    Log::Info("inner {}", 1);
    Log::Warning("careful");
    EXPECT_TRUE(inner.ContainsLine("inner 1"));
    EXPECT_EQ(inner.Warnings(), std::vector<std::string>{"careful"});
  }
  // The lines were logged while inner was active, yet outer has them after inner is gone.
  EXPECT_TRUE(outer.ContainsLine("inner 1"));
  EXPECT_EQ(outer.Count("careful"), 1);
}

}  // namespace
}  // namespace brimble
