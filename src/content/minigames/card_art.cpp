/*
 * Paints the memory game's sprites pixel by pixel: card faces, card backs, a shadow and the table
 * mat. Faces and backs start from CardBase, which uses a CardShape worked out once per set, then
 * get an emoji stamped on and go through Finish, which turns the texture into a sprite. The public
 * functions keep their results in the ResourceCache, so the painting is done on the first call and
 * later calls share it.
 */
#include "content/minigames/card_art.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/palette.h"
#include "platform/core/resource_cache.h"
#include "platform/render/render_system.h"

namespace brimble::CardArt {

namespace {

constexpr int N = kCardPixels;
constexpr float kCorner = 34;
// At half a pixel per unit, a 256 pixel card is 512 units wide.
constexpr float kPixelsPerUnit = 0.5f;

using Sprites = std::vector<std::shared_ptr<Sprite>>;

// How much of pixel (x, y) lies inside a rounded square inset by `inset`, with a one-pixel soft edge.
float RoundedCoverage(float x, float y, float inset, float corner) {
  // Finds the signed distance from the pixel's centre to the outline, negative inside, and turns
  // the last pixel of it into a soft edge. With inset 4 and corner 34, halfway down the left side,
  // pixel x = 4 is 0.5 inside and gives 1, while x = 3 is 0.5 outside and gives 0.
  const float half = N / 2.f - inset;
  const float dx = std::abs(x + 0.5f - N / 2.f) - (half - corner);
  const float dy = std::abs(y + 0.5f - N / 2.f) - (half - corner);
  const float outside = std::hypot(std::max(dx, 0.f), std::max(dy, 0.f)) + std::min(std::max(dx, dy), 0.f) - corner;
  return std::clamp(0.5f - outside, 0.f, 1.f);
}

Color Over(const Color& below, const Color& above) {
  // The colours are not premultiplied, so each is weighted by its alpha and divided by the
  // combined alpha. Two fully clear pixels would divide by zero, hence the early return.
  const float a = above.a + below.a * (1 - above.a);
  if (a <= 0) return Color::Clear();
  auto mix = [&](float top, float bottom) { return (top * above.a + bottom * below.a * (1 - above.a)) / a; };
  return {mix(above.r, below.r), mix(above.g, below.g), mix(above.b, below.b), a};
}

// Draws `emoji` `size` pixels square, centred at (cx, cy), over what is there.
void StampEmoji(Texture& card, const char* emoji, int size, int cx, int cy) {
  RenderSystem* render = RenderSystem::Current();
  // Without a render system the card stays without its emoji, so one should be current before the
  // first call of Faces or Backs, whose result is kept.
  if (!render) return;
  const auto picture = render->fonts().EmojiTexture(emoji, size);
  const int x0 = cx - picture->width() / 2, y0 = cy - picture->height() / 2;
  for (int y = 0; y < picture->height(); ++y)
    for (int x = 0; x < picture->width(); ++x) {
      const int tx = x0 + x, ty = y0 + y;
      // The picture may reach past the card's edge; those pixels are skipped.
      if (tx < 0 || ty < 0 || tx >= N || ty >= N) continue;
      card.SetPixel(tx, ty, Over(card.GetPixel(tx, ty), picture->GetPixel(x, y)));
    }
}

// Every card's outline and panel edge, worked out once for a whole set of cards (the build of the memory
// game's scene waited on it sixteen times over).
struct CardShape {
  std::vector<float> outer, inner;  // coverage, row by row
  CardShape() : outer(static_cast<size_t>(N) * N), inner(static_cast<size_t>(N) * N) {
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) {
        const size_t i = static_cast<size_t>(y) * N + static_cast<size_t>(x);
        outer[i] = RoundedCoverage(static_cast<float>(x), static_cast<float>(y), 4, kCorner);
        // The panel starts 14 pixels inside the outline (18 - 4), which is the width of the rim.
        // Its corner is tighter, 22 against 34, so that the rim keeps a nearly even width round
        // the bends.
        inner[i] = RoundedCoverage(static_cast<float>(x), static_cast<float>(y), 18, kCorner - 12);
      }
  }
};

// A card: a white rim round a panel whose colour `fill(x, y)` gives.
std::shared_ptr<Texture> CardBase(const CardShape& shape, const std::function<Color(int, int)>& fill, Color rim) {
  return Texture::Generate(N, N, [&](int x, int y) {
    const size_t i = static_cast<size_t>(y) * N + static_cast<size_t>(x);
    // The panel's coverage picks between rim and fill, and the outline's coverage becomes the
    // alpha alone. Pixels beyond the outline keep the rim's colour, so the soft edge doesn't
    // darken.
    Color c = Color::Lerp(rim, fill(x, y), shape.inner[i]);
    c.a = shape.outer[i];
    return c;
  });
}

std::shared_ptr<Sprite> Finish(std::shared_ptr<Texture> texture, const std::string& name) {
  // Comes after all drawing on the texture, which is then handed over to the sprite.
  texture->Apply();
  texture->name = name;
  auto sprite = Sprite::Create(std::move(texture), name);
  sprite->pixelsPerUnit = kPixelsPerUnit;
  return sprite;
}

struct Face {
  const char* emoji;
  Color tint;
};
constexpr Face kFaces[] = {
    {"🐶", Palette::Peach}, {"🐱", Palette::Butter}, {"🐰", Palette::Rose},  {"🐸", Palette::Mint},
    {"🐼", Palette::Sky},   {"🦊", Palette::Honey},  {"🐵", Palette::Sand},  {"🐧", Palette::Lilac},
    {"🍎", Palette::Mint},  {"🍌", Palette::Lilac},  {"🍓", Palette::Sky},   {"🍇", Palette::Butter},
};

Sprites MakeFaces() {
  const CardShape shape;
  Sprites faces;
  for (const Face& face : kFaces) {
    const Color light = Color::Lerp(face.tint, Palette::Paper, 0.55f);
    // Shades from the light tint at y = 0 to about 60% of the way back to the full tint at the
    // last row.
    auto texture = CardBase(shape, [&](int, int y) { return Color::Lerp(light, face.tint, static_cast<float>(y) / N * 0.6f); },
                            Color::White());
    StampEmoji(*texture, face.emoji, 170, N / 2, N / 2 + 4);
    faces.push_back(Finish(std::move(texture), std::string("Card/") + face.emoji));
  }
  return faces;
}

struct Back {
  const char* name;
  Color base, pattern;
  const char* emblem;
  std::function<bool(int, int)> inPattern;
};

Sprites MakeBacks() {
  // Each pattern is a test on the pixel's position: dots of radius 7 in 32 pixel cells, diagonal
  // stripes 18 wide measured along x + y, checks of 28 pixels, and hearts in 40 pixel cells.
  const Back backs[] = {
      {"Dots", Color::Hex(0x7cc4f0), Color::Hex(0xa9dcfa), "🐾",
       [](int x, int y) { return std::hypot((x % 32) - 16.f, (y % 32) - 16.f) < 7.f; }},
      {"Stripes", Color::Hex(0xf59ab8), Color::Hex(0xf9bfd2), "⭐", [](int x, int y) { return ((x + y) / 18) % 2 == 0; }},
      {"Checks", Color::Hex(0x7fd6a8), Color::Hex(0xa8e8c5), "🍀", [](int x, int y) { return ((x / 28) + (y / 28)) % 2 == 0; }},
      {"Hearts", Color::Hex(0xb49cf0), Color::Hex(0xcdbdf7), "🌙",
       [](int x, int y) {
         // Little hearts on a grid: two round lobes over a point.
         const float u = (x % 40) - 20.f, v = (y % 40) - 18.f;
         // The lobes have radius 5.5 and sit at u = 5 and u = -5. Below them the half-width
         // shrinks by one a row, from 10.5 at v = 0 to 0.5 at v = 10, which makes the point.
         return std::hypot(u - 5, v + 3) < 5.5f || std::hypot(u + 5, v + 3) < 5.5f || (v >= -2 && std::abs(u) < 10.5f - v);
       }},
  };
  const CardShape shape;
  Sprites made;
  for (const Back& back : backs) {
    auto texture = CardBase(shape, [&](int x, int y) { return back.inPattern(x, y) ? back.pattern : back.base; }, Color::White());
    // A white medallion in the middle carries the emblem.
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) {
        const float d = std::hypot(x + 0.5f - N / 2.f, y + 0.5f - N / 2.f);
        // Full up to 57.5 pixels from the middle and gone at 58.5. The medallion goes on before
        // the emblem, which would otherwise be covered.
        const float ring = std::clamp(58.5f - d, 0.f, 1.f);
        if (ring > 0) texture->SetPixel(x, y, Over(texture->GetPixel(x, y), Color::White().WithAlpha(ring * 0.95f)));
      }
    StampEmoji(*texture, back.emblem, 76, N / 2, N / 2);
    made.push_back(Finish(std::move(texture), std::string("CardBack/") + back.name));
  }
  return made;
}

}  // namespace

