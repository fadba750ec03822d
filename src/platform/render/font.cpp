/*
 * Turns UTF-8 text into positioned glyph quads and emoji into textures, drawing characters through
 * SDL_ttf and packing them into atlas pages. Layout decodes the text, asks GlyphFor for each
 * visible character and places the results on lines; GlyphFor rasterises on first use, or takes
 * what PrepareText left behind, then hands the pixels to Pack. Single emoji pictures take another
 * path, through DecodedEmoji and its small cache. Open faces, glyphs and packing state live in one
 * Impl behind a mutex: the public methods that touch them take the lock, and the static helpers
 * expect it to be held already.
 */
#include "platform/render/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "platform/core/log.h"

namespace brimble {

namespace {
// A scene's text fits one page of this size; a glyph too big for it gets a page of its own size.
constexpr int kPageSize = 512;
// Empty texels added to the right of and below each packed glyph, so that neighbours on a page do
// not touch. The uv rect leaves them out.
constexpr int kPadding = 2;
constexpr int kEmojiStrike = 109;  // the colour emoji face's bitmap size

enum class Face : uint8_t { UI, UIBold, Emoji, Fallback };

// Decides by block, not by what a face holds, so arrows such as U+2192 count as emoji too.
// Rasterise tries these characters on the emoji face first and goes to the text faces when that
// face is open but lacks them.
bool IsEmojiRange(char32_t c) {
  return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2B00 && c <= 0x2BFF) ||
         c == 0x2122 || c == 0x2139 || (c >= 0x2190 && c <= 0x21FF) || (c >= 0x2300 && c <= 0x23FF);
}

// Joiners and variation selectors shape multi-part emoji; drawn one by one they take no room.
bool IsInvisible(char32_t c) { return c == 0x200D || c == 0xFE0F || c == 0xFE0E || (c >= 0x1F3FB && c <= 0x1F3FF); }

// The code point modulo the table's length picks the entry, so a character keeps its colour from
// run to run: U+1F436 is 128054, which leaves 3 when divided by 7 and takes the fourth.
Color PlaceholderColor(char32_t c) {
  static const uint32_t soft[] = {0xffb5a7, 0xfcd5ce, 0xb8e0d2, 0x95b8d1, 0xe2cfea, 0xffe5a5, 0xa8dadc};
  return Color::Hex(soft[c % std::size(soft)]);
}

// RGBA pixels of an SDL surface, converted, top row first.
struct Bitmap {
  // A width of 0 means there is no picture; callers test it instead of handling a separate error.
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// Takes ownership of the surface and frees it on every path, so a TTF_Render call can be passed
// straight in. A null surface or a failed conversion gives an empty bitmap.
Bitmap FromSurface(SDL_Surface* surface) {
  Bitmap b;
  if (!surface) return b;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(surface);
  if (!converted) return b;
  b.width = converted->w, b.height = converted->h;
  b.rgba.resize(static_cast<size_t>(b.width) * b.height * 4);
  SDL_LockSurface(converted);
  // Rows are copied one at a time because a surface's pitch may be larger than width * 4, while
  // the bitmap has no gaps between rows.
  for (int y = 0; y < b.height; ++y)
    std::copy_n(static_cast<const uint8_t*>(converted->pixels) + static_cast<size_t>(y) * converted->pitch,
                static_cast<size_t>(b.width) * 4, b.rgba.data() + static_cast<size_t>(y) * b.width * 4);
  SDL_UnlockSurface(converted);
  SDL_FreeSurface(converted);
  return b;
}

// Area-averaged downscale with premultiplied alpha, so edges do not darken.
Bitmap Scale(const Bitmap& src, int width, int height) {
  Bitmap out;
  out.width = std::max(1, width), out.height = std::max(1, height);
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  if (src.width == 0 || src.height == 0) return out;
  const float sx = static_cast<float>(src.width) / out.width, sy = static_cast<float>(src.height) / out.height;
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      // The source columns this output pixel covers, at least one. Going from 109 to 24 the step
      // is about 4.54, so pixel 0 averages columns 0 to 3 and pixel 1 columns 4 to 8. When
      // enlarging, the range shrinks to a single column and the result is nearest-neighbour.
      const int x0 = static_cast<int>(x * sx), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
      const int y0 = static_cast<int>(y * sy), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
      float acc[4] = {0, 0, 0, 0};
      int n = 0;
      for (int yy = y0; yy < std::min(y1, src.height); ++yy)
        for (int xx = x0; xx < std::min(x1, src.width); ++xx) {
          const uint8_t* p = &src.rgba[(static_cast<size_t>(yy) * src.width + xx) * 4];
          const float a = p[3] / 255.f;
          acc[0] += p[0] * a, acc[1] += p[1] * a, acc[2] += p[2] * a, acc[3] += p[3];
          ++n;
        }
      uint8_t* q = &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4];
      if (n == 0 || acc[3] <= 0) continue;
      // Colour is divided by the summed alpha but alpha by the texel count. One opaque red texel
      // and one clear texel give red 255 with alpha 127: half covered, yet still full red.
      const float alphaSum = acc[3] / 255.f;
      q[0] = static_cast<uint8_t>(std::min(255.f, acc[0] / alphaSum));
      q[1] = static_cast<uint8_t>(std::min(255.f, acc[1] / alphaSum));
      q[2] = static_cast<uint8_t>(std::min(255.f, acc[2] / alphaSum));
      q[3] = static_cast<uint8_t>(std::min(255.f, acc[3] / n));
    }
  return out;
}

