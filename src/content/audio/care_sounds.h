#pragma once
// The house's care sounds, made by the synthesiser: a pet munching, a toothbrush scrubbing, the sparkle
// of clean teeth. Short and soft; render each once per scene.

#include <vector>

#include "content/audio/sound_bank.h"

namespace brimble::CareSounds {

AudioClipPtr Munch();       // three crunchy bites and a happy "mm"
AudioClipPtr Scrub();       // a toothbrush going back and forth, bubbly
AudioClipPtr CleanTeeth();  // a bright little sparkle going up

std::vector<NamedClip> All();

}  // namespace brimble::CareSounds
