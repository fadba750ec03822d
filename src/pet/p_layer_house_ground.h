#pragma once
// A house plot of the town: a tap on an empty plot opens the shop, a tap on a built house selects it (in
// the map and boat modes). Taps are ignored for the first 2 s of the scene.

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"

namespace brimble {

class PLayerHouseGround : public Component {
 public:
  static constexpr float kTouchLockSeconds = 2.f;
  static constexpr const char* kBottomName = "CityHall_Bottom";

  int player_tag = 0;
  Ref<GameObject> _objhouse;   // the built house
  Ref<GameObject> _objbottom;  // the empty plot's ground (the "CityHall_Bottom" child), with a box collider
  bool _is_can_touch = false;
  AudioClipPtr _refuse;        // played when an empty plot is tapped

  // The town's tap handler calls this when a tap ends on the plot.
  void Click();

  void Awake() override { _is_can_touch = false; }
  void Start() override;

 private:
  Sequence UnlockTouchLater();
};

}  // namespace brimble
