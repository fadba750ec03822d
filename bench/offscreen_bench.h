#pragma once
// What the drawing benchmarks share: an engine with the real GL renderer drawing offscreen at 1280 x 720
// (Mesa's llvmpipe where there is no GPU, as in CI), and a frame that waits for the GPU to finish.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>

#include "floor.h"
#include "platform/app/sdl_window.h"
#include "platform/core/engine.h"
#include "platform/render/render_system.h"
#include "platform/render/screenshot.h"

namespace brimble::bench {

struct Offscreen {
  Engine engine;
  std::unique_ptr<SdlWindow> window;

  // `renderScale` 0: the game's automatic choice.
  explicit Offscreen(AntiAliasing antiAliasing, EdgeSmoothing edgeSmoothing = EdgeSmoothing::Auto, float renderScale = 0.f) {
    WindowConfig config;
    config.offscreen = true;
    config.antiAliasing = antiAliasing;
    config.edgeSmoothing = edgeSmoothing;
    config.renderScale = renderScale;
    std::string error;
    window = SdlWindow::Open(engine, config, error);
    if (!window) std::fprintf(stderr, "no offscreen GL: %s\n", error.c_str());
  }
  void Frame() {
    engine.Frame(1.f / 60.f);
    glFinish();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
};

// The benchmark's argument as the anti-aliasing it runs with.
inline AntiAliasing AntiAliasingArg(const benchmark::State& state) { return static_cast<AntiAliasing>(state.range(0)); }

inline double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Runs the frames being measured and reports what the last one drew. "all threads ms" is the CPU time of
// every thread (the software rasteriser's too) per frame: the work done, whatever else the machine runs.
// After every frame the floor (floor.h) draws as many triangles as that frame did, with a full-screen pass
// when the frame smooths its edges, outside the timing: "floor ms" is its frame and "floor ratio" ours
// over it, both from the same moments of the same run, so the machine's load falls on both alike.
// `beforeEach` runs ahead of every frame (feeding input, say). BRIMBLE_BENCH_SCREENSHOTS=FOLDER keeps the
// last measured frame as FOLDER/NAME-aaN.png, to see what was measured.
// With `goalTriangles`, a second floor of that many triangles and a full-screen pass is timed the same way:
// "goal ratio" holds a frame that draws less than it once did to what the old picture's floor costs.
template <class BeforeEach = void (*)()>
void MeasureFrames(benchmark::State& state, Offscreen& o, const char* name, BeforeEach beforeEach = [] {},
                   int goalTriangles = 0) {
  beforeEach();
  o.Frame();
  Floor floor, goal;
  const bool smoothed = static_cast<AntiAliasing>(state.range(0)) != AntiAliasing::Off;
  const bool floored = floor.Build(RenderSystem::Current()->stats().triangles, smoothed);
  const bool goaled = goalTriangles > 0 && goal.Build(goalTriangles, true);
  double work = 0, ours = 0, floors = 0, goals = 0;
  for (auto _ : state) {
    beforeEach();
    const double cpu = ProcessSeconds(), wall = WallSeconds();
    o.Frame();
    ours += WallSeconds() - wall;
    work += ProcessSeconds() - cpu;
    if (!floored) continue;
    state.PauseTiming();
    floors += floor.TimedFrame();
    if (goaled) goals += goal.TimedFrame();
    state.ResumeTiming();
  }
  const double frames = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["all threads ms"] = work * 1e3 / frames;
  if (floored && floors > 0) {
    state.counters["floor ms"] = floors * 1e3 / frames;
    state.counters["floor ratio"] = ours / floors;
  }
  if (goaled && goals > 0) {
    state.counters["goal floor ms"] = goals * 1e3 / frames;
    state.counters["goal ratio"] = ours / goals;
  }
  if (const char* folder = std::getenv("BRIMBLE_BENCH_SCREENSHOTS"))
    Screenshot(std::filesystem::path(folder) / (std::string(name) + "-aa" + std::to_string(state.range(0)) + ".png"));
  const RenderStats& stats = RenderSystem::Current()->stats();
  state.counters["render scale"] = RenderSystem::Current()->backend().renderScale();
  state.counters["draw calls"] = stats.drawCalls;
  state.counters["triangles"] = stats.triangles;
}

// Each anti-aliasing mode, named; the game runs with PostProcess.
inline void EachAntiAliasing(benchmark::internal::Benchmark* b) {
  b->ArgName("aa");
  b->Arg(static_cast<int>(AntiAliasing::PostProcess));
  b->Arg(static_cast<int>(AntiAliasing::Off));
  b->Arg(static_cast<int>(AntiAliasing::Multisample));
  b->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
}

}  // namespace brimble::bench
