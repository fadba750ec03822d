#pragma once
// TouchGift: a gift box that appears in the house 3 s after it opens, but only if a rewarded video can be
// shown then; a tap on it opens the watch-a-video-for-coins panel. The test is made once: a video that
// becomes ready later does not bring the box.

#include "platform/core/engine.h"

namespace brimble {

class TouchGift final : public Component {
 public:
  static inline Ref<TouchGift> instace;
  static constexpr float kDelay = 3.f;

  Ref<GameObject> _gift;  // set in the scene, hidden at start

  void Click();

  void Awake() override;
  void Start() override;

 private:
  Sequence ShowGiftLater();
};

// The box as scene content, in the top right corner of the house's UI.
TouchGift& BuildGiftBox(Transform& uiRoot);

}  // namespace brimble