// Draws a square whose corner radius is a quarter of its side, with the shape held in alpha alone.
// Callers pass a size of at least 1.
Bitmap RoundedTile(int size, const Color& color) {
  Bitmap b;
  b.width = b.height = std::max(1, size);
  b.rgba.resize(static_cast<size_t>(size) * size * 4);
  const float r = size * 0.25f, half = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Distance past the inner square where the corner arcs have their centres; it is 0 along the
      // straight parts. For size 64 the radius is 16: the pixel at (0, 0) lies about 21.9 from its
      // arc's centre and comes out clear, while (0, 32) lies 15.5 away and comes out opaque. The
      // added 0.5 gives the edge a one-pixel ramp.
      const float dx = std::max(0.f, std::fabs(x + 0.5f - half) - (half - r));
      const float dy = std::max(0.f, std::fabs(y + 0.5f - half) - (half - r));
      const float coverage = Mathf::Clamp01(r - std::sqrt(dx * dx + dy * dy) + 0.5f);
      uint8_t* p = &b.rgba[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = static_cast<uint8_t>(color.r * 255), p[1] = static_cast<uint8_t>(color.g * 255);
      p[2] = static_cast<uint8_t>(color.b * 255), p[3] = static_cast<uint8_t>(coverage * 255);
    }
  return b;
}
}  // namespace

FontPaths FontPaths::SystemDefault() {
  return {"/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf",
          "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
          "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"};
}

// Every loop turn writes one code point and consumes at least one byte, so the reserve above the
// loop is enough for any input.
std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Continuation bytes promised by the lead byte, or -1 for a byte that cannot lead. 0xC3 gives
    // 1 and 0xF0 gives 3; a stray continuation byte such as 0x80 gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // Also catches a sequence cut off by the end of the text, so the loop below never reads past
    // it.
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // Keeps the payload bits of the lead byte: five, four or three for one, two or three
    // continuation bytes. For C3 A9 that is 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(valid ? cp : 0xFFFD);
    // After a broken sequence only the lead byte is skipped, so a plain character that interrupted
    // it is still decoded on the next turn.
    i += valid ? static_cast<size_t>(extra) + 1 : 1;
  }
  return out;
}

// --- the library's private state ----------------------------------------------------------------------

struct FontLibrary::Impl {
  // The cached result for one character at one size and weight. When present is false Layout skips
  // the character without moving the pen; a space is present but has width 0, so it moves the pen
  // and draws nothing.
  struct Glyph {
    bool present = false;
    bool colored = false;
    int page = 0;
    Rect uv{0, 0, 0, 0};
    float offsetX = 0, offsetY = 0;  // of the trimmed bitmap from the pen and line top
    float width = 0, height = 0;
    float advance = 0;
  };
  struct Key {
    uint64_t value;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const { return std::hash<uint64_t>{}(k.value); }
  };
  // One row of an atlas page: y is its top, height is fixed when it is opened, and x is the next
  // free column.
  struct Shelf {
    int y = 0, height = 0, x = 0;
  };

