// PlayerAniController: the greeting, the body-part reactions and their voices, the walking switches and
// sleep, on the art kit's real pets; then touches reaching the reactions through the camera.

#include <gtest/gtest.h>

#include "content/pets/pet_rig.h"
#include "pet/p_layer_move.h"
#include "pet/pet_fixture.h"
#include "platform/anim/skinned_mesh_renderer.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui_factory.h"

namespace brimble {
namespace {

using Type = PlayerAniController::PlayerType;

// Drives the controller in two ways: by calling its reaction, walking and sleep methods directly,
// and by queuing mouse events that have to find the pet through the camera. Results are read from
// the animator's parameters and state, the voice's clip and playing time, and the mesh's blend
// shape weights. Reaction tests let the pet settle first, because a greeting pet refuses touches.
// Parameters and triggers are checked straight after a call, while states need frames to run
// before the animator reaches them.
class PetReactionTest : public testing::PetTest {
 protected:
  // PetA, past its greeting and resting in its idle.
  GameObject& RestingPet(int tag = 0) {
    GameObject& pet = Pet(tag);
    // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and this method
    // has to return a pet.
    EXPECT_TRUE(Settle(pet));
    return pet;
  }
  static AudioSource& Voice(GameObject& pet) { return *ControllerOf(pet).AudioSet; }
  // `slot` is one of the controller's voice constants, such as kHeadVoice, which index
  // TouchActions.
  static const AudioClipPtr& Clip(GameObject& pet, int slot) { return ControllerOf(pet).TouchActions[static_cast<size_t>(slot)]; }
  static int TouchType(GameObject& pet) { return AnimatorOf(pet).GetInteger("TouchType"); }
};

// The kitchen only silences the greeting: the enterGame state is still expected in all four
// scenes.
TEST_F(PetReactionTest, APetGreetsWhenItAppearsExceptInTheKitchen) {
  using Scene = PlayerAniController::SceneType;
  for (Scene scene : {Scene::OutDoor, Scene::KitchenRoom, Scene::LivingRoom, Scene::BedRoom}) {
    PetOptions options;
    options.aniScene = scene;
    GameObject& pet = Pet(1, options);
    Frame();
    EXPECT_EQ(Voice(pet).isPlaying(), scene != Scene::KitchenRoom) << static_cast<int>(scene);
    if (scene != Scene::KitchenRoom) {
      EXPECT_EQ(Voice(pet).clip(), Clip(pet, PlayerAniController::kGreetingVoice));
    }
    EXPECT_TRUE(RunUntilState(pet, "enterGame", 0.5));
    // Each scene gets a fresh pet, so a greeting voice from the pass before cannot be taken for
    // this one's.
    DestroyImmediate(&pet);
  }
}

TEST_F(PetReactionTest, SwitchingThePetOnAgainReplaysTheAppearanceFromItsStartPose) {
  GameObject& pet = RestingPet();
  const Vector3 start = pet.transform().localPosition();
  // Moves the pet off its start and shuts its eyes, so that both resets have something to undo.
  // For the puppy the eyes are shape 7, which goes from 100 back to 0.
  pet.transform().SetLocalPosition(start + Vector3(3, 0, 1));
  ControllerOf(pet).EnterSleep();
  pet.SetActive(false);
  // No frame runs between this call and the next three checks, so the pose, the eyes and the
  // trigger must all be reset while the pet is being switched on.
  pet.SetActive(true);
  EXPECT_EQ(pet.transform().localPosition(), start);
  EXPECT_EQ(ControllerOf(pet).BlendShapes->GetBlendShapeWeight(7), 0.f);
  // Still set because the animator has not run yet; the next line lets it use the trigger up.
  EXPECT_TRUE(AnimatorOf(pet).GetTrigger("EnterGame"));
  EXPECT_TRUE(RunUntilState(pet, "enterGame", 0.5));
}

TEST_F(PetReactionTest, ReactionsAreRefusedDuringTheGreetingAndBigActions) {
  GameObject& pet = Pet(0);
  ASSERT_TRUE(RunUntilState(pet, "enterGame", 0.5));
  ControllerOf(pet).ClickPartsAni(2);
  // TouchType was never set on this pet, so 0 means the refusal came before the parameter was
  // written, not just before the trigger.
  EXPECT_EQ(TouchType(pet), 0);
  EXPECT_FALSE(AnimatorOf(pet).GetTrigger("EnterTouch"));

  ASSERT_TRUE(RunUntilState(pet, "idle"));
  // Jumps straight into the state, without waiting for a transition. The assertion after it makes
  // sure the refusal below is tested against a state tagged BigAction.
  AnimatorOf(pet).Play("happyJump");
  ASSERT_EQ(AnimatorOf(pet).GetCurrentAnimatorStateInfo(0).tag, "BigAction");
  // A copy of the pointer, so a clip change made by the refused tap would show in the comparison
  // below.
  const AudioClipPtr before = Voice(pet).clip();
  ControllerOf(pet).ClickPartsAni(1);
  EXPECT_EQ(TouchType(pet), 0);
  EXPECT_FALSE(AnimatorOf(pet).GetTrigger("EnterTouch"));
  EXPECT_EQ(Voice(pet).clip(), before);
}

TEST_F(PetReactionTest, ATapPlaysThePartsReactionAndVoiceFromTheIdleSpot) {
  GameObject& spot = GameObject::Create("Spot");
  spot.transform().SetPosition({2, 0, 3});
  // The spot is turned as well as moved, so that taking over only its position would fail the
  // angle check.
  spot.transform().SetLocalRotation(Rot::Euler(0, 90, 0));
  PetOptions options;
  options.idleSpot = &spot.transform();
  GameObject& pet = Pet(0, options);
  ASSERT_TRUE(Settle(pet));
  // Takes the pet away from its spot; otherwise the return to (2, 0, 3) would pass without the tap
  // doing anything.
  pet.transform().SetPosition({-4, 0, 0});

  ControllerOf(pet).ClickPartsAni(1);
  EXPECT_EQ(TouchType(pet), 1);
  EXPECT_TRUE(AnimatorOf(pet).GetTrigger("EnterTouch"));
  EXPECT_EQ(Voice(pet).clip(), Clip(pet, PlayerAniController::kHeadVoice));
  EXPECT_TRUE(Voice(pet).isPlaying());
  EXPECT_EQ(pet.transform().position(), Vector3(2, 0, 3));
  // Measures the angle between the rotations with a small tolerance, as rounding can make equal
  // rotations differ in their last digits.
  EXPECT_LT(Rot::Angle(pet.transform().localRotation(), Rot::Euler(0, 90, 0)), 0.01f);
  EXPECT_TRUE(RunUntilState(pet, "touchHead", 0.5));
  EXPECT_TRUE(RunUntilState(pet, "idle", 2));  // and back to rest when it is over
}

TEST_F(PetReactionTest, TheSamePartAgainDoesNotRestartItsVoice) {
  GameObject& pet = RestingPet();
  ControllerOf(pet).ClickPartsAni(1);
  ASSERT_TRUE(RunUntilState(pet, "touchHead", 0.5));
  // At 60 frames a second, six frames are 0.1 s, which puts the voice well past the 0.05 s asked
  // for below.
  Frames(6);
  const float playedFor = Voice(pet).time();
  ASSERT_GT(playedFor, 0.05f);
  ControllerOf(pet).ClickPartsAni(1);
  Frame();
  // A restarted voice would stand at about one frame, 0.017 s, and fall below `playedFor`. Only a
  // voice that kept running gets beyond it.
  EXPECT_GT(Voice(pet).time(), playedFor);
  EXPECT_FALSE(AnimatorOf(pet).GetTrigger("EnterTouch"));
  EXPECT_EQ(StateOf(pet), "touchHead");
}

TEST_F(PetReactionTest, AnotherPartSwitchesReactionThroughTouchTypeWithoutANewTrigger) {
  GameObject& pet = RestingPet();
  ControllerOf(pet).ClickPartsAni(1);
  ASSERT_TRUE(RunUntilState(pet, "touchHead", 0.5));
  // The pet is already in a touch state, so the new TouchType alone has to carry the animator from
  // touchHead to touchBelly. EnterTouch is only needed to get in from idle.
  ControllerOf(pet).ClickPartsAni(2);
  EXPECT_EQ(TouchType(pet), 2);
  EXPECT_FALSE(AnimatorOf(pet).GetTrigger("EnterTouch"));
  EXPECT_EQ(Voice(pet).clip(), Clip(pet, PlayerAniController::kBellyVoice));
  EXPECT_NEAR(Voice(pet).time(), 0.f, 1e-6f);  // the belly's voice starts from its beginning
  EXPECT_TRUE(RunUntilState(pet, "touchBelly", 0.5));
}

TEST_F(PetReactionTest, EachPartHasItsVoiceAndBothTurnsShareOne) {
  struct Case {
    int type;
    int voice;  // -1: none
    const char* state;
  };
  // Type 7 is the odd one: it sets TouchType and the trigger like the others, but has no voice and
  // leaves the pet in idle.
  const Case cases[] = {{1, PlayerAniController::kHeadVoice, "touchHead"},
                        {2, PlayerAniController::kBellyVoice, "touchBelly"},
                        {3, PlayerAniController::kLeftFootVoice, "touchFeet1"},
                        {4, PlayerAniController::kRightFootVoice, "touchFeet2"},
                        {5, PlayerAniController::kTurnVoice, "turnLeft"},
                        {6, PlayerAniController::kTurnVoice, "turnRight"},
                        {7, -1, "idle"}};
  for (const Case& c : cases) {
    // The types 1 to 7 double as pet tags, so each row also runs on a different pet.
    GameObject& pet = RestingPet(c.type % 10);
    // Silences what is left of the greeting, which would otherwise make the check for the
    // voiceless type 7 fail.
    Voice(pet).Stop();
    Frame();
    ControllerOf(pet).ClickPartsAni(c.type);
    EXPECT_EQ(TouchType(pet), c.type);
    EXPECT_TRUE(AnimatorOf(pet).GetTrigger("EnterTouch")) << c.type;
    if (c.voice >= 0) {
      EXPECT_EQ(Voice(pet).clip(), Clip(pet, c.voice)) << c.type;
    } else {
      EXPECT_FALSE(Voice(pet).isPlaying()) << c.type;
    }
    // Twelve frames are 0.2 s. The state is then compared directly, because waiting for "idle"
    // would succeed at once for type 7, before a wrong transition had time to show.
    Frames(12);
    EXPECT_EQ(StateOf(pet), c.state) << c.type;
    DestroyImmediate(&pet);
  }
}

TEST_F(PetReactionTest, TheWalkingSwitchesReachTheAnimator) {
  GameObject& pet = RestingPet();
  PlayerAniController& controller = ControllerOf(pet);
  controller.SeWalkState(true);
  EXPECT_TRUE(RunUntilState(pet, "walk", 0.5));
  // Each switch is turned off before the next goes on, so the state reached can only come from the
  // one under test.
  controller.SeWalkState(false);
  controller.SetBackState(true);
  EXPECT_TRUE(RunUntilState(pet, "back", 0.5));
  controller.SetBackState(false);
  controller.SetRunState(true);
  EXPECT_TRUE(RunUntilState(pet, "run", 0.5));
  // Turns off by parameter name what SetRunState turned on. Both have to act on the same "Run"
  // switch, or the pet would keep running and never reach idle.
  controller.PlayAnimation("Run", false);
  EXPECT_TRUE(RunUntilState(pet, "idle", 0.5));
}

// --- sleep --------------------------------------------------------------------------------------------------

// A bare controller on a mesh with shapes 0..20, so every index the table might use is there.
class SleepTest : public testing::PetTest {
 protected:
  // The deferral lasts until the method returns, so the type and the mesh are in place before the
  // controller wakes. The pet has no animator and no voice; sleeping has to work without them.
  PlayerAniController& Sleeper(Type type) {
    DeferAwake defer;
    GameObject& pet = GameObject::Create("Sleeper");
    auto& controller = pet.AddComponent<PlayerAniController>();
    auto& mesh = pet.AddComponent<SkinnedMeshRenderer>();
    for (int i = 0; i <= 20; ++i) mesh.AddBlendShape("Shape" + std::to_string(i));
    controller.CurrentPlayerType = type;
    controller.BlendShapes = mesh;
    return controller;
  }
};

TEST_F(SleepTest, EachTypeClosesItsOwnShapeOrNone) {
  struct Case {
    Type type;
    int shape;
  };
  // A shape of -1 matches no index in the loop below, so for those types all 21 weights must stay
  // at 0.
  const Case cases[] = {{Type::Monkey, 7},    {Type::Dog, 7},   {Type::Dragon, 7},        {Type::Rabbit, 7},
                        {Type::Sheep, 7},     {Type::Pig, 7},   {Type::Pony, 7},          {Type::Calf, 7},
                        {Type::Tiger, 7},     {Type::Mouse, 18}, {Type::Chick, -1},       {Type::Snake, -1},
                        {Type::Cat, -1},      {Type::PuppyAndChick, -1}, {Type::HuskyDog, -1}};
  for (const Case& c : cases) {
    PlayerAniController& controller = Sleeper(c.type);
    SkinnedMeshRenderer& mesh = *controller.BlendShapes;
    controller.EnterSleep();
    for (int i = 0; i <= 20; ++i)
      EXPECT_EQ(mesh.GetBlendShapeWeight(i), i == c.shape ? 100.f : 0.f) << static_cast<int>(c.type) << " shape " << i;
    // The mesh's version stands for its writes: an equal number after the second call shows that
    // no weight was set again, not even to the same value.
    const uint64_t shut = mesh.version();
    controller.EnterSleep();
    EXPECT_EQ(mesh.version(), shut);  // already shut: nothing is set again
    controller.ExitSleep();
    // The types without a shape carry -1, which is no index, so they look at shape 0 instead. The
    // mouse looks at 18.
    EXPECT_EQ(mesh.GetBlendShapeWeight(std::max(c.shape, 0)), 0.f);
    DestroyImmediate(&controller.gameObject());
  }
}

TEST_F(SleepTest, AfterSleepingThePetGoesBackToItsSpotUnlessItIsTheMouse) {
  for (Type type : {Type::Dog, Type::Mouse}) {
    PlayerAniController& controller = Sleeper(type);
    GameObject& spot = GameObject::Create("Spot");
    spot.transform().SetPosition({1, 0, 2});
    controller.PlayerPos = spot.transform();
    // Away from the spot, so that going back and staying put end in different places: (1, 0, 2)
    // for the dog, (-3, 0, 0) for the mouse.
    controller.transform().SetPosition({-3, 0, 0});
    // Sent by name, so the result also tells whether a component on the pet answers to that name.
    EXPECT_TRUE(controller.gameObject().SendMessage("ResetPlayerAfterSleep"));
    EXPECT_EQ(controller.transform().position(), type == Type::Mouse ? Vector3(-3, 0, 0) : Vector3(1, 0, 2));
  }
}

TEST_F(SleepTest, TheArtKitsEyelidsShutForSleepersAndStayOpenForTheCat) {
  for (int tag : {0, 1, 5}) {  // the puppy (shape 7), the kitty (none), the mousie (shape 18)
    GameObject& pet = Pet(tag);
    ASSERT_TRUE(Settle(pet));
    ControllerOf(pet).EnterSleep();
    Transform* lid = pet.transform().Find("Model/Body/Head/LidL");
    ASSERT_TRUE(lid);
    // The expectation comes from the controller's own table: 7 for the puppy and 18 for the mousie
    // count as sleepers, -1 for the kitty does not.
    const bool sleeps = PlayerAniController::SleepBlendShape(ControllerOf(pet).CurrentPlayerType) >= 0;
    AnimatorOf(pet).Play("idle", 0.1f);  // clear of the idle's blink
    Frame();
    // An open lid is hidden as well as flattened to 0.02 of its height; a shut one is drawn at
    // full height.
    EXPECT_EQ(lid->gameObject().GetComponent<MeshRenderer>()->enabled(), sleeps) << tag;
    EXPECT_NEAR(lid->localScale().y, sleeps ? 1.f : 0.02f, 1e-4f) << tag;
    DestroyImmediate(&pet);
  }
}

// --- touches ------------------------------------------------------------------------------------------------

class PetTouchTest : public testing::PetTest {
 protected:
  // The fixed screen size keeps the projected points and the swipe lengths in pixels the same on
  // each run. The camera stands on the negative z side, so the pet is given a half turn towards
  // it. It must have settled before a test touches it.
  void SetUp() override {
    engine.app().SetScreenSize(1280, 720);
    GameObject& eye = GameObject::Create("Main Camera");
    eye.tag = "MainCamera";
    eye.transform().SetPosition({0, 0.7f, -3.2f});
    eye.transform().LookAt(Vector3(0, 0.45f, 0));
    camera = &eye.AddComponent<Camera>();
    pet = &Pet(0);
    pet->transform().SetRotation(Rot::Euler(0, 180, 0));
    ASSERT_TRUE(Settle(*pet));
  }
  // Aims at the middle of the part's touch sphere, which may lie off the part's own origin; a part
  // without a sphere is aimed at by its origin. The point goes from local to world space and then
  // to pixels.
  Vector2 ScreenPointOf(const char* part) {
    Transform* t = pet->transform().Find(part);
    EXPECT_TRUE(t) << part;
    const auto* zone = t->gameObject().GetComponent<SphereCollider>();
    const Vector3 centre = t->TransformPoint(zone ? zone->center() : Vector3(0));
    return Vector2(camera->WorldToScreenPoint(centre));
  }
  // The move is queued ahead of the button, so the pointer is already in place when the press is
  // handled in the frame below.
  void Press(Vector2 at) {
    engine.input().Queue(InputEvent::Mouse(InputEventType::MouseMove, at));
    engine.input().Queue(InputEvent::Mouse(InputEventType::MouseDown, at));
    Frame();
  }
  // Moving to `at` before letting go is what makes a swipe: its length is the distance from the
  // point of the press.
  void Release(Vector2 at) {
    engine.input().Queue(InputEvent::Mouse(InputEventType::MouseMove, at));
    engine.input().Queue(InputEvent::Mouse(InputEventType::MouseUp, at));
    Frame();
  }
  void Tap(Vector2 at) {
    Press(at);
    Release(at);
  }
  int TouchType() { return AnimatorOf(*pet).GetInteger("TouchType"); }

