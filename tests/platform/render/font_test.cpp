// Text: layout, wrapping and alignment; emoji in colour; missing faces fall back with a warning.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/render/font.h"

namespace brimble {
namespace {

TEST(Text, LaysOutWrapsAndAligns) {
  FontLibrary fonts;
  TextStyle style;
  style.pixelSize = 24;
  const TextLayout one = fonts.Layout("Hello there", style);
  EXPECT_EQ(one.lineCount, 1);
  EXPECT_EQ(one.glyphs.size(), 10u) << "the space has no quad";
  EXPECT_GT(one.size.x, 80.f);
  // Seven tenths of the full width is too narrow for both words but enough for either, so the
  // break falls at the space.
  style.maxWidth = one.size.x * 0.7f;
  const TextLayout wrapped = fonts.Layout("Hello there", style);
  EXPECT_EQ(wrapped.lineCount, 2);
  for (const GlyphQuad& g : wrapped.glyphs) EXPECT_LE(g.rect.xMax(), style.maxWidth + 1.f);
  EXPECT_EQ(fonts.Layout("a\nb\nc", TextStyle{}).lineCount, 3);

  style.maxWidth = 0;
  // With maxWidth at 0 nothing wraps, and right alignment works from the widest line instead.
  // Glyph 0 is the lone W, which moves by about two W widths.
  const TextLayout left = fonts.Layout("W\nWWW", style);
  style.alignment = TextAlignment::Right;
  const TextLayout right = fonts.Layout("W\nWWW", style);
  EXPECT_GT(right.glyphs[0].rect.x, left.glyphs[0].rect.x + 20.f) << "the short line moves to the right edge";
}

TEST(Text, EmojiAreColouredGlyphs) {
  FontLibrary fonts;
  ASSERT_TRUE(fonts.hasEmojiFace());
  TextStyle style;
  style.pixelSize = 32;
  const TextLayout layout = fonts.Layout("A🐶", style);
  ASSERT_EQ(layout.glyphs.size(), 2u);
  EXPECT_FALSE(layout.glyphs[0].colored);
  EXPECT_TRUE(layout.glyphs[1].colored);
  EXPECT_NEAR(layout.glyphs[1].rect.height, 32.f, 6.f) << "scaled to the text size";
  const auto dog = fonts.EmojiTexture("🐶", 64);
  ASSERT_EQ(dog->width(), 64);
  // A colour emoji has more than one hue.
  bool warm = false, dark = false;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const Color c = dog->GetPixel(x, y);
      if (c.a < 0.9f) continue;
      // Needs strong red with little blue, which no grey or white pixel has. Such a pixel sums to
      // more than 0.6 and cannot count as dark too, so two different kinds of pixel must turn up.
      warm = warm || (c.r > 0.6f && c.b < 0.5f);
      dark = dark || (c.r + c.g + c.b < 0.6f);
    }
  EXPECT_TRUE(warm && dark);
}

// How much of the glyph's box on its page is inked.
float InkIn(const FontLibrary& fonts, const GlyphQuad& glyph) {
  const Texture& page = *fonts.pages()[static_cast<size_t>(glyph.page)];
  // The uv holds fractions of the page: x = 0.25 on a page 512 wide starts at pixel 128. The casts
  // drop what is left over, so an edge can be off by part of a pixel.
  const int x0 = static_cast<int>(glyph.uv.x * page.width()), y0 = static_cast<int>(glyph.uv.y * page.height());
  const int w = static_cast<int>(glyph.uv.width * page.width()), h = static_cast<int>(glyph.uv.height * page.height());
  int inked = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) inked += page.GetPixel(x, y).a > 0.5f;
  // A box without pixels gives 0 instead of a division by zero.
  return w * h > 0 ? static_cast<float>(inked) / static_cast<float>(w * h) : 0.f;
}

TEST(Text, GlyphsFillPagesInTurnAndAGlyphBiggerThanAPageGetsItsOwn) {
  FontLibrary fonts;
  TextStyle style;
  // Large enough that the 26 letters do not fit on a single page.
  style.pixelSize = 160;
  const TextLayout big = fonts.Layout("ABCDEFGHIJKLMNOPQRSTUVWXYZ", style);
  ASSERT_EQ(big.glyphs.size(), 26u);
  EXPECT_GT(fonts.pages().size(), 1u);
  for (const GlyphQuad& g : big.glyphs) {
    ASSERT_LT(static_cast<size_t>(g.page), fonts.pages().size());
    const Texture& page = *fonts.pages()[static_cast<size_t>(g.page)];
    // The uv covers the glyph's own pixels: as big as the glyph, and inked.
    EXPECT_NEAR(g.uv.width * page.width(), g.rect.width, 1.5f);
    EXPECT_NEAR(g.uv.height * page.height(), g.rect.height, 1.5f);
    // A uv pointing at an empty part of the page could still have the right size; the ink shows
    // that the glyph is really there.
    EXPECT_GT(InkIn(fonts, g), 0.1f);
  }

  style.pixelSize = 512;
  const TextLayout huge = fonts.Layout("🐶", style);
  ASSERT_EQ(huge.glyphs.size(), 1u);
  const Texture& page = *fonts.pages()[static_cast<size_t>(huge.glyphs[0].page)];
  EXPECT_GE(page.width(), static_cast<int>(huge.glyphs[0].rect.width));
  EXPECT_NEAR(huge.glyphs[0].uv.width * page.width(), huge.glyphs[0].rect.width, 1.5f);
  EXPECT_GT(InkIn(fonts, huge.glyphs[0]), 0.2f);
  // The small text after it still draws from a page of its own size.
  style.pixelSize = 24;
  const TextLayout small = fonts.Layout("ok", style);
  for (const GlyphQuad& g : small.glyphs) EXPECT_GT(InkIn(fonts, g), 0.1f);
}

