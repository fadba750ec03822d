/*
 * Turns a picture's settings into textured quads for the renderer. Fill chooses the source first
 * (a generated shape, then an emoji, a named sprite or a plain texture) and then the layout: nine
 * slices, a cropped quad or one whole quad. The generated shapes share one white texture, made on
 * first use and coloured through the quads. Emoji images are made inside Fill, which has the fonts
 * and the pixel scale, so sprite() returns null for a new emoji until it has been drawn.
 */
#include "platform/ui/ui_sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/render/render_system.h"

namespace brimble {

namespace {
constexpr int kShapeSize = 128;

// A white rounded square whose corners are its nine-slice borders: any rounded rectangle, tinted.
const std::shared_ptr<Sprite>& RoundedShape() {
  static const std::shared_ptr<Sprite> sprite = [] {
    const float r = kShapeSize * 0.5f;
    auto texture = Texture::Generate(kShapeSize, kShapeSize, [&](int x, int y) {
      const float dx = std::fabs(x + 0.5f - r), dy = std::fabs(y + 0.5f - r);
      const float d = std::sqrt(dx * dx + dy * dy);
      // This is 64 minus the distance from the centre, clamped: opaque up to 63 pixels out, half
      // at 63.5, clear at 64. The result is a disc with a one pixel soft edge.
      return Color(1, 1, 1, Mathf::Clamp01(r - 0.5f - d + 0.5f));
    });
    texture->name = "UIRounded";
    // Borders of 63 leave a 2 pixel middle to stretch, and each corner slice holds a quarter of
    // the disc.
    const float b = r - 1;
    return Sprite::Create(texture, {0, 0, kShapeSize, kShapeSize}, {0.5f, 0.5f}, 100, {b, b, b, b}, "UIRounded");
  }();
  return sprite;
}

Rect FullUV() { return {0, 0, 1, 1}; }
}  // namespace

UISprite::UISprite() { raycastTarget = true; }

void UISprite::SetEmoji(std::string emoji) {
  if (emoji == emoji_) return;
  emoji_ = std::move(emoji);
  // Dropping the old image makes the next Fill rasterise the new emoji.
  emojiSprite_.reset();
  emojiSize_ = 0;
}

std::shared_ptr<Sprite> UISprite::sprite() const {
  // An emoji wins over spriteName, even while its image is still null.
  if (!emoji_.empty()) return emojiSprite_;
  if (spriteName.empty()) return nullptr;
  if (atlas) return atlas->Find(spriteName);
  return Sprites::Find(spriteName);
}

void UISprite::MakePixelPerfect() {
  if (auto s = sprite()) {
    width = s->rect.width, height = s->rect.height;
  } else if (texture) {
    width = static_cast<float>(texture->width()), height = static_cast<float>(texture->height());
  }
}

namespace {
// The quad of a rect with a uv rect, flipped across when asked.
UIQuad QuadOf(const Rect& r, Rect uv, const Color& c, const Texture* t) {
  UIQuad q;
  // Corners run from bottom left through top left and top right to bottom right.
  q.corners = {Vector2(r.x, r.y), Vector2(r.x, r.yMax()), Vector2(r.xMax(), r.yMax()), Vector2(r.xMax(), r.y)};
  q.uv = uv;
  q.color = c;
  q.texture = t;
  return q;
}
}  // namespace

void UISprite::FillSliced(std::vector<UIQuad>& out, const Sprite& s, const Rect& rect, float borderScale, const Color& c) const {
  // Borders in local units, shrunk together when the rect is too small for them.
  float left = s.border.x * borderScale, bottom = s.border.y * borderScale;
  float right = s.border.z * borderScale, top = s.border.w * borderScale;
  // Borders of 40 and 40 in a width of 60 are scaled by 0.75 to 30 and 30, so opposite corners
  // meet instead of overlapping.
  const float fitX = left + right > rect.width ? rect.width / (left + right) : 1.f;
  const float fitY = top + bottom > rect.height ? rect.height / (top + bottom) : 1.f;
  left *= fitX, right *= fitX, top *= fitY, bottom *= fitY;
  const Rect uv = s.uvRect();
  const float tw = s.texture ? static_cast<float>(s.texture->width()) : 1.f;
  const float th = s.texture ? static_cast<float>(s.texture->height()) : 1.f;
  const float xs[4] = {rect.x, rect.x + left, rect.xMax() - right, rect.xMax()};
  const float ys[4] = {rect.yMax(), rect.yMax() - top, rect.y + bottom, rect.y};  // top to bottom
  // Texture coordinates use the unscaled borders, so a shrunken corner still shows its whole
  // artwork.
  const float us[4] = {uv.x, uv.x + s.border.x / tw, uv.x + uv.width - s.border.z / tw, uv.x + uv.width};
  // Here v grows downwards while y grows upwards, so the rows start at the top edge in both
  // arrays.
  const float vs[4] = {uv.y, uv.y + s.border.w / th, uv.y + uv.height - s.border.y / th, uv.y + uv.height};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const Rect cell{xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]};
      // Skips slices with no area, such as the middle column once the borders have used up the
      // width.
      if (cell.width <= 0.001f || cell.height <= 0.001f) continue;
      out.push_back(QuadOf(cell, {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}, c, s.texture.get()));
    }
}

