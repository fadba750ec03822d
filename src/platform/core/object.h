#pragma once
// Object and Ref<T>: everything that can be destroyed is reached through a checked handle.
//
// A Ref shares a tiny life block with its target. Destroying the target clears the block's pointer, so
// every handle turns false at once, while the block itself lives until the last handle lets go. The counts
// are not atomic: objects and handles belong to the main thread, like the rest of the scene graph.
//
// We rejected generation-indexed slot tables (Box2D style) here: components are polymorphic and owned by
// their objects, so a per-object block is simpler and costs one pointer per handle.

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace brimble {

class Object;

namespace detail {

struct LifeBlock {
  Object* object = nullptr;  // cleared when the object is destroyed
  uint32_t refs = 1;         // the object's own reference plus one per handle
};

inline void Retain(LifeBlock* block) {
  if (block) ++block->refs;
}
// Out of line: g++ 12 misreads the inlined count-then-delete as a use after free.
void Release(LifeBlock* block);
[[noreturn]] void DeadReferenceAccess(const char* type);

}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // True until Destroy/DestroyImmediate has taken effect.
  bool IsAlive() const { return life_->object != nullptr; }
  uint64_t GetInstanceID() const { return instanceId_; }

 protected:
  // Turns every handle false. Memory is released later by the owner.
  void MarkDestroyed() { life_->object = nullptr; }

 private:
  template <class T>
  friend class Ref;
  detail::LifeBlock* life_;
  uint64_t instanceId_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Bind(target); }
  Ref(T& target) { Bind(&target); }

  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) {
    Bind(other.Get());
  }

  Ref(const Ref& other) : block_(other.block_), target_(other.target_) { detail::Retain(block_); }
  Ref(Ref&& other) noexcept
      : block_(std::exchange(other.block_, nullptr)), target_(std::exchange(other.target_, nullptr)) {}
  Ref& operator=(const Ref& other) {
    if (this != &other) {
      detail::Retain(other.block_);
      detail::Release(block_);
      block_ = other.block_;
      target_ = other.target_;
    }
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    if (this != &other) {
      detail::Release(block_);
      block_ = std::exchange(other.block_, nullptr);
      target_ = std::exchange(other.target_, nullptr);
    }
    return *this;
  }
  ~Ref() { detail::Release(block_); }

  // The target while it lives, otherwise nullptr.
  T* Get() const { return block_ && block_->object ? target_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }

  void Reset() { *this = Ref(); }

  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

  // Two handles are equal when they name the same live object, or are both empty/dead.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
  }
  bool operator==(const T* other) const { return Get() == other; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  void Bind(T* target) {
    if (!target) return;
    block_ = static_cast<const Object*>(target)->life_;
    target_ = target;
    detail::Retain(block_);
  }
  T* Checked() const {
    T* target = Get();
    if (!target) detail::DeadReferenceAccess(typeid(T).name());
    return target;
  }

  detail::LifeBlock* block_ = nullptr;
  T* target_ = nullptr;
};

}  // namespace brimble
