#pragma once
// Pans the map camera with a finger: the town slides under the finger, kept within the town's bounds.
// Short taps (for choosing a house) do not move it; drags over widgets are the widgets'.

#include <span>

#include "platform/core/engine.h"

namespace brimble {

class MapPan : public Component {
 public:
  Vector2 minXZ{-14, -14};  // where the camera may go, in world x and z
  Vector2 maxXZ{14, 8};
  float unitsPerPixel = 0.03f;
  float startPixels = 15.f;  // a finger must travel this far before the map moves

  // Bounds that hold the camera's pose now and every pose that brings one of `places` (on the ground) to
  // the middle of the screen, so each is reachable and clear of the HUD's bars.
  void FitAround(std::span<const Vector3> places);

  void Update() override;

 private:
  bool panning_ = false;
  bool fromUI_ = false;
  Vector2 start_{0, 0};
  Vector2 last_{0, 0};
};

}  // namespace brimble
