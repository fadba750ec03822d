#pragma once
// The screen fade: a picture (plain white by default) over the whole screen, tinted, fading from
// opaque to clear over `Duration` seconds of game time.

#include <memory>

#include "platform/core/engine.h"
#include "platform/render/texture.h"

namespace brimble {

class FadeIn : public Component {
 public:
  std::shared_ptr<Texture> BackGround;  // none: plain white
  bool AutoDestroy = true;              // remove the component once a fade has finished
  Color BaseColor = Color::Black();     // with a picture the tint is white
  bool AutoStartPlay = false;
  float Duration = 2;
  bool Done = true;
  float EndTime = 0;

  void StartFadeIn(float seconds);
  // The overlay's opacity now; marks the fade done when it reaches 0.
  float Opacity();

  void Start() override;
  void OnGUI() override;

 private:
  Color tint_ = Color::Black();
};

}  // namespace brimble