  // Guards all the state below. It is not recursive, so a method that holds it must not call
  // Layout or another locking method.
  std::mutex mutex;
  bool ttfReady = false;
  // One open font per face and size. A null entry records a failed open, which keeps the file from
  // being tried again for every character.
  std::map<std::pair<Face, int>, TTF_Font*> fonts;
  std::map<Face, bool> missingWarned;
  TTF_Font* emojiStrike = nullptr;
  bool emojiTried = false;
  bool emojiWarned = false;
  // Entries are never erased, and an unordered_map keeps its elements in place when it grows;
  // Layout relies on both when it holds pointers to glyphs while adding more.
  std::unordered_map<Key, Glyph, KeyHash> glyphs;
  // A glyph rasterised ahead by PrepareText, waiting for Layout to put it on a page.
  struct RasterGlyph {
    Glyph glyph;
    Bitmap bitmap;
    SDL_Rect box{0, 0, 0, 0};  // the part of the bitmap to pack; empty: nothing to pack
  };
  std::unordered_map<Key, RasterGlyph, KeyHash> rasterised;
  // The latest emoji pictures decoded from the strike, trimmed and squared: decoding is most of an emoji's
  // cost, so drawing one again at another size, or after PrepareEmoji, only scales it.
  struct DecodedEmoji {
    std::string emoji;
    Bitmap square;
    uint64_t lastUse = 0;
  };
  static constexpr size_t kDecodedEmojiKept = 48;  // at most ~2 MB
  std::vector<DecodedEmoji> decodedEmoji;
  uint64_t emojiUses = 0;
  std::vector<Shelf> shelves;  // of the last page
  // The first row of the last page not yet claimed by a shelf.
  int pageY = 0;

  // Fonts must be closed before TTF_Quit shuts the library down, hence the order here.
  ~Impl() {
    for (auto& [key, font] : fonts)
      if (font) TTF_CloseFont(font);
    if (emojiStrike) TTF_CloseFont(emojiStrike);
    if (ttfReady) TTF_Quit();
  }
};

FontLibrary::FontLibrary(FontPaths paths) : impl_(std::make_unique<Impl>()), paths_(std::move(paths)) {
  impl_->ttfReady = TTF_Init() == 0;
  if (!impl_->ttfReady) Log::Warning("the text engine did not start: {}", TTF_GetError());
}

// Defined here, where Impl is complete, because the unique_ptr has to be able to delete it.
FontLibrary::~FontLibrary() = default;

namespace {
const std::filesystem::path& PathOf(const FontPaths& paths, Face face) {
  switch (face) {
    case Face::UI: return paths.ui;
    case Face::UIBold: return paths.uiBold;
    case Face::Emoji: return paths.emoji;
    default: return paths.fallback;
  }
}
const char* NameOf(Face face) {
  switch (face) {
    case Face::UI: return "UI";
    case Face::UIBold: return "bold UI";
    case Face::Emoji: return "emoji";
    default: return "fallback";
  }
}
}  // namespace

// Opens a face at a size once; nullptr (with one warning per face) when its file cannot be used.
static TTF_Font* OpenFace(FontLibrary::Impl& impl, const FontPaths& paths, Face face, int size) {
  // Returns without a warning, since the constructor has already logged that the engine did not
  // start.
  if (!impl.ttfReady) return nullptr;
  const auto key = std::make_pair(face, size);
  if (auto it = impl.fonts.find(key); it != impl.fonts.end()) return it->second;
  const auto& path = PathOf(paths, face);
  TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), size);
  if (!font && !impl.missingWarned[face]) {
    impl.missingWarned[face] = true;
    // The bold face is optional: Rasterise falls back to the regular one and thickens it, so its
    // absence is not reported.
    if (face != Face::UIBold)
      Log::Warning("the {} font '{}' could not be opened ({}); text falls back to the next face", NameOf(face),
                   path.string(), TTF_GetError());
  }
  if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  impl.fonts[key] = font;
  return font;
}

// Opens the emoji face once, at its one bitmap size, and remembers failure as well as success.
// Other sizes are made by scaling the pictures it yields.
static TTF_Font* EmojiStrike(FontLibrary::Impl& impl, const FontPaths& paths) {
  if (!impl.emojiTried) {
    impl.emojiTried = true;
    impl.emojiStrike = impl.ttfReady && !paths.emoji.empty() ? TTF_OpenFont(paths.emoji.c_str(), kEmojiStrike) : nullptr;
    if (!impl.emojiStrike && !impl.emojiWarned) {
      impl.emojiWarned = true;
      Log::Warning("the emoji font '{}' could not be opened; emoji are drawn as coloured tiles", paths.emoji.string());
    }
  }
  return impl.emojiStrike;
}

