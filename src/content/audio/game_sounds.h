#pragma once
// The puzzle mini-games' sounds, made by the synthesiser: cards dealt and turned, pairs found and missed,
// the quiz's clock, its wrong answers, level-ups, new bests and the end of a round. Short and soft;
// render each once per scene, not per frame.

#include <vector>

#include "content/audio/sound_bank.h"

namespace brimble::GameSounds {

AudioClipPtr CardDeal();    // a card sliding onto the table
AudioClipPtr CardFlip();    // a card turned over: a quick papery flick
AudioClipPtr PairFound();   // two bright notes going up
AudioClipPtr NoPair();      // a soft, low "hmm"
AudioClipPtr ClockTick();   // a small wooden tick
AudioClipPtr Wrong();       // a gentle "boing" down
AudioClipPtr LevelUp();     // a rising arpeggio
AudioClipPtr BestScore();   // a sparkle
AudioClipPtr RoundOver();   // three notes going down to rest

std::vector<NamedClip> All();

}  // namespace brimble::GameSounds
