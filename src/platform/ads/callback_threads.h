#pragma once
// Crossing threads safely with ad callbacks.
//
// A real ad network answers on its own thread. The first network's stand-in does the same through a
// CallbackThread, so the game's hand-off to the main thread is exercised for real. The game side keeps
// two tools: a MainThreadQueue, where work posted from any thread waits for the main thread's next step,
// and a CallbackLifeline, which lets a callback run only while its owner lives: cutting the line waits
// for a callback that is running and stops every later one, so an owner can be destroyed at any moment.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace brimble {

// One worker thread that runs jobs in the order they were posted.
class CallbackThread {
 public:
  CallbackThread();
  ~CallbackThread();  // drops jobs not yet started, finishes the running one, joins
  CallbackThread(const CallbackThread&) = delete;
  CallbackThread& operator=(const CallbackThread&) = delete;

  void Post(std::function<void()> job);
  // Blocks until every job posted before this call has run.
  void Flush();
  std::thread::id id() const { return thread_.get_id(); }

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  bool running_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

// Work posted from any thread, run by the owner on the main thread.
class MainThreadQueue {
 public:
  void Post(std::function<void()> job);
  // Runs what was posted before this call, in order. Jobs posted meanwhile wait for the next call.
  void RunPending();
  bool empty() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> jobs_;
};

class CallbackLifeline {
 public:
  static std::shared_ptr<CallbackLifeline> Make() { return std::make_shared<CallbackLifeline>(); }

  // A callback that runs `fn` only while the line is intact; it takes whatever arguments `fn` takes.
  template <class F>
  static auto Guard(const std::shared_ptr<CallbackLifeline>& line, F fn) {
    return [line, fn = std::move(fn)](auto&&... args) {
      std::lock_guard lock(line->mutex_);
      if (line->alive_) fn(std::forward<decltype(args)>(args)...);
    };
  }
  // After this returns no guarded callback runs, and none is running (on another thread).
  void Cut() {
    std::lock_guard lock(mutex_);
    alive_ = false;
  }
  bool alive() const {
    std::lock_guard lock(mutex_);
    return alive_;
  }

 private:
  // Recursive: a guarded callback on the main thread may destroy its own owner.
  mutable std::recursive_mutex mutex_;
  bool alive_ = true;
};

}  // namespace brimble
