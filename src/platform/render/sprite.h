#pragma once
// Sprites: a region of a texture with a pivot, a size in world units and an optional nine-slice border;
// and SpriteAtlas, a set of sprites found by name (what a UI sprite's `spriteName` names).

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace brimble {

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;                     // pixels of the texture, top-left origin
  Vector2 pivot{0.5f, 0.5f};     // of the rect, (0, 0) bottom-left .. (1, 1) top-right
  float pixelsPerUnit = 100;     // texture pixels per world unit, for sprite renderers
  Vector4 border{0, 0, 0, 0};    // nine-slice insets in pixels: left, bottom, right, top

  // The whole texture, or a region of it.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, std::string name = {});
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                        Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
                                        Vector4 border = {0, 0, 0, 0}, std::string name = {});

  Vector2 size() const { return {rect.width, rect.height}; }
  // The rect in texture coordinates (0..1, top-left origin).
  Rect uvRect() const;
  bool sliced() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

class SpriteAtlas {
 public:
  explicit SpriteAtlas(std::string name = {}) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  void Add(std::string spriteName, std::shared_ptr<Sprite> sprite);
  void Remove(std::string_view spriteName);
  // nullptr when absent.
  std::shared_ptr<Sprite> Find(std::string_view spriteName) const;
  bool Has(std::string_view spriteName) const { return Find(spriteName) != nullptr; }
  // Every sprite whose name starts with `prefix` ("Icons/MoreApps/" lists a folder), by name.
  std::vector<std::shared_ptr<Sprite>> FindAll(std::string_view prefix) const;
  std::vector<std::string> names() const;
  size_t size() const { return sprites_.size(); }

 private:
  std::string name_;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
};

// The running renderer's shared atlas: sprites registered by the art kit and found by UI sprites.
// Without a renderer the calls do nothing and Find gives nullptr.
namespace Sprites {
void Register(std::string name, std::shared_ptr<Sprite> sprite);
std::shared_ptr<Sprite> Find(std::string_view name);
std::vector<std::shared_ptr<Sprite>> LoadAll(std::string_view folder);
}  // namespace Sprites

}  // namespace brimble
