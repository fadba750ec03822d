#pragma once
// MouseZoon: the pet's mouth zone on the feeding screen (its object carries the collider that drops
// hit). Eating opens the pet's mouth for a moment with a munch, and a second later every spot whose item
// has been eaten lays out a new one.

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"

namespace brimble {

class AudioSource;
class ProductFood;
class SkinnedMeshRenderer;

class MouseZoon : public Component {
 public:
  static constexpr float kMouthOpenSeconds = 0.2f;
  static constexpr float kRefillSeconds = 1.f;

  std::vector<Ref<ProductFood>> productfoods;
  AudioClipPtr _eat_food;
  Ref<SkinnedMeshRenderer> playerRender;  // the current pet's face, found at the start
  int mouseIndex = 6;                     // its blend shape that opens the mouth
  Ref<AudioSource> audiosource;

  void OnPickUp();

  void Start() override;

 private:
  Sequence CloseMouthLater();
  Sequence RefillLater();
};

}  // namespace brimble
