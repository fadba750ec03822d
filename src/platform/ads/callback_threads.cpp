/*
 * Both queues keep their jobs behind a mutex and run them with it released, in posting order. On
 * the worker, the mutex also guards two flags: Run holds running_ true around a job, and the
 * destructor raises stopping_ to end the loop. Post wakes the worker, and Run signals idle_ to
 * release Flush. The main-thread queue has no thread of its own and moves only when its owner
 * calls RunPending.
 */
#include "platform/ads/callback_threads.h"

namespace brimble {

// --- CallbackThread ---------------------------------------------------------------------------------------

CallbackThread::CallbackThread() : thread_([this] { Run(); }) {}

CallbackThread::~CallbackThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  thread_.join();
}

void CallbackThread::Post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

// A job must not call this on its own thread: running_ stays true until that job returns, so it
// would wait for itself.
void CallbackThread::Flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return (jobs_.empty() && !running_) || stopping_; });
}

void CallbackThread::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return !jobs_.empty() || stopping_; });
    if (stopping_) break;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    running_ = true;
    lock.unlock();
    job();
    job = nullptr;  // release what the job captured before anyone is told it is done
    lock.lock();
    running_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
  running_ = false;
  idle_.notify_all();
}

// --- MainThreadQueue --------------------------------------------------------------------------------------

void MainThreadQueue::Post(std::function<void()> job) {
  std::lock_guard lock(mutex_);
  jobs_.push_back(std::move(job));
}

void MainThreadQueue::RunPending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Taking the whole batch out lets a job call Post without blocking on this mutex.
    batch.swap(jobs_);
  }
  for (auto& job : batch) job();
}

bool MainThreadQueue::empty() const {
  std::lock_guard lock(mutex_);
  return jobs_.empty();
}

}  // namespace brimble
