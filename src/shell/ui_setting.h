#pragma once
// The title's settings panel: switches for sound effects and music, stored and applied as volume 1 or 0.

#include "platform/core/engine.h"

namespace brimble {

class UISetting : public Component {
 public:
  static inline Ref<UISetting> instance;

  Ref<GameObject> panel;
  Ref<GameObject> _soundclose;  // shown while sound effects are off
  Ref<GameObject> _musicclose;  // shown while music is off

  void SettingVisible(bool is_visible);
  void ButtonSound();
  void ButtonMusic();

  void Awake() override;
  void Start() override;

 private:
  void ApplySound();
  void ApplyMusic();
  Sequence ApplyLater();
};

}  // namespace brimble
