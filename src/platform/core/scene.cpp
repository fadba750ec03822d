// A scene's list of objects.

#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace brimble {

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
  GameObject& ref = *object;
  Adopt(std::move(object));
  // Adopted first because SetParent reads the object's scene and moves it when the parent belongs
  // to another one. Passing false keeps the local values as they are.
  if (parent) ref.transform().SetParent(parent, false);
  return ref;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& go : objects_)
    if (go && go->IsAlive() && !go->transform().parent()) roots.push_back(go.get());
  return roots;
}

std::vector<GameObject*> Scene::GetAllGameObjects() const {
  std::vector<GameObject*> all;
  all.reserve(objects_.size());
  for (const auto& go : objects_)
    if (go && go->IsAlive()) all.push_back(go.get());
  return all;
}

size_t Scene::objectCount() const {
  return static_cast<size_t>(
      std::count_if(objects_.begin(), objects_.end(), [](const auto& go) { return go && go->IsAlive(); }));
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
  // The slot stays behind as null, so the indices stored in the other objects still hold until
  // Compact runs.
  std::unique_ptr<GameObject> owned = std::move(objects_[object.sceneIndex_]);
  object.scene_ = nullptr;
  return owned;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
  object->scene_ = this;
  // Taken before the push, the size is the slot the object is about to get.
  object->sceneIndex_ = objects_.size();
  objects_.push_back(std::move(object));
}

void Scene::Compact() {
  std::erase_if(objects_, [](const auto& go) { return !go; });
  // Release finds objects by this index, so it must follow the shift: with slot 1 removed, objects
  // at 0, 2 and 3 become 0, 1 and 2.
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneIndex_ = i;
}

}  // namespace brimble
