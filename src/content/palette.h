#pragma once
// The game's colours: soft, warm and friendly, with one dark ink for text that must read on any of them.

#include "platform/core/math.h"

namespace brimble::Palette {

// Paper and panels
inline constexpr Color Cream = Color::Hex(0xfff6e9);
inline constexpr Color Paper = Color::Hex(0xfffbf5);
inline constexpr Color Sand = Color::Hex(0xf3e3c8);
inline constexpr Color Shadow = Color::Hex(0x5b4a6b, 0.25f);

// Soft colours for things
inline constexpr Color Peach = Color::Hex(0xffc8a8);
inline constexpr Color Coral = Color::Hex(0xff8f7d);
inline constexpr Color Rose = Color::Hex(0xf7a8c4);
inline constexpr Color Lilac = Color::Hex(0xc9b6f2);
inline constexpr Color Sky = Color::Hex(0x9fd3f0);
inline constexpr Color Sea = Color::Hex(0x6cb8d9);
inline constexpr Color Mint = Color::Hex(0xa8e6cf);
inline constexpr Color Leaf = Color::Hex(0x7cc98a);
inline constexpr Color Butter = Color::Hex(0xffe38f);
inline constexpr Color Honey = Color::Hex(0xffc857);
inline constexpr Color Cocoa = Color::Hex(0xb98b6e);

// Text
inline constexpr Color Ink = Color::Hex(0x4a3b5c);
inline constexpr Color InkSoft = Color::Hex(0x7d6e8f);
inline constexpr Color OnColour = Color::Hex(0xffffff);

}  // namespace brimble::Palette
