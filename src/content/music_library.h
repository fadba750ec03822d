#pragma once
// The game's music. A scene takes its tune as a clip still being read and plays it once it is there, so no
// scene waits for it. Each tune is rendered once into the data folder (see tune_cache.h) and read back from
// there when a scene wants it; only the scenes playing a tune keep it in memory (see tune_library.h).

#include <filesystem>

#include "platform/audio/audio_clip.h"

namespace brimble::MusicLibrary {

enum class Tune : size_t { Title, Town, House, Hub, Gallery };

// Keeps renderings in `cacheFolder` (empty: none kept, every read renders) and renders in the background
// the tunes the folder lacks, the title's first; the gallery's is made when it is first wanted. Later
// calls change nothing.
void Prepare(const std::filesystem::path& cacheFolder = {});
// A scene's tune; none of them waits.
AudioClipFuture Title();
AudioClipFuture Town();
AudioClipFuture House();
AudioClipFuture Hub();  // the mini-games share it
AudioClipFuture Gallery();
// The tune, kept in memory for the next scene: its request takes it over, a request of another tune lets
// it go. A scene's prepare waits on it so that its build finds the tune ready; the splash holds the
// title's, for the title after it.
AudioClipFuture Hold(Tune tune);
// True while the tune is in memory: held, or played by a scene.
bool InMemory(Tune tune);
// Holds the tune and waits until it is in memory: a scene's prepare, on the loading worker.
void Preload(Tune tune);
// Preload, but waiting only when the tune needs no rendering: the title's prepare, whose first frame
// never waits for the synthesiser.
void PreloadUnlessRendering(Tune tune);

}  // namespace brimble::MusicLibrary
