#pragma once
// Camera: draws the renderers of its culling layers into its viewport, in depth order with the others.
//
// A camera at the origin with no rotation looks down +Z with +X to the right of the screen and +Y up.
// Screen points are pixels from the bottom-left corner; z of a screen point is the distance in front
// of the camera in world units. Viewport points run 0..1 across the camera's rect.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/layers.h"
#include "platform/core/math.h"
#include "platform/render/geometry.h"

namespace brimble {

enum class CameraClearFlags : uint8_t {
  Skybox,      // a soft vertical gradient from backgroundColor to a lighter sky
  SolidColor,  // backgroundColor
  Depth,       // keep the colour of cameras drawn before, clear depth only
  Nothing,
};

// Extra textures a camera renders for effects that read the scene (soft particles, water edges).
enum class DepthTextureMode : uint8_t { None, Depth };

class Camera : public Component {
 public:
  bool orthographic = false;
  float fieldOfView = 60.f;      // vertical, degrees
  float orthographicSize = 5.f;  // half the view height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  float depth = 0.f;             // lower draws first
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  DepthTextureMode depthTextureMode = DepthTextureMode::None;  // no effect of ours reads it yet
  Color backgroundColor = Color::Hex(0x9fd3f0);
  LayerMask cullingMask = LayerMask::Everything();
  Rect rect{0, 0, 1, 1};         // normalised viewport

  // The first enabled camera tagged "MainCamera", else the first enabled camera; nullptr when none.
  static Camera* main();
  // Enabled cameras on active objects, in drawing order (depth, then the order they were made in).
  static std::vector<Camera*> allCameras();

  void OnEnable() override;
  void OnDisable() override;

  float aspect() const;
  Rect pixelRect() const;
  int pixelWidth() const { return static_cast<int>(pixelRect().width); }
  int pixelHeight() const { return static_cast<int>(pixelRect().height); }

  Matrix4 worldToCameraMatrix() const;
  Matrix4 projectionMatrix() const;  // clip z in -1..1, GL style
  Frustum frustum() const;
  // True when the box is inside the view volume and its layer is culled in.
  bool Sees(const Bounds& worldBounds, int layer) const;

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Ray ScreenPointToRay(const Vector2& screen) const;
  Ray ViewportPointToRay(const Vector2& viewport) const;
};

}  // namespace brimble
