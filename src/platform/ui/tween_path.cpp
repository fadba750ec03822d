/*
 * Turns a list of corner points into running distances once, then answers position and heading
 * queries by looking the travelled distance up in that table. SetPoints has to run before an
 * update does anything: with no points the object is left alone, and with a single point it is
 * held there without being turned.
 */
#include "platform/ui/tween_path.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"

namespace brimble {

void TweenPath::SetPoints(std::vector<Vector3> points, bool closed) {
  points_ = std::move(points);
  closed_ = closed && points_.size() > 2;
  lengths_.clear();
  if (points_.size() < 2) return;
  // Closed, one extra piece joins the last point to the first, through Corner's modulo.
  const size_t pieces = closed_ ? points_.size() : points_.size() - 1;
  float total = 0;
  for (size_t i = 0; i < pieces; ++i) {
    total += glm::distance(Corner(i), Corner(i + 1));
    lengths_.push_back(total);
  }
}

size_t TweenPath::PieceAt(float distance, float& into) const {
  // Takes the first piece that ends at or beyond the distance. With lengths_ {3, 7}, distance 5
  // gives piece 1 and into (5 - 3) / 4 = 0.5. lengths_ must not be empty, or size() - 1 wraps
  // around.
  const auto end = std::lower_bound(lengths_.begin(), lengths_.end(), distance);
  const size_t i = std::min(static_cast<size_t>(end - lengths_.begin()), lengths_.size() - 1);
  const float start = i == 0 ? 0.f : lengths_[i - 1];
  const float piece = lengths_[i] - start;
  into = piece > 0 ? Mathf::Clamp01((distance - start) / piece) : 0.f;
  return i;
}

Vector3 TweenPath::PositionAt(float factor) const {
  if (points_.empty()) return Vec3::zero;
  if (lengths_.empty()) return points_.front();
  float into = 0;
  const size_t i = PieceAt(Mathf::Clamp01(factor) * length(), into);
  return Corner(i) + (Corner(i + 1) - Corner(i)) * into;
}

float TweenPath::HeadingAt(float factor) const {
  if (lengths_.empty()) return 0.f;
  float into = 0;
  const size_t i = PieceAt(Mathf::Clamp01(factor) * length(), into);
  const Vector3 along = Corner(i + 1) - Corner(i);
  return std::atan2(along.x, along.z) * Mathf::Rad2Deg;
}

void TweenPath::OnUpdate(float f, bool) {
  if (points_.empty()) return;
  const Vector3 at = PositionAt(f);
  if (worldSpace) transform().SetPosition(at);
  else transform().SetLocalPosition(at);
  if (!faceAlong || lengths_.empty()) return;
  const Quaternion heading = Rot::Euler(0, HeadingAt(f), 0);
  if (worldSpace) transform().SetRotation(heading);
  else transform().SetLocalRotation(heading);
}

}  // namespace brimble
