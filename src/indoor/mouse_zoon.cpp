/*
 * Plays the pet's reaction to a swallowed item and restocks the table. OnPickUp starts two
 * independent timers, one to shut the mouth and one to refill, and both rely on references that
 * may be unset, so each is tested before use.
 */
#include "indoor/mouse_zoon.h"

#include "indoor/product_food.h"
#include "pet/player_manager.h"
#include "platform/anim/skinned_mesh_renderer.h"
#include "platform/audio/audio_source.h"

namespace brimble {

void MouseZoon::Start() {
  if (!PlayerManager::instance) return;
  if (Transform* pet = PlayerManager::instance->GetCurrentPlayer())
    playerRender = pet->gameObject().GetComponentInChildren<SkinnedMeshRenderer>(true);
}

void MouseZoon::OnPickUp() {
  StartSequence(RefillLater());
  if (audiosource && _eat_food) audiosource->PlayOneShot(_eat_food);
  if (playerRender) playerRender->SetBlendShapeWeight(mouseIndex, 100);
  StartSequence(CloseMouthLater());
}

Sequence MouseZoon::CloseMouthLater() {
  co_await WaitSeconds(kMouthOpenSeconds);
  if (playerRender) playerRender->SetBlendShapeWeight(mouseIndex, 0);
}

Sequence MouseZoon::RefillLater() {
  co_await WaitSeconds(kRefillSeconds);
  // Spots that still hold an item are skipped, so eating from one spot does not pile a second item
  // onto its neighbours.
  for (const Ref<ProductFood>& spot : productfoods)
    if (spot && !spot->HoldsFood()) spot->ProductFoodNow();
}

}  // namespace brimble
