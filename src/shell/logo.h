#pragma once
// An alternative splash: opens the scene "Main" after `sleepTime` seconds.

#include "platform/core/engine.h"

namespace brimble {

class Logo : public Component {
 public:
  float sleepTime = 5;
  void Start() override { StartSequence(OpenLater()); }

 private:
  Sequence OpenLater() {
    co_await WaitSeconds(sleepTime);
    SceneManager::LoadScene("Main");
  }
};

}  // namespace brimble
