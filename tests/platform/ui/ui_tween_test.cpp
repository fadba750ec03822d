// UI tween components: where they end, how they reset and reverse, loops, time scale, freezing.

#include <gtest/gtest.h>

#include "platform/ui/ui_tweener.h"
#include "platform/ui/ui_widget.h"
#include "support/engine_fixture.h"

namespace brimble {
namespace {

using testing::kFrame;

// Runs tween components for a counted number of frames and compares what the object or the tween
// then shows with its ends. Tests that hold for every kind of tween loop over the table from
// Kinds(), making a new object for each, while the others use the shared `target` or a second
// object beside it. Time passes only through Seconds() and Frames(), so a check placed straight
// after a call proves that the call itself did the work.
class UITweenTest : public testing::EngineTest {
 protected:
  // Initialised after the EngineTest base is constructed, so the engine is there before the object
  // is created.
  GameObject& target = MakeTarget();
  static GameObject& MakeTarget() {
    GameObject& go = GameObject::Create("Target");
    go.AddComponent<UIWidget>();
    return go;
  }
  // Rounds up and adds a frame, so at least `s` seconds pass in spite of float rounding. At 60
  // frames a second 0.25 s becomes 15 + 1 = 16 frames, about 0.267 s.
  void Seconds(float s) { Frames(static_cast<int>(std::ceil(s / kFrame)) + 1); }
};

// Each kind of tween, measured on the same scale: the value it shows as a vector.
struct Kind {
  const char* name;
  std::function<UITweener&(GameObject&)> make;  // from "A" to "B"
  // Reads the object, not the tween, so a tween that computes its value without applying it fails.
  std::function<Vector3(GameObject&)> shown;
  Vector3 a, b;
};

// Each `make` sets only the two ends and leaves duration and easing to the test. The returned
// reference is to a component on the object passed in.
std::vector<Kind> Kinds() {
  return {
      {"position",
       [](GameObject& go) -> UITweener& {
         auto& t = go.AddComponent<TweenPosition>();
         t.from = {0, 0, 0}, t.to = {100, 50, 0};
         return t;
       },
       [](GameObject& go) { return go.transform().localPosition(); }, {0, 0, 0}, {100, 50, 0}},
      {"rotation",
       [](GameObject& go) -> UITweener& {
         auto& t = go.AddComponent<TweenRotation>();
         t.from = {0, 0, 0}, t.to = {0, 0, 90};
         return t;
       },
       [](GameObject& go) { return go.transform().localEulerAngles(); }, {0, 0, 0}, {0, 0, 90}},
      {"scale",
       [](GameObject& go) -> UITweener& {
         auto& t = go.AddComponent<TweenScale>();
         t.from = {1, 1, 1}, t.to = {2, 3, 1};
         return t;
       },
       [](GameObject& go) { return go.transform().localScale(); }, {1, 1, 1}, {2, 3, 1}},
      {"alpha",
       [](GameObject& go) -> UITweener& {
         auto& t = go.AddComponent<TweenAlpha>();
         t.from = 1, t.to = 0.25f;
         // Alpha is a single number, so it travels in x with y and z at zero and can share
         // ExpectNear with the vectors.
         return t;
       },
       [](GameObject& go) { return Vector3(go.GetComponent<UIWidget>()->alpha(), 0, 0); }, {1, 0, 0}, {0.25f, 0, 0}},
  };
}

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST_F(UITweenTest, EveryKindEndsAtItsTargetAndStops) {
  for (const Kind& kind : Kinds()) {
    GameObject& go = GameObject::Create(kind.name);
    // The alpha kind reads its value from a UIWidget, so one must be present before the tween is
    // made.
    go.AddComponent<UIWidget>();
    UITweener& tween = kind.make(go);
    tween.duration = 0.5f;
    tween.method = Ease::OutBack;  // overshoots on the way, lands exactly
    int finished = 0;
    tween.AddOnFinished([&] { ++finished; });
    // About 0.267 s of 0.5 s has passed, so the tween must still be enabled.
    Seconds(0.25f);
    EXPECT_TRUE(tween.enabled()) << kind.name << " still running half way";
    Seconds(0.5f);
    ExpectNear(kind.shown(go), kind.b, kind.name);
    EXPECT_FALSE(tween.enabled()) << kind.name << " switches itself off at the end";
    // Half a second more after the end: a tween that kept running or reported again would push the
    // count above one.
    Seconds(0.5f);
    EXPECT_EQ(finished, 1) << kind.name;
  }
}

TEST_F(UITweenTest, ResetToBeginningShowsFromAndPlayForwardRunsAgain) {
  for (const Kind& kind : Kinds()) {
    GameObject& go = GameObject::Create(kind.name);
    go.AddComponent<UIWidget>();
    UITweener& tween = kind.make(go);
    tween.duration = 0.3f;
    Seconds(0.5f);
    // The tween has finished at `to`. No frame runs before the check, so the reset must write
    // `from` to the object itself.
    tween.ResetToBeginning();
    ExpectNear(kind.shown(go), kind.a, kind.name);
    tween.PlayForward();
    Seconds(0.5f);
    ExpectNear(kind.shown(go), kind.b, kind.name);
  }
}

TEST_F(UITweenTest, PlayReverseReturnsToFrom) {
  auto& t = target.AddComponent<TweenPosition>();
  t.from = {0, 0, 0}, t.to = {10, 0, 0}, t.duration = 0.2f;
  // Longer than the 0.2 s duration, so the reverse run starts from a finished tween at `to`.
  Seconds(0.3f);
  t.PlayReverse();
  Seconds(0.3f);
  EXPECT_NEAR(t.value().x, 0.f, 1e-4f);
}

TEST_F(UITweenTest, SwitchedOffItFreezesWhereItIs) {
  auto& t = target.AddComponent<TweenPosition>();
  t.from = {0, 0, 0}, t.to = {100, 0, 0}, t.duration = 1.f;
  // About 31 of 60 frames, so a straight line would be near 52. The limits of 30 and 70 leave room
  // for an easing curve.
  Seconds(0.5f);
  t.SetEnabled(false);
  const float frozen = t.value().x;
  // Long enough to have reached 100 had the tween kept running.
  Seconds(1.f);
  EXPECT_FLOAT_EQ(t.value().x, frozen);
  EXPECT_GT(frozen, 30.f);
  EXPECT_LT(frozen, 70.f);
}

TEST_F(UITweenTest, LoopAndPingPongKeepGoing) {
  auto& loop = target.AddComponent<TweenPosition>();
  loop.from = {0, 0, 0}, loop.to = {100, 0, 0}, loop.duration = 1.f, loop.style = UITweenStyle::Loop;
  GameObject& other = GameObject::Create("PingPong");
  auto& ping = other.AddComponent<TweenPosition>();
  ping.from = {0, 0, 0}, ping.to = {100, 0, 0}, ping.duration = 1.f, ping.style = UITweenStyle::PingPong;
  // Half way through the second pass. The loop has restarted and climbed to 50, and the ping-pong
  // has come down from 100 to 50. Both show the same value, so only forward() tells them apart.
  Frames(90);  // 1.5 s
  EXPECT_NEAR(loop.value().x, 50.f, 3.f) << "a loop starts again from `from`";
  EXPECT_NEAR(ping.value().x, 50.f, 3.f) << "ping-pong comes back";
  EXPECT_FALSE(ping.forward());
  EXPECT_TRUE(loop.enabled());
  EXPECT_TRUE(ping.enabled());
}

TEST_F(UITweenTest, RealTimeByDefaultGameTimeWhenAsked) {
  auto& real = target.AddComponent<TweenPosition>();
  real.to = {10, 0, 0}, real.duration = 0.5f;
  GameObject& other = GameObject::Create("Scaled");
  auto& scaled = other.AddComponent<TweenPosition>();
  scaled.to = {10, 0, 0}, scaled.duration = 0.5f, scaled.ignoreTimeScale = false;
  // Game time stands still from here, while frames go on counting real time for the tween that
  // ignores the scale.
  Time::SetTimeScale(0);
  Seconds(1.f);
  EXPECT_FLOAT_EQ(real.value().x, 10.f) << "the paused game's UI still animates";
  EXPECT_FLOAT_EQ(scaled.value().x, 0.f);
}

TEST_F(UITweenTest, DelayHoldsTheStart) {
  auto& t = target.AddComponent<TweenPosition>();
  t.to = {10, 0, 0}, t.duration = 0.2f, t.delay = 0.5f;
  // 25 frames, about 0.42 s, are still inside the 0.5 s delay. The next 25 bring the total to
  // about 0.83 s, past delay plus duration at 0.7 s.
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(t.value().x, 0.f);
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(t.value().x, 10.f);
}

TEST_F(UITweenTest, BeginMovesFromWhereTheObjectIs) {
  target.transform().SetLocalPosition({0, -850, 0});
  TweenPosition& t = TweenPosition::Begin(target, 0.5f, {0, 0, 0});
  // Checked before a frame runs: Begin takes `from` from the object's position at the moment of
  // the call.
  EXPECT_EQ(t.from, Vector3(0, -850, 0));
  Seconds(0.6f);
  EXPECT_EQ(target.transform().localPosition(), Vector3(0, 0, 0));
  // Begin on an object that already has this tween retargets it, so the earlier reference stays
  // valid and now describes the new move. A second component would leave two tweens writing one
  // position.
  TweenPosition& again = TweenPosition::Begin(target, 0.5f, {0, -850, 0});
  EXPECT_EQ(&again, &t) << "the same component is used again";
  Seconds(0.6f);
  EXPECT_EQ(target.transform().localPosition(), Vector3(0, -850, 0));
}

TEST_F(UITweenTest, ZeroDurationJumpsToTheEnd) {
  TweenScale::Begin(target, 0.f, {3, 3, 3});
  // No frame has run, so Begin itself applies the final scale when there is no time to spread it
  // over.
  EXPECT_EQ(target.transform().localScale(), Vector3(3, 3, 3));
}

}  // namespace
}  // namespace brimble
