/*
 * Hands out songs as shared futures and keeps the bookkeeping behind them: one queue of reads that
 * callers wait for, one of renders that just fill the disk cache. Take answers from memory or
 * queues a read, and starts a detached worker if none runs. The worker drains both queues under
 * the state's mutex, drops it around disk and synthesiser work, and fulfils the promise Take left
 * in the entry.
 */
#include "platform/audio/tune_library.h"

#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/audio/tune_cache.h"

namespace brimble {

namespace {
struct Entry {
  synth::Song song;                        // never changes, so the worker reads it unlocked
  std::weak_ptr<const AudioClip> playing;  // the clip while anyone holds it
  AudioClipPtr held;                       // kept for the next request
  // The latest call decides: a Hold and then a Request of the same song, both before its read
  // ends, leave this false.
  bool holdWhenRead = false;
  // Engaged from Take until Read finishes the song, so it also marks that a read is queued or
  // running.
  std::optional<std::promise<AudioClipPtr>> reading;
  AudioClipFuture read;  // reading's future, handed to every request while it runs
};
}  // namespace

struct TuneLibraryState {
  std::filesystem::path folder;
  std::vector<Entry> entries;
  std::mutex mutex;
  std::deque<size_t> reads;  // before any fill
  std::deque<size_t> fills;
  bool working = false;
};

namespace {
// Enters and leaves with the lock held. The entry reference outlives the unlocked stretch because
// the entries are sized once, in the constructor.
void Read(TuneLibraryState& state, std::unique_lock<std::mutex>& lock, size_t index) {
  Entry& entry = state.entries[index];
  lock.unlock();
  AudioClipPtr clip = RenderSongCached(entry.song, state.folder);
  lock.lock();
  entry.playing = clip;
  if (entry.holdWhenRead) entry.held = clip;
  entry.holdWhenRead = false;
  // Promise and future leave the entry under the lock, so a later request sees no pending read and
  // looks at `playing` instead.
  std::promise<AudioClipPtr> promise = std::move(*entry.reading);
  entry.reading.reset();
  entry.read = {};
  lock.unlock();
  // `clip` still holds the tune here, so a request made meanwhile finds it playing.
  promise.set_value(std::move(clip));
  lock.lock();
}

void Work(const std::shared_ptr<TuneLibraryState>& state) {
  std::unique_lock lock(state->mutex);
  for (;;) {
    // Both queues are looked at afresh after each song, so a read requested during a fill waits
    // for that one render, not for the fills behind it.
    if (!state->reads.empty()) {
      const size_t index = state->reads.front();
      state->reads.pop_front();
      Read(*state, lock, index);
    } else if (!state->fills.empty()) {
      const size_t index = state->fills.front();
      state->fills.pop_front();
      lock.unlock();
      StoreSongIfMissing(state->entries[index].song, state->folder);
      lock.lock();
    } else {
      // Cleared in the same locked stretch that found both queues empty, so work queued afterwards
      // finds no worker and starts one.
      state->working = false;
      return;
    }
  }
}

// Called with the lock held: the holds on every song but `kept`.
void LetHoldsGo(TuneLibraryState& state, size_t kept) {
  for (size_t i = 0; i < state.entries.size(); ++i)
    if (i != kept) {
      state.entries[i].held = nullptr;
      state.entries[i].holdWhenRead = false;
    }
}

// Called with the lock held.
void StartWorker(const std::shared_ptr<TuneLibraryState>& state) {
  if (state->working) return;
  state->working = true;
  std::thread([state] { Work(state); }).detach();
}
}  // namespace

TuneLibrary::TuneLibrary(std::vector<synth::Song> songs, std::filesystem::path cacheFolder)
    : state_(std::make_shared<TuneLibraryState>()) {
  state_->folder = std::move(cacheFolder);
  state_->entries.resize(songs.size());
  for (size_t i = 0; i < songs.size(); ++i) state_->entries[i].song = std::move(songs[i]);
}

AudioClipFuture TuneLibrary::Request(size_t song) { return Take(song, false); }

AudioClipFuture TuneLibrary::Hold(size_t song) { return Take(song, true); }

AudioClipFuture TuneLibrary::Take(size_t song, bool hold) {
  if (song >= state_->entries.size()) return ReadyClip(nullptr);
  std::lock_guard lock(state_->mutex);
  if (!hold) LetHoldsGo(*state_, song);
  Entry& entry = state_->entries[song];
  // A hold copies the kept clip, while a plain request moves it out, leaving the returned future
  // as its holder.
  AudioClipPtr clip = hold ? entry.held : std::exchange(entry.held, nullptr);
  if (!clip) clip = entry.playing.lock();
  if (clip) {
    if (hold) entry.held = clip;
    return ReadyClip(std::move(clip));
  }
  // A plain request's future keeps the clip itself, so an earlier hold need not.
  entry.holdWhenRead = hold;
  // Three requests before the read ends queue one index and share one future.
  if (!entry.reading) {
    entry.reading.emplace();
    entry.read = entry.reading->get_future().share();
    state_->reads.push_back(song);
    StartWorker(state_);
  }
  return entry.read;
}

void TuneLibrary::FillCache(const std::vector<size_t>& songs) {
  if (state_->folder.empty()) return;
  std::lock_guard lock(state_->mutex);
  for (size_t song : songs)
    if (song < state_->entries.size()) state_->fills.push_back(song);
  StartWorker(state_);
}

bool TuneLibrary::Ready(size_t song) const {
  if (song >= state_->entries.size()) return false;
  if (InMemory(song)) return true;
  std::error_code ec;
  // The disk is asked without the lock, which is fine as song and folder stay as the constructor
  // set them.
  return !state_->folder.empty() && std::filesystem::exists(TuneCachePath(state_->entries[song].song, state_->folder), ec);
}

bool TuneLibrary::InMemory(size_t song) const {
  if (song >= state_->entries.size()) return false;
  std::lock_guard lock(state_->mutex);
  const Entry& entry = state_->entries[song];
  return entry.held || !entry.playing.expired();
}

}  // namespace brimble
