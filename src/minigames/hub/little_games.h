#pragma once
// The nine mini-games in the hub's button order: scene, name (a term of the texts table), picture and the
// colour of the button. Index 3 is the line puzzle's first scene: its button resets the puzzle's progress.

#include <array>
#include <cstdint>

namespace brimble {

class Engine;

struct LittleGameEntry {
  const char* scene;
  const char* nameTerm;
  const char* emoji;
  uint32_t tint;
};

inline constexpr std::array<LittleGameEntry, 9> kLittleGames = {{
    {"GameMemory", "Memory", "🃏", 0xffb3c7},
    {"GameTiles", "Tiles", "🔢", 0xa8d8ff},
    {"GameMath", "Sums", "➕", 0xffd66b},
    {"GameDrawLine", "Dots", "✏️", 0xb9e7a5},
    {"GameMusic", "Guitar", "🎸", 0xffb77a},
    {"GamePiano", "Piano", "🎹", 0xd4c2ff},
    {"GameBreak", "Bricks", "🧱", 0xff9e9e},
    {"GameCar", "Zigzag", "🚗", 0x9ee6de},
    {"GameCarNight", "Night ride", "🚀", 0x9fb4ff},
}};

// Each mini-game scene not registered yet opens a "coming soon" scene that leads back to the hub. Call it
// after the games that exist have registered their scenes.
void RegisterComingSoonGames(Engine& engine);

}  // namespace brimble
