#pragma once
// Draws the on-screen joystick: a soft ring at its base and a round thumb, following the stick (which
// draws nothing itself) every frame.

#include "platform/core/engine.h"

namespace brimble {

class Joystick;
class UISprite;

class JoystickView : public Component {
 public:
  Ref<Joystick> stick;
  Ref<UISprite> base;
  Ref<UISprite> thumb;

  void LateUpdate() override;
};

// A joystick with its view under a UI parent; the stick component sits on the returned object.
GameObject& MakeJoystick(Transform& uiParent, const std::string& name, int depth);

}  // namespace brimble
