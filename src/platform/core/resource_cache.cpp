#include "platform/core/resource_cache.h"

namespace brimble {

ResourceCache& ResourceCache::Get() {
  Engine& engine = Engine::Current();
  if (ResourceCache* cache = engine.GetSystem<ResourceCache>()) return *cache;
  return engine.AddSystem<ResourceCache>();
}

}  // namespace brimble
