#pragma once
// TweenPath: a position tween along a line of points instead of between two. The factor runs by distance
// travelled, so the object keeps one speed through long and short pieces; with `closed` the last point
// leads back to the first and a looping tween goes round and round without a jump. With `faceAlong` the
// object also turns (about the vertical only) to face the way it goes. Like the other UI tweens it can be
// switched off (frozen where it is) and played forwards again from there.
//
//   TweenPath& route = car.AddComponent<TweenPath>();
//   route.SetPoints(loop, /*closed=*/true);
//   route.style = UITweenStyle::Loop; route.duration = 40; route.ignoreTimeScale = false;

#include <vector>

#include "platform/ui/ui_tweener.h"

namespace brimble {

class TweenPath : public UITweener {
 public:
  bool worldSpace = false;
  bool faceAlong = true;

  void SetPoints(std::vector<Vector3> points, bool closed);
  const std::vector<Vector3>& points() const { return points_; }
  bool closed() const { return closed_; }
  float length() const { return lengths_.empty() ? 0.f : lengths_.back(); }
  // The place and the heading (degrees about the vertical) at a factor 0..1 of the way.
  Vector3 PositionAt(float factor) const;
  float HeadingAt(float factor) const;

  void SetStartToCurrentValue() override {}
  void SetEndToCurrentValue() override {}

 protected:
  void OnUpdate(float f, bool isFinished) override;

 private:
  // The piece a distance along the path falls on, and how far into it.
  size_t PieceAt(float distance, float& into) const;
  Vector3 Corner(size_t i) const { return points_[i % points_.size()]; }

  std::vector<Vector3> points_;
  std::vector<float> lengths_;  // distance from the start to the end of each piece
  bool closed_ = false;
};

}  // namespace brimble
