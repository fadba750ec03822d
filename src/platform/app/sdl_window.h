#pragma once
// The SDL platform: a window (or an offscreen surface through EGL) with an OpenGL context and the GL
// renderer, input from SDL's events, and the frame pacing of a real-time loop.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

#include "platform/app/app_loop.h"
#include "platform/render/gl_backend.h"
#include "platform/render/render_scale.h"

struct SDL_Window;
typedef void* SDL_GLContext;
typedef struct _SDL_GameController SDL_GameController;

namespace brimble {

// Which GL the context speaks: desktop GL 3.3 core, or GLES 3.0 (what phones and browsers have; Mesa gives
// it through EGL, as offscreen runs use). Default: the build's choice (BRIMBLE_GLES).
enum class GLApi : uint8_t { Default, Desktop, ES };
bool UsesES(GLApi api);

struct WindowConfig {
  bool offscreen = false;  // draw without showing anything, at a fixed time step
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  AntiAliasing antiAliasing = AntiAliasing::PostProcess;
  EdgeSmoothing edgeSmoothing = EdgeSmoothing::Auto;
  int samples = 4;         // with AntiAliasing::Multisample
  // The world's size as a share of the frame's (GLBackendOptions::renderScale); 0: automatic. Automatic
  // in a window also follows the frame times (RenderScaleGovernor); offscreen it keeps its first choice,
  // so that runs at a fixed time step draw the same pictures however loaded the machine is.
  float renderScale = 0.f;
  GLApi api = GLApi::Default;

  // Drawing without a window at a given size: tools, tests and benchmarks.
  static WindowConfig Offscreen(int width, int height) {
    WindowConfig config;
    config.offscreen = true;
    config.width = width;
    config.height = height;
    return config;
  }
};

class SdlWindow final : public PlatformBackend {
 public:
  // Opens the window and its GL context and installs the GL renderer on the engine. nullptr, with the
  // reason in `error`, when SDL, the context or the shaders cannot be made.
  static std::unique_ptr<SdlWindow> Open(Engine& engine, const WindowConfig& config, std::string& error);
  ~SdlWindow() override;

  void BeginFrame(Engine& engine) override;
  void EndFrame(Engine& engine) override;
  bool realTime() const override { return !config_.offscreen; }

 private:
  SdlWindow(Engine& engine, const WindowConfig& config) : engine_(engine), config_(config) {}
  bool Create(std::string& error);
  void TranslateEvents(Engine& engine);
  void UpdateScreenSize(Engine& engine);
  Vector2 ToPixels(float windowX, float windowY) const;
  void Pace(Engine& engine);
  void FollowFrameTimes(Engine& engine);

  Engine& engine_;
  WindowConfig config_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool videoStarted_ = false;
  std::vector<SDL_GameController*> controllers_;
  int drawableWidth_ = 0, drawableHeight_ = 0;
  int windowWidth_ = 0, windowHeight_ = 0;
  uint64_t nextFrameTicks_ = 0;
  uint64_t frameStartTicks_ = 0;
  std::optional<RenderScaleGovernor> governor_;  // automatic render scale, in a window
};

}  // namespace brimble
