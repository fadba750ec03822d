#pragma once
// Counters the mini-games share for the whole process (never stored). The hub itself never touches them.

namespace brimble {

struct LittleGameData {
  LittleGameData() = delete;

  // Finished zigzag runs, which pace that game's ads.
  static inline int Game_Car_Ads_Num = 0;

  static void ResetRunState() { Game_Car_Ads_Num = 0; }
};

}  // namespace brimble
