#pragma once
// The title screen's HUD: Play, Shop and Settings, the promotion window on every start, and one
// interstitial on the first Play of a run when one is ready.

#include <string>

#include "platform/core/engine.h"

namespace brimble {

class UILoading : public Component {
 public:
  std::string WillLoadSceneName = "OutDoor";
  Ref<GameObject> settingbg;

  void ButtonPLay();
  void ButtonShop();
  void ButtonSetting();
  void AdsCall();

  void Start() override;

 private:
  void FlipSettings();
};

}  // namespace brimble
