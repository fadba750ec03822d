#pragma once
// NavMeshAgent: walks its object to a destination. The town's pets only ever stand or walk to points in
// plain sight, so the agent goes in a straight line at `speed`, turning to face where it goes (unless
// told not to) and stopping `stoppingDistance` short. With updatePosition off it works out where it
// would be (nextPosition) and leaves the Transform alone.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace brimble {

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;          // units per second
  float angularSpeed = 120.f;  // degrees per second
  float stoppingDistance = 0.f;
  bool updatePosition = true;
  bool updateRotation = true;
  bool isStopped = false;

  // Heads for `target`; false when switched off.
  bool SetDestination(const Vector3& target);
  const Vector3& destination() const { return destination_; }
  bool hasPath() const { return hasPath_; }
  float remainingDistance() const;
  void ResetPath();
  // Puts the agent (and, with updatePosition, its object) at `position` at once, forgetting its path.
  bool Warp(const Vector3& position);
  Vector3 velocity() const { return velocity_; }
  Vector3 nextPosition() const { return next_; }

  void OnEnable() override;
  void Update() override;

 private:
  void TurnTowards(const Vector3& direction, float seconds);

  Vector3 destination_{0, 0, 0};
  Vector3 next_{0, 0, 0};
  Vector3 written_{0, 0, 0};
  Vector3 velocity_{0, 0, 0};
  bool hasPath_ = false;
};

}  // namespace brimble
