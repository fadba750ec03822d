#pragma once
// Small camera helpers of the town and house scenes.

#include "platform/core/engine.h"

namespace brimble {

class Camera;

// Keeps the view's framing on any screen: the field of view (or orthographic size) scales with how tall
// the screen is against the design.
class CameraAdjust : public Component {
 public:
  float width = 480;
  float height = 800;
  float rate1 = 1;
  float rate2 = 0;
  float startFOV = 60;
  Ref<Camera> CurrentCamera;
  bool IsSetBg = false;
  Ref<Transform> BgTrans;
  Vector3 BgScale{1, 1, 1};

  void Start() override;
  void Update() override { Adjust(); }
  void Adjust();
};

// Turns its object towards the walking pet in walking mode, and towards the map otherwise.
class AlignToCamera : public Component {
 public:
  Ref<Transform> _playermove;
  Ref<Transform> _map;
  void LateUpdate() override;
};

// Makes its camera render a depth texture, for scene content whose effects want one.
class EnableCamDepthInForward : public Component {
 public:
  void Start() override;
};

// Turns its object about the world's vertical axis, `speed` degrees a second.
class SimpleRotator : public Component {
 public:
  float speed = 10;
  void Update() override { transform().Rotate(Vec3::up, speed * Time::deltaTime(), Space::World); }
};

}  // namespace brimble
