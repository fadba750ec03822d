#pragma once
// The pets' voices, made by the synthesiser: six short clips per pet in the order PlayerAniController
// plays them (head, belly, left foot, right foot, turn, greeting). The greeting is the animal's own call
// (a puppy's "arf arf", a kitten's "mew", a chick's "peep peep", a little dragon's "rawr"); the others are
// happy sounds in the same voice: a pleased hum, a giggle, two squeaks and a "wheee".

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace brimble::PetArt {

struct PetVoices {
  std::vector<AudioClipPtr> clips;  // six, in TouchActions order
};

// The voices of the pet of tag 0..9, made once per engine.
std::shared_ptr<const PetVoices> VoicesOf(int tag);
// Made afresh (for the sound review and tests).
std::vector<AudioClipPtr> MakeVoices(int tag);

}  // namespace brimble::PetArt
