/*
 * Makes one animator controller per pet, with poses computed from formulas instead of stored
 * keyframes. Each state gets a function that takes the state's progress t, from 0 to 1, and writes
 * turns, moves, scales and face weights into a Pose; the functions differ by body plan, ears, tail
 * and wings. Build binds them to named states and wires the transitions, and ControllerOf caches
 * the result under the pet's name. States meant to loop have to end in the pose they began with,
 * or the pet jerks at each repeat.
 */
#include "content/pets/pet_animation.h"

#include <array>
#include <cmath>
#include <string>

#include "content/pets/pet_look.h"
#include "content/pets/pet_rig.h"
#include "platform/core/resource_cache.h"

namespace brimble::PetArt {

namespace {

using namespace PetRig;
// A full turn in radians: sin(kTau * n * t) makes n whole waves while t goes from 0 to 1, so a
// whole n loops without a jump.
constexpr float kTau = 2.f * Mathf::PI;

// --- shapes of time ----------------------------------------------------------------------------------------

// 0 outside [a, b], rising to 1 in the middle and back: one soft bump.
float Bump(float t, float a, float b) {
  // The early return also keeps the sine from going negative outside the window. Bump(t, 0.86,
  // 0.95) peaks at t = 0.905.
  if (t <= a || t >= b) return 0.f;
  return std::sin(Mathf::PI * (t - a) / (b - a));
}
// 0 before a, 1 from a little after a to a little before b, 0 after b: held with soft edges.
float Plateau(float t, float a, float b, float edge = 0.1f) {
  // Plateau(t, 0.08, 0.88) with the default edge climbs until 0.18, stays at 1 until 0.78 and is
  // back at 0 by 0.88. A window shorter than two edges does not reach 1, and edge must not be 0,
  // as it divides.
  if (t <= a || t >= b) return 0.f;
  const float in = Mathf::Clamp01((t - a) / edge), out = Mathf::Clamp01((b - t) / edge);
  // The nearer edge decides, and the cubic then flattens both ends of the ramp: halfway up, k =
  // 0.5 gives 0.5, but with no slope left at 0 and 1.
  const float k = std::min(in, out);
  return k * k * (3 - 2 * k);
}
float Smooth(float t) {
  // Clamping lets callers pass a t that runs past its window, as HappyJump does; the result then
  // rests at 0 or 1.
  t = Mathf::Clamp01(t);
  return t * t * (3 - 2 * t);
}

// What every pose says about the face, so that a blink or a word never holds over into the next state.
void Face(Pose& pose, float blink, float talk) {
  // Blend shape weights run from 0 to 100, while the poses speak in 0 to 1.
  pose.SetBlendShape(kBlinkShape, 100.f * blink);
  pose.SetBlendShape(kTalkShape, 100.f * talk);
}

// The two ears turning out (or down, for floppy ones) by `degrees`.
void EarsOut(Pose& pose, const PetLook& look, float degrees) {
  if (look.ears == Ears::None) return;
  // These kinds turn about z with the opposite sign to the others and also pitch by 0.6 of the
  // angle: 10 degrees gives (6, 0, -10) on the left and (6, 0, 10) on the right. A negative angle
  // folds the ears the other way, as in TouchHead.
  if (look.ears == Ears::Floppy || look.ears == Ears::Flap || look.ears == Ears::Long) {
    pose.Rotate(kEarL, Vector3(degrees * 0.6f, 0, -degrees));
    pose.Rotate(kEarR, Vector3(degrees * 0.6f, 0, degrees));
  } else {
    pose.Rotate(kEarL, Vector3(0, 0, degrees));
    pose.Rotate(kEarR, Vector3(0, 0, -degrees));
  }
}

void TailWag(Pose& pose, const PetLook& look, float t, float amount) {
  const bool waggy = look.tail == Tail::Wag || look.tail == Tail::Pompom || look.tail == Tail::Feathers ||
                     look.tail == Tail::Curly;
  // Waggy tails beat four times per unit of t, 24 degrees to each side; the rest sway once, 12
  // degrees with a 6 degree roll. Callers speed this up by scaling t: t * 1.5 gives a waggy tail
  // six beats.
  const float beat = waggy ? std::sin(kTau * 4 * t) : std::sin(kTau * t);
  pose.Rotate(kTail, Vector3(0, (waggy ? 24.f : 12.f) * beat * amount, (waggy ? 0.f : 6.f) * beat * amount));
}

// Arms of an upright pet out to the sides by `degrees` (wings too).
void Arms(Pose& pose, const PetLook& look, float degrees) {
  // The front legs of an upright pet are its arms. On four legs this does nothing, so states may
  // call it without checking the plan.
  if (look.plan != BodyPlan::Upright) return;
  pose.Rotate(kLegFL, Vector3(0, 0, -degrees));
  pose.Rotate(kLegFR, Vector3(0, 0, degrees));
}
// Spikes count too, because that pet has wing meshes as well. The mesh builder tests the same two
// extras, so a new winged extra has to be added in both places.
bool HasWings(const PetLook& look) { return look.extra == Extra::Wings || look.extra == Extra::Spikes; }

void Wings(Pose& pose, const PetLook& look, float degrees) {
  if (!HasWings(look)) return;
  pose.Rotate(kWingL, Vector3(0, 0, -degrees));
  pose.Rotate(kWingR, Vector3(0, 0, degrees));
}

// --- the states ---------------------------------------------------------------------------------------------

PoseFunction Idle(const PetLook& look) {
  // The look is copied into the function, so the pose does not depend on the caller's reference
  // staying alive.
  return [look](Pose& pose, float t) {
    // Two breaths per loop. The small events are spread out so they do not coincide: wings near t
    // = 0.35, ears near 0.6, a blink near 0.9.
    const float breath = std::sin(kTau * 2 * t);
    pose.Scale(kBody, Vector3(1 + 0.015f * breath, 1 + 0.03f * breath, 1 + 0.015f * breath));
    pose.Rotate(kHead, Vector3(3 * std::sin(kTau * t), 0, 4 * std::sin(kTau * t + 1.f)));
    EarsOut(pose, look, 14.f * Bump(t, 0.55f, 0.66f) + 3.f * std::sin(kTau * t));
    TailWag(pose, look, t, 0.8f);
    Arms(pose, look, 6.f + 3.f * breath);
    Wings(pose, look, 25.f * Bump(t, 0.3f, 0.4f));
    Face(pose, Bump(t, 0.86f, 0.95f), 0);
  };
}

// A step cycle: legs, arms and a bob. `reach` in degrees, `bounce` in units, `reverse` walks backwards.
PoseFunction Gait(const PetLook& look, float reach, float bounce, bool reverse) {
  return [look, reach, bounce, reverse](Pose& pose, float t) {
    // Running t backwards plays the same cycle in reverse, which is what makes the steps go
    // backwards.
    const float w = kTau * (reverse ? 1 - t : t);
    const float swing = reach * std::sin(w);
    if (look.plan == BodyPlan::FourLegs) {
      // The threshold of 35 separates the gaits: of the three built below, walk (28) and back (22)
      // stay under it and only run (42) crosses it.
      const float back = reach > 35 ? reach * std::sin(w + 1.2f) : swing;  // a gallop's hind legs lag
      // With back equal to swing, the diagonal pairs move together: front left with back right,
      // front right with back left.
      pose.Rotate(kLegFL, Vector3(swing, 0, 0));
      pose.Rotate(kLegFR, Vector3(-swing, 0, 0));
      pose.Rotate(kLegBL, Vector3(-back, 0, 0));
      pose.Rotate(kLegBR, Vector3(back, 0, 0));
      pose.Rotate(kBody, Vector3(reach > 35 ? 5 * std::sin(w) : 0, 0, 0));
    } else {
      pose.Rotate(kLegBL, Vector3(swing, 0, 0));
      pose.Rotate(kLegBR, Vector3(-swing, 0, 0));
      // Each arm swings against the leg on its own side, at 0.8 of its reach, and is held 8
      // degrees out from the body.
      pose.Rotate(kLegFL, Vector3(-swing * 0.8f, 0, -8));
      pose.Rotate(kLegFR, Vector3(swing * 0.8f, 0, 8));
      pose.Rotate(kModel, Vector3(0, 0, 5 * std::sin(w)));
      Wings(pose, look, 20 + 20 * std::sin(2 * w));
    }
    // The absolute value gives two bobs per cycle, one for each step, and keeps the pet from
    // sinking below the ground.
    pose.Move(kModel, Vector3(0, bounce * std::fabs(std::sin(w)), 0));
    // Walking backwards, the head turns by half a wave per cycle. It still loops cleanly because
    // sin(w / 2) is 0 at both ends, so the pet glances to one side and back.
    pose.Rotate(kHead, Vector3(4 * std::sin(2 * w) + (reverse ? -8.f : 0.f), reverse ? 10 * std::sin(w * 0.5f) : 0, 0));
    EarsOut(pose, look, 8 * std::sin(2 * w));
    pose.Rotate(kTail, Vector3(0, 18 * std::sin(w), 0));
    Face(pose, 0, 0);
  };
}

PoseFunction EnterGame(const PetLook& look) {
  return [look](Pose& pose, float t) {
    // Falls faster and faster, as under gravity: 0.55 up at t = 0, about 0.41 at 0.125, on the
    // ground at 0.25. The squash starts at 0.24, just before touchdown, so the landing has no
    // still moment.
    const float fall = t < 0.25f ? 0.55f * (1 - (t / 0.25f) * (t / 0.25f)) : 0.f;
    const float squash = Bump(t, 0.24f, 0.46f), hop = Bump(t, 0.5f, 0.82f);
    pose.Move(kModel, Vector3(0, fall + 0.16f * hop, 0));
    // Widening while flattening keeps the pet's bulk: at full squash it is 0.8 high and 1.14 wide.
    pose.Scale(kModel, Vector3(1 + 0.14f * squash, 1 - 0.2f * squash + 0.06f * hop, 1 + 0.14f * squash));
    pose.Rotate(kHead, Vector3(-8 * hop, 0, 10 * std::sin(kTau * 2 * t) * Bump(t, 0.45f, 1.f)));
    EarsOut(pose, look, 22 * hop - 10 * squash);
    Arms(pose, look, 10 + 70 * hop);
    Wings(pose, look, 60 * hop);
    TailWag(pose, look, t, 1.f);
    Face(pose, 0, Bump(t, 0.45f, 0.78f));
  };
}

PoseFunction TouchHead(const PetLook& look) {
  return [look](Pose& pose, float t) {
    // The bump is 0 at both ends, so the head, body and ears start and finish at rest and blend
    // easily with the neighbouring states.
    const float pat = Bump(t, 0, 1);
    pose.Rotate(kHead, Vector3(6 * pat, 0, 14 * std::sin(kTau * 2 * t) * pat));
    pose.Scale(kBody, Vector3(1 + 0.03f * pat, 1 - 0.05f * pat, 1 + 0.03f * pat));
    EarsOut(pose, look, -18 * pat);
    TailWag(pose, look, t * 1.5f, pat * 1.3f);
    Arms(pose, look, 8 + 10 * pat);
    Face(pose, 0.85f * Plateau(t, 0.08f, 0.88f), 0.4f * Bump(t, 0.1f, 0.5f));
  };
}

PoseFunction TouchBelly(const PetLook& look) {
  return [look](Pose& pose, float t) {
    // Five shakes under one envelope; the hop below uses the absolute value, so it comes twice per
    // shake.
    const float giggle = Bump(t, 0, 1), shake = std::sin(kTau * 5 * t);
    pose.Rotate(kModel, Vector3(0, 0, 9 * shake * giggle));
    pose.Move(kModel, Vector3(0, 0.04f * std::fabs(shake) * giggle, 0));
    pose.Rotate(kHead, Vector3(-12 * giggle, 0, 0));
    if (look.plan == BodyPlan::FourLegs) {
      pose.Rotate(kLegFL, Vector3(-30 * giggle + 15 * shake * giggle, 0, 0));
      pose.Rotate(kLegFR, Vector3(-30 * giggle - 15 * shake * giggle, 0, 0));
    }
    Arms(pose, look, 10 + (55 + 15 * shake) * giggle);
    Wings(pose, look, 50 * giggle * (0.5f + 0.5f * shake));
    TailWag(pose, look, t * 2, giggle);
    // The talk factor swings between 0.1 and 1, so the giggle flutters the mouth without taking
    // the weight below 0 or above 100.
    Face(pose, 0.7f * Plateau(t, 0.05f, 0.9f), Bump(t, 0.05f, 0.92f) * (0.55f + 0.45f * std::sin(kTau * 6 * t)));
  };
}

// Lifts one paw and shakes it; `side` -1 for the left foot, +1 for the right.
PoseFunction TouchFoot(const PetLook& look, float side) {
  return [look, side](Pose& pose, float t) {
    const float lift = Bump(t, 0, 1);
    // Which joint counts as a foot depends on the body plan, so the rig is asked for its name.
    const char* foot = side < 0 ? LeftFootPart(look.plan) : RightFootPart(look.plan);
    pose.Rotate(foot, Vector3(-55 * lift, 0, 10 * std::sin(kTau * 6 * t) * lift));
    pose.Rotate(kHead, Vector3(12 * lift, 14 * side * lift, 0));
    pose.Rotate(kModel, Vector3(0, 0, 5 * side * lift));
    EarsOut(pose, look, 10 * lift);
    Arms(pose, look, 8 + 12 * lift);
    TailWag(pose, look, t, lift);
    Face(pose, 0, 0.5f * Bump(t, 0.1f, 0.45f));
  };
}

// A spin on the spot with a hop; `side` -1 to the left, +1 to the right.
PoseFunction Turn(const PetLook& look, float side) {
  return [look, side](Pose& pose, float t) {
    const float hop = std::sin(Mathf::PI * t);
    // A full 360 degrees ends facing the way it began, so the move to the next state has no turn
    // to undo.
    pose.Rotate(kModel, Vector3(0, side * 360.f * Smooth(t), 0));
    pose.Move(kModel, Vector3(0, 0.12f * hop, 0));
    EarsOut(pose, look, 20 * hop);
    Arms(pose, look, 10 + 50 * hop);
    Wings(pose, look, 50 * hop);
    Face(pose, 0, 0.8f * Bump(t, 0.15f, 0.7f));
  };
}

PoseFunction HappyJump(const PetLook& look) {
  return [look](Pose& pose, float t) {
    const float crouch = Bump(t, 0, 0.22f), land = Bump(t, 0.78f, 1.f);
    // Zero outside the flight, where the sine would turn negative and push the pet into the
    // ground. At t = 0.5 it is 1: 0.45 up and halfway through the spin.
    const float air = t > 0.2f && t < 0.8f ? std::sin(Mathf::PI * (t - 0.2f) / 0.6f) : 0.f;
    pose.Move(kModel, Vector3(0, 0.45f * air, 0));
    pose.Rotate(kModel, Vector3(0, 360.f * Smooth((t - 0.2f) / 0.6f), 0));
    // The crouch ends at 0.22 and the landing starts at 0.78, so at most one is nonzero and the
    // larger is the one in progress.
    const float squash = std::max(crouch, land);
    pose.Scale(kModel, Vector3(1 + 0.12f * squash, 1 - 0.16f * squash + 0.05f * air, 1 + 0.12f * squash));
    if (look.plan == BodyPlan::FourLegs)
      for (const char* leg : {kLegFL, kLegFR}) pose.Rotate(leg, Vector3(-25 * air, 0, 0));
    Arms(pose, look, 10 + 90 * air);
    Wings(pose, look, 70 * air);
    EarsOut(pose, look, 25 * air);
    TailWag(pose, look, t * 2, 1);
    Face(pose, 0, 0.8f * Bump(t, 0.3f, 0.72f));
  };
}

PoseFunction Stretch(const PetLook& look) {
  return [look](Pose& pose, float t) {
    // The stretch is full from t = 0.3 to 0.65 and the yawn from 0.4 to 0.6, so the mouth opens
    // within the stretch.
    const float hold = Plateau(t, 0.1f, 0.85f, 0.2f), yawn = Plateau(t, 0.3f, 0.7f);
    if (look.plan == BodyPlan::FourLegs) {
      pose.Rotate(kBody, Vector3(14 * hold, 0, 0));
      for (const char* leg : {kLegFL, kLegFR}) pose.Rotate(leg, Vector3(-28 * hold, 0, 0));
      for (const char* leg : {kLegBL, kLegBR}) pose.Rotate(leg, Vector3(-10 * hold, 0, 0));
      pose.Rotate(kHead, Vector3(-24 * hold, 0, 0));
      pose.Rotate(kTail, Vector3(-25 * hold, 15 * std::sin(kTau * 3 * t) * hold, 0));
    } else {
      pose.Scale(kModel, Vector3(1, 1 + 0.06f * hold, 1));
      Arms(pose, look, 10 + 105 * hold);  // up beside the head, where they show
      Wings(pose, look, 80 * hold);
      pose.Rotate(kHead, Vector3(-14 * hold, 0, 0));
    }
    EarsOut(pose, look, 15 * yawn);
    Face(pose, Plateau(t, 0.28f, 0.75f), yawn);
  };
}

// --- the controller -----------------------------------------------------------------------------------------

constexpr std::array<const char*, 6> kReactions = {"touchHead", "touchBelly", "touchFeet1",
                                                   "touchFeet2", "turnLeft", "turnRight"};

// Parameters, states and transitions are tied together by name, so renaming one means changing it
// at each use, here and in whatever drives the controller.
std::shared_ptr<AnimatorController> Build(const PetLook& look) {
  auto c = std::make_shared<AnimatorController>(std::string(look.name));
  c->AddTrigger("EnterGame");
  c->AddTrigger("EnterTouch");
  c->AddInt("TouchType");
  c->AddBool("Walk");
  c->AddBool("Run");
  c->AddBool("Back");
  c->AddBool("Idle");

  c->AddState("idle", look.idleSeconds, true).Animate(Idle(look));
  // The same motion as "idle", a tenth slower. Having two states lets each lead to its own big
  // action, so the jump and the stretch take turns.
  c->AddState("idleB", look.idleSeconds * 1.1f, true).Animate(Idle(look));
  c->AddState("enterGame", 1.2f).Tag("EnterGame").Animate(EnterGame(look));
  c->AddState("touchHead", 1.4f).Tag("PartsAni").Animate(TouchHead(look));
  c->AddState("touchBelly", 1.4f).Tag("PartsAni").Animate(TouchBelly(look));
  c->AddState("touchFeet1", 1.2f).Tag("PartsAni").Animate(TouchFoot(look, -1));
  c->AddState("touchFeet2", 1.2f).Tag("PartsAni").Animate(TouchFoot(look, 1));
  c->AddState("turnLeft", 1.0f).Tag("PartsAni").Animate(Turn(look, -1));
  c->AddState("turnRight", 1.0f).Tag("PartsAni").Animate(Turn(look, 1));
  c->AddState("walk", 0.6f, true).Animate(Gait(look, 28, 0.03f, false));
  c->AddState("run", 0.42f, true).Animate(Gait(look, 42, 0.08f, false));
  c->AddState("back", 0.75f, true).Animate(Gait(look, 22, 0.025f, true));
  c->AddState("happyJump", 1.3f).Tag("BigAction").Animate(HappyJump(look));
  c->AddState("stretch", 2.2f).Tag("BigAction").Animate(Stretch(look));

  // Any-state transitions are tried first, in this order.
  c->AddAnyStateTransition("enterGame").If("EnterGame").Duration(0.05f).CanTransitionToSelf();
  // Unlike "enterGame", these do not ask to re-enter themselves, so a bool that stays true does
  // not restart its cycle.
  c->AddAnyStateTransition("run").If("Run").Duration(0.15f);
  c->AddAnyStateTransition("walk").If("Walk").Duration(0.15f);
  c->AddAnyStateTransition("back").If("Back").Duration(0.15f);
  // "TouchType" is the position in kReactions plus 1: 1 is "touchHead", 6 is "turnRight", and 0
  // matches nothing. Reordering the array changes what callers' numbers mean.
  for (size_t i = 0; i < kReactions.size(); ++i)
    c->AddAnyStateTransition(kReactions[i]).If("EnterTouch").Equals("TouchType", static_cast<int>(i) + 1).Duration(0.1f);
  // Switching between reactions needs only the new number, not the trigger. A reaction has no edge
  // to itself, so an unchanged "TouchType" lets it play to its end and fall back to "idle".
  for (size_t from = 0; from < kReactions.size(); ++from) {
    for (size_t to = 0; to < kReactions.size(); ++to)
      if (to != from)
        c->AddTransition(kReactions[from], kReactions[to]).Equals("TouchType", static_cast<int>(to) + 1).Duration(0.1f);
    c->AddTransition(kReactions[from], "idle").ExitTime(1).Duration(0.2f);
  }
  c->AddTransition("enterGame", "idle").ExitTime(1).Duration(0.2f);
  c->AddTransition("walk", "idle").IfNot("Walk").Duration(0.15f);
  c->AddTransition("run", "idle").IfNot("Run").Duration(0.15f);
  c->AddTransition("back", "idle").IfNot("Back").Duration(0.15f);
  // Exit time counts loops: a pet with a 2.4 second idle jumps after 9.6 seconds undisturbed, and
  // stretches after four loops of "idleB", about 10.6 seconds.
  c->AddTransition("idle", "happyJump").ExitTime(kIdleLoopsBeforeBigAction).Duration(0.15f);
  c->AddTransition("happyJump", "idleB").ExitTime(1).Duration(0.2f);
  c->AddTransition("idleB", "stretch").ExitTime(kIdleLoopsBeforeBigAction).Duration(0.2f);
  c->AddTransition("stretch", "idle").ExitTime(1).Duration(0.25f);
  return c;
}

}  // namespace

std::shared_ptr<const AnimatorController> ControllerOf(int tag) {
  const PetLook& look = LookOf(tag);
  // The name is the cache key, so a tag outside the table shares the first pet's controller.
  // Capturing look by reference is fine here because it points into the static table.
  return ResourceCache::Get().GetOrMake<AnimatorController>("PetArt/Controller/" + std::string(look.name),
                                                            [&look] { return Build(look); });
}

}  // namespace brimble::PetArt
