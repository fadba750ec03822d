// The engine core: a frame of many objects, stored-setting writes, building a scene.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include "platform/core/engine.h"
#include "platform/store/settings_store.h"

namespace brimble {
namespace {

class Spinner : public Component {
 public:
  void Update() override { angle += Time::deltaTime() * 90.f; }
  float angle = 0;
};

void BuildObjects(Scene& scene, int count) {
  for (int i = 0; i < count; ++i) scene.CreateObject("Object " + std::to_string(i)).AddComponent<Spinner>();
}

// A frame of 2,000 objects, each with one component doing trivial work.
void BM_FrameOf2000Objects(benchmark::State& state) {
  Engine engine;
  BuildObjects(engine.activeScene(), 2000);
  engine.RunFrames(3);
  for (auto _ : state) engine.Frame(1.f / 60.f);
}
BENCHMARK(BM_FrameOf2000Objects)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// 10,000 writes to the real settings file; the counters give the median and the 99th percentile of one write.
void BM_SettingsWrite(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("brimble-bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    SettingsStore store(dir / "settings.db");
    std::vector<double> micros;
    micros.reserve(10000);
    state.ResumeTiming();
    for (int i = 0; i < 10000; ++i) {
      const auto start = std::chrono::steady_clock::now();
      store.SetInt("GameCoins", i);
      micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    state.PauseTiming();
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SettingsWrite)->Unit(benchmark::kMillisecond)->Iterations(3);

// Replacing the active scene with a freshly built one of 2,000 objects (the old one is torn down too).
void BM_BuildSceneOf2000Objects(benchmark::State& state) {
  Engine engine;
  engine.RegisterScene("A", [](Scene& s) { BuildObjects(s, 2000); });
  engine.RegisterScene("B", [](Scene& s) { BuildObjects(s, 2000); });
  bool flip = false;
  for (auto _ : state) {
    engine.LoadScene(flip ? "A" : "B");
    flip = !flip;
    engine.Frame(1.f / 60.f);
  }
}
BENCHMARK(BM_BuildSceneOf2000Objects)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace brimble
