/*
 * Draws the widgets a camera owns and routes touches, wheel and hover to the handlers on or above
 * them. Both jobs rest on UISystem's list of widgets per camera: Submit walks it forwards to draw,
 * and RaycastOwn walks it backwards, so the widget drawn last is hit first. Began finds the target
 * and the dragger for a finger and stores them in a Press; Moved and Ended work from that Press,
 * so a finger keeps its objects wherever it goes. OnDisable releases the targets of fingers still
 * down.
 */
#include "platform/ui/ui_camera.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_widget.h"

namespace brimble {

namespace {
constexpr float kDragStart = 6.f;  // screen pixels before a finger counts as dragging a list

Vector2 ScreenCentre() {
  const ApplicationState& app = Engine::Current().app();
  return {app.screenWidth * 0.5f, app.screenHeight * 0.5f};
}

// The camera that draws the widgets of a transform: on the nearest object at or above it that has a UI
// camera as a direct child.
UICamera* OwnerOf(const Transform& start) {
  for (const Transform* t = &start; t; t = t->parent())
    for (const Transform* child : t->children())
      if (auto* camera = child->gameObject().GetComponent<UICamera>()) return camera;
  return nullptr;
}

std::vector<UIPointerHandler*> HandlersOn(GameObject& object) {
  std::vector<UIPointerHandler*> handlers;
  for (const auto& c : object.components())
    if (c->IsAlive() && c->isActiveAndEnabled())
      if (auto* handler = dynamic_cast<UIPointerHandler*>(c.get())) handlers.push_back(handler);
  return handlers;
}

// The nearest object at or above the hit widget with a handler (that takes drags, when asked).
GameObject* HandlerObject(const UIWidget& hit, bool wantsDrags) {
  // With wantsDrags set, an object whose handlers take no drags is passed over. A press on a
  // button inside a list can therefore have the button as its target and the list as its dragger.
  for (Transform* t = &hit.transform(); t; t = t->parent())
    for (UIPointerHandler* handler : HandlersOn(t->gameObject()))
      if (!wantsDrags || handler->takesDrags()) return &t->gameObject();
  return nullptr;
}

// Calls fn on the object's enabled handlers, or does nothing when the object is gone or inactive.
// References to the components are gathered first because a handler may add, destroy or disable
// components midway; each one is looked up and checked again just before its turn.
template <class Fn>
void Send(const Ref<GameObject>& target, Fn&& fn) {
  GameObject* object = target.Get();
  if (!object || !object->activeInHierarchy()) return;
  std::vector<Ref<Component>> components;
  for (const auto& c : object->components()) components.emplace_back(c.get());
  for (const auto& ref : components)
    if (Component* c = ref.Get(); c && c->isActiveAndEnabled())
      if (auto* handler = dynamic_cast<UIPointerHandler*>(c)) fn(*handler);
}

}  // namespace

// --- queries over every camera ----------------------------------------------------------------------

std::vector<UICamera*> UICamera::ActiveCameras() {
  UISystem* system = UISystem::Find();
  return system ? system->cameras() : std::vector<UICamera*>{};
}

UICamera* UICamera::eventCamera() {
  UISystem* system = UISystem::Find();
  if (!system || system->cameras().empty()) return nullptr;
  return system->cameras().front();
}

std::pair<UIWidget*, UICamera*> UICamera::RaycastAll(Vector2 screenPoint) {
  UISystem* system = UISystem::Find();
  if (!system) return {nullptr, nullptr};
  // Cameras are asked in the system's order and the first hit wins. One with eventsEnabled off is
  // skipped, so it does not block the cameras after it.
  for (UICamera* camera : system->cameras())
    if (camera->eventsEnabled)
      if (UIWidget* hit = camera->RaycastOwn(screenPoint)) return {hit, camera};
  return {nullptr, nullptr};
}

UIWidget* UICamera::Raycast(Vector2 screenPoint) { return RaycastAll(screenPoint).first; }

bool UICamera::IsMouseOverUI() { return Raycast(Engine::Current().input().mousePosition()) != nullptr; }

GameObject* UICamera::hoveredObject() {
  UIWidget* hit = Raycast(Engine::Current().input().mousePosition());
  if (!hit) return nullptr;
  GameObject* handler = HandlerObject(*hit, false);
  return handler ? handler : &hit->gameObject();
}

// --- this camera ------------------------------------------------------------------------------------------

Vector3 UICamera::rootOrigin() const {
  // A disabled camera is not registered with the system, so its root is looked up through the
  // hierarchy instead.
  UISystem* system = isActiveAndEnabled() ? UISystem::Find() : nullptr;
  const UIRoot* root = system ? system->RootOf(*this) : UIRoot::Find(transform());
  return root ? root->transform().position() : Vector3(0);
}

Vector2 UICamera::WorldToScreen(const Vector3& world) const {
  // One world unit is one pixel: with the root at the origin and an 800 x 600 screen, world (100,
  // 50, 0) maps to (500, 350).
  const Vector3 offset = world - rootOrigin();
  return ScreenCentre() + Vector2(offset.x, offset.y);
}

Vector3 UICamera::ScreenToWorld(Vector2 screen) const {
  const Vector2 offset = screen - ScreenCentre();
  return rootOrigin() + Vector3(offset.x, offset.y, 0);
}

bool UICamera::Owns(const UIWidget& widget) const {
  if (!widget.isActiveAndEnabled()) return false;
  // A hidden camera draws nothing but still owns its panel's widgets; only the enabled ones are listed.
  if (UISystem* system = isActiveAndEnabled() ? UISystem::Find() : nullptr) return system->Draws(*this, widget);
  return OwnerOf(widget.transform()) == this;
}

std::vector<UIWidget*> UICamera::Widgets() const {
  UISystem* system = isActiveAndEnabled() ? UISystem::Find() : nullptr;
  if (!system) return {};
  std::vector<UIWidget*> widgets;
  for (const UISystem::Entry& e : system->WidgetsOf(*this)) widgets.push_back(e.widget);
  return widgets;
}

Rect UICamera::ScreenRect(const UIWidget& widget) const {
  const auto corners = widget.worldCorners();
  Vector2 lo = WorldToScreen(corners[0]), hi = lo;
  for (const Vector3& c : corners) {
    const Vector2 s = WorldToScreen(c);
    lo = glm::min(lo, s), hi = glm::max(hi, s);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

UIWidget* UICamera::RaycastOwn(Vector2 screenPoint) const {
  UISystem* system = isActiveAndEnabled() ? UISystem::Find() : nullptr;
  if (!system) return nullptr;
  const std::vector<UISystem::Entry>& widgets = system->WidgetsOf(*this);
  const Vector3 world = ScreenToWorld(screenPoint);
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    UIWidget* w = it->widget;
    if (!w->raycastTarget) continue;
    // The test point takes the widget's own depth, so a difference in z cannot shift the local x
    // and y of a tilted widget.
    Vector3 onPlane = world;
    onPlane.z = w->transform().position().z;
    const Vector3 local = w->transform().InverseTransformPoint(onPlane);
    const Rect r = w->localRect();
    if (local.x < r.x || local.x > r.xMax() || local.y < r.y || local.y > r.yMax()) continue;
    if (const UIPanel* p = it->panel; p && !p->IsVisible(onPlane)) continue;
    return w;
  }
  return nullptr;
}

namespace {
// The screen rect a widget's clipping panels leave visible; empty when nothing clips it.
Rect ClipRectOf(const UICamera& camera, const UIPanel* panel) {
  Rect clip{0, 0, 0, 0};
  // Goes from the innermost panel outwards, cutting the rect down by each clipping panel on the
  // way.
  for (const UIPanel* p = panel; p; p = p->parentPanel()) {
    if (p->clipping == UIClipping::None) continue;
    const Rect r = p->finalClipRegion();
    const Transform& t = p->transform();
    const Vector2 a = camera.WorldToScreen(t.TransformPoint({r.x, r.y, 0}));
    const Vector2 b = camera.WorldToScreen(t.TransformPoint({r.xMax(), r.yMax(), 0}));
    Rect screen{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    // Zero width and height stand for no clip so far, so the first clipping panel sets the rect as
    // it is.
    if (clip.width > 0 || clip.height > 0) {
      const float x0 = std::max(clip.x, screen.x), y0 = std::max(clip.y, screen.y);
      const float x1 = std::min(clip.xMax(), screen.xMax()), y1 = std::min(clip.yMax(), screen.yMax());
      // The height never falls below 0.01: panels that do not overlap must leave a sliver, since a
      // zero rect would read as no clip. Panels spanning x 0..100 and 150..250 give x0 = 150, x1 =
      // 100 and a width of 0.
      screen = {x0, y0, std::max(0.f, x1 - x0), std::max(0.01f, y1 - y0)};
    }
    clip = screen;
  }
  return clip;
}
}  // namespace

void UICamera::Submit(DrawList& list) const {
  RenderSystem* render = RenderSystem::Current();
  UIFillContext context;
  context.fonts = render ? &render->fonts() : nullptr;
  if (const UIRoot* root = UIRoot::Find(transform())) context.rootPixelsPerUnit = root->pixelsPerUnit();
  std::vector<UIQuad> quads;
  UISystem* system = isActiveAndEnabled() ? UISystem::Find() : nullptr;
  if (!system) return;
  // A copy: a widget's Fill may change the hierarchy, which rebuilds the system's list.
  const std::vector<UISystem::Entry> widgets = system->WidgetsOf(*this);
  for (const UISystem::Entry& entry : widgets) {
    UIWidget* w = entry.widget;
    const UIPanel* p = entry.panel;
    context.alpha = p ? p->finalAlpha() : 1.f;
    if (context.alpha <= 0.001f || w->color.a <= 0.001f) continue;
    context.pixelsPerUnit = std::max(0.01f, std::fabs(w->transform().lossyScale().x));
    quads.clear();
    w->Fill(quads, context);
    if (quads.empty()) continue;
    list.SetClip(ClipRectOf(*this, p));
    const Matrix4& m = w->transform().localToWorldMatrix();
    // WorldToScreen only adds an offset, so its result for the world origin is that offset, and
    // adding it to a transformed corner equals calling WorldToScreen on the corner.
    const Vector2 toScreen = WorldToScreen(Vector3(0));  // once per widget, not per corner
    size_t run = 0;
    // Neighbouring quads that share a texture go out as one batch. For textures A, A, B the runs
    // are 0..2 and 2..3. The order is kept, so an A after the B starts a new run instead of
    // joining the first.
    while (run < quads.size()) {
      size_t end = run;
      while (end < quads.size() && quads[end].texture == quads[run].texture) ++end;
      auto out = list.AddQuads(quads[run].texture, static_cast<int>(end - run), BlendMode::Transparent, 0, 0, false);
      for (size_t i = run; i < end; ++i) {
        Vector3 corners[4];
        for (int k = 0; k < 4; ++k) {
          const Vector2 c = quads[i].corners[static_cast<size_t>(k)];
          corners[k] = Vector3(toScreen + Vector2(m * Vector4(c.x, c.y, 0, 1)), 0);
        }
        Color color = quads[i].color;
        color.a *= context.alpha;
        // A quad takes four vertices, so quad i of the run starts at (i - run) * 4 in the batch.
        WriteQuad(out.subspan((i - run) * 4, 4), corners, quads[i].uv, QuadVertex::Pack(color));
      }
      run = end;
    }
  }
  list.SetClip({});
}

// --- pointer events --------------------------------------------------------------------------------------

void UICamera::Update() {
  if (!eventsEnabled) return;
  const InputState& input = Engine::Current().input();
  const bool listening = FollowTouches(
      input.touches(), [this](int finger, Vector2 at) { Began(finger, at); },
      [this](int finger, Vector2 at) { Moved(finger, at); },
      [this](int finger, Vector2 at, bool canceled) { Ended(finger, at, canceled); },
      [this] { return IsAlive() && isActiveAndEnabled(); });  // a handler may close this camera's panel
  if (!listening) return;
  if (input.touchCount() == 0) UpdateHover();
  if (const float wheel = input.mouseScrollDelta().y; wheel != 0.f) {
    const auto [hit, by] = RaycastAll(input.mousePosition());
    // The raycast covers all cameras, so only the one that owns the topmost hit sends the scroll;
    // without the check on by, several cameras could deliver the same wheel step.
    if (hit && by == this)
      if (GameObject* scroller = HandlerObject(*hit, true)) {
        UIPointerEvent e{input.mousePosition(), {0, 0}, 0, this, wheel};
        Send(Ref<GameObject>(scroller), [&](UIPointerHandler& h) { h.OnPointerScroll(e); });
      }
  }
}

void UICamera::Began(int finger, Vector2 position) {
  const auto [hit, by] = RaycastAll(position);
  if (!hit || by != this) return;
  Press press;
  press.target = HandlerObject(*hit, false);
  press.dragger = HandlerObject(*hit, true);
  press.start = press.last = position;
  // Stored before the handlers run, so if a press handler disables this camera, OnDisable finds
  // the finger and releases it.
  presses_[finger] = press;
  const UIPointerEvent e{position, {0, 0}, finger, this, 0};
  Send(press.target, [&](UIPointerHandler& h) { h.OnPointerPress(true, e); });
  // Target and dragger are often one object, which must not be pressed twice.
  if (press.dragger != press.target) Send(press.dragger, [&](UIPointerHandler& h) { h.OnPointerPress(true, e); });
}

void UICamera::Moved(int finger, Vector2 position) {
  auto it = presses_.find(finger);
  if (it == presses_.end()) return;
  Press& press = it->second;
  const Vector2 delta = position - press.last;
  if (delta == Vector2(0, 0)) return;
  const float travelled = glm::length(position - press.start);
  // Two separate limits: dragged rules out a click on release, dragging starts the drag events.
  // Both stay set, so moving back towards the start does not undo them.
  if (!press.dragged && travelled > clickThreshold) press.dragged = true;
  if (!press.dragging && travelled > kDragStart) press.dragging = true;
  // Updated even before dragging starts, so the first drag event carries only the latest move. Two
  // moves of 4 pixels in a line travel 8, which passes 6 on the second, and its delta is 4, not 8.
  press.last = position;
  if (!press.dragging) return;
  const UIPointerEvent e{position, delta, finger, this, 0};
  Send(press.dragger, [&](UIPointerHandler& h) { h.OnPointerDrag(e); });
}

void UICamera::Ended(int finger, Vector2 position, bool canceled) {
  auto it = presses_.find(finger);
  if (it == presses_.end()) return;
  // Copied and erased before any handler runs, so a handler that disables the camera does not make
  // OnDisable release this finger a second time.
  const Press press = it->second;
  presses_.erase(it);
  const UIPointerEvent e{position, position - press.last, finger, this, 0};
  Send(press.target, [&](UIPointerHandler& h) { h.OnPointerPress(false, e); });
  if (press.dragger != press.target) Send(press.dragger, [&](UIPointerHandler& h) { h.OnPointerPress(false, e); });
  if (press.dragging) Send(press.dragger, [&](UIPointerHandler& h) { h.OnPointerDragEnd(e); });
  if (canceled || press.dragged || !press.target) return;
  UIWidget* hit = Raycast(position);
  // The release has to lead to the same handler object, not the same widget: pressing a button's
  // icon and letting go over its label still clicks.
  if (hit && HandlerObject(*hit, false) == press.target.Get())
    Send(press.target, [&](UIPointerHandler& h) { h.OnPointerClick(e); });
}

void UICamera::UpdateHover() {
  const Vector2 mouse = Engine::Current().input().mousePosition();
  const auto [hit, by] = RaycastAll(mouse);
  GameObject* now = hit && by == this ? HandlerObject(*hit, false) : nullptr;
  if (hovered_.Get() == now) return;
  const Ref<GameObject> before = hovered_;
  // Set before either message goes out. If the handler that loses the hover disables this camera,
  // OnDisable resets hovered_ and the last Send reaches nobody.
  hovered_ = now;
  Send(before, [](UIPointerHandler& h) { h.OnPointerHover(false); });
  Send(hovered_, [](UIPointerHandler& h) { h.OnPointerHover(true); });
}

void UICamera::OnEnable() { UISystem::Current().Register(*this); }

void UICamera::OnDisable() {
  if (UISystem* system = UISystem::Find()) system->Unregister(*this);
  // Fingers held on a closing panel let go without a click.
  std::map<int, Press> presses;
  // Emptied before the handlers run, so nothing they do to presses_ can disturb the loop.
  presses.swap(presses_);
  for (const auto& [finger, press] : presses) {
    const UIPointerEvent e{press.last, {0, 0}, finger, this, 0};
    Send(press.target, [&](UIPointerHandler& h) { h.OnPointerPress(false, e); });
  }
  Send(hovered_, [](UIPointerHandler& h) { h.OnPointerHover(false); });
  hovered_.Reset();
}

}  // namespace brimble
