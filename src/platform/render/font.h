#pragma once
// Text: fonts through SDL_ttf, glyphs rasterised at the size they are shown and packed into atlas
// pages, laid out into quads by every text drawer (UI labels, 3D text, the immediate-mode GUI).
//
// Each character takes the first face that has it: the UI face, then the colour emoji face, then the
// fallback face. Emoji glyphs are colour bitmaps scaled to the text size. A missing face is a warning
// and falls through to the next; with no emoji face an emoji draws as a soft coloured tile.
//
// Threads: EmojiTexture, PrepareEmoji and PrepareText may be called from any thread (a scene preparing its
// art on the loading worker); they touch only the faces, under the library's lock. Everything that lays
// text out adds glyphs to the atlas pages, which the renderer reads on the main thread without that lock:
// main thread only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace brimble {

enum class TextAlignment : uint8_t { Left, Center, Right };
enum class TextAnchor : uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
enum class FontStyle : uint8_t { Normal, Bold };

struct FontPaths {
  std::filesystem::path ui;       // regular UI face
  std::filesystem::path uiBold;   // bold UI face (optional: the regular face is used)
  std::filesystem::path fallback; // wide-coverage face for what the UI face lacks
  std::filesystem::path emoji;    // colour emoji face
  // The faces of a Debian system with the game's font packages installed.
  static FontPaths SystemDefault();
};

struct TextStyle {
  int pixelSize = 24;           // line size in pixels, as shown
  FontStyle style = FontStyle::Normal;
  TextAlignment alignment = TextAlignment::Left;
  float lineSpacing = 1.f;      // times the face's line height
  float maxWidth = 0;           // > 0: wrap words at this width

  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// One glyph of laid-out text. Positions are pixels from the top-left of the text block, y down.
struct GlyphQuad {
  Rect rect;
  Rect uv;                      // in the page texture
  int page = 0;
  bool colored = false;         // an emoji: drawn with its own colours, only alpha tinted
};

struct TextLayout {
  std::vector<GlyphQuad> glyphs;
  Vector2 size{0, 0};           // of the block
  float lineHeight = 0;
  int lineCount = 0;
};

class FontLibrary {
 public:
  explicit FontLibrary(FontPaths paths = FontPaths::SystemDefault());
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Rasterises what is missing into the pages and lays the text out. Never fails: characters no face
  // has are skipped.
  TextLayout Layout(std::string_view utf8, const TextStyle& style);
  Vector2 Measure(std::string_view utf8, const TextStyle& style);
  // Layout of text that rarely changes: kept in `cache` and laid out again only when the text or the
  // style differ from last time (labels and 3D text ask every frame).
  struct CachedLayout {
    std::string text;
    TextStyle style;
    TextLayout layout;
    bool valid = false;
  };
  const TextLayout& Layout(std::string_view utf8, const TextStyle& style, CachedLayout& cache);
  // The atlas pages glyph quads point into.
  const std::vector<std::shared_ptr<Texture>>& pages() const { return pages_; }

  // A texture of one emoji (a grapheme such as "🐶") `size` pixels square; a placeholder tile (and a
  // warning, once) when no emoji face is available.
  std::shared_ptr<Texture> EmojiTexture(std::string_view emoji, int size);
  // Rasterises the glyphs of `utf8` in `style` ahead (a scene's prepare, from any thread), so that laying
  // it out later only puts them on the pages.
  void PrepareText(std::string_view utf8, const TextStyle& style);
  // Decodes an emoji ahead (a scene's prepare, from any thread), so that drawing it later at any size only
  // scales it. The latest few dozen decoded emoji are kept.
  void PrepareEmoji(std::string_view emoji);

  // A texture of the laid-out text, just its block's size: plain glyphs in `color`, emoji in their own
  // colours, clear elsewhere. For text baked into a picture (a numbered tile).
  std::shared_ptr<Texture> TextTexture(std::string_view utf8, const TextStyle& style, Color color);

  bool hasUIFace() const;
  bool hasEmojiFace() const;
  const FontPaths& paths() const { return paths_; }

  struct Impl;  // the faces, the glyph cache and the page packer (font.cpp)

 private:
  std::unique_ptr<Impl> impl_;
  FontPaths paths_;
  std::vector<std::shared_ptr<Texture>> pages_;
};

// Decodes UTF-8 into code points; invalid bytes become U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace brimble
