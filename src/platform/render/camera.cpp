/*
 * Turns a camera's settings and Transform into matrices and converts points between world,
 * viewport and screen space. Enabled cameras register with the render system, which then supplies
 * the camera list. Screen conversions go through viewport space and pixelRect, so a camera
 * covering part of the screen uses the same path as a full-screen one. Matrices are computed
 * afresh on each call, so changes to the public fields take effect at once.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/render_system.h"

namespace brimble {

namespace {
Vector2 ScreenSize() {
  const ApplicationState& app = Engine::Current().app();
  // At least one pixel each way, so a window without a size still gives usable ratios.
  return {static_cast<float>(std::max(1, app.screenWidth)), static_cast<float>(std::max(1, app.screenHeight))};
}
}  // namespace

Camera* Camera::main() {
  const std::vector<Camera*> cameras = allCameras();
  for (Camera* c : cameras)
    if (c->CompareTag("MainCamera")) return c;
  return cameras.empty() ? nullptr : cameras.front();
}

void Camera::OnEnable() {
  if (RenderSystem* system = RenderSystem::Current()) system->Register(*this);
}

void Camera::OnDisable() {
  if (RenderSystem* system = RenderSystem::Current()) system->Unregister(*this);
}

std::vector<Camera*> Camera::allCameras() {
  if (RenderSystem* system = RenderSystem::Current()) return system->cameras();
  std::vector<Camera*> cameras;
  // Without a render system the scene is searched instead. Instance ids break depth ties, which
  // keeps the order repeatable.
  for (Camera* c : FindObjectsOfType<Camera>())
    if (c->isActiveAndEnabled()) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->GetInstanceID() < b->GetInstanceID();
  });
  return cameras;
}

Rect Camera::pixelRect() const {
  const Vector2 screen = ScreenSize();
  // A right-half rect (0.5, 0, 0.5, 1) on a 1280 x 720 screen gives (640, 0, 640, 720).
  return {rect.x * screen.x, rect.y * screen.y, rect.width * screen.x, rect.height * screen.y};
}

float Camera::aspect() const {
  const Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.f;
}

Matrix4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // The scale is fixed at one, so a scaled parent does not stretch the view.
  return glm::inverse(TRS(t.position(), t.rotation(), Vec3::one));
}

Matrix4 Camera::projectionMatrix() const {
  const float nearPlane = std::max(nearClipPlane, 0.001f);
  // Near and far must differ, as the projection divides by their distance.
  const float farPlane = std::max(farClipPlane, nearPlane + 0.01f);
  if (orthographic) {
    const float h = orthographicSize, w = h * aspect();
    return glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
  }
  return glm::perspectiveLH_NO(Mathf::Clamp(fieldOfView, 1.f, 179.f) * Mathf::Deg2Rad, aspect(), nearPlane, farPlane);
}

Frustum Camera::frustum() const { return Frustum::FromMatrix(projectionMatrix() * worldToCameraMatrix()); }

bool Camera::Sees(const Bounds& worldBounds, int layer) const {
  return cullingMask.Contains(layer) && frustum().Intersects(worldBounds);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector4 view = worldToCameraMatrix() * Vector4(world, 1.f);
  const Vector4 clip = projectionMatrix() * view;
  // In perspective, w is the distance in front of the camera, and the substitute avoids dividing
  // by zero at the camera itself. Points behind it have negative w and come out mirrored, so
  // callers should check that z is positive.
  const float w = std::fabs(clip.w) > Mathf::Epsilon ? clip.w : Mathf::Epsilon;
  return {(clip.x / w + 1.f) * 0.5f, (clip.y / w + 1.f) * 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 v = WorldToViewportPoint(world);
  const Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  const Rect r = pixelRect();
  return {(screen.x - r.x) / std::max(1.f, r.width), (screen.y - r.y) / std::max(1.f, r.height), screen.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  // Undoes the projection by hand, with z as the distance ahead. At 60 degrees and z = 10, the top
  // edge (viewport y = 1) lies 10 * tan(30°), about 5.77, above the axis.
  const float nx = viewport.x * 2.f - 1.f, ny = viewport.y * 2.f - 1.f, z = viewport.z;
  Vector3 view;
  if (orthographic) {
    view = {nx * orthographicSize * aspect(), ny * orthographicSize, z};
  } else {
    const float tanHalf = std::tan(Mathf::Clamp(fieldOfView, 1.f, 179.f) * Mathf::Deg2Rad * 0.5f);
    view = {nx * tanHalf * aspect() * z, ny * tanHalf * z, z};
  }
  return transform().position() + transform().rotation() * view;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
  // The ray starts on the near plane, not at the camera, so hit distances are measured from there.
  // In perspective a second point one unit deeper gives the direction, which Ray normalises.
  const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  if (orthographic) return Ray(nearPoint, transform().forward());
  const Vector3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1.f});
  return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
  const Vector3 v = ScreenToViewportPoint({screen.x, screen.y, 0});
  return ViewportPointToRay({v.x, v.y});
}

}  // namespace brimble
