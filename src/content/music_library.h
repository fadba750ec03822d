#pragma once
// The game's music, made on a worker thread as soon as the game starts, so no scene waits for the
// synthesiser: a scene takes its tune as a clip still being made and plays it once it is there. Each
// rendering is kept in the data folder (see tune_cache.h), so later starts read it back instead.

#include <filesystem>

#include "platform/audio/audio_clip.h"

namespace brimble::MusicLibrary {

// Starts making every tune in the background, the title's first; `cacheFolder` keeps the renderings (empty:
// none kept). Later calls change nothing.
void Prepare(const std::filesystem::path& cacheFolder = {});
// The title screen's, the town's and the house's tunes; none of them waits.
AudioClipFuture Title();
AudioClipFuture Town();
AudioClipFuture House();
// The mini-game hub's tune, which the mini-games may share (`.get()` waits for it).
AudioClipFuture Hub();
// The engine gallery's tune, made (or read from the cache) on first use; its scene prepares it on the
// loading worker.
AudioClipPtr Gallery();

}  // namespace brimble::MusicLibrary
