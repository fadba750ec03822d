// A frame of the town ("OutDoor") as a child walks a pet: the follow camera, the walking HUD and its
// joystick held, the pet going round in circles. Offscreen at 1280 x 720, waiting for the GPU each frame.
// The argument `aa` is the anti-aliasing: 1 the edge-smoothing pass the game uses, 0 none, 2 4x MSAA.

#include <algorithm>
#include <cmath>

#include "game.h"
#include "offscreen_bench.h"
#include "platform/motion/motion_systems.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"
#include "shell/game_prefs_key.h"
#include "town/game_out_door_control.h"
#include "town/town_life.h"

namespace brimble {
namespace {

using bench::Offscreen;

constexpr Vector2 kJoystick{190, 190};  // the joystick's centre on a 1280 x 720 screen

void Seconds(Offscreen& o, float seconds) { o.Frames(static_cast<int>(seconds * 60.f)); }

void TownWalkingFrame(benchmark::State& state) {
  Offscreen o(bench::AntiAliasingArg(state));
  if (!o.window) return state.SkipWithError("no offscreen GL context");
  InstallMotionSystems(o.engine);
  AppOptions options;
  options.headless = true;
  options.switches["ads"] = "off";
  MakeGame().setup(o.engine, options);
  o.engine.LoadScene("OutDoor");
  Seconds(o, 2.5f);  // the fly-out from the last house to the map
  GameOutDoorControl::instance->SetToHouseSelectModel(false);
  Seconds(o, 2.f);
  GameOutDoorControl::instance->SetPlayerMoveModel(false);
  Seconds(o, 1.f);
  if (GameOutDoorControl::instance->_currentModel != GameOutDoorControl::GameModel::PlayerMoveModel)
    return state.SkipWithError("the town did not switch to walking");

  // A finger on the joystick, pushed round a circle: the pet walks in circles and the camera follows.
  InputState& input = o.engine.input();
  input.Queue(InputEvent::Mouse(InputEventType::MouseMove, kJoystick));
  input.Queue(InputEvent::Mouse(InputEventType::MouseDown, kJoystick));
  int frame = 0;
  auto push = [&] {
    const float angle = static_cast<float>(frame++) * 0.02f;
    input.Queue(InputEvent::Mouse(InputEventType::MouseMove, kJoystick + 90.f * Vector2(std::cos(angle), std::sin(angle))));
  };
  for (int i = 0; i < 60; ++i) {
    push();
    o.Frame();
  }
  bench::MeasureFrames(state, o, "town-walking", push);
}
BENCHMARK(TownWalkingFrame)->Apply(bench::EachAntiAliasing);

// --- the town's life -----------------------------------------------------------------------------------------
// Walking mode with all ten pets bought (nine standing by), the four cars on their rounds and the coins,
// beside the same frame with the life switched off (life:0: no cars, the coins and the idle pets still):
// drawn offscreen, and without GL (the null renderer), where the difference is the life's own CPU time.

struct LifeWalk {
  explicit LifeWalk(Engine& engine, bool life) : engine(engine) {
    InstallMotionSystems(engine);
    for (int tag = 0; tag < 10; ++tag) GamePrefsKey::SavePlayerIsBuy(GamePrefsKey::GetPetName(tag), true);
    AppOptions options;
    options.headless = true;
    options.switches["ads"] = "off";
    MakeGame().setup(engine, options);
    engine.LoadScene("OutDoor");
    Frames(2.5f);
    GameOutDoorControl::instance->SetToHouseSelectModel(false);
    Frames(2.f);
    GameOutDoorControl::instance->SetPlayerMoveModel(false);
    Frames(1.f);
    ready = GameOutDoorControl::instance->_currentModel == GameOutDoorControl::GameModel::PlayerMoveModel;
    SetTownLifeRunning(life);
    engine.input().Queue(InputEvent::Mouse(InputEventType::MouseMove, kJoystick));
    engine.input().Queue(InputEvent::Mouse(InputEventType::MouseDown, kJoystick));
    for (int i = 0; i < 60; ++i) {
      Push();
      engine.Frame(1.f / 60.f);
    }
  }
  void Frames(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60.f), 1.f / 60.f); }
  // The stick held full right: the pet turns on the spot at its gate and the camera swings round with it,
  // past the cars, the coins and the other pets, the same views with the life or without it (a walking
  // pet would take coins and meet cars in one run and not in the other).
  void Push() { engine.input().Queue(InputEvent::Mouse(InputEventType::MouseMove, kJoystick + Vector2(90, 0))); }

  Engine& engine;
  bool ready = false;
};

constexpr int kOneTurn = 360;  // frames: a whole turn at 60 degrees a second

void TownLifeWalkingFrame(benchmark::State& state) {
  Offscreen o(bench::AntiAliasingArg(state));
  if (!o.window) return state.SkipWithError("no offscreen GL context");
  LifeWalk walk(o.engine, state.range(1) != 0);
  if (!walk.ready) return state.SkipWithError("the town did not switch to walking");
  bench::MeasureFrames(state, o, state.range(1) ? "town-life" : "town-life-off", [&] { walk.Push(); });
}
BENCHMARK(TownLifeWalkingFrame)
    ->ArgNames({"aa", "life"})
    ->Args({static_cast<int>(AntiAliasing::PostProcess), 1})
    ->Args({static_cast<int>(AntiAliasing::PostProcess), 0})
    ->Iterations(kOneTurn)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

void TownLifeWalkingFrameWithoutGL(benchmark::State& state) {
  Engine engine;
  RenderSystem::Install(engine);
  LifeWalk walk(engine, state.range(0) != 0);
  if (!walk.ready) return state.SkipWithError("the town did not switch to walking");
  const int64_t rebuildsBefore = UISystem::Current().rebuilds();
  for (auto _ : state) {
    walk.Push();
    engine.Frame(1.f / 60.f);
  }
  // How often the frame's changes (coins taken, pets shown) sent the UI cameras back to the hierarchy.
  state.counters["UI list walks per frame"] = static_cast<double>(UISystem::Current().rebuilds() - rebuildsBefore) /
                                               static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(TownLifeWalkingFrameWithoutGL)
    ->ArgName("life")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(kOneTurn)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace brimble
