#pragma once
// On anything in the town that greets the eye with a sound (a bird, a bell buoy, a seagull): plays its
// clip each time it comes into view of any camera.

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"

namespace brimble {

class BecameSound : public Component {
 public:
  AudioClipPtr _clip;

  void OnBecameVisible() override;
};

}  // namespace brimble
