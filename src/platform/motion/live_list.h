#pragma once
// A list of live components that a system walks every frame. Components join when switched on and
// leave when switched off; leaving during a walk (an event that disables another animator) leaves a
// gap that the walk skips and the next quiet moment closes.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace brimble {

template <class T>
class LiveList {
 public:
  void Add(T* item) {
    if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
  }
  void Remove(T* item) {
    const auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    if (walking_ > 0) {
      *it = nullptr;
      holes_ = true;
    } else {
      items_.erase(it);
    }
  }
  // Items added during the walk are visited in the same walk.
  template <class Fn>
  void ForEach(Fn&& fn) {
    ++walking_;
    for (size_t i = 0; i < items_.size(); ++i)
      if (T* item = items_[i]) fn(*item);
    if (--walking_ == 0 && holes_) {
      std::erase(items_, nullptr);
      holes_ = false;
    }
  }
  size_t size() const { return items_.size(); }

 private:
  std::vector<T*> items_;
  int walking_ = 0;
  bool holes_ = false;
};

}  // namespace brimble
