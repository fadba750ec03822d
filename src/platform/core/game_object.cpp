// GameObjects: creation, activation, messages, finding by name and tag; and the free functions that
// destroy, keep and instantiate them.

#include "platform/core/game_object.h"

#include "platform/core/engine.h"

namespace brimble {

// The Transform is wired up by hand instead of through Attach, so no OnComponentAdded call is made
// for it. It is the first entry in components_, which owns it; transform_ only points at it.
GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = this;
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
  Engine& engine = Engine::Current();
  // A parent that belongs to a scene decides the scene, even while another one is being built.
  Scene& scene = parent && parent->gameObject().scene() ? *parent->gameObject().scene() : engine.creationScene();
  return scene.CreateObject(std::move(name), parent);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Engine::Current().OnActiveChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component, int executionOrder) {
  Component& c = *component;
  c.gameObject_ = this;
  c.executionOrder_ = executionOrder;
  components_.push_back(std::move(component));
  // Comes last because Awake may run inside this call, and it can already use gameObject() and
  // GetComponent().
  Engine::Current().OnComponentAdded(c);
}

bool GameObject::SendMessage(std::string_view message, MessageValue value) {
  // Handlers may add or destroy components, so walk a snapshot of Refs: destroyed ones read as
  // null and are skipped, and ones added meanwhile miss this message.
  std::vector<Ref<Component>> receivers;
  for (const auto& c : components_) receivers.emplace_back(c.get());
  bool handled = false;
  // ReceiveMessage stands left of the ||, so later components still get the message after one has
  // handled it.
  for (const auto& receiver : receivers)
    if (Component* c = receiver.Get()) handled = c->ReceiveMessage(message, value) || handled;
  return handled;
}

GameObject* GameObject::Find(std::string_view name) {
  Engine& engine = Engine::Current();
  const size_t slash = name.find('/');
  if (slash != std::string_view::npos) {
    const std::string_view rootName = name.substr(0, slash);
    for (GameObject* go : engine.LoadedObjects()) {
      if (go->transform().parent() || go->name != rootName || !go->activeInHierarchy()) continue;
      // For "Hud/Panel/Title" the root must be named "Hud" and its transform looks up
      // "Panel/Title". If that is missing or inactive, the next root of the same name is tried.
      Transform* found = go->transform().Find(name.substr(slash + 1));
      if (found && found->gameObject().activeInHierarchy()) return &found->gameObject();
    }
    // No fallback to a plain name search, so an object with '/' in its own name is not found by
    // that name.
    return nullptr;
  }
  for (GameObject* go : engine.LoadedObjects())
    if (go->activeInHierarchy() && go->name == name) return go;
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* go : Engine::Current().LoadedObjects())
    if (go->activeInHierarchy() && go->tag == tag) return go;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> result;
  for (GameObject* go : Engine::Current().LoadedObjects())
    if (go->activeInHierarchy() && go->tag == tag) result.push_back(go);
  return result;
}

// Parents come before their children, so GetComponentInChildren prefers the nearest ancestor on a
// branch. Without includeInactive, an inactive object cuts off its whole subtree.
void detail::CollectChildren(const GameObject& root, bool includeInactive, std::vector<const GameObject*>& out) {
  if (!includeInactive && !root.activeInHierarchy()) return;
  out.push_back(&root);
  for (const Transform* child : root.transform().children()) CollectChildren(child->gameObject(), includeInactive, out);
}

std::vector<Component*> detail::LiveComponents() {
  std::vector<Component*> result;
  for (GameObject* go : Engine::Current().LoadedObjects()) {
    if (!go->activeInHierarchy()) continue;
    // Disabled components are not filtered out here.
    for (const auto& c : go->components())
      if (c->IsAlive()) result.push_back(c.get());
  }
  return result;
}

// --- free functions ------------------------------------------------------------------------------------

void Destroy(Object* target, float delaySeconds) {
  if (target) Engine::Current().RequestDestroy(target, delaySeconds);
}

void DestroyImmediate(Object* target) {
  if (target) Engine::Current().DestroyNow(target);
}

void DontDestroyOnLoad(GameObject& object) { Engine::Current().MoveToPersistent(object); }

GameObject* Instantiate(std::string_view templateName, Transform* parent) {
  return Engine::Current().InstantiateTemplate(templateName, parent);
}

GameObject* Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  // The pose is passed by address and is valid only during this call; the overload above passes
  // none.
  return Engine::Current().InstantiateTemplate(templateName, parent, &position, &rotation);
}

// Scopes nest through a depth count, so the same engine must be current when each one ends.
DeferAwake::DeferAwake() { Engine::Current().BeginDeferAwake(); }
DeferAwake::~DeferAwake() { Engine::Current().EndDeferAwake(); }

}  // namespace brimble