namespace {
// Trims fully transparent borders; returns the kept box inside the bitmap.
SDL_Rect Trim(const Bitmap& b) {
  int x0 = b.width, y0 = b.height, x1 = -1, y1 = -1;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      if (b.rgba[(static_cast<size_t>(y) * b.width + x) * 4 + 3] != 0) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  // No pixel had any alpha, so x1 was never raised from -1. The zero box tells callers that there
  // is nothing to pack or copy.
  if (x1 < 0) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}
}  // namespace

// Places a bitmap region in the atlas pages (a new page when the last is full). Returns the page.
static int Pack(FontLibrary::Impl& impl, std::vector<std::shared_ptr<Texture>>& pages, const Bitmap& b,
                const SDL_Rect& box, Rect& uv) {
  const int w = box.w + kPadding, h = box.h + kPadding;
  // Takes the first shelf that is tall and free enough, otherwise opens a new one under the last.
  // On an empty 512 page a 14x18 glyph needs 16x20 and opens a shelf of height 20; the next glyph
  // no taller goes at x = 16, while one needing 30 rows opens a shelf at y = 20 and moves pageY to
  // 50.
  auto place = [&]() -> std::optional<SDL_Point> {
    const int size = pages.back()->width();
    for (auto& shelf : impl.shelves)
      if (h <= shelf.height && shelf.x + w <= size) {
        SDL_Point at{shelf.x, shelf.y};
        shelf.x += w;
        return at;
      }
    if (impl.pageY + h > size || w > size) return std::nullopt;
    impl.shelves.push_back({impl.pageY, h, w});
    SDL_Point at{0, impl.pageY};
    impl.pageY += h;
    return at;
  };
  std::optional<SDL_Point> at = pages.empty() ? std::nullopt : place();
  if (!at) {
    // Doubles until the padded glyph fits: one needing 600 texels gets a page of 1024.
    int pageSize = kPageSize;
    while (pageSize < std::max(w, h)) pageSize *= 2;
    auto page = Texture::Create(pageSize, pageSize);
    page->name = "GlyphAtlas" + std::to_string(pages.size());
    pages.push_back(page);
    // The shelves describe only the last page, so they start afresh with the new one. Space left
    // on earlier pages is not used again.
    impl.shelves.clear();
    impl.pageY = 0;
    at = place();
    if (!at) return -1;
  }
  Texture& page = *pages.back();
  const auto side = static_cast<float>(page.width());
  for (int row = 0; row < box.h; ++row)
    page.Blit(at->x, at->y + row, box.w, 1,
              std::span<const uint8_t>(b.rgba).subspan((static_cast<size_t>(box.y + row) * b.width + box.x) * 4,
                                                       static_cast<size_t>(box.w) * 4));
  page.Apply();
  uv = {static_cast<float>(at->x) / side, static_cast<float>(at->y) / side, static_cast<float>(box.w) / side,
        static_cast<float>(box.h) / side};
  return static_cast<int>(pages.size()) - 1;
}

namespace {
struct FaceChoice {
  Face face;
  TTF_Font* font;
};
}  // namespace

bool FontLibrary::hasUIFace() const {
  std::lock_guard lock(impl_->mutex);
  // The size is only a probe; the font opened by it, or the failure, stays in the cache like any
  // other.
  return OpenFace(*impl_, paths_, Face::UI, 24) != nullptr;
}

bool FontLibrary::hasEmojiFace() const {
  std::lock_guard lock(impl_->mutex);
  return EmojiStrike(*impl_, paths_) != nullptr;
}

// Packs the character, 23 bits of size and the bold flag into separate bit fields, so different
// combinations cannot collide. A regular 'A' at 24 pixels is (65 << 24) | 48.
static uint64_t GlyphKey(char32_t c, int size, bool bold) {
  return (static_cast<uint64_t>(c) << 24) | (static_cast<uint64_t>(size & 0x7fffff) << 1) | (bold ? 1 : 0);
}

