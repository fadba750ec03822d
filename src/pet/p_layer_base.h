#pragma once
// The base of every pet behaviour: a per-frame state check, and the pet's info and animation controller
// looked up once when the behaviour is created.

#include "platform/core/engine.h"

namespace brimble {

class PlayerInfo;
class PlayerAniController;

class PLayerBase : public Component {
 public:
  Ref<PlayerInfo> info;
  Ref<PlayerAniController> m_Animation;

  // The creation step: the look-ups above.
  void Awake() override;
  // The start step: nothing in the base.
  void Start() override {}
  // Every frame: CheckPlayerState.
  void Update() override;

  virtual void CheckPlayerState() {}
};

}  // namespace brimble
