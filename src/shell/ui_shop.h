#pragma once
// The pet shop: nine rows (pets 1 to 9; the first pet is a gift), each with its price and a buy button
// that becomes a "bought" mark. Buying takes the price from the coins and brings the pet to town at once.

#include <array>

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"

namespace brimble {

class UILabel;

class UIShop : public Component {
 public:
  static inline Ref<UIShop> instance;

  std::array<Ref<UILabel>, 9> _allplayerprice;   // row k: the price of pet k + 1
  std::array<Ref<GameObject>, 9> _allbutttonbuy;  // row k's buy button, named "k + 1"
  std::array<Ref<GameObject>, 9> _alllabelbought;
  Ref<GameObject> panelshop;
  AudioClipPtr refuseSound;  // after the coin sound, when a purchase could not be saved

  void ButtonShop();
  void ButtonClose();
  void ButtonBuy(GameObject& tag_obj);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void RefreshRow(int row);
  // Prices the coins do not reach show greyed; their buttons still answer a tap.
  void RefreshPrices();
  int pricedFor_ = -1;  // the balance the prices were last shown for
  std::array<Color, 9> buyColors_{};
  std::array<Color, 9> priceColors_{};
  Sequence HideCameraLater();
  Sequence CloseLater();
};

}  // namespace brimble
