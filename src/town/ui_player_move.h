#pragma once
// The walking HUD (town and house): the pet's name and coins, the walk/run switch and the way back.

#include "platform/core/engine.h"

namespace brimble {

class UIButton;
class UILabel;

class UIPlayerMove : public Component {
 public:
  static inline Ref<UIPlayerMove> instance;

  Ref<UILabel> _label_name;
  Ref<UILabel> _label_coin;
  Ref<UIButton> _changebutton;
  bool is_run = false;

  void ChangeCoinNum();
  void ButtonRunChange();
  void ButtonBack();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
};

}  // namespace brimble
