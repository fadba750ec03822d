#pragma once
// The hub's buttons: nine launches and the way back to the town.

#include "platform/core/engine.h"

namespace brimble {

class LittleGameController;

class LittleGameSelectorUI : public Component {
 public:
  Ref<LittleGameController> litteGameCtl;

  void StartLittleGame_0() { Launch(0); }
  void StartLittleGame_1() { Launch(1); }
  void StartLittleGame_2() { Launch(2); }
  // The line puzzle starts over from its first level on every visit from here.
  void StartLittleGame_3();
  void StartLittleGame_4() { Launch(4); }
  void StartLittleGame_5() { Launch(5); }
  void StartLittleGame_6() { Launch(6); }
  void StartLittleGame_7() { Launch(7); }
  void StartLittleGame_8() { Launch(8); }
  void BackToMainGame();

  void Start() override;

 private:
  void Launch(int index);
};

}  // namespace brimble