  Camera* camera = nullptr;
  GameObject* pet = nullptr;
};

TEST_F(PetTouchTest, ATapOnEachTouchablePartPlaysItsReaction) {
  const std::pair<const char*, int> parts[] = {{"Model/Body/Head", 1},
                                               {"Model/Body/Belly", 2},
                                               {"Model/Body/LegFL/LeftFeet", 3},
                                               {"Model/Body/LegFR/RightFeet", 4}};
  for (const auto& [part, type] : parts) {
    // Puts the pet back to rest, so each part is tapped from idle and not during the reaction to
    // the part before.
    AnimatorOf(*pet).Play("idle");
    Tap(ScreenPointOf(part));
    EXPECT_EQ(TouchType(), type) << part;
  }
}

TEST_F(PetTouchTest, ASwipeThatStartsOnThePetTurnsIt) {
  const Vector2 belly = ScreenPointOf("Model/Body/Belly");
  Press(belly);
  // The press alone already sets off the belly's reaction; the release then replaces it with a
  // turn.
  ASSERT_EQ(TouchType(), 2);
  // Sideways travel decides: -120 pixels gives the left turn, 5, and +120 further down gives the
  // right turn, 6. The 10 pixels of height do not spoil it.
  Release(belly + Vector2(-120, 10));
  EXPECT_EQ(TouchType(), 5);
  EXPECT_TRUE(RunUntilState(*pet, "turnLeft", 0.5));

  AnimatorOf(*pet).Play("idle");
  Press(belly);
  Release(belly + Vector2(120, 0));
  EXPECT_EQ(TouchType(), 6);

  AnimatorOf(*pet).Play("idle");
  Press(belly);
  Release(belly + Vector2(60, 0));  // too short for a swipe
  // The 2 comes from this press, as the swipe before it had left a 6.
  EXPECT_EQ(TouchType(), 2);

  AnimatorOf(*pet).Play("idle");
  // Clears the 2 of the last press, so that a 0 at the end means this swipe changed nothing.
  AnimatorOf(*pet).SetInteger("TouchType", 0);
  Press({60, 60});  // far from the pet
  // 340 pixels is far more than the swipes that worked above, so what rules this one out is where
  // it started.
  Release({400, 60});
  EXPECT_EQ(TouchType(), 0);
}

TEST_F(PetTouchTest, ATapOnOnePetLeavesTheOthersAlone) {
  GameObject& other = Pet(1);
  other.transform().SetPosition({3, 0, 6});
  // Settled like the first pet, so that a stray touch would really show and not be refused because
  // of the greeting.
  ASSERT_TRUE(Settle(other));
  Tap(ScreenPointOf("Model/Body/Head"));
  EXPECT_EQ(TouchType(), 1);
  EXPECT_EQ(AnimatorOf(other).GetInteger("TouchType"), 0);
}

TEST_F(PetTouchTest, TouchesWaitWhileAWidgetIsUnderThePointerThePetIsSteeredOrCareHasIt) {
  // Taken once and reused for all the taps. TouchType stays 0 through the three refusals, and each
  // block lifts its own obstacle before the next.
  const Vector2 head = ScreenPointOf("Model/Body/Head");
  // Care screens lock the pet's touches.
  ControllerOf(*pet).SetTouchLocked(true);
  Tap(head);
  EXPECT_EQ(TouchType(), 0);
  ControllerOf(*pet).SetTouchLocked(false);

  // A pet being steered is not patted.
  pet->GetComponent<PLayerMove>()->SetEnabled(true);
  Tap(head);
  EXPECT_EQ(TouchType(), 0);
  pet->GetComponent<PLayerMove>()->SetEnabled(false);

  // A button over the pet takes the tap.
  GameObject& ui = UIFactory::Root("UIRoot");
  UIFactory::Button(ui.transform(), "Cover", "", {0, 0}, {4000, 4000}, Color::White(), Color::Black());
  // Gives the new button a frame before the tap; the same is done after its removal. At 4000 by
  // 4000 it covers the whole 1280 by 720 screen.
  Frame();
  Tap(head);
  EXPECT_EQ(TouchType(), 0);
  DestroyImmediate(&ui);
  Frame();
  Tap(head);
  // The same tap works once nothing is in the way, which shows that the refusals came from the
  // obstacles and not from a bad aim.
  EXPECT_EQ(TouchType(), 1);
}

}  // namespace
}  // namespace brimble
