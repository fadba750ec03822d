#include "platform/app/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/gl_backend.h"
#include "platform/render/render_system.h"

#if defined(__SANITIZE_ADDRESS__)
// The leak checker of g++ 12 crashes reading the thread-local blocks that the GL driver's libraries make
// (with glibc's newer layout of them), so it is told not to read them; it checks everything else. What
// only thread-local blocks hold then looks lost: the dynamic loader's tables for the driver and GLib's
// per-thread caches (GLib comes in with the text shaper). An LSAN_OPTIONS setting still wins.
extern "C" const char* __lsan_default_options() { return "use_tls=0"; }
extern "C" const char* __lsan_default_suppressions() {
  return "leak:add_to_global_resize\nleak:_dl_map_object_deps\nleak:_dl_new_object\nleak:libglib-2.0\n";
}
#endif

namespace brimble {

namespace {
KeyCode KeyFromSdl(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;  // Android's back button
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_COMMA: return KeyCode::Comma;
    case SDLK_PERIOD: return KeyCode::Period;
    case SDLK_SLASH: return KeyCode::Slash;
    case SDLK_SEMICOLON: return KeyCode::Semicolon;
    case SDLK_QUOTE: return KeyCode::Quote;
    case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
    case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
    case SDLK_BACKSLASH: return KeyCode::Backslash;
    default: return KeyCode::None;
  }
}

int ButtonFromSdl(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

std::optional<GamepadAxis> AxisFromSdl(uint8_t axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
    default: return std::nullopt;
  }
}
}  // namespace

bool UsesES(GLApi api) {
#if defined(BRIMBLE_GLES)
  return api != GLApi::Desktop;
#else
  return api == GLApi::ES;
#endif
}

std::unique_ptr<SdlWindow> SdlWindow::Open(Engine& engine, const WindowConfig& config, std::string& error) {
  std::unique_ptr<SdlWindow> window(new SdlWindow(engine, config));
  if (!window->Create(error)) return nullptr;
  return window;
}

bool SdlWindow::Create(std::string& error) {
  if (config_.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | (config_.offscreen ? 0 : SDL_INIT_GAMECONTROLLER)) != 0) {
    error = std::string("the video system did not start: ") + SDL_GetError();
    return false;
  }
  videoStarted_ = true;
  // One extra hold on the GL library for the life of the process: SDL unloads it with the last GL window,
  // and a driver unloaded before exit leaves allocations the leak checker cannot name or tell from ours.
  static const bool glLibraryHeld = SDL_GL_LoadLibrary(nullptr) == 0;
  if (!glLibraryHeld) {
    error = std::string("the OpenGL library could not be loaded: ") + SDL_GetError();
    return false;
  }
  const bool es = UsesES(config_.api);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // we draw into our own framebuffer

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= config_.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (config_.fullscreen && !config_.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Offscreen the window's surface is never drawn to or read (the frame is our own framebuffer, of the
  // size asked for), and a software driver would keep two frames' worth of it: it is made one pixel big.
  const int surfaceWidth = config_.offscreen ? 1 : config_.width, surfaceHeight = config_.offscreen ? 1 : config_.height;
  window_ = SDL_CreateWindow(Application::productName().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, surfaceWidth, surfaceHeight, flags);
  if (!window_) {
    error = std::string("the window could not be made: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string(es ? "no OpenGL ES 3.0 context could be made: " : "no OpenGL 3.3 context could be made: ") + SDL_GetError();
    return false;
  }
  if (!config_.offscreen) {
    SDL_GL_SetSwapInterval(1);
    SDL_SetWindowMinimumSize(window_, 320, 200);
  }

  GLBackendOptions gl;
  gl.antiAliasing = config_.antiAliasing;
  gl.edgeSmoothing = config_.edgeSmoothing;
  gl.samples = config_.samples;
  gl.renderScale = config_.renderScale;
  gl.present = !config_.offscreen;
  std::string glError;
  auto backend = MakeGLBackend(gl, glError);
  if (!backend) {
    error = "the renderer could not start: " + glError;
    return false;
  }
  if (!config_.offscreen && config_.renderScale <= 0) governor_.emplace(backend->renderScale());
  RenderSystem::Install(engine_).SetBackend(std::move(backend));
  UpdateScreenSize(engine_);
  if (!config_.offscreen) {
    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) == 0 && dpi > 0) engine_.app().dpi = dpi;
  }
  return true;
}

