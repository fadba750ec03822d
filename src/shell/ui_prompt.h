#pragma once
// A timed notice: its background slides in with a sound, stays three seconds and slides out.

#include <memory>

#include "platform/core/engine.h"

namespace brimble {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;
class UISprite;

class UIPrompt : public Component {
 public:
  static inline Ref<UIPrompt> instance;

  Ref<GameObject> _panel;
  AudioClipPtr _showPrompt;  // may be absent
  Ref<UISprite> _spritebg;                 // carries a position tween
  Ref<Transform> _out;                     // the background's place when hidden
  Ref<Transform> _in;                      // and when shown

  void ShowPaomptBg();

  void Awake() override;
  void Start() override;

 private:
  void Slide(const Ref<Transform>& from, const Ref<Transform>& to);
  void Hide();
  Sequence HideLater();
  Sequence StayThenLeave();
};

}  // namespace brimble
