#pragma once
// The house HUD in the town: the pet's name and the coins, and buttons to go back to the map, to walk the
// pet, and to enter the house.

#include <string>

#include "platform/core/engine.h"

namespace brimble {

class UILabel;

class UIPLayerOutDoor : public Component {
 public:
  static inline Ref<UIPLayerOutDoor> instance;

  Ref<UILabel> _label_name;
  Ref<UILabel> _label_coin;
  Ref<GameObject> _game_obj;
  std::string scenegameb = "InDoor";

  void ChangeCoinNum(int _coin_num);
  void ButtonBack();
  void ButtonGame();
  void ButtonGameA();
  void ButtonGameB();

  void Awake() override;
  void OnEnable() override;
};

}  // namespace brimble
