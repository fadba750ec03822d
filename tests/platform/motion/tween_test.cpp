// Easing curves and the tweens that use them.

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/motion/easing.h"
#include "platform/motion/tween.h"
#include "support/engine_fixture.h"

namespace brimble {
namespace {

// Checks easing curves against known values, then runs tweens on real objects and looks at them
// partway and after the end. The curve tests are a table: each case gives a curve, a time and the
// expected value, and needs no engine. The tween tests create an object, start a tween and step
// whole frames, so partway checks allow for about a frame of error while end values are compared
// tightly. Callbacks write to locals of the test, which must outlive the tween.
struct EaseCase {
  Ease ease;
  float t, value;
  const char* name;
};
// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

class EasingAtFixedPoints : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EasingAtFixedPoints, MatchTheCurve) {
  const EaseCase& c = GetParam();
  EXPECT_NEAR(Evaluate(c.ease, c.t), c.value, 1e-4f);
  // Each case also checks both ends of its curve. Even curves that leave 0..1 on the way, such as
  // InBack with -0.0877 at 0.5, must start at 0 and finish at 1.
  EXPECT_NEAR(Evaluate(c.ease, 0.f), 0.f, 1e-6f);
  EXPECT_NEAR(Evaluate(c.ease, 1.f), 1.f, 1e-6f);
}

// The values follow from the formulas. OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and InOutQuad at
// 0.25 is 2 * 0.25 * 0.25 = 0.125. The last argument turns each name into a test name, which is
// why the names are unique and use underscores in place of dots.
INSTANTIATE_TEST_SUITE_P(
    Curves, EasingAtFixedPoints,
    ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f, "Linear_at_0_25"}, EaseCase{Ease::InQuad, 0.5f, 0.25f, "InQuad_at_0_5"},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f, "OutQuad_at_0_5"}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f, "InOutQuad_at_0_25"},
                      EaseCase{Ease::InOutQuad, 0.75f, 0.875f, "InOutQuad_at_0_75"}, EaseCase{Ease::InCubic, 0.5f, 0.125f, "InCubic_at_0_5"},
                      EaseCase{Ease::OutCubic, 0.5f, 0.875f, "OutCubic_at_0_5"}, EaseCase{Ease::InOutCubic, 0.25f, 0.0625f, "InOutCubic_at_0_25"},
                      EaseCase{Ease::InSine, 0.5f, 0.292893f, "InSine_at_0_5"}, EaseCase{Ease::OutSine, 0.5f, 0.707107f, "OutSine_at_0_5"},
                      EaseCase{Ease::InOutSine, 0.25f, 0.146447f, "InOutSine_at_0_25"}, EaseCase{Ease::InExpo, 0.5f, 0.03125f, "InExpo_at_0_5"},
                      EaseCase{Ease::OutExpo, 0.5f, 0.96875f, "OutExpo_at_0_5"}, EaseCase{Ease::InBack, 0.5f, -0.087698f, "InBack_at_0_5"},
                      EaseCase{Ease::OutBack, 0.5f, 1.087698f, "OutBack_at_0_5"}, EaseCase{Ease::InElastic, 0.5f, -0.015625f, "InElastic_at_0_5"},
                      EaseCase{Ease::OutElastic, 0.5f, 1.015625f, "OutElastic_at_0_5"}, EaseCase{Ease::InBounce, 0.5f, 0.234375f, "InBounce_at_0_5"},
                      EaseCase{Ease::OutBounce, 0.5f, 0.765625f, "OutBounce_at_0_5"}, EaseCase{Ease::InOutBounce, 0.25f, 0.1171875f, "InOutBounce_at_0_25"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Easing, NamesAndTheDefault) {
  // The "ease" prefix is optional, and an unknown name falls back to Linear instead of failing.
  EXPECT_EQ(EaseFromName("easeOutBack"), Ease::OutBack);
  EXPECT_EQ(EaseFromName("InOutSine"), Ease::InOutSine);
  EXPECT_EQ(EaseFromName("linear"), Ease::Linear);
  EXPECT_EQ(EaseFromName("wobbly"), Ease::Linear);
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 2.f), 1.f);  // clamped outside 0..1
}

