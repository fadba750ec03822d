#pragma once
// A coin lying in the town, on land or at sea. It spins only while a camera sees it, starting its turn
// from the beginning each time it comes into view. A pet (anything on the layer "Player") touching it
// earns one coin: the balance and the walking HUD's count go up, the coin sound plays, a sparkle from the
// scene's object pool goes off where it lay, and the coin is gone until the town is loaded again.

#include <string>

#include "platform/core/engine.h"

namespace brimble {

class UITweener;

class Coin : public Component {
 public:
  Ref<UITweener> _troation;  // the spin, set in the scene
  std::string Effect;        // the pick-up effect's template

  void OnBecameVisible() override;
  void OnBecameInvisible() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace brimble
