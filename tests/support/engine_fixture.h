#pragma once
// A headless engine for tests: fixed frames of 1/60 s, settings in memory unless a folder is given.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
