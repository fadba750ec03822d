/*
 * Builds sprites over a texture region and keeps them in a sorted map by name. The short Create
 * works out a full-texture rect and hands over to the long one, which fills in the fields. The
 * Sprites functions are a thin front for the atlas owned by the current render system, so what
 * they registered can be found only while that system is current.
 */
#include "platform/render/sprite.h"

#include "platform/render/render_system.h"

namespace brimble {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, std::string name) {
  // Without a texture the rect is 1 x 1 pixel, so the sprite still has a size.
  const Rect whole{0, 0, static_cast<float>(texture ? texture->width() : 1),
                   static_cast<float>(texture ? texture->height() : 1)};
  // Has to run before the texture is moved away in the call below.
  if (name.empty() && texture) name = texture->name;
  return Create(std::move(texture), whole, {0.5f, 0.5f}, 100, {0, 0, 0, 0}, std::move(name));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Rect& rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border, std::string name) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->texture = std::move(texture);
  sprite->rect = rect;
  sprite->pivot = pivot;
  // Sprite renderers divide by this value, so zero or less falls back to 100.
  sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  sprite->border = border;
  return sprite;
}

Rect Sprite::uvRect() const {
  if (!texture) return {0, 0, 1, 1};
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  // A rect of {32, 0, 32, 64} in a 128 x 64 texture gives {0.25, 0, 0.25, 1}.
  return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

void SpriteAtlas::Add(std::string spriteName, std::shared_ptr<Sprite> sprite) {
  // Copies the key into an unnamed sprite before the next line moves it; a sprite that has its own
  // name keeps it, even if the key differs.
  if (sprite && sprite->name.empty()) sprite->name = spriteName;
  // A name already present gets the new sprite in place of the old.
  sprites_[std::move(spriteName)] = std::move(sprite);
}

void SpriteAtlas::Remove(std::string_view spriteName) {
  if (auto it = sprites_.find(spriteName); it != sprites_.end()) sprites_.erase(it);
}

std::shared_ptr<Sprite> SpriteAtlas::Find(std::string_view spriteName) const {
  const auto it = sprites_.find(spriteName);
  return it == sprites_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<Sprite>> SpriteAtlas::FindAll(std::string_view prefix) const {
  std::vector<std::shared_ptr<Sprite>> found;
  // The map is sorted, so names sharing a prefix sit together: start at the first name not below
  // the prefix and stop at the first mismatch.
  for (auto it = sprites_.lower_bound(prefix); it != sprites_.end() && it->first.starts_with(prefix); ++it)
    found.push_back(it->second);
  return found;
}

std::vector<std::string> SpriteAtlas::names() const {
  std::vector<std::string> result;
  for (const auto& [name, sprite] : sprites_) result.push_back(name);
  return result;
}

void Sprites::Register(std::string name, std::shared_ptr<Sprite> sprite) {
  if (RenderSystem* system = RenderSystem::Current()) system->sprites().Add(std::move(name), std::move(sprite));
}

std::shared_ptr<Sprite> Sprites::Find(std::string_view name) {
  RenderSystem* system = RenderSystem::Current();
  return system ? system->sprites().Find(name) : nullptr;
}

std::vector<std::shared_ptr<Sprite>> Sprites::LoadAll(std::string_view folder) {
  RenderSystem* system = RenderSystem::Current();
  if (!system) return {};
  std::string prefix(folder);
  // The slash keeps "Icons" from also matching "IconsOld/a"; an empty folder stays empty and so
  // matches every sprite.
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  return system->sprites().FindAll(prefix);
}

}  // namespace brimble
