/*
 * Holds the constant table that decides how each pet is built, coloured, animated and voiced. A
 * tag is a row number, so the order of the rows is part of the contract: PetA is 0 and PetJ is 9.
 * The names also serve as cache keys for meshes and controllers, so two rows must not share one.
 * LookOf and AllLooks return references into this table, which callers may keep.
 */
#include "content/pets/pet_look.h"

namespace brimble::PetArt {

namespace {
using Type = PetType;
// Keeps the rows short; the four colours of a row go in the order fur, light, accent, inner.
constexpr Color C(uint32_t rgb) { return Color::Hex(rgb); }

// Pastel coats, each animal its own colour family, so that no two are mistaken for each other.
const std::array<PetLook, kPetCount> kLooks = {{
    {"PetA", Type::Dog, BodyPlan::FourLegs, Ears::Floppy, Snout::Muzzle, Tail::Wag, Extra::EarPatch,
     {C(0xf2c38b), C(0xfff3de), C(0xa8714d), C(0x3b2f33)}, 1.0f, 2.4f, {560, 900, 0.35f, 0.0f, true}},
    {"PetB", Type::Cat, BodyPlan::FourLegs, Ears::Pointed, Snout::Kitty, Tail::Long, Extra::Whiskers,
     {C(0xbdb8dc), C(0xf7f5ff), C(0x8f88b8), C(0xf6a5c0)}, 0.95f, 2.7f, {760, 1400, 0.05f, 0.4f, false}},
    {"PetC", Type::Rabbit, BodyPlan::Upright, Ears::Long, Snout::Bunny, Tail::Pompom, Extra::Teeth,
     {C(0xfffaf4), C(0xffffff), C(0xf2e6da), C(0xf7a8c4)}, 0.95f, 2.2f, {1250, 2200, 0.12f, 0.0f, false}},
    {"PetD", Type::Chick, BodyPlan::Upright, Ears::None, Snout::Beak, Tail::Feathers, Extra::Wings,
     {C(0xffe27a), C(0xfff3b8), C(0xffcf4a), C(0xff9f43)}, 0.8f, 2.0f, {2300, 3200, 0.0f, 0.0f, false}},
    {"PetE", Type::Pig, BodyPlan::FourLegs, Ears::Flap, Snout::Disc, Tail::Curly, Extra::None,
     {C(0xffbccd), C(0xffdce6), C(0xf79ab3), C(0xe97f9c)}, 1.0f, 2.9f, {250, 700, 0.45f, 0.0f, true}},
    {"PetF", Type::Mouse, BodyPlan::Upright, Ears::Big, Snout::Pointy, Tail::Thin, Extra::Whiskers,
     {C(0xcfd3dc), C(0xf4f5f8), C(0xb3b8c6), C(0xf7a8c4)}, 0.8f, 2.3f, {2900, 4200, 0.05f, 0.2f, false}},
    {"PetG", Type::Monkey, BodyPlan::Upright, Ears::Side, Snout::FacePatch, Tail::Curl, Extra::None,
     {C(0xa87456), C(0xf6d6b8), C(0x8a5a40), C(0x6e4634)}, 1.0f, 2.6f, {420, 800, 0.1f, 0.3f, true}},
    {"PetH", Type::Pony, BodyPlan::FourLegs, Ears::Pony, Snout::Long, Tail::Flowing, Extra::Mane,
     {C(0xece4ff), C(0xffe3ee), C(0xffb3d1), C(0xa58bd6)}, 1.12f, 2.8f, {700, 1100, 0.15f, 1.2f, false}},
    {"PetI", Type::Tiger, BodyPlan::FourLegs, Ears::Round, Snout::Tiger, Tail::Striped, Extra::Stripes,
     {C(0xffaa5c), C(0xfff6ea), C(0x6b4436), C(0xf28b9a)}, 1.05f, 2.5f, {280, 750, 0.5f, 0.2f, true}},
    {"PetJ", Type::Dragon, BodyPlan::Upright, Ears::Horns, Snout::Dragon, Tail::Spade, Extra::Spikes,
     {C(0x95dfa6), C(0xfff1c4), C(0xc9a2f2), C(0x5d8f6a)}, 1.05f, 2.55f, {340, 900, 0.4f, 0.1f, true}},
}};
}  // namespace

const std::array<PetLook, kPetCount>& AllLooks() { return kLooks; }

// Both -1 and 10 give row 0, so a bad tag shows up as PetA and not as a read outside the array.
// The range is tested before the cast, as a negative tag would become a huge size_t.
const PetLook& LookOf(int tag) { return kLooks[tag >= 0 && tag < kPetCount ? static_cast<size_t>(tag) : 0]; }

}  // namespace brimble::PetArt
