/*
 * Turns a sprite into one textured quad in the world. The local corners come from the rect, pivot
 * and pixels per unit, and both bounds() and Submit() use them, so the culling box matches what is
 * drawn. Submit() then moves them to world space, mirrors the texture coordinates if asked, and
 * writes the quad to the draw list.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"

namespace brimble {

namespace {
// The sprite's quad corners in local units: bottom-left, top-left, top-right, bottom-right.
std::array<Vector3, 4> LocalCorners(const Sprite& sprite) {
  const float w = sprite.rect.width / sprite.pixelsPerUnit, h = sprite.rect.height / sprite.pixelsPerUnit;
  // Puts the pivot at the local origin: 200 x 100 pixels at 100 per unit with a centred pivot span
  // (-1, -0.5) to (1, 0.5).
  const float x0 = -sprite.pivot.x * w, y0 = -sprite.pivot.y * h;
  return {Vector3(x0, y0, 0), Vector3(x0, y0 + h, 0), Vector3(x0 + w, y0 + h, 0), Vector3(x0 + w, y0, 0)};
}
}  // namespace

Vector2 SpriteRenderer::size() const {
  if (!sprite) return {0, 0};
  return sprite->size() / sprite->pixelsPerUnit;
}

Bounds SpriteRenderer::bounds() const {
  if (!sprite) return Bounds(transform().position(), Vec3::zero);
  const auto corners = LocalCorners(*sprite);
  // Corners 0 and 2 are bottom-left and top-right, the box's minimum and maximum.
  Bounds local = Bounds::FromMinMax(corners[0], corners[2]);
  return local.Transformed(transform().localToWorldMatrix());
}

void SpriteRenderer::Submit(DrawList& list, const Camera& camera) {
  if (!sprite || color.a <= 0) return;
  const Matrix4& m = transform().localToWorldMatrix();
  const auto local = LocalCorners(*sprite);
  Vector3 world[4];
  for (int i = 0; i < 4; ++i) world[i] = Vector3(m * Vector4(local[static_cast<size_t>(i)], 1.f));
  Rect uv = sprite->uvRect();
  // Starts at the far edge and runs backwards: {0.25, 0, 0.25, 1} becomes {0.5, 0, -0.25, 1}. The
  // corners stay put, so flipping doesn't move the sprite or alter its bounds.
  if (flipX) uv = {uv.x + uv.width, uv.y, -uv.width, uv.height};
  if (flipY) uv = {uv.x, uv.y + uv.height, uv.width, -uv.height};
  // Distance along the camera's forward axis, not the straight-line distance, measured at the
  // object's position.
  const float depth = glm::dot(transform().position() - camera.transform().position(), camera.transform().forward());
  auto quad = list.AddQuads(sprite->texture.get(), 1, blend, sortingOrder, depth);
  WriteQuad(quad, world, uv, QuadVertex::Pack(color));
}

}  // namespace brimble
