// The floor program: bare SDL2 + GL 3.3, offscreen at 1280 x 720, none of our engine. It draws N triangles
// in one draw with one simple lit shader, with and without one full-screen pass (floor.h), so the other
// drawing benchmarks have something to be measured against.
//
//   floor_bench                          the frames, as a benchmark (`tris` triangles, `pass` 0 or 1)
//   floor_bench --first-frame [N] [P]    starts cold: SDL, the context, the shaders and one finished frame
//                                        of N triangles (default 55,000) with P passes (default 1), prints
//                                        "floor: first frame" and exits; start_bench times it from outside.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "floor.h"

namespace brimble::bench {
namespace {

// An offscreen window with a GL 3.3 core context, made current.
class FloorContext {
 public:
  FloorContext() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    window_ = SDL_CreateWindow("floor", 0, 0, kFloorWidth, kFloorHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_) context_ = SDL_GL_CreateContext(window_);
  }
  ~FloorContext() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  explicit operator bool() const { return context_ != nullptr; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

void FloorFrame(benchmark::State& state) {
  FloorContext context;
  if (!context) return state.SkipWithError("no offscreen GL context");
  Floor floor;
  if (!floor.Build(static_cast<int>(state.range(0)), state.range(1) != 0)) return state.SkipWithError("the floor did not build");
  for (int i = 0; i < 10; ++i) floor.Frame();
  for (auto _ : state) floor.Frame();
  state.counters["triangles"] = floor.triangles();
}
BENCHMARK(FloorFrame)
    ->ArgNames({"tris", "pass"})
    ->ArgsProduct({{1000, 10000, 55000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int FirstFrame(int triangles, bool pass) {
  const auto started = std::chrono::steady_clock::now();
  FloorContext context;
  if (!context) {
    std::fprintf(stderr, "floor: no offscreen GL context: %s\n", SDL_GetError());
    return 1;
  }
  Floor floor;
  if (!floor.Build(triangles, pass)) return 1;
  floor.Frame();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  std::fprintf(stderr, "floor: first frame after %.1f ms\n", ms);
  return 0;
}

}  // namespace
}  // namespace brimble::bench

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--first-frame") == 0) {
    const int triangles = argc > 2 ? std::atoi(argv[2]) : 55000;
    const bool pass = argc > 3 ? std::atoi(argv[3]) != 0 : true;
    return brimble::bench::FirstFrame(triangles, pass);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
