#include "content/music_library.h"

#include <future>
#include <mutex>
#include <thread>

#include "content/audio/music.h"

namespace brimble::MusicLibrary {

namespace {
struct Library {
  std::once_flag started;
  std::promise<AudioClipPtr> titlePromise, townPromise, housePromise, hubPromise;
  std::shared_future<AudioClipPtr> title = titlePromise.get_future().share();
  std::shared_future<AudioClipPtr> town = townPromise.get_future().share();
  std::shared_future<AudioClipPtr> house = housePromise.get_future().share();
  std::shared_future<AudioClipPtr> hub = hubPromise.get_future().share();
  std::thread worker;
  ~Library() {
    if (worker.joinable()) worker.join();
  }
};

Library& Get() {
  static Library library;
  return library;
}
}  // namespace

void Prepare() {
  Library& library = Get();
  // One worker, the title's tune first: it is the one the game waits for at start.
  std::call_once(library.started, [&library] {
    library.worker = std::thread([&library] {
      library.titlePromise.set_value(Music::TitleTune());
      library.townPromise.set_value(Music::TownTune());
      library.housePromise.set_value(Music::HouseTune());
      library.hubPromise.set_value(Music::HubTune());
    });
  });
}

AudioClipPtr Gallery() {
  static const AudioClipPtr tune = Music::GalleryTune();
  return tune;
}

AudioClipPtr Title() {
  Prepare();
  return Get().title.get();
}

AudioClipPtr Town() {
  Prepare();
  return Get().town.get();
}

AudioClipPtr House() {
  Prepare();
  return Get().house.get();
}

AudioClipPtr Hub() {
  Prepare();
  return Get().hub.get();
}

}  // namespace brimble::MusicLibrary
