/*
 * Hands out the game's tunes from one process-wide TuneLibrary, turning a Tune into its index for
 * each request. The request functions reach the library through Tunes(), which first runs Prepare
 * with its default, empty folder. The first run fixes the folder for good, so Prepare with the
 * real cache folder has to come before any other call here.
 */
#include "content/music_library.h"

#include <memory>
#include <mutex>

#include "content/audio/music.h"
#include "platform/audio/tune_library.h"

namespace brimble::MusicLibrary {

namespace {
struct Library {
  std::once_flag started;
  std::unique_ptr<TuneLibrary> tunes;
};

Library& Get() {
  static Library library;
  return library;
}

TuneLibrary& Tunes() {
  Prepare();
  return *Get().tunes;
}

size_t Index(Tune tune) { return static_cast<size_t>(tune); }
}  // namespace

void Prepare(const std::filesystem::path& cacheFolder) {
  Library& library = Get();
  // Threads that arrive during the first run wait here until it is done, so none of them finds
  // tunes still null.
  std::call_once(library.started, [&library, &cacheFolder] {
    // In Tune's order.
    library.tunes = std::make_unique<TuneLibrary>(
        std::vector{Music::TitleTuneSong(), Music::TownTuneSong(), Music::HouseTuneSong(), Music::HubTuneSong(),
                    Music::GalleryTuneSong()},
        cacheFolder);
    library.tunes->FillCache({Index(Tune::Title), Index(Tune::Town), Index(Tune::House), Index(Tune::Hub)});
  });
}

AudioClipFuture Title() { return Tunes().Request(Index(Tune::Title)); }
AudioClipFuture Town() { return Tunes().Request(Index(Tune::Town)); }
AudioClipFuture House() { return Tunes().Request(Index(Tune::House)); }
AudioClipFuture Hub() { return Tunes().Request(Index(Tune::Hub)); }
AudioClipFuture Gallery() { return Tunes().Request(Index(Tune::Gallery)); }

AudioClipFuture Hold(Tune tune) { return Tunes().Hold(Index(tune)); }
bool InMemory(Tune tune) { return Tunes().InMemory(Index(tune)); }
void Preload(Tune tune) { Hold(tune).wait(); }

void PreloadUnlessRendering(Tune tune) {
  // Asked before Hold, since holding the tune may itself change the answer.
  const bool quick = Tunes().Ready(Index(tune));
  const AudioClipFuture clip = Hold(tune);
  if (quick) clip.wait();
}

}  // namespace brimble::MusicLibrary
