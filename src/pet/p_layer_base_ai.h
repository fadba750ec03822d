#pragma once
// The base of the autonomous pets: two states and an idle timer. Nothing is checked until a subclass
// enters a state with ChangeToIdle or ChangeToMove; the idle check then ends by itself after
// `idle_time_max` seconds of frames.

#include <cstdint>

#include "pet/p_layer_base.h"

namespace brimble {

class NavMeshAgent;
class Rigidbody;

class PLayerBaseAI : public PLayerBase {
 public:
  // Note the numbering: the reverse of PLayerMoveBase::PlayerState.
  enum class PlayerState : int32_t { Move = 0, Idle = 1 };

  PlayerState _current_state = PlayerState::Idle;
  float time_add = 0;
  Ref<NavMeshAgent> agent;
  Ref<Rigidbody> m_Rigidbody;
  bool is_can_check = false;
  float idle_time_max = 15;

  // The base look-ups, then the navigation agent and the rigid body.
  void Awake() override;
  // The agent moves the pet but leaves its turning to the subclass.
  void Start() override;
  // Only while is_can_check: Idle -> CheckIdle, Move -> CheckMove.
  void CheckPlayerState() override;

  virtual void ChangeToIdle();
  virtual void CheckIdle();
  virtual void CheckIdleEnd();
  virtual void ChangeToMove();
  virtual void CheckMove() {}
  virtual void CheckMoveEnd();
  virtual void SetTarget(Transform* /*_target*/, bool /*_is_run*/) {}
  virtual void PLayerReactionEnd(Transform* /*_face_position*/) {}
};

}  // namespace brimble
