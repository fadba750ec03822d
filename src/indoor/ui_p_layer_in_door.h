#pragma once
// The house's HUD: the coins and the pet's name, and buttons back to town, to redecorate, to steer the pet
// around the room, and to feed it.

#include <string>

#include "platform/core/engine.h"

namespace brimble {

class UILabel;

class UIPLayerInDoor : public Component {
 public:
  static inline Ref<UIPLayerInDoor> instance;
  // The pet's pose just before feeding, put back when feeding ends.
  static inline Vector3 laset_player_pos{0, 0, 0};
  static inline Quaternion laset_player_qua{1, 0, 0, 0};

  Ref<GameObject> _panel;
  Ref<UILabel> _label_name;
  Ref<UILabel> _coin_label;
  std::string sceneback = "OutDoor";
  Ref<GameObject> _game_obj;
  Ref<GameObject> _uipanelmove;
  Ref<GameObject> _joystick;
  Ref<GameObject> _uiplayerfood;
  Ref<GameObject> _cameraindoor;
  Ref<GameObject> _camerafood;
  Ref<GameObject> _food;
  Ref<Transform> _playerfoodpos;

  void ShowPanel();
  void HidePanel();
  void ChangeCurrentCoin(int coin);
  void ButtonBack();
  void ButtonColor();
  void ButtonGame();
  void ButtonGameA();
  void ButtonGameB();
  // The walking HUD's back: the pet stops being steered and the house's panel shows again.
  void BackFromWalking();

  void Awake() override;
  void Start() override;

 private:
  Sequence ShowNameLater();
};

}  // namespace brimble
