#pragma once
// ObjectPool: the scene's store of ready-made copies of templates (pick-up effects, for one). Prepare
// makes copies up front and keeps them switched off under the pool; Spawn switches one on at a place. A
// copy goes back to the pool simply by being switched off (PooledLifetime does that after a while), and
// a copy that was destroyed is forgotten. When every copy is busy, Spawn makes another.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace brimble {

class GameObject;

class ObjectPool : public Component {
 public:
  static inline Ref<ObjectPool> instance;

  // Makes sure `count` copies of the registered template exist.
  void Prepare(std::string_view templateName, int count);
  // A switched-on copy at the position and rotation, or nullptr when there is no such template.
  GameObject* Spawn(std::string_view templateName, const Vector3& position, const Quaternion& rotation);

  int CountAll(std::string_view templateName) const;
  int CountIdle(std::string_view templateName) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  struct Copy {
    std::string templateName;
    Ref<GameObject> object;
  };
  GameObject* Make(std::string_view templateName);
  void Forget();

  std::vector<Copy> copies_;
};

// Switches its object off `lifetime` seconds (game time) after it was switched on: a pooled effect's way
// back to the pool.
class PooledLifetime : public Component {
 public:
  float lifetime = 1.f;
  void OnEnable() override;

 private:
  Sequence SwitchOffLater();
};

}  // namespace brimble
