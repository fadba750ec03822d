// Handing callbacks across threads: the worker, the main-thread queue and the lifeline.

#include "platform/ads/callback_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <vector>

namespace brimble {
namespace {

// Checks the pieces that carry callbacks between threads: a worker that runs jobs in posting
// order, a queue drained by whoever calls RunPending, and a lifeline that turns guarded callbacks
// off. Where a test needs a job caught halfway, promises arrange it: `entered` tells that the job
// has begun and `release` holds it there. Results from another thread are read after a flush, a
// join or the worker's destruction.
TEST(CallbackThread, RunsJobsInOrderOnItsOwnThread) {
  CallbackThread worker;
  std::mutex mutex;
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  for (int i = 0; i < 50; ++i)
    worker.Post([&, i] {
      std::lock_guard lock(mutex);
      order.push_back(i);
      threads.push_back(std::this_thread::get_id());
    });
  worker.Flush();
  std::lock_guard lock(mutex);
  ASSERT_EQ(order.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
  for (auto id : threads) {
    EXPECT_EQ(id, worker.id());
    EXPECT_NE(id, std::this_thread::get_id());
  }
}

TEST(CallbackThread, StoppingDropsWhatHasNotStarted) {
  std::atomic<int> ran{0};
  std::promise<void> release;
  std::promise<void> entered;
  {
    CallbackThread worker;
    worker.Post([&] {
      entered.set_value();
      release.get_future().wait();
      ++ran;
    });
    for (int i = 0; i < 10; ++i) worker.Post([&] { ++ran; });
    // Without this wait the worker could be destroyed before its first job starts, and that job
    // would be dropped too.
    entered.get_future().wait();
    // The release has to come from another thread, because this one is about to block in the
    // worker's destructor. The 20 ms let the destructor begin first; released earlier, the ten
    // waiting jobs could run.
    std::thread releaser([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      release.set_value();
    });
    releaser.detach();
  }  // the running job finishes, the other ten never start
  EXPECT_EQ(ran, 1);
}

TEST(MainThreadQueue, RunsWhatWasPostedFromOtherThreadsInOrderEach) {
  MainThreadQueue queue;
  std::vector<std::pair<int, int>> seen;  // only touched by RunPending, on this thread
  std::vector<std::thread> posters;
  for (int t = 0; t < 4; ++t)
    posters.emplace_back([&, t] {
      for (int i = 0; i < 100; ++i) queue.Post([&seen, t, i] { seen.emplace_back(t, i); });
    });
  // All posts are in before the single RunPending, so that one run must deliver all 400.
  for (auto& p : posters) p.join();
  queue.RunPending();
  ASSERT_EQ(seen.size(), 400u);
  int next[4] = {0, 0, 0, 0};
  // Posters may interleave freely, but each one's numbers must rise by one: (0,0), (2,0), (0,1) is
  // fine, (0,1) before (0,0) is not.
  for (auto [t, i] : seen) EXPECT_EQ(i, next[t]++);
  EXPECT_TRUE(queue.empty());
}

TEST(MainThreadQueue, WorkPostedWhileRunningWaitsForTheNextRun) {
  MainThreadQueue queue;
  int runs = 0;
  queue.Post([&] {
    ++runs;
    queue.Post([&] { ++runs; });
  });
  queue.RunPending();
  EXPECT_EQ(runs, 1);
  queue.RunPending();
  EXPECT_EQ(runs, 2);
}

TEST(CallbackLifeline, CuttingWaitsForARunningCallbackAndStopsLaterOnes) {
  auto line = CallbackLifeline::Make();
  std::promise<void> entered;
  std::promise<void> release;
  std::atomic<int> calls{0};
  auto guarded = CallbackLifeline::Guard(line, [&](int step) {
    calls += step;
    if (step == 1) {
      entered.set_value();
      release.get_future().wait();
    }
  });
  std::thread network([&] { guarded(1); });
  entered.get_future().wait();
  auto cut = std::async(std::launch::async, [&] { line->Cut(); });
  // Still blocked after 30 ms: Cut may not return while guarded(1) is inside the callback.
  EXPECT_EQ(cut.wait_for(std::chrono::milliseconds(30)), std::future_status::timeout);
  release.set_value();
  cut.wait();
  network.join();
  // Had the cut line let this through, the total would be 11.
  guarded(10);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(line->alive());
}

TEST(CallbackLifeline, AGuardedCallbackMayCutItsOwnLine) {
  auto line = CallbackLifeline::Make();
  int calls = 0;
  auto guarded = CallbackLifeline::Guard(line, [&] {
    ++calls;
    // Cut normally waits for a running callback; waiting here for the one that called it would
    // deadlock.
    line->Cut();  // the owner destroyed from inside its own callback
  });
  guarded();
  guarded();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace brimble
