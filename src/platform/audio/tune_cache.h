#pragma once
// Rendered songs kept on disk, so a start does not wait for the synthesiser: a song is read back from
// FOLDER/NAME-KEY.wav when the file's key (SongKey: the song and the synthesiser's version) matches, and
// rendered and written there otherwise. A file of the same name with another key is stale and is replaced.
// A cache that cannot be read or written costs only the rendering. Safe on a worker thread.

#include <filesystem>

#include "platform/audio/sequencer.h"

namespace brimble {

// The song's clip as 16-bit samples, from the cache in `folder` or freshly rendered (then stored). An empty
// folder renders.
AudioClipPtr RenderSongCached(const synth::Song& song, const std::filesystem::path& folder);
// Renders and stores the song unless the cache has it already; keeps nothing in memory.
void StoreSongIfMissing(const synth::Song& song, const std::filesystem::path& folder);
// Where the cache keeps that song.
std::filesystem::path TuneCachePath(const synth::Song& song, const std::filesystem::path& folder);

}  // namespace brimble
