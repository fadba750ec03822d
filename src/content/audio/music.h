#pragma once
// The game's music, composed as sequencer songs and rendered by the synthesiser.
//
// Rendering a song takes a few tenths of a second: do it once, while a scene loads (it is safe on a worker
// thread), and keep the clip. The Song itself is returned too, so a rhythm chart can follow its melody.

#include <vector>

#include "content/audio/sound_bank.h"
#include "platform/audio/sequencer.h"

namespace brimble::Music {

// A cheerful 8-bar loop in C major for the engine gallery, at 112 beats a minute.
synth::Song GalleryTuneSong();
AudioClipPtr GalleryTune();

// The title screen's tune: 16 bars in G major at 124 beats a minute, a verse and a brighter chorus.
synth::Song TitleTuneSong();
AudioClipPtr TitleTune();

// The town's tune: 8 easy-going bars in F major at 100 beats a minute, a whistled melody over a ukulele.
synth::Song TownTuneSong();
AudioClipPtr TownTune();

// The pet's room: a cosy 8-bar tune in D major at 84 beats a minute on a soft piano.
synth::Song HouseTuneSong();
AudioClipPtr HouseTune();

// The mini-game hub: a bouncy 8-bar marimba tune in C major at 132 beats a minute.
synth::Song HubTuneSong();
AudioClipPtr HubTune();

std::vector<NamedClip> All();

}  // namespace brimble::Music
