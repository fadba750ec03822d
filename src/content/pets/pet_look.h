#pragma once
// The ten pets as the art kit sees them: which animal each stored name is, how it is built and coloured,
// how it moves and how it sounds. Everything else in the kit (meshes, animation, voices) reads this table.

#include <array>
#include <cstdint>
#include <string_view>

#include "content/pets/pet_type.h"
#include "platform/core/math.h"

namespace brimble::PetArt {

inline constexpr int kPetCount = 10;

// Four legs (dog, cat...) or sitting up on two feet with arms (chick, monkey...).
enum class BodyPlan : uint8_t { FourLegs, Upright };

// The pieces that tell the animals apart at a glance.
enum class Ears : uint8_t { Floppy, Pointed, Long, None, Flap, Big, Side, Pony, Round, Horns };
enum class Snout : uint8_t { Muzzle, Kitty, Bunny, Beak, Disc, Pointy, FacePatch, Long, Tiger, Dragon };
enum class Tail : uint8_t { Wag, Long, Pompom, Feathers, Curly, Thin, Curl, Flowing, Striped, Spade };
enum class Extra : uint8_t { None, EarPatch, Whiskers, Teeth, Wings, Stripes, Mane, Spikes };

struct Palette3 {
  Color fur;     // the coat
  Color light;   // muzzle, belly, paws
  Color accent;  // ears, patches, stripes, mane
  Color inner;   // ear insides, nose
};

// A voice as the synthesiser makes it: the pitch it speaks at and the colour of its sound.
struct VoiceLook {
  float pitch;        // Hz of the greeting's first note
  float formant;      // Hz where the voice's body rings
  float breath;       // 0..1 of noise in it (a bark, a snort)
  float vibrato;      // semitones of wobble (a whinny)
  bool buzzy;         // a square-ish source (barks, oinks) rather than a round one (mews, peeps)
};

struct PetLook {
  std::string_view name;  // the stored name, "PetA".."PetJ"
  PetType type;
  BodyPlan plan;
  Ears ears;
  Snout snout;
  Tail tail;
  Extra extra;
  Palette3 colours;
  float size;         // of the whole model; 1 is a pet about one unit tall
  float idleSeconds;  // one breath-and-blink cycle; differs per pet so the town never moves in step
  VoiceLook voice;
};

// The pet of tag 0..9 (tags outside give the first, as the stored names do).
const PetLook& LookOf(int tag);
const std::array<PetLook, kPetCount>& AllLooks();

}  // namespace brimble::PetArt
