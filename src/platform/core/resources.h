#pragma once
// Packaged resources found by path ("Materials/8"): the art kit registers what it makes under the path
// the game asks for, and the game loads it by that path. They live in the running engine's ResourceCache,
// so a scene loaded again finds them ready. Loading a path nobody registered gives nullptr.

#include <memory>
#include <string_view>

#include "platform/core/resource_cache.h"

namespace brimble::Resources {

template <class T>
void Register(std::string_view path, std::shared_ptr<T> resource) {
  ResourceCache::Get().Put<T>(path, std::move(resource));
}

template <class T>
std::shared_ptr<T> Load(std::string_view path) {
  return ResourceCache::Get().Find<T>(path);
}

}  // namespace brimble::Resources
