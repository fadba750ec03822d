/*
 * Keeps the lists of enabled renderers, cameras and lights and turns them into a frame. Render
 * works out who sees what and tells the objects concerned, runs the GUI pass, and only then, if
 * the back end draws and a frame is wanted, sends the world passes followed by the screen passes.
 * The visibility masks are indexed by position in renderers_ and in the frame's camera list, so
 * registering or unregistering a renderer invalidates them and drawing falls back to direct tests.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <utility>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"
#include "platform/ui/gui.h"
#include "platform/ui/ui_camera.h"

namespace brimble {

namespace {
class NullBackend final : public RenderBackend {
 public:
  bool draws() const override { return false; }
};

// Every component of the renderer's object hears that it came into view or left it.
void Announce(Renderer& renderer, bool visible) {
  // Callbacks may destroy or add components, so the loop walks a list of weak references taken
  // beforehand and skips those that have gone.
  std::vector<Ref<Component>> components;
  for (const auto& c : renderer.gameObject().components()) components.emplace_back(c.get());
  for (const auto& ref : components) {
    Component* c = ref.Get();
    if (!c || c == &renderer.transform()) continue;
    if (visible) c->OnBecameVisible();
    else c->OnBecameInvisible();
  }
}
}  // namespace

std::unique_ptr<RenderBackend> MakeNullBackend() { return std::make_unique<NullBackend>(); }

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend, FontPaths fonts)
    : backend_(backend ? std::move(backend) : MakeNullBackend()),
      fontPaths_(std::move(fonts)),
      gui_(std::make_unique<GuiContext>()) {
  // Objects enabled before this system existed had nothing to register with, so they are collected
  // here. Without a running engine there is nothing to search.
  if (!Engine::TryCurrent()) return;
  for (Renderer* r : FindObjectsOfType<Renderer>())
    if (r->isActiveAndEnabled()) Register(*r);
  for (Camera* c : FindObjectsOfType<Camera>())
    if (c->isActiveAndEnabled()) Register(*c);
  for (Light* l : FindObjectsOfType<Light>())
    if (l->isActiveAndEnabled()) Register(*l);
}

RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Install(Engine& engine, std::unique_ptr<RenderBackend> backend, FontPaths fonts) {
  // The first installation wins: a second call returns the existing system and leaves it
  // unchanged, and the back end passed in is destroyed with the call.
  if (RenderSystem* existing = engine.GetSystem<RenderSystem>()) return *existing;
  return engine.AddSystem<RenderSystem>(std::move(backend), std::move(fonts));
}

RenderSystem* RenderSystem::Current() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
  // backend_ is never left null, which lets drawing() and Render use it unchecked.
  backend_ = backend ? std::move(backend) : MakeNullBackend();
}

FontLibrary& RenderSystem::fonts() {
  // Created on first request; threads that ask at the same moment wait for the one building it and
  // then share the result.
  std::call_once(fontsMade_, [this] { fonts_ = std::make_unique<FontLibrary>(fontPaths_); });
  return *fonts_;
}

GuiContext& RenderSystem::gui() { return *gui_; }

namespace {
// Returns false for an item already listed, so enabling something twice cannot make it draw or
// tick twice.
template <class T>
bool AddOnce(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) != list.end()) return false;
  list.push_back(&item);
  return true;
}
}  // namespace

void RenderSystem::Register(Renderer& renderer) {
  if (!AddOnce(renderers_, renderer)) return;
  if (renderer.ticks()) ticking_.push_back(&renderer);
  // seenBy_ has no entry for the newcomer until the next UpdateVisibility.
  seenByCurrent_ = false;
}

void RenderSystem::Unregister(Renderer& renderer) {
  std::erase(renderers_, &renderer);
  std::erase(ticking_, &renderer);
  // Erasing shifts the later renderers down, so their mask indices no longer match.
  seenByCurrent_ = false;
  // The callback is put off until the next UpdateVisibility instead of running in the middle of a
  // disable. The flag is cleared now, so if the renderer is enabled again and seen, it counts as
  // newly visible.
  if (renderer.isVisible()) {
    renderer.SetVisible(false);
    leaving_.emplace_back(&renderer);
  }
}

void RenderSystem::Register(Camera& camera) { AddOnce(cameras_, camera); }
void RenderSystem::Unregister(Camera& camera) { std::erase(cameras_, &camera); }

// Lights stay oldest first, the order the scene made them in, so "the first light" does not change
// when one is switched off and on again.
void RenderSystem::Register(Light& light) {
  if (!AddOnce(lights_, light)) return;
  // A light switched back on is appended last; sorting by instance id returns it to its old place.
  std::stable_sort(lights_.begin(), lights_.end(), [](const Light* a, const Light* b) { return a->GetInstanceID() < b->GetInstanceID(); });
}
void RenderSystem::Unregister(Light& light) { std::erase(lights_, &light); }

std::vector<Camera*> RenderSystem::cameras() const {
  std::vector<Camera*> result;
  result.reserve(cameras_.size());
  for (Camera* c : cameras_)
    if (c->isActiveAndEnabled()) result.push_back(c);
  std::sort(result.begin(), result.end(), [](const Camera* a, const Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    // Equal depths fall back to the instance id, which keeps the drawing order the same from frame
    // to frame.
    return a->GetInstanceID() < b->GetInstanceID();
  });
  return result;
}

void RenderSystem::Animate(float deltaTime) {
  if (ticking_.empty()) return;
  const std::vector<Renderer*> snapshot = ticking_;  // a tick may disable another renderer
  // Iterates the copy but checks the live list before each tick: a renderer unregistered by an
  // earlier tick is skipped without its pointer being followed. One registered meanwhile first
  // ticks in the next Animate.
  for (Renderer* r : snapshot)
    if (std::find(ticking_.begin(), ticking_.end(), r) != ticking_.end()) r->Tick(deltaTime);
}

void RenderSystem::Render() {
  // Visibility and drawing share this one list, because a camera's index in it is its bit in
  // seenBy_.
  const std::vector<Camera*> cameras = Camera::allCameras();
  UpdateVisibility(cameras);
  RunGuiPass();
  // The request is used up only in on-request mode; made while every frame draws, it stays pending
  // until that mode is switched on.
  const bool asked = !drawOnRequest_ || std::exchange(drawRequested_, false);
  drewLastFrame_ = false;
  // Visibility callbacks and OnGUI have already run by here, so game logic behaves the same
  // whether or not the frame is drawn.
  if (!drawing() || !asked) return;
  const ApplicationState& app = Engine::Current().app();
  stats_ = {};
  backend_->BeginFrame(app.screenWidth, app.screenHeight);
  DrawCameras(cameras);
  backend_->EndWorld();
  DrawScreenPasses();
  backend_->EndFrame();
  ++framesDrawn_;
  drewLastFrame_ = true;
}

void RenderSystem::UpdateVisibility(const std::vector<Camera*>& cameras) {
  frusta_.clear();
  for (const Camera* c : cameras) frusta_.push_back(c->frustum());

  changed_.clear();
  seenBy_.assign(renderers_.size(), 0);
  int visibleCount = 0;
  for (size_t r = 0; r < renderers_.size(); ++r) {
    Renderer& renderer = *renderers_[r];
    const Bounds box = renderer.bounds();
    const int layer = renderer.gameObject().layer;
    uint32_t mask = 0;
    bool seen = false;
    for (size_t i = 0; i < cameras.size(); ++i) {
      if (!cameras[i]->cullingMask.Contains(layer) || !frusta_[i].Intersects(box)) continue;
      seen = true;
      // The mask holds 32 cameras. Later ones still count towards being seen, but SeenBy tests
      // them again when drawing.
      if (i < 32) mask |= 1u << i;
    }
    seenBy_[r] = mask;
    visibleCount += seen ? 1 : 0;
    // Only changes are collected, and they are announced after the loop, since a callback could
    // alter renderers_ while it is being walked.
    if (seen != renderer.isVisible()) {
      renderer.SetVisible(seen);
      changed_.emplace_back(&renderer);
    }
  }
  seenByCurrent_ = true;
  stats_.visibleRenderers = visibleCount;

  std::vector<Ref<Renderer>> left;
  // Taking the list first means a renderer disabled by one of these callbacks is queued for the
  // next frame instead of growing the list under the loop.
  left.swap(leaving_);
  for (const auto& ref : left)
    if (Renderer* r = ref.Get(); r && r->gameObject().activeInHierarchy()) Announce(*r, false);
  // Announcing may enable or disable renderers (and so drop what was just worked out); go through a copy.
  const std::vector<Ref<Renderer>> changed = changed_;
  for (const auto& ref : changed)
    if (Renderer* r = ref.Get()) Announce(*r, r->isVisible());
}

void RenderSystem::RunGuiPass() {
  Engine& engine = Engine::Current();
  const InputState& input = engine.input();
  const ApplicationState& app = engine.app();
  // Without a drawing back end the GUI gets no fonts, so this pass does not create the font
  // library in a headless run.
  gui_->SetFonts(drawing() ? &fonts() : nullptr);
  gui_->BeginPass(app.screenWidth, app.screenHeight, input.mousePosition(), input.GetMouseButton(0),
                  input.GetMouseButtonDown(0), input.GetMouseButtonUp(0));
  // OnGUI has to run between BeginPass and EndPass, which frame the input and the draw list it
  // works with.
  engine.ForEachLiveBehaviour([](Component& c) { c.OnGUI(); });
  gui_->EndPass();
}

RenderPass RenderSystem::MakePass(const Camera& camera) const {
  RenderPass pass;
  pass.viewport = camera.pixelRect();
  // The sky counts as a colour clear too. Depth is cleared for every mode but Nothing, so a
  // depth-only camera draws over the earlier picture.
  pass.clearColor = camera.clearFlags == CameraClearFlags::SolidColor || camera.clearFlags == CameraClearFlags::Skybox;
  pass.sky = camera.clearFlags == CameraClearFlags::Skybox;
  pass.clearDepth = camera.clearFlags != CameraClearFlags::Nothing;
  pass.background = camera.backgroundColor;
  pass.view = camera.worldToCameraMatrix();
  pass.projection = camera.projectionMatrix();
  pass.cameraPosition = camera.transform().position();
  pass.ambient = ambientLight;
  if (const Light* light = Light::main()) {
    pass.lightDirection = light->transform().forward();
    const float i = light->intensity;
    // Intensity is multiplied in without clamping: a channel of 0.8 at intensity 2 arrives as 1.6.
    pass.lightColor = {light->color.r * i, light->color.g * i, light->color.b * i, 1};
  } else {
    // With no main light only the ambient term is left, as RenderPass would otherwise default to a
    // white light.
    pass.lightColor = Color::Black();
  }
  return pass;
}

// From the visibility worked out this frame when it still holds, otherwise afresh.
bool RenderSystem::SeenBy(size_t rendererIndex, size_t cameraIndex, const Camera& camera, const Frustum& frustum) const {
  // The index check also keeps the shift within the 32 bits of the mask.
  if (seenByCurrent_ && cameraIndex < 32) return (seenBy_[rendererIndex] >> cameraIndex) & 1u;
  const Renderer& r = *renderers_[rendererIndex];
  return camera.cullingMask.Contains(r.gameObject().layer) && frustum.Intersects(r.bounds());
}

void RenderSystem::DrawCameras(const std::vector<Camera*>& cameras) {
  for (size_t c = 0; c < cameras.size(); ++c) {
    Camera& camera = *cameras[c];
    // One list serves every camera in turn, so a back end must be done with it when DrawPass
    // returns.
    list_.Clear();
    const Frustum frustum = camera.frustum();
    for (size_t r = 0; r < renderers_.size(); ++r)
      if (renderers_[r]->lodShown() && SeenBy(r, c, camera, frustum)) renderers_[r]->Submit(list_, camera);
    list_.SortForCamera();
    backend_->DrawPass(MakePass(camera), list_, stats_);
  }
}

RenderPass RenderSystem::ScreenPass() const {
  const ApplicationState& app = Engine::Current().app();
  RenderPass pass;
  pass.viewport = {0, 0, static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight)};
  pass.clearDepth = false;
  pass.screenSpace = true;
  // Maps pixels to clip space with the origin at the bottom left: on a width of 800, x = 0 becomes
  // -1, 400 becomes 0 and 800 becomes 1. The view stays the identity, and neither colour nor depth
  // is cleared, so the world remains underneath.
  pass.projection = glm::orthoLH_NO(0.f, pass.viewport.width, 0.f, pass.viewport.height, -1.f, 1.f);
  return pass;
}

// Every UI list is built before the first is drawn, so a GPU that has the world by then works on it
// while the UI is laid out.
void RenderSystem::DrawScreenPasses() {
  const RenderPass pass = ScreenPass();
  std::vector<UICamera*> cameras = UICamera::ActiveCameras();
  std::reverse(cameras.begin(), cameras.end());  // bottom first
  // Grows only, so the lists are kept for later frames; the loops below stop at the current camera
  // count and ignore any extra ones.
  if (screenLists_.size() < cameras.size()) screenLists_.resize(cameras.size());
  for (size_t i = 0; i < cameras.size(); ++i) {
    screenLists_[i].Clear();
    cameras[i]->Submit(screenLists_[i]);
  }
  for (size_t i = 0; i < cameras.size(); ++i)
    if (!screenLists_[i].empty()) backend_->DrawPass(pass, screenLists_[i], stats_);
  // The immediate-mode GUI goes last and so lies over every UI camera. Its list was filled
  // earlier, in RunGuiPass.
  if (!gui_->drawList().empty()) backend_->DrawPass(pass, gui_->drawList(), stats_);
}

bool RenderSystem::Screenshot(const std::filesystem::path& path) {
  // The size is only a starting value; ReadFrame receives the texture to fill with the finished
  // frame.
  Texture frame(1, 1);
  if (!backend_->ReadFrame(frame)) {
    Log::Warning("no screenshot written to '{}': nothing has been drawn (the null renderer draws nothing)", path.string());
    return false;
  }
  return frame.SavePNG(path);
}

// For callers without a render system at hand: uses the running engine's, and returns false with a
// warning when there is none.
bool Screenshot(const std::filesystem::path& path) {
  RenderSystem* system = RenderSystem::Current();
  if (!system) {
    Log::Warning("no screenshot written to '{}': there is no renderer", path.string());
    return false;
  }
  return system->Screenshot(path);
}

}  // namespace brimble
