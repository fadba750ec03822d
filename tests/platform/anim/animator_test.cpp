// The animator, the legacy clip player and blend shapes, on a small pet-like model.

#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/anim/skinned_mesh_renderer.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "support/engine_fixture.h"

namespace brimble {
namespace {

// The vocabulary the pets' animations use, with a pose that turns the head per state.
std::shared_ptr<AnimatorController> PetController() {
  auto c = std::make_shared<AnimatorController>("Pet");
  c->AddTrigger("EnterGame");
  c->AddTrigger("EnterTouch");
  c->AddInt("TouchType");
  c->AddBool("Walk");
  // Builds a pose function that ignores its time argument, so the head stands at the full angle
  // from the state's first frame and a test can read the yaw after a single Frame.
  auto turnHead = [](float degrees) {
    return [degrees](Pose& pose, float) { pose.Rotate("Body/Head", Vector3(0, degrees, 0)); };
  };
  // The second argument is the length in seconds and the third makes the state loop. The tests
  // count on idle being the state a fresh animator starts in.
  c->AddState("idle", 2, true);
  c->AddState("enter", 1).Tag("EnterGame");
  c->AddState("touchHead", 1).Tag("PartsAni").Animate(turnHead(90));
  c->AddState("touchBelly", 1).Tag("PartsAni").Animate(turnHead(-90));
  c->AddState("walk", 0.5f, true).Animate([](Pose& pose, float t) { pose.Move("Body", Vector3(0, 0.1f * t, 0)); });
  // The 0.1 s fade lasts six frames at 60 a second, long enough for a test to look into the middle
  // of it.
  c->AddAnyStateTransition("enter").If("EnterGame").Duration(0.1f);
  c->AddTransition("enter", "idle").ExitTime(1).Duration(0.2f);
  // Both conditions must hold: the trigger alone does nothing while TouchType is still 0. Duration
  // 0 cuts to the new pose with no blend.
  c->AddTransition("idle", "touchHead").If("EnterTouch").Equals("TouchType", 1).Duration(0);
  c->AddTransition("idle", "touchBelly").If("EnterTouch").Equals("TouchType", 2).Duration(0);
  // No trigger is asked for here, so a change of the int alone moves a running touch state to the
  // other one.
  c->AddTransition("touchHead", "touchBelly").Equals("TouchType", 2).Duration(0);
  c->AddTransition("touchBelly", "touchHead").Equals("TouchType", 1).Duration(0);
  // Exit time counts in lengths of the state, so 1 means the end of its 1 s, and the fade to idle
  // takes another 0.5 s.
  c->AddTransition("touchHead", "idle").ExitTime(1).Duration(0.5f);
  c->AddTransition("touchBelly", "idle").ExitTime(1).Duration(0.5f);
  c->AddTransition("idle", "walk").If("Walk").Duration(0);
  c->AddTransition("walk", "idle").IfNot("Walk").Duration(0);
  return c;
}

// Builds the Pet/Body/Head tree that the poses address by path from the animator's object, such as
// "Body/Head", and gives the animator a fresh controller for each test.
class AnimatorTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    GameObject& pet = GameObject::Create("Pet");
    GameObject& body = GameObject::Create("Body", &pet.transform());
    head = &GameObject::Create("Head", &body.transform()).transform();
    // A rest position other than zero lets a test see that poses which only rotate the head leave
    // its place alone.
    head->SetLocalPosition({0, 1, 0});
    animator = &pet.AddComponent<Animator>();
    animator->SetController(PetController());
  }
  AnimatorStateInfo Now() const { return animator->GetCurrentAnimatorStateInfo(0); }
  // DeltaAngle gives a signed angle, so a head turned to 270 degrees reads as -90, which is what
  // the touchBelly check compares with.
  float HeadYaw() const { return Mathf::DeltaAngle(0, head->localEulerAngles().y); }
  // Adding 0.5 rounds to the nearest whole frame; without it a product just under 33 would be cut
  // to 32 frames.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }

  Animator* animator = nullptr;
  Transform* head = nullptr;
};

