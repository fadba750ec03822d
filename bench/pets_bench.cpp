// Frame costs of the pets' town, offscreen at 1280 x 720 on whatever GL the machine has (Mesa llvmpipe in
// CI): the town's map with all ten pets bought, animated and drawn; the same frame without GL (the game's
// and the engine's own share); the town from the walking camera close behind a pet; and building the town
// (meshes, controllers and voices are made once per engine, so the second build is what a return to the
// town costs). Each drawn frame waits for the GPU. BRIMBLE_SAMPLES=0 draws without multisampling.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>

#include "pet/player_manager.h"
#include "pet/town_world.h"
#include "platform/app/sdl_window.h"
#include "platform/core/engine.h"
#include "platform/motion/camera_rig.h"
#include "platform/render/render_system.h"
#include "shell/game_prefs_key.h"

namespace brimble {
namespace {

struct Town {
  Engine engine;
  std::unique_ptr<SdlWindow> window;
  TownWorld world;

  // Drawn offscreen through GL, or (draw = false) with the null renderer: the game's own cost alone.
  explicit Town(bool draw = true) {
    if (draw) {
      WindowConfig config;
      config.offscreen = true;
      if (const char* samples = std::getenv("BRIMBLE_SAMPLES")) config.samples = std::atoi(samples);
      std::string error;
      window = SdlWindow::Open(engine, config, error);
      if (!window) std::fprintf(stderr, "no offscreen GL: %s\n", error.c_str());
    } else {
      RenderSystem::Install(engine);
    }
    for (int tag = 0; tag < kTownPlots; ++tag) GamePrefsKey::SavePlayerIsBuy(GamePrefsKey::GetPetName(tag), true);
    engine.RegisterScene("OutDoor", [this](Scene& scene) { world = BuildTownWorld(scene); });
    engine.LoadScene("OutDoor");
    for (int i = 0; i < 30; ++i) Frame();  // meshes uploaded, pets greeted
  }
  void Frame() {
    engine.Frame(1.f / 60.f);
    if (window) glFinish();
  }
};

void TownMapFrame(benchmark::State& state) {
  Town town;
  if (!town.window) return state.SkipWithError("no offscreen GL context");
  for (auto _ : state) town.Frame();
  state.counters["pets"] = PlayerManager::instance ? PlayerManager::instance->GetPlayerLength() : 0;
  state.counters["draw calls"] = RenderSystem::Current()->stats().drawCalls;
  state.counters["triangles"] = RenderSystem::Current()->stats().triangles;
}
BENCHMARK(TownMapFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Animation, physics, visibility and the draw lists' inputs for the same frame, without GL.
void TownMapFrameWithoutGL(benchmark::State& state) {
  Town town(false);
  for (auto _ : state) town.Frame();
}
BENCHMARK(TownMapFrameWithoutGL)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void TownWalkFrame(benchmark::State& state) {
  Town town;
  if (!town.window) return state.SkipWithError("no offscreen GL context");
  town.world.mapCamera->SetActive(false);
  town.world.followCamera->SetActive(true);
  PlayerManager::instance->SetCurrentPLayer(0);
  town.world.followRig->Snap();
  // Out of the front yard, onto the street, so the camera sees the town behind the pet.
  town.engine.input().Queue(InputEvent::Axis(GamepadAxis::LeftY, -1.f));
  for (int i = 0; i < 240; ++i) town.Frame();
  town.engine.input().Queue(InputEvent::Axis(GamepadAxis::LeftY, 0.f));
  for (int i = 0; i < 60; ++i) town.Frame();
  for (auto _ : state) town.Frame();
  state.counters["draw calls"] = RenderSystem::Current()->stats().drawCalls;
}
BENCHMARK(TownWalkFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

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
