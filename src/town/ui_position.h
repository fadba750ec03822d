#pragma once
// Keeps a HUD container against the top of the screen's safe area (below a notch), placing it again every
// frame so a turn of the screen takes effect at once; it also keeps the game's copy of the safe area.

#include "platform/core/engine.h"

namespace brimble {

class UIPosition : public Component {
 public:
  enum class UIType { Toolkit = 0, Native = 1 };

  UIType CurrentUIType = UIType::Toolkit;
  float UIWidth = 480;
  float UIHeight = 800;
  Vector3 Offset{0, 0, 0};
  bool LandscapeLeft = false;
  Ref<Transform> ContainerToolkit;
  Ref<Transform> ContainerNative;
  float ContainerNativeAnchorMinX = 0.5f;  // the native container's anchor: 0 left, 0.5 centre, 1 right
  Vector3 SetVec{0, 0, 0};

  void Start() override { Place(); }
  void Update() override;
  void Place();

  // The container's height in UI units for a screen and safe area (exposed for the HUDs and tests).
  float SafeTop(float safeLength) const;
  void SetToolkit();
  void SetNative();
};

}  // namespace brimble
