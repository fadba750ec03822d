/*
 * Runs a two-state machine behind the gate is_can_check: entering a state opens it, and ending one
 * closes it without choosing the next.
 */
#include "pet/p_layer_base_ai.h"

#include "platform/motion/nav_agent.h"
#include "platform/physics/rigidbody.h"

namespace brimble {

void PLayerBaseAI::Awake() {
  PLayerBase::Awake();
  agent = GetComponent<NavMeshAgent>();
  m_Rigidbody = GetComponent<Rigidbody>();
}

void PLayerBaseAI::Start() {
  // A pet without an agent is left as it is.
  if (!agent) return;
  agent->updatePosition = true;
  agent->updateRotation = false;
}

void PLayerBaseAI::CheckPlayerState() {
  if (!is_can_check) return;
  if (_current_state == PlayerState::Idle)
    CheckIdle();
  else
    CheckMove();
}

void PLayerBaseAI::ChangeToIdle() {
  _current_state = PlayerState::Idle;
  time_add = 0;
  is_can_check = true;
}

void PLayerBaseAI::CheckIdle() {
  time_add += Time::deltaTime();
  if (time_add >= idle_time_max) CheckIdleEnd();
}

// Closing the gate makes this run once per idle spell; a subclass overrides it to pick what
// follows.
void PLayerBaseAI::CheckIdleEnd() { is_can_check = false; }

void PLayerBaseAI::ChangeToMove() {
  _current_state = PlayerState::Move;
  is_can_check = true;
}

void PLayerBaseAI::CheckMoveEnd() { is_can_check = false; }

}  // namespace brimble