// One character at a size, rasterised but not yet on a page: touches only the faces.
static FontLibrary::Impl::RasterGlyph Rasterise(FontLibrary::Impl& impl, const FontPaths& paths, char32_t c, int size,
                                                bool bold) {
  FontLibrary::Impl::RasterGlyph r;
  auto& g = r.glyph;

  TTF_Font* ui = nullptr;
  if (bold) ui = OpenFace(impl, paths, Face::UIBold, size);
  if (!ui) ui = OpenFace(impl, paths, Face::UI, size);
  // True when the bold face was unavailable and the regular one stands in for it, to be thickened
  // by SDL_ttf below.
  const bool synthBold = bold && ui == OpenFace(impl, paths, Face::UI, size);
  TTF_Font* fallback = OpenFace(impl, paths, Face::Fallback, size);
  TTF_Font* reference = ui ? ui : fallback;
  const float lineTop = 0;
  const float ascent = reference ? static_cast<float>(TTF_FontAscent(reference)) : size * 0.8f;
  const float lineHeight = reference ? static_cast<float>(TTF_FontHeight(reference)) : size * 1.2f;

  const bool emoji = IsEmojiRange(c) && !(ui && TTF_GlyphIsProvided32(ui, c) && c < 0x2000);
  if (emoji) {
    TTF_Font* strike = EmojiStrike(impl, paths);
    Bitmap big;
    // An open face that lacks the character leaves the bitmap empty, and control falls through to
    // the text faces. The coloured tile is used only when there is no emoji face at all.
    if (strike && TTF_GlyphIsProvided32(strike, c)) {
      big = FromSurface(TTF_RenderGlyph32_Blended(strike, c, SDL_Color{255, 255, 255, 255}));
    } else if (!strike) {
      big = RoundedTile(64, PlaceholderColor(c));
    }
    if (big.width > 0) {
      // Emoji are made slightly larger than the text size. At size 24 the target is 25, so a
      // trimmed 100x80 picture scales by 0.25 to 25x20; it is centred in the line's height and
      // advances the pen by 25 + 2.4.
      const int target = std::max(1, static_cast<int>(std::lround(size * 1.05f)));
      const SDL_Rect box0 = Trim(big);
      Bitmap cropped;
      cropped.width = box0.w, cropped.height = box0.h;
      cropped.rgba.resize(static_cast<size_t>(box0.w) * box0.h * 4);
      for (int y = 0; y < box0.h; ++y)
        std::copy_n(&big.rgba[(static_cast<size_t>(box0.y + y) * big.width + box0.x) * 4], static_cast<size_t>(box0.w) * 4,
                    &cropped.rgba[static_cast<size_t>(y) * box0.w * 4]);
      const float scale = static_cast<float>(target) / std::max(box0.w, box0.h);
      const Bitmap small = Scale(cropped, std::max(1, static_cast<int>(box0.w * scale)), std::max(1, static_cast<int>(box0.h * scale)));
      r.box = {0, 0, small.width, small.height};
      r.bitmap = small;
      g.colored = strike != nullptr;
      g.width = static_cast<float>(small.width), g.height = static_cast<float>(small.height);
      g.offsetX = size * 0.05f;
      g.offsetY = lineTop + (lineHeight - g.height) * 0.5f;
      g.advance = g.width + size * 0.1f;
      return r;
    }
  }

  FaceChoice choice{Face::UI, nullptr};
  if (ui && TTF_GlyphIsProvided32(ui, c)) choice = {Face::UI, ui};
  else if (fallback && TTF_GlyphIsProvided32(fallback, c)) choice = {Face::Fallback, fallback};
  // No face has the character. The glyph goes back with present false, and caching that spares the
  // search next time.
  if (!choice.font) return r;

  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  TTF_GlyphMetrics32(choice.font, c, &minx, &maxx, &miny, &maxy, &advance);
  g.advance = static_cast<float>(advance);
  // Whitespace needs only its advance, so no bitmap is rendered. A tab is four times as wide as
  // the face's own metric for it.
  if (c == U' ' || c == U'\t') {
    g.present = true;
    if (c == U'\t') g.advance *= 4;
    return r;
  }
  // The font is shared with regular text of the same size through the cache, so the style must be
  // put back as soon as the glyph is rendered.
  if (synthBold && choice.font == ui) TTF_SetFontStyle(ui, TTF_STYLE_BOLD);
  Bitmap b = FromSurface(TTF_RenderGlyph32_Blended(choice.font, c, SDL_Color{255, 255, 255, 255}));
  if (synthBold && choice.font == ui) TTF_SetFontStyle(ui, TTF_STYLE_NORMAL);
  const SDL_Rect box = Trim(b);
  if (box.w == 0) {
    g.present = true;
    return r;
  }
  r.box = box;
  g.width = static_cast<float>(box.w), g.height = static_cast<float>(box.h);
  // The glyph surface's top is the line's top and its left the pen (shifted by a negative left bearing).
  const float faceAscent = static_cast<float>(TTF_FontAscent(choice.font));
  g.offsetX = static_cast<float>(std::min(0, minx) + box.x);
  // Lines up baselines when the glyph comes from a face other than the reference. With a reference
  // ascent of 20 and a fallback ascent of 23, the glyph is raised by 3 pixels.
  g.offsetY = lineTop + (ascent - faceAscent) + static_cast<float>(box.y);
  r.bitmap = std::move(b);
  return r;
}

