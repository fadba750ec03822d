// A frame of the town ("OutDoor") as a child walks a pet: the follow camera, the walking HUD and its
// joystick held, the pet going round in circles. Offscreen at 1280 x 720, waiting for the GPU each frame.
// The argument `aa` is the anti-aliasing: 1 the edge-smoothing pass the game uses, 0 none, 2 4x MSAA.

#include <cmath>

#include "game.h"
#include "offscreen_bench.h"
#include "platform/motion/motion_systems.h"
#include "town/game_out_door_control.h"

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

}  // namespace
}  // namespace brimble
