#include "platform/core/resource_cache.h"

#include <chrono>

namespace brimble {

ResourceCache& ResourceCache::Get() {
  // Every engine installs one when it starts (see Engine's constructor), so this only looks it up and is
  // safe from the loading worker.
  return *Engine::Current().GetSystem<ResourceCache>();
}

size_t ResourceCache::size() const {
  std::lock_guard lock(mutex_);
  return items_.size();
}

void ResourceCache::Clear() {
  std::lock_guard lock(mutex_);
  items_.clear();
}

void ResourceCache::Forget(const Key& key) {
  std::lock_guard lock(mutex_);
  const auto found = items_.find(key);
  // Only the failed maker's own slot, still unset; a Put since then stays.
  if (found != items_.end() && found->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    items_.erase(found);
}

}  // namespace brimble
