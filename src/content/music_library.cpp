#include "content/music_library.h"

#include <memory>
#include <mutex>
#include <thread>

#include "content/audio/music.h"
#include "platform/audio/tune_cache.h"

namespace brimble::MusicLibrary {

namespace {
struct Tunes {
  std::promise<AudioClipPtr> title, town, house;
};

struct Library {
  std::once_flag started;
<<<<<<< HEAD
  AudioClipFuture title, town, house;
=======
  std::promise<AudioClipPtr> titlePromise, townPromise, housePromise, hubPromise;
  std::shared_future<AudioClipPtr> title = titlePromise.get_future().share();
  std::shared_future<AudioClipPtr> town = townPromise.get_future().share();
  std::shared_future<AudioClipPtr> house = housePromise.get_future().share();
  std::shared_future<AudioClipPtr> hub = hubPromise.get_future().share();
  std::thread worker;
  ~Library() {
    if (worker.joinable()) worker.join();
  }
>>>>>>> main
};

Library& Get() {
  static Library library;
  return library;
}
}  // namespace

void Prepare(const std::filesystem::path& cacheFolder) {
  Library& library = Get();
<<<<<<< HEAD
  std::call_once(library.started, [&library, cacheFolder] {
    auto tunes = std::make_shared<Tunes>();
    library.title = tunes->title.get_future().share();
    library.town = tunes->town.get_future().share();
    library.house = tunes->house.get_future().share();
    // The worker owns what it fills in and is never waited for: quitting while it renders just ends it.
    std::thread([tunes, cacheFolder] {
      tunes->title.set_value(RenderSongCached(Music::TitleTuneSong(), cacheFolder));
      tunes->town.set_value(RenderSongCached(Music::TownTuneSong(), cacheFolder));
      tunes->house.set_value(RenderSongCached(Music::HouseTuneSong(), cacheFolder));
    }).detach();
=======
  // One worker, the title's tune first: it is the one the game waits for at start.
  std::call_once(library.started, [&library] {
    library.worker = std::thread([&library] {
      library.titlePromise.set_value(Music::TitleTune());
      library.townPromise.set_value(Music::TownTune());
      library.housePromise.set_value(Music::HouseTune());
      library.hubPromise.set_value(Music::HubTune());
    });
>>>>>>> main
  });
}

AudioClipPtr Gallery() {
  static const AudioClipPtr tune = Music::GalleryTune();
  return tune;
}

AudioClipFuture Title() {
  Prepare();
  return Get().title;
}

AudioClipFuture Town() {
  Prepare();
  return Get().town;
}

AudioClipFuture House() {
  Prepare();
  return Get().house;
}

AudioClipPtr Hub() {
  Prepare();
  return Get().hub.get();
}

}  // namespace brimble::MusicLibrary
