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
  // Tooth brushing: its panel, its close-up camera, the brush in its cup, where the pet stands for it.
  Ref<GameObject> _uibirstles;
  Ref<GameObject> _camerabrush;
  Ref<GameObject> _toothbrush;
  Ref<Transform> _playerbrushpos;

  void ShowPanel();
  void HidePanel();
  void ChangeCurrentCoin(int coin);
  void ButtonBack();
  void ButtonColor();
  void ButtonGame();
  void ButtonGameA();
  void ButtonGameB();
  // Brush the pet's teeth: the brushing panel and close-up replace the main panel.
  void ButtonBrush();
  // The brushing panel's back: the room, its camera and the pet's pose come back.
  void BackFromBrushing();
  // The walking HUD's back: the pet stops being steered and the house's panel shows again.
  void BackFromWalking();

  void Awake() override;
  void Start() override;

 private:
  Sequence ShowNameLater();
  // Keeps the pet's pose in laset_player_pos/qua and gives it the spot's.
  static void PosePet(const Transform& spot);
  static void RestorePet();
};

}  // namespace brimble
