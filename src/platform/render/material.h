#pragma once
// Materials: how a surface is shaded. Shared between renderers through std::shared_ptr; a renderer's
// `material()` makes it a copy of its own first, so changing one piece of furniture leaves the others.

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace brimble {

enum class Shading : uint8_t {
  Lit,      // the directional light and the ambient, with a soft highlight
  Unlit,    // colour times texture, no light
  SelfLit,  // lit, plus `emission` glowing on its own
};

enum class BlendMode : uint8_t {
  Opaque,
  Transparent,  // alpha blended, drawn after opaque surfaces, back to front
  Additive,     // glows: sparkles, light beams
};

class Material {
 public:
  std::string name;
  Color color = Color::White();
  std::shared_ptr<Texture> mainTexture;  // null: plain colour
  Vector2 mainTextureOffset{0, 0};
  Vector2 mainTextureScale{1, 1};
  Shading shading = Shading::Lit;
  BlendMode blend = BlendMode::Opaque;
  Color emission = Color::Black();  // SelfLit
  float smoothness = 0.35f;         // 0 matte .. 1 glossy
  bool doubleSided = false;
  int renderQueue = -1;             // -1: from the blend mode (2000 opaque, 3000 transparent)

  static std::shared_ptr<Material> Lit(const Color& color, std::shared_ptr<Texture> texture = nullptr);
  static std::shared_ptr<Material> Unlit(const Color& color, std::shared_ptr<Texture> texture = nullptr);
  static std::shared_ptr<Material> SelfLit(const Color& color, const Color& emission);
  static std::shared_ptr<Material> Transparent(const Color& color, std::shared_ptr<Texture> texture = nullptr);

  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
  bool transparent() const { return blend != BlendMode::Opaque; }
  int queue() const { return renderQueue >= 0 ? renderQueue : (transparent() ? 3000 : 2000); }
};

}  // namespace brimble