void UISprite::FillFilled(std::vector<UIQuad>& out, const Rect& rect, const Rect& uv, const Texture* t, const Color& c) const {
  const float f = Mathf::Clamp01(fillAmount);
  if (f <= 0) return;
  Rect r = rect, u = uv;
  switch (fillDirection) {
    // The rect and its texture area are cut by the same fraction, so the picture is uncovered
    // rather than squeezed.
    case UIFillDirection::LeftToRight: r.width *= f, u.width *= f; break;
    case UIFillDirection::RightToLeft:
      // At 0.25 of a 100 wide rect the quad starts 75 in, and the texture area starts 0.75 along.
      r.x = rect.xMax() - rect.width * f, r.width *= f;
      u.x = uv.x + uv.width * (1 - f), u.width *= f;
      break;
    case UIFillDirection::BottomToTop:
      r.height *= f;
      // The bottom of the rect matches the end of the v range, so the start of v moves and y
      // stays.
      u.y = uv.y + uv.height * (1 - f), u.height *= f;
      break;
    case UIFillDirection::TopToBottom:
      r.y = rect.yMax() - rect.height * f, r.height *= f;
      u.height *= f;
      break;
  }
  out.push_back(QuadOf(r, u, c, t));
}

void UISprite::Fill(std::vector<UIQuad>& out, const UIFillContext& context) {
  const Rect rect = localRect();
  if (shape == UISpriteShape::Rounded) {
    const auto& s = RoundedShape();
    // Scales the 63 pixel border to the radius: 16 units needs about 0.254.
    const float scale = cornerRadius / (kShapeSize * 0.5f - 1);
    // The shortened rect is sliced afresh, so both ends of the fill stay round. With radius 16 and
    // a fill 20 wide, the side borders shrink to 10 each.
    if (type == UISpriteType::Filled) {
      Rect r = rect;
      if (fillDirection == UIFillDirection::LeftToRight || fillDirection == UIFillDirection::RightToLeft) r.width *= Mathf::Clamp01(fillAmount);
      else r.height *= Mathf::Clamp01(fillAmount);
      if (fillDirection == UIFillDirection::RightToLeft) r.x = rect.xMax() - r.width;
      if (fillDirection == UIFillDirection::TopToBottom) r.y = rect.yMax() - r.height;
      if (r.width > 0 && r.height > 0) FillSliced(out, *s, r, scale, color);
      return;
    }
    FillSliced(out, *s, rect, scale, color);
    return;
  }
  // The whole disc is stretched over the rect, so unequal sides give an ellipse.
  if (shape == UISpriteShape::Circle) {
    const auto& s = RoundedShape();
    out.push_back(QuadOf(rect, s->uvRect(), color, s->texture.get()));
    return;
  }

  if (!emoji_.empty() && context.fonts) {
    // Emoji are rasterised near the size they are shown, in steps so resizing does not redraw each frame.
    const float shown = std::max(width, height) * context.pixelsPerUnit;
    // Rounds up to a power of two within 16..512: a shown size of 100 pixels gives 128, and 300
    // gives 512.
    const int wanted = std::clamp(static_cast<int>(std::pow(2.f, std::ceil(std::log2(std::max(16.f, shown))))), 16, 512);
    if (!emojiSprite_ || emojiSize_ != wanted) {
      emojiSprite_ = Sprite::Create(context.fonts->EmojiTexture(emoji_, wanted), emoji_);
      emojiSize_ = wanted;
    }
  }
  const std::shared_ptr<Sprite> s = sprite();
  if (!s && !spriteName.empty()) return;  // a name the atlas does not have: nothing to show
  const Texture* t = s ? s->texture.get() : texture.get();
  Rect uv = s ? s->uvRect() : FullUV();
  // A negative width mirrors the picture, and the crop arithmetic in FillFilled still works with
  // it.
  if (flipX) uv = {uv.x + uv.width, uv.y, -uv.width, uv.height};
  // A Sliced type whose sprite is not sliced, or that has only a texture, falls through to one
  // stretched quad.
  if (type == UISpriteType::Sliced && s && s->sliced()) {
    FillSliced(out, *s, rect, 1.f, color);
  } else if (type == UISpriteType::Filled) {
    FillFilled(out, rect, uv, t, color);
  } else {
    out.push_back(QuadOf(rect, uv, color, t));
  }
}

}  // namespace brimble
