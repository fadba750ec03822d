#pragma once
// UICamera: draws and hit-tests the widgets below its parent.
//
// A panel with its own camera holds it as a direct child named "Camera"; the widgets of that panel are
// drawn only while both the panel and its camera are active. A widget belongs to the camera found on
// the nearest object above it that has a camera as a direct child, so a root camera does not draw the
// panels that carry their own. UI cameras draw after the world, in order of `depth`, and the pointer
// hits the topmost widget first: higher camera depth, then higher panel depth, then widget depth.
//
// Screen mapping: the UI root's world position is the centre of the screen and one world unit is one
// screen pixel (the root's scale turns UI units into pixels). Screen points are pixels from the
// bottom-left corner, as everywhere in the engine.
//
// Each UI camera turns the frame's touches (the mouse plays touch 0) into pointer events for its own
// widgets: press, release, click, hover, drag (see ui_events.h).
//
// The UI system (ui_system.h) keeps the enabled cameras and each one's widgets in lists, so these queries
// cost a look-up, not a walk of the scene.

#include <map>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace brimble {

class UIWidget;
class DrawList;

class UICamera : public Component {
 public:
  static constexpr int kExecutionOrder = -500;  // pointer events before the game's Update

  float depth = 0;
  bool eventsEnabled = true;       // false: draws, but the pointer passes through
  float clickThreshold = 30.f;     // screen pixels a finger may travel and still click

  // --- queries over every active UI camera ---
  // The topmost raycast-target widget under a screen point, or nullptr.
  static UIWidget* Raycast(Vector2 screenPoint);
  static bool IsPointerOverUI(Vector2 screenPoint) { return Raycast(screenPoint) != nullptr; }
  // True when a widget is under the pointer (the mouse, which the first finger also moves).
  static bool IsMouseOverUI();
  // The object under the pointer that a click would reach (the hit widget's), or nullptr.
  static GameObject* hoveredObject();
  // Enabled UI cameras on active objects, topmost first.
  static std::vector<UICamera*> ActiveCameras();
  // The topmost active UI camera: the one whose space "the pointer in the UI" means.
  static UICamera* eventCamera();

  // --- this camera ---
  // Widgets this camera draws, in drawing order (bottom first).
  std::vector<UIWidget*> Widgets() const;
  // True when this camera draws the widget (it belongs to it, and is active).
  bool Owns(const UIWidget& widget) const;
  Vector2 WorldToScreen(const Vector3& world) const;
  // The world point under a screen point, in the plane of the UI root.
  Vector3 ScreenToWorld(Vector2 screen) const;
  // The widget's box on screen (its corners' bounds).
  Rect ScreenRect(const UIWidget& widget) const;
  // The topmost raycast-target widget of this camera under the point.
  UIWidget* RaycastOwn(Vector2 screenPoint) const;
  // Adds this camera's widgets to a screen-space draw list.
  void Submit(DrawList& list) const;

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Press {
    Ref<GameObject> target;   // receives press and click
    Ref<GameObject> dragger;  // receives drags
    Vector2 start{0, 0};
    Vector2 last{0, 0};
    bool dragged = false;   // beyond the click threshold: no click on release
    bool dragging = false;  // beyond a few pixels: drags go to the dragger
  };
  void Began(int finger, Vector2 position);
  void Moved(int finger, Vector2 position);
  void Ended(int finger, Vector2 position, bool canceled);
  void UpdateHover();
  // The topmost hit over every camera, and the camera that drew it.
  static std::pair<UIWidget*, UICamera*> RaycastAll(Vector2 screenPoint);
  Vector3 rootOrigin() const;

  std::map<int, Press> presses_;
  Ref<GameObject> hovered_;
};

}  // namespace brimble
