#pragma once
// The town's own sounds, made by the synthesiser: a friendly little car horn, a bird's chirp and a bell
// buoy. Rendered once per engine and shared; safe to ask for from the loading worker.

#include "platform/audio/audio_clip.h"

namespace brimble::TownSounds {
AudioClipPtr Horn();      // "beep-beep": two short, round toots
AudioClipPtr Chirp();     // three quick rising tweets
AudioClipPtr BuoyBell();  // one soft, ringing bell over the water
}  // namespace brimble::TownSounds
