/*
 * Creates materials for the common combinations of shading and blending; the public factories
 * share Make, which leaves the fields it does not set at their class defaults.
 */
#include "platform/render/material.h"

namespace brimble {

namespace {
std::shared_ptr<Material> Make(const Color& color, Shading shading, BlendMode blend, std::shared_ptr<Texture> texture) {
  auto m = std::make_shared<Material>();
  m->color = color;
  m->shading = shading;
  m->blend = blend;
  m->mainTexture = std::move(texture);
  return m;
}
}  // namespace

std::shared_ptr<Material> Material::Lit(const Color& color, std::shared_ptr<Texture> texture) {
  return Make(color, Shading::Lit, BlendMode::Opaque, std::move(texture));
}

std::shared_ptr<Material> Material::Unlit(const Color& color, std::shared_ptr<Texture> texture) {
  return Make(color, Shading::Unlit, BlendMode::Opaque, std::move(texture));
}

// Make takes no emission, so it is filled in afterwards.
std::shared_ptr<Material> Material::SelfLit(const Color& color, const Color& emission) {
  auto m = Make(color, Shading::SelfLit, BlendMode::Opaque, nullptr);
  m->emission = emission;
  return m;
}

// Still lit, only blended: renderQueue stays -1, so queue() gives 3000 instead of 2000.
std::shared_ptr<Material> Material::Transparent(const Color& color, std::shared_ptr<Texture> texture) {
  return Make(color, Shading::Lit, BlendMode::Transparent, std::move(texture));
}

}  // namespace brimble
