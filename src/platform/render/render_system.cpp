#include "platform/render/render_system.h"

#include <algorithm>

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
  if (Engine::TryCurrent())
    for (Renderer* r : FindObjectsOfType<Renderer>())
      if (r->isActiveAndEnabled()) renderers_.push_back(r);
}

RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Install(Engine& engine, std::unique_ptr<RenderBackend> backend, FontPaths fonts) {
  if (RenderSystem* existing = engine.GetSystem<RenderSystem>()) return *existing;
  return engine.AddSystem<RenderSystem>(std::move(backend), std::move(fonts));
}

RenderSystem* RenderSystem::Current() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
  backend_ = backend ? std::move(backend) : MakeNullBackend();
}

FontLibrary& RenderSystem::fonts() {
  if (!fonts_) fonts_ = std::make_unique<FontLibrary>(fontPaths_);
  return *fonts_;
}

GuiContext& RenderSystem::gui() { return *gui_; }

void RenderSystem::Register(Renderer& renderer) {
  if (std::find(renderers_.begin(), renderers_.end(), &renderer) == renderers_.end()) renderers_.push_back(&renderer);
}

void RenderSystem::Unregister(Renderer& renderer) {
  std::erase(renderers_, &renderer);
  if (renderer.isVisible()) {
    renderer.SetVisible(false);
    leaving_.emplace_back(&renderer);
  }
}

void RenderSystem::Animate(float deltaTime) {
  const std::vector<Renderer*> snapshot = renderers_;
  for (Renderer* r : snapshot)
    if (std::find(renderers_.begin(), renderers_.end(), r) != renderers_.end()) r->Tick(deltaTime);
}

void RenderSystem::Render() {
  const std::vector<Camera*> cameras = Camera::allCameras();
  UpdateVisibility(cameras);
  RunGuiPass();
  if (!drawing()) return;
  const ApplicationState& app = Engine::Current().app();
  stats_ = {};
  backend_->BeginFrame(app.screenWidth, app.screenHeight);
  DrawCameras(cameras);
  DrawScreenPasses();
  backend_->EndFrame();
  ++framesDrawn_;
}

void RenderSystem::UpdateVisibility(const std::vector<Camera*>& cameras) {
  std::vector<Frustum> frusta;
  frusta.reserve(cameras.size());
  for (const Camera* c : cameras) frusta.push_back(c->frustum());

  std::vector<Ref<Renderer>> changed;
  int visibleCount = 0;
  for (Renderer* r : renderers_) {
    const Bounds box = r->bounds();
    const int layer = r->gameObject().layer;
    bool seen = false;
    for (size_t i = 0; i < cameras.size() && !seen; ++i)
      seen = cameras[i]->cullingMask.Contains(layer) && frusta[i].Intersects(box);
    visibleCount += seen ? 1 : 0;
    if (seen != r->isVisible()) {
      r->SetVisible(seen);
      changed.emplace_back(r);
    }
  }
  stats_.visibleRenderers = visibleCount;

  std::vector<Ref<Renderer>> left;
  left.swap(leaving_);
  for (const auto& ref : left)
    if (Renderer* r = ref.Get(); r && r->gameObject().activeInHierarchy()) Announce(*r, false);
  for (const auto& ref : changed)
    if (Renderer* r = ref.Get()) Announce(*r, r->isVisible());
}

void RenderSystem::RunGuiPass() {
  Engine& engine = Engine::Current();
  const InputState& input = engine.input();
  const ApplicationState& app = engine.app();
  gui_->SetFonts(drawing() ? &fonts() : nullptr);
  gui_->BeginPass(app.screenWidth, app.screenHeight, input.mousePosition(), input.GetMouseButton(0),
                  input.GetMouseButtonDown(0), input.GetMouseButtonUp(0));
  engine.ForEachLiveBehaviour([](Component& c) { c.OnGUI(); });
  gui_->EndPass();
}

RenderPass RenderSystem::MakePass(const Camera& camera) const {
  RenderPass pass;
  pass.viewport = camera.pixelRect();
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
    pass.lightColor = {light->color.r * i, light->color.g * i, light->color.b * i, 1};
  } else {
    pass.lightColor = Color::Black();
  }
  return pass;
}

void RenderSystem::DrawCameras(const std::vector<Camera*>& cameras) {
  for (Camera* camera : cameras) {
    list_.Clear();
    const Frustum frustum = camera->frustum();
    for (Renderer* r : renderers_)
      if (camera->cullingMask.Contains(r->gameObject().layer) && frustum.Intersects(r->bounds())) r->Submit(list_, *camera);
    list_.SortForCamera();
    backend_->DrawPass(MakePass(*camera), list_, stats_);
  }
}

RenderPass RenderSystem::ScreenPass() const {
  const ApplicationState& app = Engine::Current().app();
  RenderPass pass;
  pass.viewport = {0, 0, static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight)};
  pass.clearDepth = false;
  pass.screenSpace = true;
  pass.projection = glm::orthoLH_NO(0.f, pass.viewport.width, 0.f, pass.viewport.height, -1.f, 1.f);
  return pass;
}

void RenderSystem::DrawScreenPasses() {
  const RenderPass pass = ScreenPass();
  std::vector<UICamera*> cameras = UICamera::ActiveCameras();
  std::reverse(cameras.begin(), cameras.end());  // bottom first
  for (UICamera* camera : cameras) {
    list_.Clear();
    camera->Submit(list_);
    if (!list_.empty()) backend_->DrawPass(pass, list_, stats_);
  }
  if (!gui_->drawList().empty()) backend_->DrawPass(pass, gui_->drawList(), stats_);
}

bool RenderSystem::Screenshot(const std::filesystem::path& path) {
  Texture frame(1, 1);
  if (!backend_->ReadFrame(frame)) {
    Log::Warning("no screenshot written to '{}': nothing has been drawn (the null renderer draws nothing)", path.string());
    return false;
  }
  return frame.SavePNG(path);
}

bool Screenshot(const std::filesystem::path& path) {
  RenderSystem* system = RenderSystem::Current();
  if (!system) {
    Log::Warning("no screenshot written to '{}': there is no renderer", path.string());
    return false;
  }
  return system->Screenshot(path);
}

}  // namespace brimble