TEST_F(AnimatorTest, TriggerPlaysAStateThatLeavesAtItsExitTime) {
  ASSERT_TRUE(Now().IsName("idle"));
  animator->SetTrigger("EnterGame");
  Frame();
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_TRUE(Now().IsName("idle")) << "the state being left stays current during the fade";
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("enter"));

  Seconds(0.5f);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_TRUE(Now().IsName("enter"));
  EXPECT_TRUE(Now().IsTag("EnterGame"));
  EXPECT_FALSE(Now().IsTag("PartsAni"));
  // The state's clock starts with the fade, not after it: counted from the end of the 0.1 s fade,
  // this would read about 0.4.
  EXPECT_NEAR(Now().normalizedTime, 0.5f, 0.02f);  // 0.5 s into a 1 s state

  Seconds(0.55f);  // past its exit time: fading back to idle over 0.2 s
  EXPECT_TRUE(animator->IsInTransition(0));
  Seconds(0.25f);
  EXPECT_TRUE(Now().IsName("idle"));
  // 0.3 s of idle's 2 s is about 0.15, which leaves some room below the bound.
  EXPECT_LT(Now().normalizedTime, 0.2f);  // idle has played since the fade began, 0.3 s ago
  // The trigger was used up: nothing starts again.
  Seconds(2);
  EXPECT_TRUE(Now().IsName("idle"));
}

TEST_F(AnimatorTest, AnIntSwitchesTheRunningStateWithoutANewTrigger) {
  animator->SetInteger("TouchType", 1);
  animator->SetTrigger("EnterTouch");
  Frame();
  ASSERT_TRUE(Now().IsName("touchHead"));
  EXPECT_TRUE(Now().IsTag("PartsAni"));
  EXPECT_NEAR(HeadYaw(), 90.f, 0.1f);

  Seconds(0.3f);
  // touchHead is only 0.3 s into its 1 s here, far from its exit time, so nothing but the int can
  // cause the switch checked next.
  animator->SetInteger("TouchType", 2);
  Frame();
  EXPECT_TRUE(Now().IsName("touchBelly"));
  EXPECT_EQ(animator->GetInteger("TouchType"), 2);
  EXPECT_NEAR(HeadYaw(), -90.f, 0.1f);

  // At its end it fades back to idle, and the head turns back to where it rests.
  Seconds(1.6f);
  // touchBelly takes 1 s and its fade 0.5 s, so 1.6 s ends just after both. TouchType is still 2,
  // but idle stays because leaving it also needs the trigger.
  EXPECT_TRUE(Now().IsName("idle"));
  // idle has no pose function of its own, so this shows that a part no longer animated returns to
  // its rest pose instead of keeping the last angle.
  EXPECT_NEAR(HeadYaw(), 0.f, 0.1f);
  EXPECT_FLOAT_EQ(head->localPosition().y, 1.f);
}

TEST_F(AnimatorTest, CrossFadeBlendsTheTwoPoses) {
  animator->SetInteger("TouchType", 1);
  animator->SetTrigger("EnterTouch");
  Seconds(1.05f);  // touchHead ended 0.05 s ago and fades to idle over 0.5 s
  ASSERT_TRUE(animator->IsInTransition(0));
  // Together with the 0.05 s already faded this makes 0.25 s, about half of the 0.5 s fade.
  Seconds(0.2f);
  // Idle has played as long as the fade has run; the head is turned back by that share of the fade.
  const float faded = animator->GetNextAnimatorStateInfo(0).normalizedTime * 2.f / 0.5f;
  // Normalized time times idle's 2 s gives the seconds faded: 0.125 * 2 / 0.5 = 0.5, so the head
  // should stand near 45 degrees. The two bounds make sure the comparison happens well inside the
  // fade, where a wrong blend would show.
  ASSERT_GT(faded, 0.3f);
  ASSERT_LT(faded, 0.7f);
  EXPECT_NEAR(HeadYaw(), 90.f * (1.f - faded), 0.5f);
}

TEST_F(AnimatorTest, BoolsSwitchLoopingStatesBothWays) {
  animator->SetBool("Walk", true);
  Seconds(0.75f);
  ASSERT_TRUE(Now().IsName("walk"));
  EXPECT_NEAR(Now().normalizedTime, 1.5f, 0.05f);  // keeps counting cycles
  // The pose gets the time within the cycle, not the running count: 0.1 * 0.5 is 0.05, while 0.1 *
  // 1.5 would be 0.15.
  EXPECT_NEAR(head->parent()->localPosition().y, 0.05f, 0.01f);  // halfway through its second cycle
  animator->SetBool("Walk", false);
  Frame();
  EXPECT_TRUE(Now().IsName("idle"));
  EXPECT_FLOAT_EQ(head->parent()->localPosition().y, 0.f);
}

