#include "platform/audio/tune_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "platform/audio/tune_cache.h"
#include "support/engine_fixture.h"

namespace brimble {
namespace {

using namespace synth;

// A short song of plucks, named so that each one's clip can be told apart.
Song Plucks(std::string name, std::string_view notes) {
  Song song;
  song.name = std::move(name);
  song.bars = 1;
  song.reverb.wet = 0;
  song.echoFeedback = 0;
  Track t;
  t.instrument = [](float frequency, float, float velocity) {
    Signal s(0.05f);
    for (size_t i = 0; i < s.size(); ++i) s[i] = velocity * std::sin(2 * 3.14159265f * frequency * i / kRate);
    return s;
  };
  t.notes = ParseNotes(notes);
  song.tracks.push_back(t);
  return song;
}

std::vector<Song> TwoSongs() { return {Plucks("Low", "C3 E3 G3 C4"), Plucks("High", "C5 G5 E5 C6")}; }

// Polls, since the library lets a clip go from its worker thread.
bool EventuallyOutOfMemory(const TuneLibrary& library, size_t song) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);  // a sanitizer under load
  while (std::chrono::steady_clock::now() < deadline && library.InMemory(song))
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return !library.InMemory(song);
}

TEST(TuneLibrary, ATuneGoesWithItsLastHolderAndIsReadBackTheSameSampleForSample) {
  testing::TempDir dir;
  TuneLibrary library(TwoSongs(), dir.path());
  AudioClipPtr first = library.Request(0).get();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name(), "Low");
  EXPECT_TRUE(library.InMemory(0));
  EXPECT_EQ(library.Request(0).get(), first);  // played by someone: handed out at once, not read again
  const std::vector<int16_t> samples(first->data16().begin(), first->data16().end());
  const auto path = TuneCachePath(TwoSongs()[0], dir.path());
  const auto written = std::filesystem::last_write_time(path);

  first.reset();
  EXPECT_TRUE(EventuallyOutOfMemory(library, 0));
  const AudioClipPtr again = library.Request(0).get();
  ASSERT_TRUE(again);
  EXPECT_TRUE(std::ranges::equal(again->data16(), samples));
  EXPECT_EQ(std::filesystem::last_write_time(path), written);  // read back, not rendered again
}

TEST(TuneLibrary, RequestsWhileATuneIsReadShareOneReadAndAnotherTuneGetsItsOwn) {
  testing::TempDir dir;
  TuneLibrary library(TwoSongs(), dir.path());
  const AudioClipFuture low = library.Request(0);
  const AudioClipFuture high = library.Request(1);
  const AudioClipFuture lowAgain = library.Request(0);
  ASSERT_TRUE(low.get() && high.get());
  EXPECT_EQ(lowAgain.get(), low.get());
  EXPECT_EQ(low.get()->name(), "Low");
  EXPECT_EQ(high.get()->name(), "High");
  EXPECT_FALSE(std::ranges::equal(low.get()->data16(), high.get()->data16()));
  EXPECT_EQ(library.Request(7).get(), nullptr);  // no such song
}

TEST(TuneLibrary, AHeldTuneWaitsForTheNextRequestWhichThenOwnsIt) {
  testing::TempDir dir;
  TuneLibrary library(TwoSongs(), dir.path());
  const AudioClip* held = library.Hold(1).get().get();  // as a prepare does: waits, keeps nothing itself
  ASSERT_TRUE(held);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(library.InMemory(1));

  AudioClipFuture build = library.Request(1);
  ASSERT_TRUE(IsReady(build));  // the build finds it there
  EXPECT_EQ(build.get().get(), held);
  EXPECT_TRUE(library.InMemory(1));
  build = {};
  EXPECT_TRUE(EventuallyOutOfMemory(library, 1));  // the request took the hold over

  // A request while the held read still runs takes the hold over just the same.
  AudioClipFuture prepared = library.Hold(0);
  AudioClipFuture built = library.Request(0);
  ASSERT_TRUE(built.get());
  prepared = {};
  built = {};
  EXPECT_TRUE(EventuallyOutOfMemory(library, 0));
}

TEST(TuneLibrary, AHoldIsForTheNextSceneOnlyAndARequestForAnotherSongLetsItGo) {
  testing::TempDir dir;
  TuneLibrary library(TwoSongs(), dir.path());
  ASSERT_TRUE(library.Hold(0).get());  // held for a scene that, as it turns out, never comes
  AudioClipPtr other = library.Request(1).get();
  ASSERT_TRUE(other);
  EXPECT_TRUE(EventuallyOutOfMemory(library, 0));
  EXPECT_TRUE(library.InMemory(1));

  // A hold still being read is let go just the same.
  AudioClipFuture reading = library.Hold(0);
  other = library.Request(1).get();
  reading.wait();
  reading = {};
  EXPECT_TRUE(EventuallyOutOfMemory(library, 0));
}

TEST(TuneLibrary, FillingTheCacheKeepsNoTuneAndRequestsAreServedFromTheFiles) {
  testing::TempDir dir;
  TuneLibrary library(TwoSongs(), dir.path());
  library.FillCache({0, 1});
  const auto paths = {TuneCachePath(TwoSongs()[0], dir.path()), TuneCachePath(TwoSongs()[1], dir.path())};
  // The worker renders both songs: seconds under a sanitizer on a loaded machine.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline &&
         !std::ranges::all_of(paths, [](const auto& p) { return std::filesystem::exists(p); }))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  for (const auto& path : paths) ASSERT_TRUE(std::filesystem::exists(path)) << path;
  EXPECT_TRUE(EventuallyOutOfMemory(library, 0));
  EXPECT_TRUE(EventuallyOutOfMemory(library, 1));

  const auto written = std::filesystem::last_write_time(*paths.begin());
  library.FillCache({0, 1});  // already there: nothing rendered
  ASSERT_TRUE(library.Request(0).get());
  EXPECT_EQ(std::filesystem::last_write_time(*paths.begin()), written);
}

TEST(TuneLibrary, WithoutACacheFolderEveryReadRenders) {
  TuneLibrary library(TwoSongs(), {});
  library.FillCache({0, 1});  // nowhere to keep them: nothing to do
  EXPECT_FALSE(library.Ready(1));
  AudioClipPtr clip = library.Request(1).get();
  ASSERT_TRUE(clip && clip->sixteenBit());
  EXPECT_TRUE(std::ranges::equal(clip->data16(), RenderSongClip16(TwoSongs()[1])->data16()));
  EXPECT_TRUE(library.Ready(1));  // in memory
  clip.reset();
  EXPECT_TRUE(EventuallyOutOfMemory(library, 1));
  EXPECT_FALSE(library.Ready(1));
}

TEST(TuneLibrary, ASongInTheCacheIsReadyWithoutRendering) {
  testing::TempDir dir;
  TuneLibrary library(TwoSongs(), dir.path());
  EXPECT_FALSE(library.Ready(0));
  library.Request(0).wait();
  EXPECT_TRUE(EventuallyOutOfMemory(library, 0));
  EXPECT_TRUE(library.Ready(0));  // its file is there
  EXPECT_FALSE(library.Ready(1));
  EXPECT_FALSE(library.Ready(9));
}

}  // namespace
}  // namespace brimble
