// Frame costs of the pets' town, offscreen at 1280 x 720 on whatever GL the machine has (Mesa llvmpipe in
// CI): the town's map with all ten pets bought, animated and drawn; the same frame without GL (the game's
// and the engine's own share); and building the town (meshes, controllers and voices are made once per
// engine, so the second build is what a return to the town costs). Each drawn frame waits for the GPU; the argument `aa` is the anti-aliasing, as in render_bench.
// The walking frame, with the whole game's HUD, is in town_bench.

#include <memory>
#include <optional>
#include <string>

#include "offscreen_bench.h"
#include "pet/player_manager.h"
#include "pet/town_world.h"
#include "platform/render/render_system.h"
#include "shell/game_prefs_key.h"

namespace brimble {
namespace {

// The town with all ten pets bought, drawn offscreen through GL, or (draw = false) with the null renderer:
// the game's own cost alone.
struct Town {
  std::unique_ptr<bench::Offscreen> offscreen;
  std::unique_ptr<Engine> bare;
  TownWorld world;

  explicit Town(std::optional<AntiAliasing> drawn, EdgeSmoothing smoothing = EdgeSmoothing::Auto, float renderScale = 0.f) {
    if (drawn) {
      offscreen = std::make_unique<bench::Offscreen>(*drawn, smoothing, renderScale);
    } else {
      bare = std::make_unique<Engine>();
      RenderSystem::Install(*bare);
    }
    for (int tag = 0; tag < kTownPlots; ++tag) GamePrefsKey::SavePlayerIsBuy(GamePrefsKey::GetPetName(tag), true);
    engine().RegisterScene("OutDoor", [this](Scene& scene) { world = BuildTownWorld(scene); });
    engine().LoadScene("OutDoor");
    for (int i = 0; i < 30; ++i) Frame();  // meshes uploaded, pets greeted
  }
  Engine& engine() { return offscreen ? offscreen->engine : *bare; }
  bool drawing() const { return offscreen && offscreen->window; }
  void Frame() {
    if (offscreen) offscreen->Frame();
    else bare->Frame(1.f / 60.f);
  }
};

// The town map's frame is held to the floor of the picture it used to be: 55k triangles and a pass.
constexpr int kGoalTriangles = 55'000;

void TownMapFrame(benchmark::State& state) {
  Town town(bench::AntiAliasingArg(state));
  if (!town.drawing()) return state.SkipWithError("no offscreen GL context");
  bench::MeasureFrames(state, *town.offscreen, "town-map", [] {}, kGoalTriangles);
  state.counters["pets"] = PlayerManager::instance ? PlayerManager::instance->GetPlayerLength() : 0;
}
BENCHMARK(TownMapFrame)->Apply(bench::EachAntiAliasing);

// The same frame with the game's edge smoothing forced to each variant (`smooth` 1 the full one, 2 the
// narrow one that a software rasteriser gets by default).
void TownMapFrameBySmoothing(benchmark::State& state) {
  Town town(AntiAliasing::PostProcess, static_cast<EdgeSmoothing>(state.range(1)));
  if (!town.drawing()) return state.SkipWithError("no offscreen GL context");
  bench::MeasureFrames(state, *town.offscreen, ("town-map-smooth" + std::to_string(state.range(1))).c_str(), [] {},
                       kGoalTriangles);
}
BENCHMARK(TownMapFrameBySmoothing)
    ->ArgNames({"aa", "smooth"})
    ->Args({static_cast<int>(AntiAliasing::PostProcess), static_cast<int>(EdgeSmoothing::Full)})
    ->Args({static_cast<int>(AntiAliasing::PostProcess), static_cast<int>(EdgeSmoothing::Narrow)})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The same frame with the world drawn at `scale` per cent of the frame's size (the game picks 75 on a
// software rasteriser, 100 on a GPU), with each smoothing: 0 none, 1 full, 2 narrow.
void TownMapFrameByScale(benchmark::State& state) {
  const int smooth = static_cast<int>(state.range(1));
  Town town(smooth == 0 ? AntiAliasing::Off : AntiAliasing::PostProcess, smooth == 2 ? EdgeSmoothing::Narrow : EdgeSmoothing::Full,
            static_cast<float>(state.range(2)) / 100.f);
  if (!town.drawing()) return state.SkipWithError("no offscreen GL context");
  const std::string name = "town-map-smooth" + std::to_string(smooth) + "-scale" + std::to_string(state.range(2));
  bench::MeasureFrames(state, *town.offscreen, name.c_str(), [] {}, kGoalTriangles);
}
void EachScaleAndSmoothing(benchmark::internal::Benchmark* b) {
  b->ArgNames({"aa", "smooth", "scale"});
  // The first argument stays the anti-aliasing MeasureFrames reads (whether the floor gets its pass).
  for (const int scale : {100, 85, 75, 60, 50})
    for (const int smooth : {0, 1, 2})
      b->Args({static_cast<int>(smooth == 0 ? AntiAliasing::Off : AntiAliasing::PostProcess), smooth, scale});
  b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}
BENCHMARK(TownMapFrameByScale)->Apply(EachScaleAndSmoothing);

// Animation, physics, visibility and the draw lists' inputs for the same frame, without GL.
void TownMapFrameWithoutGL(benchmark::State& state) {
  Town town(std::nullopt);
  for (auto _ : state) town.Frame();
}
BENCHMARK(TownMapFrameWithoutGL)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BuildTown(benchmark::State& state) {
  Engine engine;
  engine.RegisterScene("OutDoor", [](Scene& scene) { BuildTownWorld(scene); });
  for (auto _ : state) {
    engine.LoadScene("OutDoor");
    engine.Frame(1.f / 60.f);
  }
}
BENCHMARK(BuildTown)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace brimble