// The glyph of one character at a size: rasterised (or taken from those PrepareText made) and packed on
// first use. Main thread: it writes the pages.
static const FontLibrary::Impl::Glyph& GlyphFor(FontLibrary::Impl& impl, const FontPaths& paths,
                                               std::vector<std::shared_ptr<Texture>>& pages, char32_t c, int size,
                                               bool bold) {
  const uint64_t key = GlyphKey(c, size, bold);
  if (auto it = impl.glyphs.find({key}); it != impl.glyphs.end()) return it->second;
  FontLibrary::Impl::RasterGlyph r;
  if (auto ready = impl.rasterised.find({key}); ready != impl.rasterised.end()) {
    r = std::move(ready->second);
    impl.rasterised.erase(ready);
  } else {
    r = Rasterise(impl, paths, c, size, bold);
  }
  auto& g = impl.glyphs[{key}] = r.glyph;
  // Glyphs without pixels skip the atlas and keep the present flag Rasterise gave them. For the
  // rest, present depends on Pack having found a place.
  if (r.box.w > 0) {
    g.page = Pack(impl, pages, r.bitmap, r.box, g.uv);
    g.present = g.page >= 0;
  }
  return g;
}

TextLayout FontLibrary::Layout(std::string_view utf8, const TextStyle& style) {
  std::lock_guard lock(impl_->mutex);
  TextLayout layout;
  // PrepareText clamps the same way; if the two differed, glyphs prepared at an extreme size would
  // be stored under keys never looked up here.
  const int size = std::clamp(style.pixelSize, 1, 512);
  const bool bold = style.style == FontStyle::Bold;
  TTF_Font* reference = OpenFace(*impl_, paths_, Face::UI, size);
  if (!reference) reference = OpenFace(*impl_, paths_, Face::Fallback, size);
  const float lineSkip = reference ? static_cast<float>(TTF_FontLineSkip(reference)) : size * 1.2f;
  layout.lineHeight = lineSkip * style.lineSpacing;

  struct Placed {
    const Impl::Glyph* glyph;
    float x;
  };
  std::vector<std::vector<Placed>> lines(1);
  std::vector<float> widths(1, 0.f);
  const std::vector<char32_t> chars = DecodeUtf8(utf8);
  size_t lastSpace = 0;  // index in the current line just after the last space; 0 when none
  float pen = 0;
  for (char32_t c : chars) {
    if (c == U'\r' || IsInvisible(c)) continue;
    if (c == U'\n') {
      lines.emplace_back();
      widths.push_back(0);
      pen = 0, lastSpace = 0;
      continue;
    }
    const Impl::Glyph& g = GlyphFor(*impl_, paths_, pages_, c, size, bold);
    if (!g.present) continue;
    const bool wrapping = style.maxWidth > 0;
    // A space never triggers a wrap; it may hang past the limit and is trimmed later. The test for
    // a non-empty line lets a character wider than maxWidth still be placed, instead of opening
    // empty lines for it.
    if (wrapping && c != U' ' && pen + g.advance > style.maxWidth && !lines.back().empty()) {
      // Wrap: the word after the last space moves to a new line; a word with no space before it breaks here.
      std::vector<Placed> carried(lines.back().begin() + static_cast<long>(lastSpace), lines.back().end());
      lines.back().resize(lastSpace > 0 ? lastSpace : lines.back().size());
      if (lastSpace == 0) carried.clear();
      // Moves the carried word back to the line's start. With advances of 10 and maxWidth 45, the
      // 'd' of "ab cd" would end at 50: 'c' moves from x = 30 to 0 on a new line, the pen becomes
      // 10 and 'd' goes there.
      const float shift = carried.empty() ? 0 : carried.front().x;
      for (auto& p : carried) p.x -= shift;
      lines.emplace_back(std::move(carried));
      widths.push_back(0);
      pen = lines.back().empty() ? 0 : lines.back().back().x + lines.back().back().glyph->advance;
      lastSpace = 0;
    }
    if (wrapping && c == U' ' && lines.back().empty() && lines.size() > 1) continue;  // no space opens a wrapped line
    lines.back().push_back({&g, pen});
    pen += g.advance;
    if (c == U' ') lastSpace = lines.back().size();
  }
  float blockWidth = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    float w = 0;
    // A glyph may reach past its advance, so the larger of its advance and its right edge counts
    // towards the width.
    for (const auto& p : lines[i]) w = std::max(w, p.x + (p.glyph->width > 0 ? std::max(p.glyph->advance, p.glyph->offsetX + p.glyph->width) : p.glyph->advance));
    // Trailing spaces do not count towards the width.
    while (!lines[i].empty() && lines[i].back().glyph->width == 0) {
      w = lines[i].back().x;
      lines[i].pop_back();
    }
    widths[i] = w;
    blockWidth = std::max(blockWidth, w);
  }
  const float alignWidth = style.maxWidth > 0 ? std::max(blockWidth, 0.f) : blockWidth;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Lines are aligned within the widest line, not within maxWidth. With widths of 100 and 60,
    // centring shifts the second by 20; a single line does not move, whatever its alignment.
    const float slack = alignWidth - widths[i];
    const float shift = style.alignment == TextAlignment::Center ? slack * 0.5f
                        : style.alignment == TextAlignment::Right ? slack
                                                                  : 0.f;
    const float top = static_cast<float>(i) * layout.lineHeight;
    for (const auto& p : lines[i]) {
      if (p.glyph->width <= 0) continue;
      GlyphQuad q;
      // Positions are rounded to whole pixels, which keeps glyphs rasterised at their shown size
      // aligned with the pixel grid.
      q.rect = {std::round(shift + p.x + p.glyph->offsetX), std::round(top + p.glyph->offsetY), p.glyph->width, p.glyph->height};
      q.uv = p.glyph->uv;
      q.page = p.glyph->page;
      q.colored = p.glyph->colored;
      layout.glyphs.push_back(q);
    }
  }
  layout.lineCount = static_cast<int>(lines.size());
  const float lastLine = reference ? static_cast<float>(TTF_FontHeight(reference)) : size * 1.2f;
  // The last line counts with the face's height instead of the line spacing: three lines spaced 30
  // apart in a face 28 high make 88.
  layout.size = {alignWidth, (layout.lineCount - 1) * layout.lineHeight + lastLine};
  if (utf8.empty()) layout.size = {0, lastLine};
  return layout;
}