const Sprites& Faces() {
  // The returned reference points into the cached list, so callers must not keep it longer than
  // the cache keeps the list.
  return *ResourceCache::Get().GetOrMake<Sprites>("CardArt/Faces", [] { return std::make_shared<Sprites>(MakeFaces()); });
}

const Sprites& Backs() {
  return *ResourceCache::Get().GetOrMake<Sprites>("CardArt/Backs", [] { return std::make_shared<Sprites>(MakeBacks()); });
}

std::shared_ptr<Sprite> Shadow() {
  return ResourceCache::Get().GetOrMake<Sprite>("CardArt/Shadow", [] {
    auto texture = Texture::Generate(N, N, [](int x, int y) {
      // A wide soft edge: the shadow of a card lifted a little off the table.
      float a = 0;
      // Three nested shapes are averaged, so the alpha climbs in steps towards the middle: about
      // 0.12 past the first edge, 0.23 past the second and 0.35 inside all three.
      for (float inset : {4.f, 10.f, 16.f}) a += RoundedCoverage(static_cast<float>(x), static_cast<float>(y), inset, kCorner);
      return Color(0.25f, 0.16f, 0.3f, a / 3.f * 0.35f);
    });
    return Finish(std::move(texture), "CardShadow");
  });
}

std::shared_ptr<Sprite> Table(float width) {
  return ResourceCache::Get().GetOrMake<Sprite>("CardArt/Table", [&] {
    constexpr int kWide = 520, kHigh = 460;
    auto texture = Texture::Generate(kWide, kHigh, [](int x, int y) {
      // The same distance as in RoundedCoverage, for an oblong: taking off 40 and then 36 leaves a
      // 4 pixel margin and corners of radius 36.
      const float dx = std::abs(x + 0.5f - kWide / 2.f) - (kWide / 2.f - 40), dy = std::abs(y + 0.5f - kHigh / 2.f) - (kHigh / 2.f - 40);
      const float outside = std::hypot(std::max(dx, 0.f), std::max(dy, 0.f)) + std::min(std::max(dx, dy), 0.f) - 36;
      const float inside = std::clamp(0.5f - outside, 0.f, 1.f);
      // Felt with a darker wooden rim and a faint weave.
      const float rim = std::clamp(outside + 16, 0.f, 1.f);
      const float weave = ((x / 6 + y / 6) % 2) ? 0.015f : 0.f;
      Color felt = Color::Lerp(Color::Hex(0x8fd4a4), Color::Hex(0x77c492), static_cast<float>(y) / kHigh);
      felt = Color::Lerp(felt, Color::Black(), weave);
      Color c = Color::Lerp(felt, Color::Hex(0xc99a6e), rim);
      c.a = inside;
      return c;
    });
    auto sprite = Finish(std::move(texture), "CardTable");
    // Replaces the card scale set by Finish, so that the 520 pixels span `width` units; the height
    // comes out at 460 / 520 of that.
    sprite->pixelsPerUnit = kWide / width;
    return sprite;
  });
}

}  // namespace brimble::CardArt
