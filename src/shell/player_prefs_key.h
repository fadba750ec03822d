#pragma once
// Run-only values of the title screen and HUD placement: the promotion window switch, the safe area and
// when the promotion window was last closed.

#include "platform/core/math.h"

namespace brimble {

struct PlayerPrefsKey {
  PlayerPrefsKey() = delete;

  static inline bool IsShowNetMore = false;
  static inline Rect SafeArea{0, 0, 800, 480};
  static inline float MoreCloseTime = 0;  // game seconds

  // The pointer is over a window of the engine's own UI (the promotion window), or that window closed
  // less than half a second ago: the title's buttons ignore the click.
  static bool IsMouseOverUGUI();

  static void ResetRunState();
};

}  // namespace brimble
