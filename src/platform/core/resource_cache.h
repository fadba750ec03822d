#pragma once
// ResourceCache: things the art kit generates (meshes, animator controllers, voice clips) are made once
// per engine and shared by every model that uses them. Keys are names the maker chooses; the same key
// may hold one thing of each type. Every engine has one from its start; it lives as long as the engine,
// so a scene loaded again finds its meshes ready.
//
//   auto body = ResourceCache::Get().GetOrMake<Mesh>("PetA/Body", [] { return BuildBody(); });
//
// Threads: every method is safe from any thread, so a scene's `prepare` on the loading worker can make
// the scene's art ahead of its build on the main thread. A key is made once: a second caller of the same
// key waits for the first maker's result. Makers run outside the cache's lock, so a maker may ask for
// other keys (nested GetOrMake), as long as no key's maker asks, however indirectly, for itself. A maker
// that throws leaves the key empty (the next caller makes it again) and the exception goes to its caller
// and to every caller that was waiting for it.

#include <future>
#include <map>
#include <memory>
#include <mutex>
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
    std::unique_lock lock(mutex_);
    if (auto found = items_.find(k); found != items_.end()) {
      const std::shared_future<Item> item = found->second;
      lock.unlock();  // another thread may still be making it
      return std::static_pointer_cast<T>(item.get());
    }
    std::promise<Item> promise;
    items_.emplace(k, promise.get_future().share());
    lock.unlock();
    try {
      std::shared_ptr<T> made = std::forward<Make>(make)();
      promise.set_value(made);
      return made;
    } catch (...) {
      Forget(k);
      promise.set_exception(std::current_exception());
      throw;
    }
  }

  // Keeps `value` under `key` (replacing what was there).
  template <class T>
  void Put(std::string_view key, std::shared_ptr<T> value) {
    std::promise<Item> ready;
    ready.set_value(std::move(value));
    std::lock_guard lock(mutex_);
    items_[Key{std::type_index(typeid(T)), std::string(key)}] = ready.get_future().share();
  }
  // The thing of type T under `key`, or nullptr. A thing still being made is waited for.
  template <class T>
  std::shared_ptr<T> Find(std::string_view key) const {
    std::shared_future<Item> item;
    {
      std::lock_guard lock(mutex_);
      const auto found = items_.find(Key{std::type_index(typeid(T)), std::string(key)});
      if (found == items_.end()) return nullptr;
      item = found->second;
    }
    return std::static_pointer_cast<T>(item.get());
  }

  // Like Find, and forgets it: for what a scene's prepare makes ahead and its build uses up.
  template <class T>
  std::shared_ptr<T> Take(std::string_view key) {
    std::shared_future<Item> item;
    {
      std::lock_guard lock(mutex_);
      const auto found = items_.find(Key{std::type_index(typeid(T)), std::string(key)});
      if (found == items_.end()) return nullptr;
      item = std::move(found->second);
      items_.erase(found);
    }
    return std::static_pointer_cast<T>(item.get());
  }

  size_t size() const;
  void Clear();

 private:
  using Key = std::pair<std::type_index, std::string>;
  using Item = std::shared_ptr<void>;
  void Forget(const Key& key);

  mutable std::mutex mutex_;
  std::map<Key, std::shared_future<Item>> items_;
};

}  // namespace brimble
