#pragma once
// Shows the coin balance on a label, kept up to date: the shop's purse, so a child sees what a pet costs
// against what they have.

#include "platform/core/engine.h"
#include "platform/ui/ui_label.h"
#include "shell/game_prefs_key.h"

namespace brimble {

class CoinBadge : public Component {
 public:
  Ref<UILabel> label;
  void Update() override {
    if (!label) return;
    const int coins = GamePrefsKey::GetGameCoins();
    if (coins != shown_) {
      shown_ = coins;
      label->text = std::to_string(coins);
    }
  }

 private:
  int shown_ = -1;
};

}  // namespace brimble
