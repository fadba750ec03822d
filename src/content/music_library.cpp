#include "content/music_library.h"

#include <memory>
#include <mutex>
#include <thread>

#include "content/audio/music.h"
#include "platform/audio/tune_cache.h"

namespace brimble::MusicLibrary {

namespace {
struct Tunes {
  std::promise<AudioClipPtr> title, town, house, hub;
};

struct Library {
  std::once_flag started;
  std::filesystem::path folder;
  AudioClipFuture title, town, house, hub;
};

Library& Get() {
  static Library library;
  return library;
}
}  // namespace

void Prepare(const std::filesystem::path& cacheFolder) {
  Library& library = Get();
  std::call_once(library.started, [&library, cacheFolder] {
    library.folder = cacheFolder;
    auto tunes = std::make_shared<Tunes>();
    library.title = tunes->title.get_future().share();
    library.town = tunes->town.get_future().share();
    library.house = tunes->house.get_future().share();
    library.hub = tunes->hub.get_future().share();
    // The worker owns what it fills in and is never waited for: quitting while it renders just ends it.
    std::thread([tunes, cacheFolder] {
      tunes->title.set_value(RenderSongCached(Music::TitleTuneSong(), cacheFolder));
      tunes->town.set_value(RenderSongCached(Music::TownTuneSong(), cacheFolder));
      tunes->house.set_value(RenderSongCached(Music::HouseTuneSong(), cacheFolder));
      tunes->hub.set_value(RenderSongCached(Music::HubTuneSong(), cacheFolder));
    }).detach();
  });
}

AudioClipPtr Gallery() {
  Prepare();
  static const AudioClipPtr tune = RenderSongCached(Music::GalleryTuneSong(), Get().folder);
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

AudioClipFuture Hub() {
  Prepare();
  return Get().hub;
}

}  // namespace brimble::MusicLibrary
