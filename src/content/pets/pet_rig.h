#pragma once
// How every pet model is put together: the names of its moving parts (the paths the animation and the
// model use), where their pivots sit for each body plan, and the blend shapes of its face.
//
//   PetA                        the pet: animator, controller, info, walker, character controller, voice
//     Model                     hops, spins and squashes of the whole pet; scaled to the pet's size
//       Body                    the torso (and its "Belly" collider)
//         Head                  the face, the blend shapes and the "Head" collider
//           EarL EarR LidL LidR Mouth
//         LegFL LegFR           front legs, or arms when upright ("LeftFeet"/"RightFeet" colliders
//         LegBL LegBR           hind legs, or feet when upright  on the paws a child taps)
//         Tail WingL WingR
//
// Left is -X: the pet faces +Z.

#include "content/pets/pet_look.h"
#include "platform/core/math.h"

namespace brimble::PetRig {

inline constexpr const char* kModel = "Model";
inline constexpr const char* kBody = "Model/Body";
inline constexpr const char* kHead = "Model/Body/Head";
inline constexpr const char* kEarL = "Model/Body/Head/EarL";
inline constexpr const char* kEarR = "Model/Body/Head/EarR";
inline constexpr const char* kLidL = "Model/Body/Head/LidL";
inline constexpr const char* kLidR = "Model/Body/Head/LidR";
inline constexpr const char* kMouth = "Model/Body/Head/Mouth";
inline constexpr const char* kLegFL = "Model/Body/LegFL";
inline constexpr const char* kLegFR = "Model/Body/LegFR";
inline constexpr const char* kLegBL = "Model/Body/LegBL";
inline constexpr const char* kLegBR = "Model/Body/LegBR";
inline constexpr const char* kTail = "Model/Body/Tail";
inline constexpr const char* kWingL = "Model/Body/WingL";
inline constexpr const char* kWingR = "Model/Body/WingR";

// Blend shapes of the face (0 open .. 100 shut). The mouth (6) belongs to feeding and the sleep shape
// (7, or 18 for the mouse) to PlayerAniController; the animation only ever drives its own blink and talk,
// so it never fights them. The eyelids show the larger of sleep and blink, the mouth the larger of
// feeding and talk.
inline constexpr int kMouthShape = 6;
inline constexpr int kBlinkShape = 8;
inline constexpr int kTalkShape = 9;

// Pivots, in the parent part's space, at size 1.
struct Layout {
  Vector3 body;        // in Model
  Vector3 head;        // in Body: the neck
  Vector3 headCentre;  // in Head: the middle of the skull
  Vector3 headRadii;
  Vector3 bodyRadii;
  Vector3 legs[4];     // FL, FR, BL, BR in Body
  float legLength;     // from the pivot to the ground (hind legs / feet when upright)
  float armLength;     // upright arms
  Vector3 tail;        // in Body
  Vector3 wing;        // in Body, right side (mirrored for the left)
};

const Layout& LayoutOf(PetArt::BodyPlan plan);

// The part paths that carry the "LeftFeet" and "RightFeet" colliders: the paws a child taps.
const char* LeftFootPart(PetArt::BodyPlan plan);
const char* RightFootPart(PetArt::BodyPlan plan);

}  // namespace brimble::PetRig
