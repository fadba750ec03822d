#pragma once
// The walking HUD (town and house): the pet's name and coins, the walk/run switch and the way back. The
// way back is the scene's own (the town steps back a mode, the house shows its panel again), so the
// scene that builds the HUD sets onBack.

#include <functional>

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
  std::function<void()> onBack;

  void ChangeCoinNum();
  void ButtonRunChange();
  void ButtonBack();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
};

}  // namespace brimble