TEST_F(AnimatorTest, SwitchedOffAndOnItStartsOverWithDefaults) {
  animator->SetBool("Walk", true);
  Frames(2);
  animator->gameObject().SetActive(false);
  animator->gameObject().SetActive(true);
  // Read with no frame in between, so the reset has to happen in the switching off and on itself,
  // not in a later update.
  EXPECT_TRUE(Now().IsName("idle"));
  // Were Walk kept, the next frame would send idle straight back to walk.
  EXPECT_FALSE(animator->GetBool("Walk"));
}

TEST_F(AnimatorTest, UnknownNamesAreWarnedAboutOnceAndIgnored) {
  LogCapture log;
  animator->SetTrigger("Jump");
  animator->SetTrigger("Jump");
  animator->SetBool("TouchType", true);  // an int, not a bool
  // The refused SetBool must not store true as 1 in the int.
  EXPECT_EQ(animator->GetInteger("TouchType"), 0);
  animator->Play("dance");
  // One for "Jump" despite two calls, one for the wrong type of TouchType, and one for the unknown
  // state "dance".
  EXPECT_EQ(log.Warnings().size(), 3u);
  Frame();
  EXPECT_TRUE(Now().IsName("idle"));
}

// Receives the animation events of its object by name.
class EventLog : public Component {
 public:
  std::vector<int> steps;
  void Awake() override {
    OnMessage("Step", [this](MessageValue v) { steps.push_back(v.AsInt()); });
  }
};

TEST_F(AnimatorTest, EventsFireAsPlaybackPassesThem) {
  auto c = std::make_shared<AnimatorController>("Walker");
  c->AddState("walk", 1, true).Event(0, "Step", 0).Event(0.5f, "Step", 1);
  GameObject& go = GameObject::Create("Walker");
  // The log is added before the animator so that its handler is in place when the event at time 0
  // fires.
  auto& log = go.AddComponent<EventLog>();
  go.AddComponent<Animator>().SetController(c);
  Seconds(2.25f);
  // In 2.25 s playback passes 0, 0.5, 1, 1.5 and 2, so the event at 0 fires again at the start of
  // every new cycle.
  EXPECT_EQ(log.steps, (std::vector<int>{0, 1, 0, 1, 0}));
}

// --- the legacy clip player ---------------------------------------------------------------------------------

std::shared_ptr<AnimationClip> Wobble(WrapMode mode) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Woggle";
  clip->length = 0.5f;
  clip->wrapMode = mode;
  // The time given to a clip's pose runs from 0 to 1 over its length, so the scale grows from 1 to
  // 2 whatever the length is.
  clip->pose = [](Pose& pose, float t) { pose.Scale("", 1.f + t); };
  return clip;
}

class AnimationTest : public testing::EngineTest {
 protected:
  // Members are initialised in this order and after the EngineTest base, so the engine exists
  // before the object, and the object before its component.
  GameObject& block = GameObject::Create("Block");
  Animation& animation = block.AddComponent<Animation>();
};

TEST_F(AnimationTest, DefaultClipPlaysOnceToItsEndAndStops) {
  // Switched off before any frame runs, so that only the explicit Play below can start the clip.
  animation.playAutomatically = false;
  animation.SetClip(Wobble(WrapMode::Once));
  ASSERT_NE(animation["Woggle"], nullptr);
  EXPECT_FLOAT_EQ(animation["Woggle"]->length, 0.5f);
  EXPECT_FALSE(animation.isPlaying());
  ASSERT_TRUE(animation.Play());
  // 15 frames are 0.25 s, half of the clip, hence a scale of 1.5.
  Frames(15);
  EXPECT_TRUE(animation.IsPlaying("Woggle"));
  EXPECT_NEAR(block.transform().localScale().x, 1.5f, 0.02f);
  // 31 frames in all, one more than the 30 that the clip lasts.
  Frames(16);
  EXPECT_FALSE(animation.isPlaying());
  EXPECT_FLOAT_EQ(block.transform().localScale().x, 2.f);  // holds its last pose
}

