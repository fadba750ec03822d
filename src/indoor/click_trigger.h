#pragma once
// ClickTrigger: a care object that answers taps. It ignores taps for Delay_Time after it starts, and a
// drag on it swallows the tap that ends the drag (and only that one), so a child who drags and lets go
// over the object does not also tap it. Subclasses say what a tap does.

#include "platform/core/engine.h"

namespace brimble {

struct PointerEventData;

class ClickTrigger : public Component {
 public:
  bool ClickIsMove = false;  // which of the two reactions a tap runs
  float Delay_Time = 0;      // seconds after the start during which taps are ignored
  bool Is_Start_AfterToilet = false;
  bool ismove = false;       // dragged since the last handled tap

  virtual void ClickMethod() {}
  virtual void ClickMoveMethed() {}

  void Start() override;

 private:
  void OnClick(const PointerEventData& data);
  void OnDrag(const PointerEventData& data);
  Sequence UnlockLater();
};

}  // namespace brimble
