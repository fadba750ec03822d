#pragma once
// UISprite: a picture in the UI, by sprite name from an atlas (the renderer's shared atlas by default),
// a texture, an emoji, or a generated shape (a rounded rectangle, a circle) tinted by its colour.
// Sliced sprites keep their corners unstretched (nine-slice); filled ones show `fillAmount` of
// themselves (progress bars).

#include <memory>
#include <string>

#include "platform/render/sprite.h"
#include "platform/ui/ui_widget.h"

namespace brimble {

enum class UISpriteType : uint8_t { Simple, Sliced, Filled };
enum class UISpriteShape : uint8_t {
  Image,    // the sprite named by spriteName, or `texture`
  Rounded,  // a rounded rectangle of `cornerRadius`, drawn sliced
  Circle,
};
enum class UIFillDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class UISprite : public UIWidget {
 public:
  std::string spriteName;                 // looked up in `atlas`, or the renderer's shared atlas
  std::shared_ptr<SpriteAtlas> atlas;
  std::shared_ptr<Texture> texture;       // drawn whole when no sprite name is set
  UISpriteType type = UISpriteType::Simple;
  UISpriteShape shape = UISpriteShape::Image;
  float cornerRadius = 16;                // UI units, for Rounded
  float fillAmount = 1;                   // 0..1, for Filled
  UIFillDirection fillDirection = UIFillDirection::LeftToRight;
  bool flipX = false;

  UISprite();

  // Shows an emoji ("🐶") drawn by the renderer's emoji face.
  void SetEmoji(std::string emoji);
  const std::string& emoji() const { return emoji_; }
  // The sprite drawn now (by name or emoji), or nullptr.
  std::shared_ptr<Sprite> sprite() const;

  void MakePixelPerfect() override;
  void Fill(std::vector<UIQuad>& out, const UIFillContext& context) override;

 private:
  void FillSliced(std::vector<UIQuad>& out, const Sprite& s, const Rect& rect, float borderScale, const Color& c) const;
  void FillFilled(std::vector<UIQuad>& out, const Rect& rect, const Rect& uv, const Texture* t, const Color& c) const;
  std::string emoji_;
  mutable std::shared_ptr<Sprite> emojiSprite_;
  mutable int emojiSize_ = 0;
};

}  // namespace brimble
