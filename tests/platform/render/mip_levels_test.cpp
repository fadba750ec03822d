/*
 * Checks that halving an RGBA image averages the pixels of each block, using opaque grey images
 * for the sizes and rounding and a coloured one for the channels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/texture.h"

namespace brimble {
namespace {

std::vector<uint8_t> Gray(std::initializer_list<uint8_t> values) {
  std::vector<uint8_t> rgba;
  for (uint8_t v : values) rgba.insert(rgba.end(), {v, v, v, 255});
  return rgba;
}

struct HalvingCase {
  const char* what;
  int width, height;
  std::vector<uint8_t> pixels;
  std::vector<uint8_t> expected;
};

TEST(HalveRgba, AveragesTheBlockEachPixelCovers) {
  // In the first case (0 + 3 * 255) / 4 = 191.25 gives 191. A side of one pixel stays one pixel,
  // so there only two values are averaged.
  const HalvingCase cases[] = {
      {"2x2 to one pixel, rounded", 2, 2, Gray({0, 255, 255, 255}), Gray({191})},
      {"4x2 to 2x1", 4, 2, Gray({0, 0, 100, 100, 0, 0, 100, 100}), Gray({0, 100})},
      {"a column of two", 1, 2, Gray({10, 30}), Gray({20})},
      {"a row of two", 2, 1, Gray({10, 30}), Gray({20})},
      {"odd sides drop the last row and column", 3, 3, Gray({40, 40, 255, 40, 40, 255, 255, 255, 255}), Gray({40})},
      {"one pixel stays", 1, 1, Gray({77}), Gray({77})},
  };
  for (const HalvingCase& c : cases) EXPECT_EQ(HalveRgba(c.pixels, c.width, c.height), c.expected) << c.what;
}

TEST(HalveRgba, KeepsChannelsApart) {
  // Two opaque red and two transparent green pixels average to 127.5, which rounds up to 128.
  // Green counts in full although its alpha is 0: colours are not weighted by alpha.
  const std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 0, 255, 0, 0, 255, 0, 255, 0, 0};
  EXPECT_EQ(HalveRgba(pixels, 2, 2), (std::vector<uint8_t>{128, 128, 0, 128}));
}

}  // namespace
}  // namespace brimble