class TweenTest : public testing::EngineTest {
 protected:
  Transform& Thing(Vector3 position = {0, 0, 0}) {
    GameObject& go = GameObject::Create("Thing");
    go.transform().SetPosition(position);
    return go.transform();
  }
  // Turns seconds into whole frames at 60 a second. Adding 0.5 before the cast rounds to the
  // nearest frame, so a product just under a whole number does not lose one: 0.25 s gives 15
  // frames.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
};

TEST_F(TweenTest, MoveFollowsItsEaseAndCompletesOnceAtTheEnd) {
  Transform& t = Thing();
  int completed = 0;
  Tweens::Move(t, {6, 0, 0}, 1.f).SetEase(Ease::InQuad).OnComplete([&] { ++completed; });
  Seconds(0.5f);
  EXPECT_NEAR(t.position().x, 6.f * 0.25f, 0.01f);
  EXPECT_EQ(completed, 0);
  // This brings the total to 1.1 s, a few frames past the end, so a callback that fired every
  // frame after arrival would be caught.
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(t.position().x, 6.f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(Tweens::IsTweening(t));
}

TEST_F(TweenTest, DefaultEaseIsTheNamedOne) {
  Transform& t = Thing();
  Tweens::LocalMove(t, {0, 4, 0}, 1.f);
  Seconds(0.5f);
  EXPECT_NEAR(t.localPosition().y, 4.f * Evaluate(kDefaultEase, 0.5f), 0.02f);
}

TEST_F(TweenTest, DelayedTweenStartsFromWhereItsTargetIsThen) {
  Transform& t = Thing();
  Tweens::Move(t, {0, 0, 10}, 1.f).SetEase(Ease::Linear).SetDelay(0.5f);
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(t.position().z, 0.f);
  t.SetPosition({0, 0, 4});  // moved by something else while the tween waits
  Seconds(0.75f);
  // The tween has run for 0.5 s of its 1 s after the delay, so it is halfway from 4 to 10, at 7.
  // Had it noted its start when it was created, it would be at 5.
  EXPECT_NEAR(t.position().z, 4.f + 6.f * 0.5f, 0.05f);
}

TEST_F(TweenTest, KillStopsInPlaceOrCompletes) {
  Transform& a = Thing();
  Transform& b = Thing();
  int completions = 0;
  Tweens::Move(a, {10, 0, 0}, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  Tweens::Scale(a, {3, 3, 3}, 1.f).OnComplete([&] { ++completions; });
  Tweens::Move(b, {10, 0, 0}, 1.f).OnComplete([&] { ++completions; });
  Seconds(0.5f);
  const Vector3 where = a.position();
  EXPECT_EQ(Tweens::Kill(a), 2);  // both of its tweens
  // Enough time for b's tween to finish, while a must stay where it was and call nothing back.
  Seconds(1);
  EXPECT_EQ(a.position(), where);
  EXPECT_NEAR(where.x, 5.f, 0.1f);
  EXPECT_EQ(completions, 1);  // only b's

  Tweens::Move(a, {-1, 0, 0}, 5.f).OnComplete([&] { ++completions; });
  Frame();
  // With true, the tween jumps to its end value and its callback runs, all before the next frame.
  Tweens::Kill(a, true);
  EXPECT_FLOAT_EQ(a.position().x, -1.f);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, JumpHopsAboveTheLineAndLandsOnTarget) {
  Transform& t = Thing();
  // Two hops of height 1 in one second, so each lasts 0.5 s. The first peaks at 0.25 s, when x has
  // covered a quarter of 4, and touches the line again at 0.5 s.
  Tweens::Jump(t, {4, 0, 0}, 1.f, 2, 1.f).SetEase(Ease::Linear);
  Seconds(0.25f);  // the top of the first hop
  EXPECT_NEAR(t.position().x, 1.f, 0.05f);
  EXPECT_NEAR(t.position().y, 1.f, 0.02f);
  Seconds(0.25f);  // between hops
  EXPECT_NEAR(t.position().y, 0.f, 0.1f);
  Seconds(0.6f);
  EXPECT_EQ(t.position(), Vector3(4, 0, 0));
}

TEST_F(TweenTest, RotateTurnsTheShortWay) {
  Transform& t = Thing();
  t.SetEulerAngles({0, 350, 0});
  Tweens::Rotate(t, {0, 10, 0}, 1.f).SetEase(Ease::Linear);
  Seconds(0.5f);
  // Going from 350 to 10 is 20 degrees through 0, and 340 the other way. Halfway the angle may
  // read just under 360 or just over 0, so the wrapped difference is compared.
  EXPECT_NEAR(Mathf::DeltaAngle(0, t.eulerAngles().y), 0.f, 0.5f);  // through north, not south
  Seconds(0.6f);
  EXPECT_NEAR(t.eulerAngles().y, 10.f, 1e-3f);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweenQuietly) {
  Transform& t = Thing();
  bool completed = false;
  Tweens::Move(t, {1, 1, 1}, 1.f).OnComplete([&] { completed = true; });
  Frames(5);
  // The target goes away a few frames into the tween. The tween must then leave the system without
  // running its callback, as if it had been killed and not completed.
  Destroy(&t.gameObject());
  Seconds(2);
  EXPECT_FALSE(completed);
  EXPECT_EQ(TweenSystem::Get().activeCount(), 0);
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheGameIsPaused) {
  Transform& paused = Thing();
  Transform& menu = Thing();
  Time::SetTimeScale(0);
  Tweens::Move(paused, {1, 0, 0}, 0.5f);
  Tweens::Move(menu, {1, 0, 0}, 0.5f).SetUnscaledTime();
  Seconds(1);
  EXPECT_FLOAT_EQ(paused.position().x, 0.f);
  EXPECT_FLOAT_EQ(menu.position().x, 1.f);
  // The time scale is set through a static call and is not tied to this test's objects, so it is
  // put back.
  Time::SetTimeScale(1);
}

TEST_F(TweenTest, ValueTweenFeedsItsSetterAndDiesWithItsOwner) {
  float volume = -1;
  Tweens::Value(0, 1, 1.f, [&](float v) { volume = v; }).SetEase(Ease::Linear);
  Seconds(0.5f);
  EXPECT_NEAR(volume, 0.5f, 0.02f);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(volume, 1.f);

  GameObject& owner = GameObject::Create("Fader");
  float alpha = 0;
  // A value tween has no object of its own, so SetTarget ties its life to the owner. Once the
  // owner is destroyed, the setter must not run again, which keeps alpha at the value it had
  // reached.
  Tweens::Value(0, 1, 1.f, [&](float v) { alpha = v; }).SetTarget(owner);
  Frames(10);
  const float reached = alpha;
  DestroyImmediate(&owner);
  Seconds(1);
  EXPECT_FLOAT_EQ(alpha, reached);
}

TEST_F(TweenTest, YoyoLoopsGoBackAndForth) {
  Transform& t = Thing();
  int completed = 0;
  // Each loop lasts 0.5 s, so the whole tween takes 1 s: out to 2, then back to 0. At 0.75 s it is
  // halfway back, at 1. The callback belongs to the whole tween and not to each loop, so it runs
  // once.
  Tweens::Move(t, {2, 0, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completed; });
  Seconds(0.75f);
  EXPECT_NEAR(t.position().x, 1.f, 0.05f);  // halfway back
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(t.position().x, 0.f);
  EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace brimble
