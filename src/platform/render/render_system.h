#pragma once
// The render system: step 8 of the frame. It works out visibility from every camera's view volume
// (also headless), runs the immediate-mode GUI pass, and, when a back end draws, builds each camera's
// draw list, then the UI cameras' and the GUI's, and hands them to the back end.
//
// Two back ends behind one interface: OpenGL (a window, or offscreen through EGL) and the null back end
// for headless runs, which draws nothing but keeps visibility, layout and the GUI pass exactly the same.

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/render/draw_list.h"
#include "platform/render/font.h"
#include "platform/render/sprite.h"

namespace brimble {

class Renderer;
class Camera;
class GuiContext;
class Light;

// A pass as the back end sees it: where to draw, what to clear, how to project.
struct RenderPass {
  Rect viewport;                 // pixels, bottom-left origin
  bool clearColor = false;
  bool clearDepth = true;
  bool sky = false;              // a vertical gradient instead of a flat clear
  Color background = Color::Black();
  Matrix4 view{1.f};
  Matrix4 projection{1.f};
  Vector3 cameraPosition{0, 0, 0};
  Vector3 lightDirection{0, -1, 0};  // towards where the light goes
  Color lightColor = Color::White();
  Color ambient{0.4f, 0.4f, 0.45f, 1};
  bool screenSpace = false;      // UI and GUI: positions are pixels
};

struct RenderStats {
  int passes = 0;
  int drawCalls = 0;
  int triangles = 0;
  int visibleRenderers = 0;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // False for the null back end: the system then skips building draw lists.
  virtual bool draws() const = 0;
  virtual void BeginFrame(int /*width*/, int /*height*/) {}
  // World (camera) passes come first, then screen-space ones.
  virtual void DrawPass(const RenderPass& /*pass*/, const DrawList& /*list*/, RenderStats& /*stats*/) {}
  // Every world pass of the frame has been handed over; the UI's lists are built next.
  virtual void EndWorld() {}
  virtual void EndFrame() {}
  // The last finished frame as RGBA, top row first. False when nothing was drawn.
  virtual bool ReadFrame(Texture& /*out*/) { return false; }
  // The share of the frame's width and height the world is drawn at (the UI always has the full size);
  // a change takes effect from the next frame. Back ends that cannot scale stay at 1.
  virtual void SetRenderScale(float /*scale*/) {}
  virtual float renderScale() const { return 1.f; }
};

std::unique_ptr<RenderBackend> MakeNullBackend();

class RenderSystem final : public EngineSystem {
 public:
  static constexpr int kPriority = 1000;  // after every other system's Render

  explicit RenderSystem(std::unique_ptr<RenderBackend> backend = nullptr, FontPaths fonts = FontPaths::SystemDefault());
  ~RenderSystem() override;

  // Adds a render system to the engine (the null back end when none is given) and returns it.
  static RenderSystem& Install(Engine& engine, std::unique_ptr<RenderBackend> backend = nullptr,
                               FontPaths fonts = FontPaths::SystemDefault());
  // The running engine's render system, or nullptr.
  static RenderSystem* Current();

  int priority() const override { return kPriority; }
  void Animate(float deltaTime) override;
  void Render() override;

  bool drawing() const { return backend_->draws(); }
  RenderBackend& backend() { return *backend_; }
  // Swaps the back end (nullptr: the null one). The window calls this before its GL context goes away.
  void SetBackend(std::unique_ptr<RenderBackend> backend);
  // Safe to ask for from any thread (see FontLibrary for what may be done with it off the main thread).
  FontLibrary& fonts();
  SpriteAtlas& sprites() { return sprites_; }
  GuiContext& gui();
  const RenderStats& stats() const { return stats_; }

  Color ambientLight{0.34f, 0.34f, 0.4f, 1};

  // The last drawn frame; see screenshot.h.
  bool Screenshot(const std::filesystem::path& path);
  bool ReadLastFrame(Texture& out) { return backend_->ReadFrame(out); }
  int64_t framesDrawn() const { return framesDrawn_; }
  // Drawing on request: every frame is still worked out (visibility, the GUI), but only frames asked for
  // with DrawNextFrame are drawn. For runs that want a picture now and then, such as a script's
  // screenshots, rather than every frame: on a software rasteriser drawing is nearly all of a frame's time.
  void SetDrawOnRequest(bool on) { drawOnRequest_ = on; }
  bool drawsOnRequest() const { return drawOnRequest_; }
  // The next Render draws (on request; every frame draws otherwise).
  void DrawNextFrame() { drawRequested_ = true; }
  // Whether the latest Render drew: what a screenshot now would read.
  bool drewLastFrame() const { return drewLastFrame_; }

  // --- for renderers, cameras and lights, as they are enabled and disabled ---
  void Register(Renderer& renderer);
  void Unregister(Renderer& renderer);
  void Register(Camera& camera);
  void Unregister(Camera& camera);
  void Register(Light& light);
  void Unregister(Light& light);
  // Enabled cameras in drawing order (depth, then age), and lights oldest first.
  std::vector<Camera*> cameras() const;
  const std::vector<Light*>& lights() const { return lights_; }

 private:
  void UpdateVisibility(const std::vector<Camera*>& cameras);
  void RunGuiPass();
  void DrawCameras(const std::vector<Camera*>& cameras);
  bool SeenBy(size_t rendererIndex, size_t cameraIndex, const Camera& camera, const Frustum& frustum) const;
  void DrawScreenPasses();
  RenderPass MakePass(const Camera& camera) const;
  RenderPass ScreenPass() const;

  std::unique_ptr<RenderBackend> backend_;
  FontPaths fontPaths_;
  std::unique_ptr<FontLibrary> fonts_;
  std::once_flag fontsMade_;  // fonts() may first be asked for by a scene preparing on the loading worker
  std::unique_ptr<GuiContext> gui_;
  SpriteAtlas sprites_{"Shared"};
  std::vector<Renderer*> renderers_;
  std::vector<Renderer*> ticking_;      // those of renderers_ that want Tick
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<Ref<Renderer>> leaving_;  // seen last frame, disabled since: told they left view
  // This frame's visibility: bit c of seenBy_[i] says whether camera c sees renderers_[i]. Kept for the
  // draw while no renderer has come or gone since it was worked out.
  std::vector<uint32_t> seenBy_;
  bool seenByCurrent_ = false;
  std::vector<Frustum> frusta_;
  std::vector<Ref<Renderer>> changed_;
  DrawList list_;
  std::vector<DrawList> screenLists_;  // one per UI camera, all built before the first is drawn
  RenderStats stats_;
  int64_t framesDrawn_ = 0;
  bool drawOnRequest_ = false;
  bool drawRequested_ = false;
  bool drewLastFrame_ = false;
};

}  // namespace brimble
