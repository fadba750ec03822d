/*
 * Hands out copies of templates and takes a copy's active flag as the only record of whether it is
 * free. Spawn reuses the first inactive copy of the name and makes one if there is none. Prepare
 * and Spawn both call Forget first, so Spawn's search can use each entry's object without checking
 * it.
 */
#include "platform/motion/object_pool.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace brimble {

void ObjectPool::Awake() { instance = this; }

void ObjectPool::OnDestroy() {
  // A later pool may have taken over instance in its Awake; that one must stay.
  if (instance == this) instance.Reset();
}

void ObjectPool::Forget() {
  std::erase_if(copies_, [](const Copy& c) { return !c.object; });
}

GameObject* ObjectPool::Make(std::string_view templateName) {
  if (!Engine::Current().HasTemplate(templateName)) {
    Log::Error("the object pool has no template '{}' to copy", templateName);
    return nullptr;
  }
  GameObject* copy = Instantiate(templateName, &transform());
  if (!copy) return nullptr;
  copy->SetActive(false);
  copies_.push_back({std::string(templateName), copy});
  return copy;
}

void ObjectPool::Prepare(std::string_view templateName, int count) {
  Forget();
  // Busy copies count too: with 3 in existence and a count of 5, two are made. A failed copy ends
  // the loop, as the next would most likely fail as well.
  for (int have = CountAll(templateName); have < count; ++have)
    if (!Make(templateName)) return;
}

GameObject* ObjectPool::Spawn(std::string_view templateName, const Vector3& position, const Quaternion& rotation) {
  Forget();
  GameObject* copy = nullptr;
  for (const Copy& c : copies_)
    if (c.templateName == templateName && !c.object->activeSelf()) {
      copy = c.object.Get();
      break;
    }
  if (!copy) copy = Make(templateName);
  if (!copy) return nullptr;
  // Placed while still off, so whatever runs on enabling sees the new position.
  copy->transform().SetPositionAndRotation(position, rotation);
  copy->SetActive(true);
  return copy;
}

int ObjectPool::CountAll(std::string_view templateName) const {
  return static_cast<int>(std::count_if(copies_.begin(), copies_.end(), [&](const Copy& c) {
    // Forget cannot run in a const method, so entries of destroyed objects are skipped here.
    return c.object && c.templateName == templateName;
  }));
}

int ObjectPool::CountIdle(std::string_view templateName) const {
  return static_cast<int>(std::count_if(copies_.begin(), copies_.end(), [&](const Copy& c) {
    return c.object && c.templateName == templateName && !c.object->activeSelf();
  }));
}

void PooledLifetime::OnEnable() { StartSequence(SwitchOffLater()); }

Sequence PooledLifetime::SwitchOffLater() {
  co_await WaitSeconds(lifetime);
  gameObject().SetActive(false);
}

}  // namespace brimble
