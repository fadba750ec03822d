/*
 * Turns the parsed options into one PlatformBackend, built in layers. At the bottom sits either an
 * SDL window, shown or offscreen, or a backend that does nothing per frame. A screenshot wrapper
 * and then a script driver may go around it, each owning the layer beneath. The screenshot wrapper
 * forwards every call inward, so the window's own frame work still happens. Failures set
 * quitRequested on the engine as well as shaping the returned backend.
 */
#include "platform/app/presentation.h"

#include <cstdlib>
#include <string_view>

#include "platform/app/automation.h"
#include "platform/app/sdl_window.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/render_system.h"
#include "platform/render/screenshot.h"

namespace brimble {

namespace {

// The command line's drawing choices (checked when it was read) as the window's.
void ApplyRenderOptions(const AppOptions& options, WindowConfig& config) {
  // Values not matched here keep the config's defaults. One smoothing option feeds two separate
  // fields, so "full" leaves antiAliasing alone and "off" leaves edgeSmoothing alone. A scale of 0
  // makes a visible window adjust its render scale to the frame times.
  config.api = options.gl == "gles" ? GLApi::ES : options.gl == "gl" ? GLApi::Desktop : GLApi::Default;
  if (options.smoothing == "off") config.antiAliasing = AntiAliasing::Off;
  if (options.smoothing == "msaa") config.antiAliasing = AntiAliasing::Multisample;
  if (options.smoothing == "full") config.edgeSmoothing = EdgeSmoothing::Full;
  if (options.smoothing == "narrow") config.edgeSmoothing = EdgeSmoothing::Narrow;
  config.renderScale = options.renderScale == "auto" ? 0.f : std::strtof(options.renderScale.c_str(), nullptr);
}
// Headless without pixels: frames at a fixed step; visibility and the GUI still run in the null renderer.
class NullPlatform final : public PlatformBackend {
 public:
  void BeginFrame(Engine&) override {}
  void EndFrame(Engine&) override {}
  bool realTime() const override { return false; }
};

// --screenshot FILE: the frame given by --frames, or the last one.
class ScreenshotOnFrame final : public PlatformBackend {
 public:
  ScreenshotOnFrame(std::unique_ptr<PlatformBackend> inner, std::string path, std::optional<int64_t> frame)
      : inner_(std::move(inner)), path_(std::move(path)), frame_(frame) {}
  void BeginFrame(Engine& engine) override {
    inner_->BeginFrame(engine);
    RenderSystem* render = RenderSystem::Current();
    // The count still stands at the previous frame here and has moved on by EndFrame. For frame 10
    // the drawing is requested at count 9 and the picture taken at count 10.
    if (render && frame_ && engine.time().frameCount + 1 == *frame_) render->DrawNextFrame();
  }
  void EndFrame(Engine& engine) override {
    inner_->EndFrame(engine);
    if (!taken_ && frame_ && engine.time().frameCount == *frame_) Take();
  }
  bool realTime() const override { return inner_->realTime(); }
  void Finish(Engine& engine) override {
    // Covers a run without a frame number and one that ended before reaching it. The picture comes
    // before the inner backend finishes.
    if (!taken_) Take();
    inner_->Finish(engine);
  }
  int exitCode() const override { return inner_->exitCode(); }

 private:
  void Take() {
    // Set before the attempt, so a failed screenshot is not tried again in Finish.
    taken_ = true;
    if (Screenshot(path_)) Log::Info("screenshot written to '{}'", path_);
  }
  std::unique_ptr<PlatformBackend> inner_;
  std::string path_;
  std::optional<int64_t> frame_;
  bool taken_ = false;
};

// Stops at once with an exit code (a script that does not read).
class Refusal final : public PlatformBackend {
 public:
  explicit Refusal(int code) : code_(code) {}
  void BeginFrame(Engine& engine) override { engine.app().quitRequested = true; }
  void EndFrame(Engine&) override {}
  bool realTime() const override { return false; }
  int exitCode() const override { return code_; }

 private:
  int code_;
};
}  // namespace

bool HasDisplay() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  // An empty variable counts as unset. "offscreen" means no display even when DISPLAY is set,
  // while "x11" and "wayland" still need one of the display variables below.
  if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && *driver) {
    const std::string_view d(driver);
    if (d == "offscreen" || d == "dummy") return false;
    if (d != "x11" && d != "wayland") return true;  // kmsdrm, a phone's own driver...
  }
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

std::unique_ptr<PlatformBackend> MakePresentation(Engine& engine, const AppOptions& options) {
  std::optional<AutomationScript> script;
  if (!options.script.empty()) {
    std::string error;
    script = AutomationScript::Load(options.script, error);
    if (!script) {
      std::fprintf(stderr, "%s\n", error.c_str());
      engine.app().quitRequested = true;
      return std::make_unique<Refusal>(2);
    }
  }

  bool headless = options.headless || script.has_value();
  if (!headless && !HasDisplay()) {
    Log::Warning("no display was found: running headless");
    headless = true;
  }
  const bool wantsPixels = !headless || !options.screenshot.empty() || (script && script->takesScreenshots());

  std::unique_ptr<PlatformBackend> backend;
  if (wantsPixels) {
    WindowConfig config;
    config.offscreen = headless;
    config.width = options.width;
    config.height = options.height;
    config.fullscreen = options.fullscreen;
    ApplyRenderOptions(options, config);
    std::string error;
    backend = SdlWindow::Open(engine, config, error);
    if (!backend) {
      Log::Error("{}", error);
      engine.app().quitRequested = true;
      return nullptr;
    }
  } else {
    // SdlWindow::Open installs the render system itself; without a window it has to be done here.
    RenderSystem::Install(engine);
    backend = std::make_unique<NullPlatform>();
  }
  // Headless runs draw only the frames their pictures need: a screenshot of a given frame, or a script's
  // screenshots. A screenshot of whatever frame comes last needs every frame drawn.
  const bool lastFrameShot = !options.screenshot.empty() && !options.frames;
  // Which frame is last is known only in Finish, too late to request its drawing.
  if (RenderSystem* render = RenderSystem::Current(); render && headless && wantsPixels && !lastFrameShot)
    render->SetDrawOnRequest(true);
  if (!options.screenshot.empty()) backend = std::make_unique<ScreenshotOnFrame>(std::move(backend), options.screenshot, options.frames);
  // The driver goes on last, so it wraps the screenshot layer too; the script is moved from here
  // and must not be read afterwards.
  if (script) backend = std::make_unique<AutomationDriver>(std::move(backend), std::move(*script));
  return backend;
}

}  // namespace brimble
