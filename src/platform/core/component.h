#pragma once
// Component: the unit of game behaviour, attached to a GameObject.
//
// The engine calls the lifecycle methods in the frame order of the design: Awake when the component first
// becomes part of an active scene, OnEnable/OnDisable as it goes live or stops, Start before its first
// Update, then FixedUpdate/Update/LateUpdate. Contacts, visibility and the immediate-mode GUI call the
// other hooks. A class may set `static constexpr int kExecutionOrder` to run before (negative) or after
// (positive) the default 0; equal orders run in creation order.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/sequence.h"

namespace brimble {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Engine;

// The one value a name-based message carries: nothing, a whole number or a float.
class MessageValue {
 public:
  MessageValue() = default;
  MessageValue(int v) : value_(v) {}
  MessageValue(float v) : value_(v) {}
  MessageValue(double v) : value_(static_cast<float>(v)) {}

  bool empty() const { return std::holds_alternative<std::monostate>(value_); }
  int AsInt() const;
  float AsFloat() const;

 private:
  std::variant<std::monostate, int, float> value_;
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an active object, and OnEnable delivered.
  bool isActiveAndEnabled() const { return live_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Sequences (see sequence.h). Starting one on an inactive object does nothing and warns.
  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(SequenceHandle handle);
  void StopAllSequences();
  size_t ActiveSequenceCount() const;

  // Name-based messages: a handler registered under a name runs when the object receives that message.
  void OnMessage(std::string name, std::function<void(MessageValue)> handler);
  bool ReceiveMessage(std::string_view name, MessageValue value);

  int executionOrder() const { return executionOrder_; }

  // --- lifecycle, overridden by components ---------------------------------------------------------
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // --- contacts, visibility, pointer and GUI hooks, called by the engine's systems ------------------
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}
  virtual void OnGUI() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class Transform;

  struct SequenceSlot {
    Sequence sequence;
    uint64_t id = 0;
    bool running = false;
    bool stopped = false;
  };
  struct MessageHandler {
    std::string name;
    std::function<void(MessageValue)> handler;
  };

  void TickSequences(detail::SequencePhase phase);
  void RemoveFinishedSequences();

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;     // OnEnable delivered, OnDisable not yet
  bool started_ = false;
  bool isTransform_ = false;
  int executionOrder_ = 0;
  int64_t behaviourIndex_ = -1;   // slot in the engine's update list
  int sequenceTickDepth_ = 0;
  std::vector<std::unique_ptr<SequenceSlot>> sequences_;
  std::vector<MessageHandler> messageHandlers_;
};

}  // namespace brimble
