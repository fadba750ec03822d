#pragma once
// Chooses how the game is presented, from the command line and the machine:
//   - a window with the GL renderer, when there is a display and --headless is not given;
//   - headless at a fixed time step, drawing offscreen (SDL's offscreen driver, EGL) when anything asks
//     for pixels (--screenshot, or a script with a `screenshot` line), else with the null renderer;
//   - with --script, the automation driver playing the script on top (see automation.h).
// Without a display a window cannot open: the game says so once and runs headless.

#include <memory>

#include "platform/app/app_loop.h"

namespace brimble {

// True when a window can be opened here (an X or Wayland display, or a video driver named by SDL_VIDEODRIVER).
bool HasDisplay();

// The backend for these options; nullptr after logging why when nothing could start (the caller exits 1),
// or a backend whose exitCode() is 2 when the script does not read.
std::unique_ptr<PlatformBackend> MakePresentation(Engine& engine, const AppOptions& options);

}  // namespace brimble
