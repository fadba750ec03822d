#pragma once
// CoinShower: what a child sees when a video has paid: "+37" pops up in the middle of the screen, ringed
// by coins that then fly into a purse above it showing the balance, which counts up as they land; then
// the shower goes. It takes no touches; the game goes on beneath it.

#include <vector>

#include "platform/core/engine.h"

namespace brimble {

class UILabel;

class CoinShower final : public Component {
 public:
  static constexpr float kShowSeconds = 2.4f;

  // --- set in the scene ---
  Ref<GameObject> _layer;            // everything of the shower, hidden between showers
  Ref<UILabel> _amount_label;        // "+37"
  Ref<UILabel> _balance_label;       // the corner chip's number
  Ref<Transform> _balance_chip;      // pulses as each coin lands
  Vector3 _landing{0, 0, 0};          // where the coins land: the purse's coin
  std::vector<Ref<GameObject>> _coins;

  // From the balance `before` to `after`.
  void Play(int before, int after);
  bool playing() const { return _layer && _layer->activeSelf(); }

  void Start() override;

 private:
  void Land(size_t index);
  Sequence HideLater();

  int before_ = 0;
  int after_ = 0;
  size_t landed_ = 0;
  SequenceHandle hide_;
};

}  // namespace brimble
