#include "content/music_library.h"

#include <future>
#include <mutex>

#include "content/audio/music.h"

namespace brimble::MusicLibrary {

namespace {
struct Library {
  std::once_flag started;
  std::shared_future<AudioClipPtr> title;
};

Library& Get() {
  static Library library;
  return library;
}
}  // namespace

void Prepare() {
  Library& library = Get();
  std::call_once(library.started, [&library] {
    library.title = std::async(std::launch::async, [] { return Music::TitleTune(); }).share();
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

}  // namespace brimble::MusicLibrary
