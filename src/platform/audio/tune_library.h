#pragma once
// A game's songs, each held in memory only while something plays it.
//
// A rendered tune is megabytes of samples and a scene plays one, so the library keeps no tune alive by
// itself: a request hands out a clip still being read (or rendered) from the tune cache on the library's
// worker, or at once the clip some scene still holds. The clip goes when its last holder lets go, and the
// next request reads it back from its cache file. A scene's prepare holds its tune (`Hold`), so the build
// after it finds the tune there; a hold is for the next scene only, so the next plain request takes it
// over, or lets it go when it asks for another song. `FillCache` renders the songs the cache lacks, one at a time and after
// any request, keeping none of them.
//
// Threads: every call is safe from any thread and none of them waits. One worker runs while there is
// work and ends when there is none; it owns the library's state with its handles, so nobody waits for it
// at exit.

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/sequencer.h"

namespace brimble {

struct TuneLibraryState;

class TuneLibrary {
 public:
  // `cacheFolder`: where renderings are kept (see tune_cache.h); empty keeps none, so every read renders.
  TuneLibrary(std::vector<synth::Song> songs, std::filesystem::path cacheFolder);

  // The song's clip (by its place in the list), ready at once or soon. An unknown song gives nullptr.
  AudioClipFuture Request(size_t song);
  // As Request, and the clip is kept until the next Request: of this song, which takes it over, or of
  // another, which lets it go.
  AudioClipFuture Hold(size_t song);
  // Renders into the cache those of the songs (places in the list) missing there, one at a time, dropping
  // each once it is written.
  void FillCache(const std::vector<size_t>& songs);

  // True while a clip of the song is in memory (held, or played by someone).
  bool InMemory(size_t song) const;
  // True when the song can be had without rendering it: in memory, or in the cache.
  bool Ready(size_t song) const;

 private:
  AudioClipFuture Take(size_t song, bool hold);

  std::shared_ptr<TuneLibraryState> state_;
};

}  // namespace brimble
