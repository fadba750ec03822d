#pragma once
// The line puzzle's progress across its chain of scene loads: which mission and level come next, and the
// cups and coins gathered since the hub started the puzzle. Lives for the process, never stored.

namespace brimble {

struct GameDrawLineData {
  GameDrawLineData() = delete;

  static inline int Current_Big_Level = 0;
  static inline int Current_Big_Level_Count = 0;
  static inline int Wantlevel_id = 1;
  static inline int Current_Cup = 0;
  static inline int Current_Coin = 0;

  // Back to the start values: the first level of the first mission, nothing gathered.
  static void ResetToStart() {
    Current_Big_Level = 0;
    Current_Big_Level_Count = 0;
    Wantlevel_id = 1;
    Current_Cup = 0;
    Current_Coin = 0;
  }
};

}  // namespace brimble
