/*
 * Derives one scale factor from the screen size and the design size, and writes it to the root's
 * transform so that everything below is laid out in design units. The size and safe area queries
 * divide by the same factor, so they agree with that scale.
 */
#include "platform/ui/ui_root.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace brimble {

float UIRoot::pixelsPerUnit() const {
  const ApplicationState& app = Engine::Current().app();
  const float w = static_cast<float>(std::max(1, app.screenWidth)), h = static_cast<float>(std::max(1, app.screenHeight));
  // A 1280 x 960 screen with a 1280 x 720 design gives 1 by width and 1.33 by height; Fit takes 1.
  // The floors of 1 prevent division by zero.
  const float byWidth = w / static_cast<float>(std::max(1, manualWidth));
  const float byHeight = h / static_cast<float>(std::max(1, manualHeight));
  switch (scalingStyle) {
    case UIScaling::PixelPerfect: return 1.f;
    case UIScaling::FitHeight: return byHeight;
    case UIScaling::FitWidth: return byWidth;
    case UIScaling::Fit: return std::min(byWidth, byHeight);
  }
  return 1.f;
}

Vector2 UIRoot::screenSize() const {
  const ApplicationState& app = Engine::Current().app();
  return Vector2(static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight)) / pixelsPerUnit();
}

Rect UIRoot::safeArea() const {
  const ApplicationState& app = Engine::Current().app();
  const float s = pixelsPerUnit();
  const Rect area = app.safeArea;
  // Subtracting half the screen moves the origin from the corner to the centre before pixels
  // become units.
  return {(area.x - app.screenWidth * 0.5f) / s, (area.y - app.screenHeight * 0.5f) / s, area.width / s, area.height / s};
}

UIRoot* UIRoot::Find(const Transform& transform) { return transform.gameObject().GetComponentInParent<UIRoot>(); }

void UIRoot::ApplyScale() {
  const float s = pixelsPerUnit();
  // Runs several times a frame, so the transform is written only when the scale really differs.
  if (transform().localScale() != Vector3(s, s, s)) transform().SetLocalScale({s, s, s});
}

}  // namespace brimble
