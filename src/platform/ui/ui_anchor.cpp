/*
 * Works out a point on the screen area and moves the object there, once or on every update. Under
 * a UIRoot the area comes from the root and the point goes through the root's transform; without
 * one the area is the application's screen in pixels, and the point is used directly as a world
 * position.
 */
#include "platform/ui/ui_anchor.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_root.h"

namespace brimble {

namespace {
// The side as fractions of the area: (0, 0) bottom-left .. (1, 1) top-right.
Vector2 SideFraction(UIAnchorSide side) {
  switch (side) {
    case UIAnchorSide::BottomLeft: return {0, 0};
    case UIAnchorSide::Left: return {0, 0.5f};
    case UIAnchorSide::TopLeft: return {0, 1};
    case UIAnchorSide::Top: return {0.5f, 1};
    case UIAnchorSide::TopRight: return {1, 1};
    case UIAnchorSide::Right: return {1, 0.5f};
    case UIAnchorSide::BottomRight: return {1, 0};
    case UIAnchorSide::Bottom: return {0.5f, 0};
    case UIAnchorSide::Center: return {0.5f, 0.5f};
  }
  return {0.5f, 0.5f};
}
}  // namespace

void UIAnchor::Start() { Apply(); }

void UIAnchor::Update() {
  if (!runOnlyOnce || !placed_) Apply();
}

void UIAnchor::Apply() {
  const UIRoot* root = UIRoot::Find(transform());
  Rect area;
  if (root) {
    const Vector2 size = root->screenSize();
    area = useSafeArea ? root->safeArea() : Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
  } else {
    const ApplicationState& app = Engine::Current().app();
    area = useSafeArea ? app.safeArea : Rect{0, 0, static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight)};
  }
  const Vector2 f = SideFraction(side) + relativeOffset;
  // For TopRight with no relativeOffset and a pixelOffset of (-10, -10) in an area {-400, -300,
  // 800, 600}, the point is (390, 290).
  const Vector2 point{area.x + f.x * area.width + pixelOffset.x, area.y + f.y * area.height + pixelOffset.y};
  const float z = transform().position().z;
  Vector3 world = root ? root->transform().TransformPoint({point.x, point.y, 0}) : Vector3(point, 0);
  // Only x and y are anchored; the object keeps its depth.
  world.z = z;
  transform().SetPosition(world);
  placed_ = true;
}

}  // namespace brimble
