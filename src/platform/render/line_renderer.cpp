/*
 * Turns a list of points into a ribbon of quads facing the camera. Submit takes the points to
 * world space, finds a sideways offset at each, then spans each neighbouring pair with one quad.
 * Width and colour blend by point index, not by distance along the line.
 */
#include "platform/render/line_renderer.h"

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"

namespace brimble {

// A negative count empties the line; growing keeps the points already set and puts new ones at the
// origin.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(0, count)), Vector3(0)); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vector3(0);
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) { positions_.assign(positions.begin(), positions.end()); }

Bounds LineRenderer::bounds() const {
  if (positions_.empty()) return Bounds(transform().position(), Vec3::zero);
  const Matrix4& m = transform().localToWorldMatrix();
  auto world = [&](const Vector3& p) { return useWorldSpace ? p : Vector3(m * Vector4(p, 1.f)); };
  Bounds b(world(positions_[0]), Vec3::zero);
  for (const Vector3& p : positions_) b.Encapsulate(world(p));
  b.Expand(std::max(startWidth, endWidth));
  return b;
}

void LineRenderer::Submit(DrawList& list, const Camera& camera) {
  const size_t n = positions_.size();
  // Two points or more also keep count - 1 above zero for the divisions below.
  if (n < 2) return;
  const Matrix4& m = transform().localToWorldMatrix();
  std::vector<Vector3> points(n);
  for (size_t i = 0; i < n; ++i) points[i] = useWorldSpace ? positions_[i] : Vector3(m * Vector4(positions_[i], 1.f));
  if (loop) points.push_back(points.front());
  const size_t count = points.size();

  // Each point gets a sideways offset across the line and towards no one: the ribbon faces the camera.
  const Vector3 eye = camera.transform().position();
  std::vector<Vector3> side(count);
  for (size_t i = 0; i < count; ++i) {
    // In a loop the first and last entries are the same point, so the neighbour lookup steps past
    // the copy: count - 2 before the first, 1 after the last.
    const Vector3 before = i > 0 ? points[i - 1] : (loop ? points[count - 2] : points[i]);
    const Vector3 after = i + 1 < count ? points[i + 1] : (loop ? points[1] : points[i]);
    Vector3 across = glm::cross(after - before, eye - points[i]);
    const float length = glm::length(across);
    const float t = static_cast<float>(i) / static_cast<float>(count - 1);
    // Widths 0.2 to 0.4 over three points give the middle one t = 0.5 and 0.15 to each side. Where
    // the neighbours coincide or the line points straight at the eye, the cross product vanishes
    // and the ribbon pinches to zero width instead of dividing by zero.
    side[i] = length > Mathf::Epsilon ? across / length * (Mathf::Lerp(startWidth, endWidth, t) * 0.5f) : Vector3(0);
  }

  Bounds box = bounds();
  // The whole line sorts by one depth, taken at the centre of its box.
  const float depth = glm::dot(box.center - eye, camera.transform().forward());
  const Material* mat = material.get();
  const BlendMode blend = mat ? mat->blend : BlendMode::Transparent;
  auto quads = list.AddQuads(mat ? mat->mainTexture.get() : nullptr, static_cast<int>(count - 1), blend, sortingOrder, depth);
  const Color tint = mat ? mat->color : Color::White();
  for (size_t i = 0; i + 1 < count; ++i) {
    const float t0 = static_cast<float>(i) / static_cast<float>(count - 1);
    const float t1 = static_cast<float>(i + 1) / static_cast<float>(count - 1);
    auto colorAt = [&](float t) {
      const Color c = Color::Lerp(startColor, endColor, t);
      return QuadVertex::Pack({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    };
    const uint32_t c0 = colorAt(t0), c1 = colorAt(t1);
    auto out = quads.subspan(i * 4, 4);
    out[0] = {points[i] - side[i], {t0, 1}, c0};
    out[1] = {points[i] + side[i], {t0, 0}, c0};
    out[2] = {points[i + 1] + side[i + 1], {t1, 0}, c1};
    out[3] = {points[i + 1] - side[i + 1], {t1, 1}, c1};
  }
}

}  // namespace brimble
