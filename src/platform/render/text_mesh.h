#pragma once
// TextMesh: text standing in the world (signs, floating coin counts), facing -Z like a sprite.

#include <string>

#include "platform/render/font.h"
#include "platform/render/renderer.h"

namespace brimble {

class TextMesh : public Renderer {
 public:
  std::string text;
  Color color = Color::White();
  float characterSize = 0.5f;  // world height of one line
  int fontSize = 64;           // pixels the glyphs are rasterised at: crispness, not size
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  TextAlignment alignment = TextAlignment::Center;
  float lineSpacing = 1.f;

  TextMesh() = default;
  explicit TextMesh(std::string t) : text(std::move(t)) {}

  Bounds bounds() const override;
  void Submit(DrawList& list, const Camera& camera) override;

 private:
  const TextLayout* CurrentLayout() const;  // nullptr without a renderer

  mutable FontLibrary::CachedLayout layout_;
};

}  // namespace brimble
