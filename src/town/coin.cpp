/*
 * Turns the spin on and off with visibility and pays out on touch. The pay-out adds to the balance
 * before the HUD is told, and ends by switching the object off, which the activeInHierarchy test
 * relies on to refuse a second touch.
 */
#include "town/coin.h"

#include "platform/core/layers.h"
#include "platform/motion/object_pool.h"
#include "platform/physics/collider.h"
#include "platform/ui/ui_tweener.h"
#include "shell/audio_manager.h"
#include "shell/game_prefs_key.h"
#include "pet/ui_player_move.h"

namespace brimble {

void Coin::OnBecameVisible() {
  // A spin already running is left alone rather than jumping back to its start.
  if (!_troation || _troation->enabled()) return;
  _troation->SetEnabled(true);
  _troation->ResetToBeginning();
  _troation->PlayForward();
}

void Coin::OnBecameInvisible() {
  if (_troation && _troation->enabled()) _troation->SetEnabled(false);
}

void Coin::OnTriggerEnter(Collider& other) {
  // The boat and the pet aboard can reach a coin in the same step: it pays once.
  if (!gameObject().activeInHierarchy() || other.gameObject().layer != Layers::NameToLayer("Player")) return;
  GamePrefsKey::AddGameCoins(1);
  if (UIPlayerMove::instance) UIPlayerMove::instance->ChangeCoinNum();
  AudioManager::PlayButtonGetCoin();
  if (ObjectPool::instance) {
    if (GameObject* effect = ObjectPool::instance->Spawn(Effect, transform().position(), transform().rotation()))
      effect->transform().SetPosition(transform().position());
  }
  gameObject().SetActive(false);
}

}  // namespace brimble