Vector2 FontLibrary::Measure(std::string_view utf8, const TextStyle& style) { return Layout(utf8, style).size; }

const TextLayout& FontLibrary::Layout(std::string_view utf8, const TextStyle& style, CachedLayout& cache) {
  // A kept layout stays usable while other text is added, because glyphs are not evicted and pages
  // are only appended. The cache does not record which library filled it, so it should be used
  // with one only.
  if (!cache.valid || cache.style != style || cache.text != utf8) {
    cache.layout = Layout(utf8, style);
    cache.text = std::string(utf8);
    cache.style = style;
    cache.valid = true;
  }
  return cache.layout;
}

namespace {
// The bitmap's opaque part, centred in a clear square.
Bitmap SquareOf(const Bitmap& big) {
  const SDL_Rect box = Trim(big);
  Bitmap square;
  // A 100x80 picture gives a side of 100 and starts 10 rows down. A fully clear picture gives a
  // single clear pixel.
  const int side = std::max(box.w, box.h);
  square.width = square.height = std::max(1, side);
  square.rgba.assign(static_cast<size_t>(square.width) * square.height * 4, 0);
  for (int y = 0; y < box.h; ++y)
    std::copy_n(&big.rgba[(static_cast<size_t>(box.y + y) * big.width + box.x) * 4], static_cast<size_t>(box.w) * 4,
                &square.rgba[(static_cast<size_t>(y + (side - box.h) / 2) * side + (side - box.w) / 2) * 4]);
  return square;
}
}  // namespace

// The emoji's squared picture from the strike, decoded once while it stays among the latest; nullptr when
// the face lacks it. Valid until the next call.
static const Bitmap* DecodedEmoji(FontLibrary::Impl& impl, const FontPaths& paths, std::string_view emoji) {
  auto& kept = impl.decodedEmoji;
  const auto found = std::find_if(kept.begin(), kept.end(), [&](const auto& e) { return e.emoji == emoji; });
  if (found != kept.end()) {
    found->lastUse = ++impl.emojiUses;
    return &found->square;
  }
  TTF_Font* strike = EmojiStrike(impl, paths);
  if (!strike) return nullptr;
  const Bitmap big = FromSurface(TTF_RenderUTF8_Blended(strike, std::string(emoji).c_str(), SDL_Color{255, 255, 255, 255}));
  if (big.width == 0) return nullptr;
  // When full, the entry with the lowest use count stamp goes, which is the one unused for
  // longest. Erasing and appending both move elements, so pointers returned earlier become
  // invalid.
  if (kept.size() >= FontLibrary::Impl::kDecodedEmojiKept)
    kept.erase(std::min_element(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.lastUse < b.lastUse; }));
  kept.push_back({std::string(emoji), SquareOf(big), ++impl.emojiUses});
  return &kept.back().square;
}

