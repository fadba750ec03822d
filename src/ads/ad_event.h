#pragma once
// AdEvent: an event of no-argument handlers, each a member function of a live object.
//
//   MobileAdsManager::Instance->InterstitialClosed.Add(this, &UILoading::AdsCall);
//   ...
//   void UILoading::AdsCall() { MobileAdsManager::Instance->InterstitialClosed.Remove(this, &UILoading::AdsCall); }
//
// A handler is known by its object and method, so the one that subscribed can remove itself. Raising
// calls the handlers present when it began, in the order they were added; one whose object has been
// destroyed is skipped and forgotten, so a scene may go away while an ad it asked for still shows.

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/core/object.h"

namespace brimble {

class AdEvent {
 public:
  template <class T>
  void Add(T* target, void (T::*method)()) {
    static_assert(std::is_base_of_v<Object, T>, "AdEvent handlers belong to objects");
    if (!target) return;
    Prune();
    handlers_.push_back({Ref<Object>(static_cast<Object*>(target)), target, KeyOf(method),
                         [target, method] { (target->*method)(); }});
  }

  // Removes the latest matching handler, if any.
  template <class T>
  void Remove(T* target, void (T::*method)()) {
    Prune();
    const MethodKey key = KeyOf(method);
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
      if (it->target == target && it->method == key) {
        handlers_.erase(std::next(it).base());
        return;
      }
    }
  }

  template <class T>
  bool Contains(T* target, void (T::*method)()) const {
    const MethodKey key = KeyOf(method);
    for (const Handler& h : handlers_)
      if (h.target == target && h.method == key && h.owner) return true;
    return false;
  }

  // True when no live handler is subscribed.
  bool empty() const;
  size_t size() const;
  void Raise();

 private:
  using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Handler {
    Ref<Object> owner;
    const void* target;
    MethodKey method;
    std::function<void()> call;
  };

  void Prune();  // forgets handlers whose object is gone (its address may be reused)

  template <class M>
  static MethodKey KeyOf(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey));
    MethodKey key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }

  std::vector<Handler> handlers_;
};

}  // namespace brimble
