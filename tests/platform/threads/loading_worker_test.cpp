// What a scene's prepare may do on the loading worker while the main thread runs frames: make and find
// things in the resource cache, look systems up, and draw emoji. Built under ThreadSanitizer too.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/resource_cache.h"
#include "platform/render/font.h"
#include "support/engine_fixture.h"

namespace brimble {
namespace {

using testing::EngineTest;
using namespace std::chrono_literals;

struct Made {
  int value = 0;
};

// A system the main thread adds while the worker looks systems up (the list may move under it).
template <int N>
struct LateSystem final : EngineSystem {};

class LoadingWorkerTest : public EngineTest {
 protected:
  // Runs frames until the background load of `scene` is done (or ten seconds have passed).
  bool LoadInBackground(const std::string& scene, const std::function<void()>& eachFrame = {}) {
    auto op = SceneManager::LoadSceneAsync(scene);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!op->isDone() && std::chrono::steady_clock::now() < deadline) {
      if (eachFrame) eachFrame();
      Frame();
      std::this_thread::sleep_for(1ms);
    }
    return op->isDone();
  }
};

TEST_F(LoadingWorkerTest, ManyThreadsAskingForOneKeyGetOneThingMadeOnce) {
  std::atomic<int> makes{0};
  std::vector<std::shared_ptr<Made>> got(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < got.size(); ++i)
    threads.emplace_back([&, i] {
      got[i] = ResourceCache::Get().GetOrMake<Made>("Shared", [&] {
        ++makes;
        std::this_thread::sleep_for(20ms);  // the others arrive while it is being made
        return std::make_shared<Made>(Made{7});
      });
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(makes.load(), 1);
  for (const auto& made : got) {
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made, got.front());
  }
}

TEST_F(LoadingWorkerTest, AMakerMayAskForOtherKeysWhileAnotherThreadAsksForThem) {
  // Two threads make parents that share one child: nested asks must neither deadlock nor make it twice.
  std::atomic<int> childMakes{0};
  auto child = [&] {
    return ResourceCache::Get().GetOrMake<Made>("Child", [&] {
      ++childMakes;
      std::this_thread::sleep_for(10ms);
      return std::make_shared<Made>(Made{1});
    });
  };
  auto parent = [&](const char* key) {
    return ResourceCache::Get().GetOrMake<Made>(key, [&] { return std::make_shared<Made>(Made{child()->value + 1}); });
  };
  std::shared_ptr<Made> left, right;
  std::thread worker([&] { left = parent("Left"); });
  right = parent("Right");
  worker.join();
  EXPECT_EQ(left->value, 2);
  EXPECT_EQ(right->value, 2);
  EXPECT_EQ(childMakes.load(), 1);
}

TEST_F(LoadingWorkerTest, AFailedMakerLeavesTheKeyEmptyAndItsWaitersSeeTheFailure) {
  std::atomic<bool> making{false};
  std::atomic<bool> waiterFailed{false};
  std::thread maker([&] {
    EXPECT_THROW(ResourceCache::Get().GetOrMake<Made>("Flaky", [&]() -> std::shared_ptr<Made> {
      making = true;
      std::this_thread::sleep_for(30ms);
      throw std::runtime_error("no pixels");
    }),
                 std::runtime_error);
  });
  while (!making) std::this_thread::yield();
  try {
    ResourceCache::Get().GetOrMake<Made>("Flaky", [] { return std::make_shared<Made>(Made{2}); });
  } catch (const std::runtime_error&) {
    waiterFailed = true;
  }
  maker.join();
  // The waiter arrived while the first maker was at work, so it shared its failure; the next ask makes it.
  EXPECT_TRUE(waiterFailed.load());
  EXPECT_EQ(ResourceCache::Get().Find<Made>("Flaky"), nullptr);
  EXPECT_EQ(ResourceCache::Get().GetOrMake<Made>("Flaky", [] { return std::make_shared<Made>(Made{3}); })->value, 3);
}

TEST_F(LoadingWorkerTest, WhatAPrepareMadeTheBuildFindsAndTakes) {
  std::atomic<int> makes{0};
  std::shared_ptr<Made> built;
  engine.RegisterScene("Cards", SceneBuilder{[&](Scene&) { built = ResourceCache::Get().Take<Made>("Cards/Art"); },
                                             [&] {
                                               ResourceCache::Get().GetOrMake<Made>("Cards/Art", [&] {
                                                 ++makes;
                                                 return std::make_shared<Made>(Made{16});
                                               });
                                             }});
  // The main thread keeps using the cache and adding systems while the worker prepares.
  int frame = 0;
  ASSERT_TRUE(LoadInBackground("Cards", [&] {
    ResourceCache::Get().Put<Made>("Frame/" + std::to_string(frame), std::make_shared<Made>(Made{frame}));
    if (++frame == 2) engine.AddSystem<LateSystem<0>>();
    if (frame == 3) engine.AddSystem<LateSystem<1>>();
  }));
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->value, 16);
  EXPECT_EQ(makes.load(), 1);
  EXPECT_EQ(ResourceCache::Get().Find<Made>("Cards/Art"), nullptr) << "the build took it";

  // The synchronous load runs the same prepare on the main thread.
  SceneManager::LoadScene("Cards");
  Frame();
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(makes.load(), 2);
}

TEST_F(LoadingWorkerTest, ThePrepareFindsSystemsTheMainThreadKeepsAdding) {
  std::atomic<bool> foundCache{false};
  engine.RegisterScene("Lookups", SceneBuilder{[](Scene&) {}, [&] {
                                                 bool all = true;
                                                 for (int i = 0; i < 2000; ++i)
                                                   all = all && Engine::Current().GetSystem<ResourceCache>() != nullptr;
                                                 foundCache = all;
                                               }});
  int frame = 0;
  ASSERT_TRUE(LoadInBackground("Lookups", [&] {
    if (++frame > 20) return;
    engine.AddSystem<LateSystem<2>>();
    engine.AddSystem<LateSystem<3>>();
  }));
  EXPECT_TRUE(foundCache.load());
}

TEST(LoadingWorkerEngine, AnEngineEndingDuringAPrepareWaitsForIt) {
  std::atomic<bool> finished{false};
  {
    Engine engine;
    engine.RegisterScene("Slow", SceneBuilder{[](Scene&) {}, [&] {
                                                std::this_thread::sleep_for(50ms);
                                                ResourceCache::Get().Put<Made>("Late", std::make_shared<Made>());
                                                finished = true;
                                              }});
    SceneManager::LoadSceneAsync("Slow");
  }
  EXPECT_TRUE(finished.load());
}

TEST(LoadingWorkerFonts, EmojiAndTextArePreparedOnTheWorkerWhileTheMainThreadLaysTextOut) {
  FontLibrary fonts;
  std::shared_ptr<Texture> onWorker;
  std::thread worker([&] {
    for (const char* emoji : {"🐶", "🍎", "⭐", "🌙"}) {
      fonts.PrepareEmoji(emoji);
      onWorker = fonts.EmojiTexture(emoji, 96);
    }
    for (int size = 60; size < 170; size += 20) fonts.PrepareText("0123456789", TextStyle{size, FontStyle::Bold});
  });
  TextStyle style;
  for (int size = 12; size < 60; size += 4) {
    style.pixelSize = size;
    fonts.Layout("Feed the pet 🐾 and brush its teeth", style);
  }
  worker.join();
  style = TextStyle{100, FontStyle::Bold};
  EXPECT_EQ(fonts.Layout("2048", style).glyphs.size(), 4u) << "digits rasterised on the worker are placed";
  ASSERT_NE(onWorker, nullptr);
  EXPECT_GT(onWorker->width(), 48);
  EXPECT_LE(onWorker->width(), 96);
  // The same emoji drawn on the main thread, by a library that never drew it, is the same picture.
  const auto onMain = FontLibrary().EmojiTexture("🌙", 96);
  EXPECT_TRUE(std::equal(onMain->pixels().begin(), onMain->pixels().end(), onWorker->pixels().begin(),
                         onWorker->pixels().end()));
}

}  // namespace
}  // namespace brimble