TEST_F(AnimationTest, LoopingClipRunsUntilStoppedAndPlayStopsTheOthers) {
  animation.SetClip(Wobble(WrapMode::Loop));  // plays by itself when the component starts
  auto other = Wobble(WrapMode::Once);
  other->name = "Hit";
  animation.AddClip(other);
  EXPECT_EQ(animation.GetClipCount(), 2);
  // 1.5 s, three times the clip's length, so a clip that did not loop would have stopped by now.
  Frames(90);
  EXPECT_TRUE(animation.IsPlaying("Woggle"));
  animation.Play("Hit");
  EXPECT_FALSE(animation.IsPlaying("Woggle"));
  EXPECT_TRUE(animation.IsPlaying("Hit"));
  animation.Stop();
  EXPECT_FALSE(animation.isPlaying());
  EXPECT_FLOAT_EQ(animation["Hit"]->time, 0.f);

  LogCapture log;
  EXPECT_FALSE(animation.Play("Jump"));
  EXPECT_TRUE(log.Contains("no animation 'Jump'"));
}

// --- blend shapes -----------------------------------------------------------------------------------------------------

TEST(BlendShapes, WeightsAreClampedAndMorphTheirPart) {
  Engine engine;
  GameObject& pet = GameObject::Create("Pet");
  GameObject& lid = GameObject::Create("Eyelid", &pet.transform());
  // The lid rests nearly flat; the shape's y factor of 10 brings 0.1 up to 1 at full weight.
  lid.transform().SetLocalScale({1, 0.1f, 1});
  auto& mesh = pet.AddComponent<SkinnedMeshRenderer>();
  // Defining index 7 first makes the count 8, as the lower indices are counted even though none
  // was defined.
  mesh.DefineBlendShape(7, "EyesClosed", BlendShapes::Morph(lid.transform(), {0, -0.2f, 0}, Rot::identity, {1, 10, 1}));
  EXPECT_EQ(mesh.blendShapeCount(), 8);
  EXPECT_EQ(mesh.GetBlendShapeIndex("EyesClosed"), 7);

  struct Case {
    float set, expect, scaleY;
  };
  // The morph is linear in the weight: at 50 the factor is halfway from 1 to 10, so 0.1 * 5.5 =
  // 0.55. The last case leaves the weight at 0, which the version check below relies on.
  for (const Case& c : {Case{100, 100, 1.f}, Case{50, 50, 0.55f}, Case{150, 100, 1.f}, Case{-5, 0, 0.1f}}) {
    mesh.SetBlendShapeWeight(7, c.set);
    EXPECT_FLOAT_EQ(mesh.GetBlendShapeWeight(7), c.expect);
    EXPECT_NEAR(lid.transform().localScale().y, c.scaleY, 1e-5f);
  }
  const uint64_t version = mesh.version();
  mesh.SetBlendShapeWeight(7, 0);  // no change
  EXPECT_EQ(mesh.version(), version);

  LogCapture log;
  // Index 18 is beyond the 8 shapes: the call is ignored, warned about once however often it is
  // repeated, and the weight reads as 0.
  mesh.SetBlendShapeWeight(18, 100);
  mesh.SetBlendShapeWeight(18, 100);
  EXPECT_EQ(log.Warnings().size(), 1u);
  EXPECT_FLOAT_EQ(mesh.GetBlendShapeWeight(18), 0.f);
}

TEST_F(AnimatorTest, StatesDriveBlendShapesAndLeaveOthersAlone) {
  auto& mesh = animator->gameObject().AddComponent<SkinnedMeshRenderer>();
  mesh.DefineBlendShape(6, "MouthOpen");
  mesh.DefineBlendShape(7, "EyesClosed");
  auto c = std::make_shared<AnimatorController>("Mouth");
  c->AddState("chew", 1, true).Animate([](Pose& pose, float t) { pose.SetBlendShape(6, 100 * t); });
  animator->SetController(c);
  // The controller's only state writes shape 6, so a weight that game code gave to shape 7 has to
  // survive every frame of the animator.
  mesh.SetBlendShapeWeight(7, 100);  // asleep, set by game code
  Seconds(0.5f);
  // One frame moves the weight by 100 / 60, about 1.7, so the margin of 2 allows for a single
  // frame's difference.
  EXPECT_NEAR(mesh.GetBlendShapeWeight(6), 50.f, 2.f);
  EXPECT_FLOAT_EQ(mesh.GetBlendShapeWeight(7), 100.f);
}

}  // namespace
}  // namespace brimble
