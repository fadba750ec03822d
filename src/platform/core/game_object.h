#pragma once
// GameObject: a named, tagged, layered node of a scene that owns its components and its Transform.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace brimble {

class Scene;

class GameObject final : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  ~GameObject() override;

  // Creates an object in the scene being built, or else the active scene; under `parent` when given.
  static GameObject& Create(std::string name, Transform* parent = nullptr);

  Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Delivers a name-based message to every component of this object that handles it.
  // Returns whether any did.
  bool SendMessage(std::string_view message, MessageValue value = {});

  // Active objects of every loaded scene. A name with '/' is a path from a root object.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class Scene;
  friend class Transform;
  friend class Engine;
  explicit GameObject(std::string objectName);
  void Attach(std::unique_ptr<Component> component, int executionOrder);

  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  size_t sceneIndex_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool beingDestroyed_ = false;
  std::vector<std::unique_ptr<Component>> components_;
};

// --- destruction, templates, persistence ------------------------------------------------------------

// Destroys the object or component at the end of the frame, or `delaySeconds` of game time later.
void Destroy(Object* target, float delaySeconds = 0.f);
template <class T>
void Destroy(const Ref<T>& target, float delaySeconds = 0.f) {
  Destroy(static_cast<Object*>(target.Get()), delaySeconds);
}
// Destroys now: callbacks run and handles turn false before this returns.
void DestroyImmediate(Object* target);
// Keeps the object (with its root and children) alive across scene loads.
void DontDestroyOnLoad(GameObject& object);

// An instance of a registered template (see Engine::templates()). nullptr when the name is unknown.
GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);
GameObject* Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// Every live component of type T on active objects of the loaded scenes.
template <class T>
std::vector<T*> FindObjectsOfType();
template <class T>
T* FindObjectOfType();

// While one of these lives, new components wait for Awake until it ends, so a builder can set their
// fields first. Scene builders and templates run inside one.
class DeferAwake {
 public:
  DeferAwake();
  ~DeferAwake();
  DeferAwake(const DeferAwake&) = delete;
  DeferAwake& operator=(const DeferAwake&) = delete;
};

// ---------------------------------------------------------------------------------------------------
namespace detail {
template <class T>
constexpr int ExecutionOrderOf() {
  if constexpr (requires { T::kExecutionOrder; })
    return T::kExecutionOrder;
  else
    return 0;
}
std::vector<Component*> LiveComponents();  // for FindObjectsOfType
void CollectChildren(const GameObject& root, bool includeInactive, std::vector<const GameObject*>& out);
}  // namespace detail

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *component;
  Attach(std::move(component), detail::ExecutionOrderOf<T>());
  return ref;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (c->IsAlive())
      if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> result;
  for (const auto& c : components_)
    if (c->IsAlive())
      if (auto* typed = dynamic_cast<T*>(c.get())) result.push_back(typed);
  return result;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<const GameObject*> objects;
  detail::CollectChildren(*this, includeInactive, objects);
  for (const GameObject* go : objects)
    if (T* found = go->GetComponent<T>()) return found;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<const GameObject*> objects;
  detail::CollectChildren(*this, includeInactive, objects);
  std::vector<T*> result;
  for (const GameObject* go : objects)
    for (T* found : go->GetComponents<T>()) result.push_back(found);
  return result;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (T* found = t->gameObject().GetComponent<T>()) return found;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

template <class T>
std::vector<T*> FindObjectsOfType() {
  std::vector<T*> result;
  for (Component* c : detail::LiveComponents())
    if (auto* typed = dynamic_cast<T*>(c)) result.push_back(typed);
  return result;
}

template <class T>
T* FindObjectOfType() {
  for (Component* c : detail::LiveComponents())
    if (auto* typed = dynamic_cast<T*>(c)) return typed;
  return nullptr;
}

}  // namespace brimble
