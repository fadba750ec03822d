/*
 * Each frame steps a point in a straight line towards the destination and, with updatePosition on,
 * copies it to the Transform. SetDestination only records the goal; Update does the walking and
 * drops the path on arrival. next_ is where the agent reckons it is, while written_ is what the
 * Transform last read back, so a difference between Transform and written_ means something else
 * moved the object.
 */
#include "platform/motion/nav_agent.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace brimble {

void NavMeshAgent::OnEnable() {
  next_ = written_ = transform().position();
  velocity_ = Vec3::zero;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!isActiveAndEnabled()) return false;
  destination_ = target;
  hasPath_ = true;
  return true;
}

float NavMeshAgent::remainingDistance() const { return hasPath_ ? glm::distance(next_, destination_) : 0.f; }

void NavMeshAgent::ResetPath() {
  hasPath_ = false;
  velocity_ = Vec3::zero;
}

bool NavMeshAgent::Warp(const Vector3& position) {
  next_ = written_ = position;
  ResetPath();
  if (updatePosition) transform().SetPosition(position);
  return true;
}

void NavMeshAgent::Update() {
  // Something else moved the object (a reset to its spot): the agent carries on from there.
  if (updatePosition && transform().position() != written_) next_ = written_ = transform().position();
  // Cleared first, so a stopped, idle or just-arrived agent reports no speed.
  velocity_ = Vec3::zero;
  if (!hasPath_ || isStopped) return;

  const float seconds = Time::deltaTime();
  const Vector3 toGo = destination_ - next_;
  const float length = glm::length(toGo);
  const float left = length - stoppingDistance;
  const Vector3 direction = length > Mathf::Epsilon ? toGo / length : Vec3::zero;
  if (left <= 0.f) {  // already as close as it should come
    hasPath_ = false;
    return;
  }
  // Capped at what is left, so a long frame cannot overshoot: at speed 3.5 over 0.1 s the step
  // would be 0.35, but with 0.2 left it is 0.2 and the agent arrives.
  const float step = std::min(speed * seconds, left);
  const bool arriving = step >= left - 1e-4f;
  next_ = arriving ? destination_ - direction * stoppingDistance : next_ + direction * step;
  velocity_ = seconds > 0.f ? direction * (step / seconds) : Vec3::zero;
  if (arriving) hasPath_ = false;
  if (updatePosition) {
    transform().SetPosition(next_);
    // Read back instead of taken from next_, because the check at the top of Update is exact and
    // any rounding would look like an outside move.
    written_ = transform().position();
  }
  if (updateRotation) TurnTowards(direction, seconds);
}

void NavMeshAgent::TurnTowards(const Vector3& direction, float seconds) {
  const Vector3 flat(direction.x, 0, direction.z);
  // A purely vertical move has no heading to face.
  if (glm::length(flat) < Mathf::Epsilon) return;
  transform().SetRotation(Rot::RotateTowards(transform().rotation(), Rot::LookRotation(flat), angularSpeed * seconds));
}

}  // namespace brimble
