#pragma once
// UISystem: the enabled UI cameras, and the widgets each one draws, kept in lists so that the pointer
// queries of a frame (Raycast, IsMouseOverUI, every camera's hover and press, the draw) do not each walk
// the scene. Cameras register as they are enabled and disabled, as world cameras do with the render
// system.
//
// A camera's widget list is rebuilt only when the engine's hierarchy version has moved (a parent, a
// sibling order, an activation, a component added, enabled, disabled or destroyed), and re-sorted when a
// camera's, panel's or widget's depth differs from the one it was sorted by. Depths are plain fields that
// builders and games write freely, so each query compares them against the list (one read per widget)
// instead of asking every writer to call a setter; a forgotten setter would leave the pointer hitting a
// panel that is no longer on top, which is worse than the few reads.

#include <cstdint>
#include <vector>

#include "platform/core/engine.h"

namespace brimble {

class UICamera;
class UIPanel;
class UIRoot;
class UIWidget;

class UISystem final : public EngineSystem {
 public:
  UISystem();
  ~UISystem() override;

  // One widget as its camera sees it: the panel it belongs to, and the depths it was sorted by.
  struct Entry {
    UIWidget* widget = nullptr;
    const UIPanel* panel = nullptr;
    int panelDepth = 0;
    int depth = 0;
    uint32_t walkIndex = 0;  // order of the walk below the camera's parent: ties keep it
  };

  // The running engine's UI system, added when it has none.
  static UISystem& Current();
  // The running engine's UI system, or nullptr (no engine, or no UI camera was ever enabled).
  static UISystem* Find();

  void Register(UICamera& camera);
  void Unregister(UICamera& camera);

  // Enabled UI cameras on active objects, topmost first (higher depth, then the newer).
  const std::vector<UICamera*>& cameras();
  // What an enabled camera draws, bottom first; empty for a camera that is not registered.
  const std::vector<Entry>& WidgetsOf(const UICamera& camera);
  // The UI root above an enabled camera, or nullptr.
  const UIRoot* RootOf(const UICamera& camera);
  // True when an enabled camera draws the widget.
  bool Draws(const UICamera& camera, const UIWidget& widget);
  // How many times a camera's widget list has been walked again, since the start (for benchmarks).
  int64_t rebuilds() const { return rebuilds_; }

 private:
  struct Slot {
    UICamera* camera = nullptr;
    float depth = 0;                  // the depth the camera list was sorted by
    bool built = false;
    uint64_t builtAt = 0;             // the hierarchy version `entries` were walked at
    const UIRoot* root = nullptr;
    std::vector<Entry> entries;       // drawing order
    std::vector<const UIWidget*> members;  // the same widgets, by address, for Draws
  };

  Slot* SlotOf(const UICamera& camera);
  Slot& Fresh(Slot& slot);  // walked at this hierarchy version, sorted by today's depths
  Slot& Walked(Slot& slot);  // walked at this hierarchy version
  void Rebuild(Slot& slot);
  static void SortEntries(std::vector<Entry>& entries);
  static bool DepthsMoved(const std::vector<Entry>& entries);
  void SortCameras();

  std::vector<Slot> slots_;         // topmost first
  std::vector<UICamera*> cameras_;  // the slots' cameras, in the same order
  int64_t rebuilds_ = 0;
  Engine* engine_ = nullptr;  // the engine Find last found this system in
  // Every pointer query of a frame asks for the system, several times per camera; the engine's look-up
  // compares type names, so the last one found is kept with the engine it belongs to.
  static inline UISystem* last_ = nullptr;
};

}  // namespace brimble
