#pragma once
// LineRenderer: a ribbon through a list of points that always faces the camera, with widths and
// colours blended from start to end, optionally closed into a loop.

#include <memory>
#include <span>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace brimble {

class LineRenderer : public Renderer {
 public:
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool useWorldSpace = true;  // false: points are in this object's local space
  bool loop = false;
  std::shared_ptr<Material> material;  // null: unlit, alpha blended

  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int count);
  void SetPosition(int index, const Vector3& position);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::span<const Vector3> positions);
  const std::vector<Vector3>& positions() const { return positions_; }
  void SetWidth(float width) { startWidth = endWidth = width; }
  void SetColor(const Color& c) { startColor = endColor = c; }

  Bounds bounds() const override;
  void Submit(DrawList& list, const Camera& camera) override;

 private:
  std::vector<Vector3> positions_;
};

}  // namespace brimble
