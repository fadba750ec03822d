#pragma once
// SpriteRenderer: a sprite as a flat quad in the world, facing -Z, sized by its pixels per unit.
// Sprites are drawn with the transparent things, by sortingOrder and then back to front.

#include <memory>

#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace brimble {

class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  BlendMode blend = BlendMode::Transparent;

  SpriteRenderer() = default;
  explicit SpriteRenderer(std::shared_ptr<Sprite> s) : sprite(std::move(s)) {}

  // The sprite's size in local units (pixels / pixels per unit).
  Vector2 size() const;
  Bounds bounds() const override;
  void Submit(DrawList& list, const Camera& camera) override;
};

}  // namespace brimble