TEST(Text, MissingFacesFallBackWithAWarning) {
  // Set up before the library, so that a warning raised while the fonts are being opened is caught
  // too.
  LogCapture log;
  FontPaths paths = FontPaths::SystemDefault();
  paths.ui = "/nowhere/ui.otf";
  paths.uiBold = "/nowhere/bold.otf";
  paths.emoji = "/nowhere/emoji.ttf";
  FontLibrary fonts(paths);
  const TextLayout layout = fonts.Layout("Hi 🐱", TextStyle{});
  EXPECT_EQ(layout.glyphs.size(), 3u) << "the fallback face draws the letters; the emoji is a tile";
  EXPECT_TRUE(log.Contains("the UI font '/nowhere/ui.otf' could not be opened"));
  EXPECT_EQ(log.Count("emoji font"), 1) << "one warning, however many emoji";
  const auto tile = fonts.EmojiTexture("🐱", 32);
  EXPECT_EQ(tile->width(), 32);
  EXPECT_GT(tile->GetPixel(16, 16).a, 0.9f) << "a placeholder tile is drawn";
  EXPECT_EQ(log.Count("emoji font"), 1);
}

bool SamePixels(const Texture& a, const Texture& b) {
  // Sizes are compared first because 2 x 8 and 4 x 4 hold equally many pixels, and the pixel lists
  // alone could match.
  return a.width() == b.width() && a.height() == b.height() &&
         std::equal(a.pixels().begin(), a.pixels().end(), b.pixels().begin(), b.pixels().end());
}

TEST(Text, AnEmojiKeptDecodedDrawsAsIfDrawnFresh) {
  // Each emoji at each size from a library that has never drawn it, against one that has drawn it at other
  // sizes, had it prepared, or pushed it out of its decoded emoji by drawing many others since.
  const std::pair<const char*, int> cases[] = {{"🐶", 64}, {"🐶", 200}, {"🐶", 24}, {"🍓", 128}, {"⭐", 96}, {"🍓", 40}};
  FontLibrary warm;
  warm.PrepareEmoji("🍓");
  for (const auto& [emoji, size] : cases) {
    // Made anew in each pass, so it has nothing kept. The warm library lives through the whole
    // list: it draws the dog at 200 and 24 after having drawn it at 64.
    FontLibrary fresh;
    EXPECT_TRUE(SamePixels(*fresh.EmojiTexture(emoji, size), *warm.EmojiTexture(emoji, size))) << emoji << " at " << size;
  }
  const std::string many = "🍎🍌🍇🍉🍒🍑🍍🥝🥥🥑🍆🥔🥕🌽🌶🥒🥬🥦🧄🧅🍄🥜🌰🍞🥐🥖🥨🥯🥞🧇🧀🍖🍗🥩🥓🍔🍟🍕🌭🥪🌮🌯🥙🧆🥚🍳🥘🍲🥣🥗🍿";
  // Cuts by bytes, as each emoji in this string takes four in UTF-8. One of another length, such
  // as the three-byte star above, would make all later cuts fall inside a character.
  for (size_t i = 0; i < many.size(); i += 4) warm.EmojiTexture(many.substr(i, 4), 32);
  FontLibrary fresh;
  EXPECT_TRUE(SamePixels(*fresh.EmojiTexture("🐶", 64), *warm.EmojiTexture("🐶", 64))) << "after being pushed out";
}

TEST(Text, TextRasterisedAheadLaysOutAsIfRasterisedThen) {
  TextStyle bold;
  bold.style = FontStyle::Bold;
  bold.pixelSize = 132;
  TextStyle wrapped;
  wrapped.pixelSize = 28;
  wrapped.maxWidth = 120;
  const std::pair<const char*, TextStyle> cases[] = {
      {"2048", bold}, {"Feed me 🍎\nthen brush", wrapped}, {"  tabs\tand spaces ", TextStyle{}}, {"é ü ñ", wrapped}};
  for (const auto& [text, style] : cases) {
    FontLibrary fresh, prepared;
    prepared.PrepareText(text, style);
    prepared.PrepareText(text, style);  // twice changes nothing
    EXPECT_TRUE(SamePixels(*fresh.TextTexture(text, style, Color::White()), *prepared.TextTexture(text, style, Color::White())))
        << text;
    const TextLayout a = fresh.Layout(text, style), b = prepared.Layout(text, style);
    // Fatal, because the loop below indexes b's glyphs by the count of a's.
    ASSERT_EQ(a.glyphs.size(), b.glyphs.size()) << text;
    for (size_t i = 0; i < a.glyphs.size(); ++i) EXPECT_EQ(a.glyphs[i].rect, b.glyphs[i].rect) << text << " glyph " << i;
  }
}

TEST(Text, Utf8DecodingToleratesBrokenBytes) {
  // The eight bytes split as 1 + 2 + 4 + 1. FF cannot occur in UTF-8, and it must become U+FFFD
  // rather than be dropped or end the decoding.
  const auto cps = DecodeUtf8("a\xC3\xA9\xF0\x9F\x90\xB6\xFF");
  ASSERT_EQ(cps.size(), 4u);
  EXPECT_EQ(cps[1], U'\u00e9');
  EXPECT_EQ(cps[2], U'\U0001F436');
  EXPECT_EQ(cps[3], U'\uFFFD');
}

}  // namespace
}  // namespace brimble
