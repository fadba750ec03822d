#pragma once
// The OpenGL back end (3.3 core, or GLES 3.0 with BRIMBLE_GLES). Needs a current GL context: the window
// back end makes one (in a window, or offscreen through EGL) and then calls MakeGLBackend.
//
// The world (camera passes) is drawn first, possibly smaller than the frame (the render scale), and
// anti-aliased as a whole; the UI and the GUI are drawn after, at full size straight into the finished
// frame, since their art is already smooth and text stays crisp that way. The frame is kept in a texture, then shown: so screenshots read the same pixels in a window and
// offscreen.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/render_system.h"

namespace brimble {

enum class AntiAliasing : uint8_t {
  Off,
  // One edge-smoothing pass over the world's image (in the manner of FXAA). Far cheaper than
  // multisampling on a software rasteriser, which is what many players' machines and the CI have.
  PostProcess,
  // Multisampling of the world's passes, resolved before the UI: best on a real GPU.
  Multisample,
};

// Which edge smoothing PostProcess uses: Auto picks Narrow on a software rasteriser, where every tap of a
// full-screen pass is paid for by the CPU, and Full elsewhere.
enum class EdgeSmoothing : uint8_t { Auto, Full, Narrow };

struct GLBackendOptions {
  AntiAliasing antiAliasing = AntiAliasing::PostProcess;
  EdgeSmoothing edgeSmoothing = EdgeSmoothing::Auto;
  int samples = 4;        // with Multisample; a context that offers fewer gets the post-process pass
  bool present = true;    // copy each frame to the window's framebuffer (off when offscreen)
  // The world's size as a share of the frame's (kMinRenderScale..1): drawn smaller, smoothed at that
  // size, then scaled up into the frame, under the UI drawn at full size. 0 picks AutoRenderScale.
  // Multisampling always draws at 1 (a multisampled image cannot be scaled as it is resolved).
  float renderScale = 0.f;
};

inline constexpr float kMinRenderScale = 0.5f;

// The render scale a back end starts at when left to choose: a software rasteriser pays for every pixel
// on the CPU, so from a quarter-HD frame up it draws the world at three quarters of the size (little more
// than half the pixels); a GPU draws it whole.
float AutoRenderScale(bool softwareRenderer, int width, int height);

// nullptr, with the reason in `error`, when the shaders do not compile or the framebuffer cannot be made.
std::unique_ptr<RenderBackend> MakeGLBackend(const GLBackendOptions& options, std::string& error);

// True when the current context's renderer is a software rasteriser (Mesa's llvmpipe or softpipe, SwiftShader).
bool IsSoftwareRenderer(const char* rendererName);

}  // namespace brimble
