#pragma once
// The game's music, rendered once per run on a worker thread as soon as the game starts, so that no
// scene waits for the synthesiser when it opens.

#include "platform/audio/audio_clip.h"

namespace brimble::MusicLibrary {

// Starts rendering every tune in the background (again a no-op after the first call).
void Prepare();
// The title screen's tune; waits for it when it is not rendered yet.
AudioClipPtr Title();
// The town's and the house's tunes; they wait the same way.
AudioClipPtr Town();
AudioClipPtr House();
// The mini-game hub's tune, which the mini-games may share.
AudioClipPtr Hub();
// The engine gallery's tune, rendered on first use.
AudioClipPtr Gallery();

}  // namespace brimble::MusicLibrary
