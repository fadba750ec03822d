#pragma once
// The asset tools draw into an offscreen GL window of the picture's size.

#include <cstdio>
#include <memory>
#include <string>

#include "platform/app/sdl_window.h"

namespace brimble {

// Sizes the engine's screen and opens the window; nullptr, with the reason on stderr, when there is no GL.
inline std::unique_ptr<SdlWindow> OpenToolWindow(Engine& engine, int width, int height) {
  engine.app().SetScreenSize(width, height);
  std::string error;
  auto window = SdlWindow::Open(engine, WindowConfig::Offscreen(width, height), error);
  if (!window) std::fprintf(stderr, "no offscreen GL: %s\n", error.c_str());
  return window;
}

}  // namespace brimble
