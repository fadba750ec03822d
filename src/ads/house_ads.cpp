/*
 * Builds the fixed list of house posters, a title, a line of text, an emoji and a colour each, as
 * a fresh vector on every call, so callers should keep the result.
 */
#include "ads/house_ads.h"

namespace brimble {

std::vector<HouseAd> HouseAds() {
  // Escaped bytes keep the emoji independent of the source encoding.
  return {
      {"Memory Cards", "Find the matching pairs!", "\xF0\x9F\x83\x8F", Color::Hex(0xFFB3C7)},      // joker card
      {"Number Tiles", "Slide the tiles into order!", "\xF0\x9F\x94\xA2", Color::Hex(0xB5E3A1)},   // 1234
      {"Brick Breaker", "Bounce the ball, break the bricks!", "\xF0\x9F\xA7\xB1", Color::Hex(0xFFD59E)},  // bricks
      {"Zigzag Runner", "Turn left, turn right, keep running!", "\xF0\x9F\x8F\x83", Color::Hex(0xA8D8FF)},  // runner
      {"Guitar Star", "Play along with happy songs!", "\xF0\x9F\x8E\xB8", Color::Hex(0xD9C2FF)},   // guitar
      {"Quick Sums", "Count and add with your pet!", "\xE2\x9E\x95", Color::Hex(0xFFF1A8)},        // plus sign
  };
}

}  // namespace brimble
