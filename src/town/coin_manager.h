#pragma once
// One in the town: readies five copies of the coins' pick-up effect in the scene's object pool when it
// starts, so the first coins taken make none.

#include <string>

#include "platform/core/engine.h"

namespace brimble {

class CoinManager : public Component {
 public:
  static constexpr int kPooledEffects = 5;

  std::string Effect;  // the pick-up effect's template

  void Start() override;
};

}  // namespace brimble
