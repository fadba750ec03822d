/*
 * Prepares the pool under `Effect`; this helps only coins whose own `Effect` is the same.
 */
#include "town/coin_manager.h"

#include "platform/motion/object_pool.h"

namespace brimble {

void CoinManager::Start() {
  if (ObjectPool::instance) ObjectPool::instance->Prepare(Effect, kPooledEffects);
}

}  // namespace brimble
