#pragma once
// The OpenGL back end (3.3 core, or GLES 3.0 with BRIMBLE_GLES). Needs a current GL context: the window
// back end makes one (in a window, or offscreen through EGL) and then calls MakeGLBackend.
//
// Every frame is drawn into a multisampled framebuffer, resolved, then shown: so screenshots read the
// same anti-aliased pixels in a window and offscreen.

#include <memory>
#include <string>

#include "platform/render/render_system.h"

namespace brimble {

struct GLBackendOptions {
  int samples = 4;        // multisample anti-aliasing; 0 or 1 turns it off
  bool present = true;    // copy each frame to the window's framebuffer (off when offscreen)
};

// nullptr, with the reason in `error`, when the shaders do not compile or the framebuffer cannot be made.
std::unique_ptr<RenderBackend> MakeGLBackend(const GLBackendOptions& options, std::string& error);

}  // namespace brimble
