#pragma once
// The feeding panel of the house: its back button returns to the house HUD and puts the pet back where
// it stood before dinner.

#include "platform/core/engine.h"

namespace brimble {

class UIPlayerFood : public Component {
 public:
  static inline Ref<UIPlayerFood> instance;

  void ButtonBack();

  void Awake() override { instance = *this; }
};

}  // namespace brimble
