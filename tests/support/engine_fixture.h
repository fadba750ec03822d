#pragma once
// A headless engine for tests: fixed frames of 1/60 s, settings in memory unless a folder is given.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace brimble::testing {

inline constexpr float kFrame = 1.f / 60.f;

class EngineTest : public ::testing::Test {
 protected:
  Engine engine{MakeConfig()};

  static EngineConfig MakeConfig() {
    EngineConfig config;
    config.seed = 1234;
    return config;
  }
  void Frames(int n) { engine.RunFrames(n, kFrame); }
  void Frame() { engine.Frame(kFrame); }
  // Frames until `done`, for at least `frames` frames and, beyond them, until `wallSeconds` have passed on
  // the clock: a scene prepared on the loading worker or a tune read back keeps real time, while test
  // frames run as fast as they can (a loaded machine gave a 400-frame wait for a scene too little).
  bool FramesUntil(const std::function<bool()>& done, int frames = 400, double wallSeconds = 30) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    for (int i = 0; !done(); ++i) {
      if (i >= frames && std::chrono::steady_clock::now() > deadline) return false;
      Frame();
      if (i >= frames) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
};

// A fresh folder under the system's temp folder, removed at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace brimble::testing
