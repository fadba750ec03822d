/*
 * Works out which widgets each registered camera draws and in what order, and keeps the answer in
 * one slot per camera. A query finds the slot, walks the scene again if the hierarchy has changed,
 * and sorts again if only depths have. The lists are returned by reference into that storage, so a
 * later query or a change of cameras can alter or invalidate them. Slots hold plain pointers, so a
 * camera must be unregistered before it is destroyed.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/ui_camera.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_widget.h"

namespace brimble {

namespace {
// The camera that claims what lies at and below a transform: the first UI camera among its direct
// children, enabled or not (a hidden panel camera still keeps its panel from the camera above).
const UICamera* CameraChildOf(const Transform& t) {
  for (const Transform* child : t.children())
    if (const auto* camera = child->gameObject().GetComponent<UICamera>()) return camera;
  return nullptr;
}

// Collects the camera's widgets below `t` in walk order: an object's own components, then its children.
void Walk(const Transform& t, const UICamera& camera, const UIPanel* panel, std::vector<UISystem::Entry>& out) {
  const GameObject& go = t.gameObject();
  if (!go.activeInHierarchy()) return;
  // A branch with another camera directly under it belongs to that camera and is skipped whole. If
  // two cameras share a parent, the first child claims it.
  if (const UICamera* owner = CameraChildOf(t); owner && owner != &camera) return;
  // Set before the components are visited, so widgets on the panel's own object belong to it. The
  // pointer is passed by value, so siblings keep the outer panel.
  if (const UIPanel* own = go.GetComponent<UIPanel>()) panel = own;
  for (const auto& c : go.components()) {
    if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
    if (auto* widget = dynamic_cast<UIWidget*>(c.get()))
      out.push_back({widget, panel, panel ? panel->depth : 0, widget->depth, static_cast<uint32_t>(out.size())});
  }
  for (const Transform* child : t.children()) Walk(*child, camera, panel, out);
}
}  // namespace

UISystem::UISystem() = default;

UISystem::~UISystem() {
  // Find reads through this pointer, so it must not outlive the system.
  if (last_ == this) last_ = nullptr;
}

UISystem& UISystem::Current() {
  if (UISystem* system = Find()) return *system;
  return Engine::Current().GetOrAddSystem<UISystem>();
}

UISystem* UISystem::Find() {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return nullptr;
  if (last_ && last_->engine_ == engine) return last_;
  UISystem* system = engine->GetSystem<UISystem>();
  if (system) system->engine_ = engine, last_ = system;
  return system;
}

// --- cameras ----------------------------------------------------------------------------------------------

void UISystem::Register(UICamera& camera) {
  if (SlotOf(camera)) return;
  Slot slot;
  slot.camera = &camera;
  slots_.push_back(std::move(slot));
  SortCameras();
}

void UISystem::Unregister(UICamera& camera) {
  // Removal keeps the remaining order in both lists, so no sort is needed.
  std::erase_if(slots_, [&](const Slot& s) { return s.camera == &camera; });
  std::erase(cameras_, &camera);
}

const std::vector<UICamera*>& UISystem::cameras() {
  for (const Slot& s : slots_)
    if (s.camera->depth != s.depth) {
      SortCameras();
      break;
    }
  return cameras_;
}

void UISystem::SortCameras() {
  for (Slot& s : slots_) s.depth = s.camera->depth;
  // Instance ids settle equal depths, which keeps the order the same from one sort to the next.
  // Sorting moves the slots, so pointers from SlotOf do not survive it.
  std::sort(slots_.begin(), slots_.end(), [](const Slot& a, const Slot& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.camera->GetInstanceID() > b.camera->GetInstanceID();
  });
  cameras_.clear();
  for (const Slot& s : slots_) cameras_.push_back(s.camera);
}

UISystem::Slot* UISystem::SlotOf(const UICamera& camera) {
  for (Slot& s : slots_)
    if (s.camera == &camera) return &s;
  return nullptr;
}

// --- widgets ----------------------------------------------------------------------------------------------

const std::vector<UISystem::Entry>& UISystem::WidgetsOf(const UICamera& camera) {
  static const std::vector<Entry> kNone;
  Slot* slot = SlotOf(camera);
  return slot ? Fresh(*slot).entries : kNone;
}

const UIRoot* UISystem::RootOf(const UICamera& camera) {
  Slot* slot = SlotOf(camera);
  // The root depends on the hierarchy alone, so depths are not checked here.
  return slot ? Walked(*slot).root : nullptr;
}

bool UISystem::Draws(const UICamera& camera, const UIWidget& widget) {
  Slot* slot = SlotOf(camera);
  if (!slot) return false;
  const auto& members = Fresh(*slot).members;
  return std::binary_search(members.begin(), members.end(), &widget);
}

UISystem::Slot& UISystem::Walked(Slot& slot) {
  const uint64_t version = Engine::Current().hierarchyVersion();
  // The built flag covers a new slot, whose initial builtAt of 0 could equal the engine's version.
  if (!slot.built || slot.builtAt != version) {
    Rebuild(slot);
    slot.built = true;
    slot.builtAt = version;
  }
  return slot;
}

UISystem::Slot& UISystem::Fresh(Slot& slot) {
  // The walk must come first: DepthsMoved reads through the widget and panel pointers, and a
  // destroyed one is dropped only by rebuilding.
  Walked(slot);
  if (DepthsMoved(slot.entries)) {
    // Only the order is refreshed; members is sorted by address, so depths do not affect it.
    for (Entry& e : slot.entries) {
      e.depth = e.widget->depth;
      e.panelDepth = e.panel ? e.panel->depth : 0;
    }
    SortEntries(slot.entries);
  }
  return slot;
}

void UISystem::Rebuild(Slot& slot) {
  ++rebuilds_;
  const UICamera& camera = *slot.camera;
  slot.entries.clear();
  slot.members.clear();
  slot.root = UIRoot::Find(camera.transform());
  const Transform* top = camera.transform().parent();
  // The walk starts at the camera's parent, so a camera without one draws nothing.
  if (!top) return;
  // The walk meets panels only from its starting object down, so the nearest one at or above it is
  // passed in.
  Walk(*top, camera, top->gameObject().GetComponentInParent<UIPanel>(), slot.entries);
  SortEntries(slot.entries);
  for (const Entry& e : slot.entries) slot.members.push_back(e.widget);
  std::sort(slot.members.begin(), slot.members.end());
}

void UISystem::SortEntries(std::vector<Entry>& entries) {
  // Panel depth outranks widget depth: a widget at 0 in panel 1 is drawn over one at 50 in panel
  // 0. The walk index keeps ties in scene order, which std::sort alone does not promise.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.walkIndex < b.walkIndex;
  });
}

bool UISystem::DepthsMoved(const std::vector<Entry>& entries) {
  // Widgets with no panel count as panel depth 0, as in the walk; a different default here would
  // force a sort on each query.
  for (const Entry& e : entries)
    if (e.widget->depth != e.depth || (e.panel ? e.panel->depth : 0) != e.panelDepth) return true;
  return false;
}

}  // namespace brimble
