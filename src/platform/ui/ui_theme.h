#pragma once
// The look of the engine's own windows (the promotion window, the grown-up gate). The game sets its theme
// once at start-up so those windows match its screens; until then they use this plain, readable look.
// The UI factory's themed builders (Shade, Card, Heading, Text, Tile, PrimaryButton, CloseButton) read it.

#include <array>

#include "platform/core/math.h"
#include "platform/render/font.h"

namespace brimble {

struct UITheme {
  Color ink = Color::Hex(0x333333);        // text
  Color heading = Color::Hex(0x2a5db0);    // a window's title
  Color card = Color::White();             // a window's face
  Color shade = Color(0, 0, 0, 0.5f);      // what dims the screen beneath a window
  Color primary = Color::Hex(0x3a8a3a);    // the button that goes on
  Color primaryText = Color::White();
  Color secondary = Color::Hex(0xdddddd);  // the quiet button that steps back
  Color tile = Color::Hex(0xe8eef5);       // choices and pictures on a card
  std::array<Color, 3> tints = {Color::Hex(0xdde8f3), Color::Hex(0xf3e8dd), Color::Hex(0xe3f3dd)};  // tiles side by side
  Color closeFace = Color::Hex(0xcc4444);
  Color closeRim = Color::Hex(0x993333);
  Color closeMark = Color::White();
  FontStyle fontStyle = FontStyle::Bold;
  float cardCorner = 24;                   // UI units
  float tileCorner = 16;
  float buttonRoundness = 0.5f;            // corner radius as a fraction of a button's height

  // The theme in use.
  static const UITheme& Current();
  static void Set(const UITheme& theme);
};

}  // namespace brimble
