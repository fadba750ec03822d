#pragma once
// The shell's standard sounds, made by the synthesiser: short, soft and friendly.
//
// Each call renders its sound afresh (well under a millisecond of work for these): keep the clip, don't
// call per frame. Peaks stay at or below 0.7 of full scale, so several can overlap before the mixer's
// limiter has anything to do.

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace brimble {

struct NamedClip {
  std::string name;
  AudioClipPtr clip;
};

namespace SoundBank {
AudioClipPtr Click();   // a button: a small wooden tock
AudioClipPtr Coin();    // a coin: a bright two-note chime with a little sparkle after it
AudioClipPtr Refuse();  // not allowed, not enough coins: a gentle falling "uh-oh"
AudioClipPtr Pop();     // a bubble, a balloon, something appearing
AudioClipPtr Whoosh();  // a panel sliding, a camera flying
// Every sound of the bank, by name.
std::vector<NamedClip> All();
}  // namespace SoundBank

}  // namespace brimble
