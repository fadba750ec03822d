#pragma once
// UIWidget: the base of everything the UI toolkit draws. A widget is a rectangle of `width` x `height`
// UI units around its object's position, placed by its pivot, tinted by `color` (whose alpha, times
// the alpha of every panel above it, is how opaque it is), and ordered by its panel's depth and then
// its own depth. Drawn and hit-tested by the UI camera above it (see ui_camera.h).

#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace brimble {

class UIPanel;
class FontLibrary;

enum class UIPivot : uint8_t { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// The pivot as a fraction of the rect: (0, 0) bottom-left .. (1, 1) top-right.
Vector2 PivotOffset(UIPivot pivot);

// One quad of widget geometry in the widget's local UI units.
struct UIQuad {
  std::array<Vector2, 4> corners;  // bottom-left, top-left, top-right, bottom-right
  Rect uv{0, 0, 1, 1};             // texture coordinates, top-left origin
  Color color = Color::White();
  const Texture* texture = nullptr;  // null: white
};

// What a widget draws with: the text engine and how many screen pixels one local unit covers (so text
// is rasterised crisp at the size it is shown).
struct UIFillContext {
  FontLibrary* fonts = nullptr;  // null without a renderer
  float pixelsPerUnit = 1;
  float rootPixelsPerUnit = 0;   // the UI root's own scale; 0 when the camera has no root
  float alpha = 1;               // of the panels above
};

class UIWidget : public Component {
 public:
  float width = 100;
  float height = 100;
  int depth = 0;
  Color color = Color::White();
  UIPivot pivot = UIPivot::Center;
  bool raycastTarget = false;  // hit by the pointer: blocks touches on the world, receives clicks

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = Mathf::Clamp01(a); }
  // Alpha times every panel's alpha above.
  float finalAlpha() const;
  void SetDimensions(float w, float h) { width = w, height = h; }

  // The rect in local units, placed by the pivot.
  Rect localRect() const;
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> worldCorners() const;
  // The nearest panel at or above this widget; nullptr when none.
  UIPanel* panel() const;

  // Resizes to the natural size of what it shows (a sprite's pixels, a label's text), when it has one.
  virtual void MakePixelPerfect() {}
  // Appends this widget's quads. The base draws nothing (a plain widget is an invisible hit area).
  virtual void Fill(std::vector<UIQuad>& /*out*/, const UIFillContext& /*context*/) {}
};

}  // namespace brimble