// Touches no atlas page. The decoded pointer is used only while the lock is held, since another
// thread's call could replace the entry.
std::shared_ptr<Texture> FontLibrary::EmojiTexture(std::string_view emoji, int size) {
  std::lock_guard lock(impl_->mutex);
  size = std::clamp(size, 1, 1024);
  Bitmap placeholder;
  const Bitmap* square = DecodedEmoji(*impl_, paths_, emoji);
  if (!square) {
    const std::vector<char32_t> cps = DecodeUtf8(emoji);
    placeholder = SquareOf(RoundedTile(size, PlaceholderColor(cps.empty() ? 0 : cps.front())));
    square = &placeholder;
  }
  // Pictures are only ever scaled down: when the decoded square is no larger than the requested
  // size, the texture keeps the square's own side.
  const Bitmap scaled = square->width > size ? Scale(*square, size, size) : *square;
  auto texture = Texture::FromPixels(scaled.width, scaled.height, scaled.rgba);
  texture->name = std::string(emoji);
  return texture;
}

// Leaves pages alone and parks the bitmaps until GlyphFor collects them. Characters that Layout
// would skip or that are already known are passed over, and one that no face has is stored too, so
// it is not searched for again.
void FontLibrary::PrepareText(std::string_view utf8, const TextStyle& style) {
  std::lock_guard lock(impl_->mutex);
  const int size = std::clamp(style.pixelSize, 1, 512);
  const bool bold = style.style == FontStyle::Bold;
  for (const char32_t c : DecodeUtf8(utf8)) {
    const Impl::Key key{GlyphKey(c, size, bold)};
    if (c == U'\n' || c == U'\r' || IsInvisible(c) || impl_->glyphs.contains(key) || impl_->rasterised.contains(key))
      continue;
    impl_->rasterised[key] = Rasterise(*impl_, paths_, c, size, bold);
  }
}

// Only fills the cache that EmojiTexture reads. Emoji inside a line of text are rendered one code
// point at a time by Rasterise and gain nothing from this.
void FontLibrary::PrepareEmoji(std::string_view emoji) {
  std::lock_guard lock(impl_->mutex);
  DecodedEmoji(*impl_, paths_, emoji);
}

std::shared_ptr<Texture> FontLibrary::TextTexture(std::string_view utf8, const TextStyle& style, Color color) {
  // Must come before the lock below, because Layout takes the same mutex itself.
  const TextLayout layout = Layout(utf8, style);
  const int width = std::max(1, static_cast<int>(std::ceil(layout.size.x)));
  const int height = std::max(1, static_cast<int>(std::ceil(layout.size.y)));
  auto texture = Texture::Create(width, height);
  std::lock_guard lock(impl_->mutex);
  for (const GlyphQuad& q : layout.glyphs) {
    if (q.page < 0 || static_cast<size_t>(q.page) >= pages_.size()) continue;
    const Texture& page = *pages_[static_cast<size_t>(q.page)];
    const int w = static_cast<int>(q.rect.width), h = static_cast<int>(q.rect.height);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int tx = static_cast<int>(q.rect.x) + x, ty = static_cast<int>(q.rect.y) + y;
        if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
        // Nearest texel of the glyph's page (an emoji's rect may be scaled from its strike).
        const int sx = std::clamp(static_cast<int>((q.uv.x + q.uv.width * (x + 0.5f) / w) * page.width()), 0, page.width() - 1);
        const int sy = std::clamp(static_cast<int>((q.uv.y + q.uv.height * (y + 0.5f) / h) * page.height()), 0, page.height() - 1);
        const Color texel = page.GetPixel(sx, sy);
        const Color out = q.colored ? texel : Color(color.r, color.g, color.b, color.a * texel.a);
        // Where glyph boxes overlap, the more opaque pixel wins, so the faint edge of one glyph
        // does not cut into its neighbour.
        if (out.a > texture->GetPixel(tx, ty).a) texture->SetPixel(tx, ty, out);
      }
  }
  texture->Apply();
  texture->name = std::string(utf8);
  return texture;
}

}  // namespace brimble