SdlWindow::~SdlWindow() {
  // The GL renderer frees its buffers while its context still exists.
  if (RenderSystem* render = engine_.GetSystem<RenderSystem>()) render->SetBackend(nullptr);
  for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  // The video system stays up until the process ends: shutting it down unloads the GL driver, whose
  // few lasting allocations then cannot be told apart from ours by the leak checker.
  if (videoStarted_ && !config_.offscreen) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlWindow::UpdateScreenSize(Engine& engine) {
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
  if (config_.offscreen) {
    // The offscreen driver has no real surface size; the frame is the size asked for.
    drawableWidth_ = windowWidth_ = config_.width;
    drawableHeight_ = windowHeight_ = config_.height;
  }
  ApplicationState& app = engine.app();
  if (app.screenWidth != drawableWidth_ || app.screenHeight != drawableHeight_) app.SetScreenSize(drawableWidth_, drawableHeight_);
}

Vector2 SdlWindow::ToPixels(float x, float y) const {
  const float sx = windowWidth_ > 0 ? static_cast<float>(drawableWidth_) / windowWidth_ : 1.f;
  const float sy = windowHeight_ > 0 ? static_cast<float>(drawableHeight_) / windowHeight_ : 1.f;
  return {x * sx, static_cast<float>(drawableHeight_) - y * sy};
}

void SdlWindow::BeginFrame(Engine& engine) {
  frameStartTicks_ = SDL_GetPerformanceCounter();
  TranslateEvents(engine);
}

void SdlWindow::TranslateEvents(Engine& engine) {
  InputState& input = engine.input();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: engine.app().quitRequested = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) UpdateScreenSize(engine);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.Queue({.type = InputEventType::FocusLost});
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (const KeyCode key = KeyFromSdl(e.key.keysym.sym); key != KeyCode::None && !e.key.repeat)
          input.Queue(InputEvent::Key(e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp, key));
        break;
      case SDL_MOUSEMOTION: {
        InputEvent m = InputEvent::Mouse(InputEventType::MouseMove, ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        m.fromTouch = e.motion.which == SDL_TOUCH_MOUSEID;
        input.Queue(m);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const int button = ButtonFromSdl(e.button.button);
        if (button < 0) break;
        InputEvent m = InputEvent::Mouse(e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseDown : InputEventType::MouseUp,
                                         ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), button);
        m.fromTouch = e.button.which == SDL_TOUCH_MOUSEID;
        input.Queue(m);
        break;
      }
      case SDL_MOUSEWHEEL: {
        InputEvent w;
        w.type = InputEventType::MouseWheel;
        w.wheel = {e.wheel.preciseX, e.wheel.preciseY};
        input.Queue(w);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const InputEventType type = e.type == SDL_FINGERDOWN ? InputEventType::TouchDown
                                    : e.type == SDL_FINGERUP ? InputEventType::TouchUp
                                                             : InputEventType::TouchMove;
        const Vector2 at{e.tfinger.x * drawableWidth_, (1.f - e.tfinger.y) * drawableHeight_};
        input.Queue(InputEvent::Finger(type, static_cast<int64_t>(e.tfinger.fingerId), at));
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) controllers_.push_back(c);
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (const auto axis = AxisFromSdl(e.caxis.axis)) {
          const float v = e.caxis.value / 32767.f;
          // Stick y is down-positive in SDL; up is positive here, like every other axis of the game.
          const bool isY = *axis == GamepadAxis::LeftY || *axis == GamepadAxis::RightY;
          input.Queue(InputEvent::Axis(*axis, std::fabs(v) < 0.15f ? 0.f : (isY ? -v : v)));
        }
        break;
      default: break;
    }
  }
}

void SdlWindow::EndFrame(Engine& engine) {
  if (config_.offscreen) return;
  SDL_GL_SwapWindow(window_);
  if (governor_) FollowFrameTimes(engine);
  Pace(engine);
}

// Automatic render scale in a window: the frame's work up to the end of its swap (which waits for the
// GPU when it lags) against the frame rate's budget.
void SdlWindow::FollowFrameTimes(Engine& engine) {
  RenderSystem* render = engine.GetSystem<RenderSystem>();
  if (!render || frameStartTicks_ == 0) return;
  const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - frameStartTicks_) / static_cast<double>(SDL_GetPerformanceFrequency());
  const double budget = 1.0 / std::max(1, engine.app().EffectiveFrameRate());
  const float scale = governor_->Update(seconds, budget);
  if (scale != render->backend().renderScale()) {
    Log::Info("the world is drawn at {:.0f} % of the window's size now", scale * 100);
    render->backend().SetRenderScale(scale);
  }
}

void SdlWindow::Pace(Engine& engine) {
  // Vsync does most of the work; this holds lower target rates (30 fps scenes) and covers drivers without it.
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  uint64_t period = frequency / static_cast<uint64_t>(std::max(1, engine.app().EffectiveFrameRate()));
  SDL_DisplayMode mode;
  const bool vsync = SDL_GL_GetSwapInterval() != 0;
  if (vsync && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) {
    // Leave half a refresh for the swap to line the frame up; waiting longer would miss the vblank.
    const uint64_t refresh = frequency / static_cast<uint64_t>(mode.refresh_rate);
    if (period <= refresh) return;
    period -= refresh / 2;
  }
  const uint64_t now = SDL_GetPerformanceCounter();
  if (nextFrameTicks_ == 0 || now > nextFrameTicks_ + period) nextFrameTicks_ = now;
  nextFrameTicks_ += period;
  if (nextFrameTicks_ > now) {
    const double seconds = static_cast<double>(nextFrameTicks_ - now) / static_cast<double>(frequency);
    if (seconds > 0.002) std::this_thread::sleep_for(std::chrono::duration<double>(seconds - 0.001));
  }
}

}  // namespace brimble
