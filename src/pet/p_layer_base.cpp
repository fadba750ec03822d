/*
 * Caches the sibling components once; a subclass that overrides Awake must still call this one.
 */
#include "pet/p_layer_base.h"

#include "pet/player_ani_controller.h"
#include "pet/player_info.h"

namespace brimble {

void PLayerBase::Awake() {
  info = GetComponent<PlayerInfo>();
  m_Animation = GetComponent<PlayerAniController>();
}

void PLayerBase::Update() { CheckPlayerState(); }

}  // namespace brimble
