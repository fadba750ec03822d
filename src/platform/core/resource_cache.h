#pragma once
// ResourceCache: things the art kit generates (meshes, animator controllers, voice clips) are made once
// per engine and shared by every model that uses them. Keys are names the maker chooses; the same key
// may hold one thing of each type. Installed on the running engine on first use; it lives as long as the
// engine, so a scene loaded again finds its meshes ready.
//
//   auto body = ResourceCache::Get().GetOrMake<Mesh>("PetA/Body", [] { return BuildBody(); });

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "platform/core/engine.h"

namespace brimble {

class ResourceCache final : public EngineSystem {
 public:
  static ResourceCache& Get();

  // The thing of type T under `key`, made by `make()` (which returns a std::shared_ptr<T>) the first time.
  template <class T, class Make>
  std::shared_ptr<T> GetOrMake(std::string_view key, Make&& make) {
    Key k{std::type_index(typeid(T)), std::string(key)};
    if (auto found = items_.find(k); found != items_.end()) return std::static_pointer_cast<T>(found->second);
    std::shared_ptr<T> made = std::forward<Make>(make)();
    items_.emplace(std::move(k), made);
    return made;
  }

  // Keeps `value` under `key` (replacing what was there).
  template <class T>
  void Put(std::string_view key, std::shared_ptr<T> value) {
    items_[Key{std::type_index(typeid(T)), std::string(key)}] = std::move(value);
  }
  // The thing of type T under `key`, or nullptr.
  template <class T>
  std::shared_ptr<T> Find(std::string_view key) const {
    const auto found = items_.find(Key{std::type_index(typeid(T)), std::string(key)});
    return found == items_.end() ? nullptr : std::static_pointer_cast<T>(found->second);
  }

  size_t size() const { return items_.size(); }
  void Clear() { items_.clear(); }

 private:
  using Key = std::pair<std::type_index, std::string>;
  std::map<Key, std::shared_ptr<void>> items_;
};

}  // namespace brimble
