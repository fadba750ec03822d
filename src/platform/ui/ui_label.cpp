/*
 * Turns a label's text into textured quads. Fill picks a raster scale, shrinks the font if asked,
 * lays the text out in pixels, then divides by the scale to get back to UI units. It also writes
 * width and height for the resizing overflows, so the box is up to date only after a Fill or
 * MakePixelPerfect.
 */
#include "platform/ui/ui_label.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/render/render_system.h"

namespace brimble {

namespace {
bool Wraps(UILabelOverflow overflow) { return overflow != UILabelOverflow::ResizeFreely; }
}  // namespace

// With a root of 2 and a label shown at 1.3, the ratio 0.65 is 5.2 steps, rounded up to 6, which
// gives 1.5. Taking 0.01 off first stops float noise from pushing an exact step up to the next.
float LabelRasterScale(float shown, float root) {
  if (root <= 0) return shown;
  constexpr float kStep = 0.125f;
  const float relative = shown / root;
  if (std::fabs(relative - 1.f) < 0.01f) return root;
  return root * std::max(kStep, std::ceil(relative / kStep - 0.01f) * kStep);
}

UILabel::UILabel() { raycastTarget = false; }

// Spacing becomes a factor of the font size: 8 extra units at size 32 give 1.25. A maxWidth of 0
// is used for text that must not wrap.
TextStyle UILabel::StyleFor(float pixelsPerUnit, int size) const {
  TextStyle style;
  style.pixelSize = std::max(1, static_cast<int>(std::lround(size * pixelsPerUnit)));
  style.style = fontStyle;
  style.alignment = alignment;
  style.lineSpacing = 1.f + spacingY / std::max(1, size);
  style.maxWidth = Wraps(overflow) ? width * pixelsPerUnit : 0.f;
  return style;
}

Vector2 UILabel::printedSize() const {
  RenderSystem* system = RenderSystem::Current();
  if (!system) return {width, height};
  return system->fonts().Measure(text, StyleFor(1.f, fontSize));
}

void UILabel::MakePixelPerfect() {
  const Vector2 size = printedSize();
  width = std::ceil(size.x), height = std::ceil(size.y);
}

// Cuts the size by a tenth and rounds down until the text fits within half a unit: 32, 28, 25, 22
// and so on. It stops at 6 even if the text is still too large.
int UILabel::FittingSize(FontLibrary& fonts, float pixelsPerUnit) {
  const Vector3 key{width, height, pixelsPerUnit};
  if (fittedSize_ > 0 && fittedText_ == text && fittedFor_ == key) return fittedSize_;
  int size = fontSize;
  while (size > 6) {
    const Vector2 printed = fonts.Measure(text, StyleFor(pixelsPerUnit, size)) / pixelsPerUnit;
    if (printed.y <= height + 0.5f && printed.x <= width + 0.5f) break;
    size = std::max(6, static_cast<int>(size * 0.9f));
  }
  fittedText_ = text, fittedFor_ = key, fittedSize_ = size;
  return size;
}

void UILabel::Fill(std::vector<UIQuad>& out, const UIFillContext& context) {
  if (text.empty() || !context.fonts) return;
  FontLibrary& fonts = *context.fonts;
  const float ppu = LabelRasterScale(context.pixelsPerUnit, context.rootPixelsPerUnit);
  const int size = overflow == UILabelOverflow::ShrinkContent ? FittingSize(fonts, ppu) : fontSize;
  const TextLayout& layout = fonts.Layout(text, StyleFor(ppu, size), layout_);
  const Vector2 printed = layout.size / ppu;
  // The box must be resized before localRect() is read below, or the text would be placed in the
  // old box.
  if (overflow == UILabelOverflow::ResizeFreely) width = std::ceil(printed.x), height = std::ceil(printed.y);
  if (overflow == UILabelOverflow::ResizeHeight) height = std::ceil(printed.y);

  // Place the block in the box: across by alignment, up and down by the pivot's row.
  const Rect box = localRect();
  const float slack = box.width - printed.x;
  const float left = box.x + (alignment == TextAlignment::Center ? slack * 0.5f : alignment == TextAlignment::Right ? slack : 0.f);
  const Vector2 pivotFraction = PivotOffset(pivot);
  const float top = pivotFraction.y > 0.75f   ? box.yMax()
                    : pivotFraction.y < 0.25f ? box.y + printed.y
                                              : box.y + box.height * 0.5f + printed.y * 0.5f;
  const auto& pages = fonts.pages();

  // Layout y runs downwards and UI y upwards, so glyph offsets are subtracted from the top.
  // Coloured glyphs keep their own colours and take only the tint's alpha.
  auto emit = [&](Vector2 offset, const Color& tint, bool glyphsOnly) {
    for (const GlyphQuad& g : layout.glyphs) {
      if (overflow == UILabelOverflow::ClampContent && g.rect.yMax() / ppu > box.height + 0.5f) continue;
      if (glyphsOnly && g.colored) continue;
      const float x0 = left + g.rect.x / ppu + offset.x, x1 = x0 + g.rect.width / ppu;
      const float y1 = top - g.rect.y / ppu + offset.y, y0 = y1 - g.rect.height / ppu;
      UIQuad q;
      q.corners = {Vector2(x0, y0), Vector2(x0, y1), Vector2(x1, y1), Vector2(x1, y0)};
      q.uv = g.uv;
      q.color = g.colored ? Color::White().WithAlpha(tint.a) : tint;
      q.texture = pages[static_cast<size_t>(g.page)].get();
      out.push_back(q);
    }
  };
  // Multiplying the alphas fades the effect with the text: 0.6 on a half-transparent label gives
  // 0.3.
  const Color effect = effectColor.WithAlpha(effectColor.a * color.a);
  const float d = effectDistance;
  if (effectStyle == UILabelEffect::Shadow) emit({d, -d}, effect, true);
  if (effectStyle == UILabelEffect::Outline) {
    const Vector2 around[8] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
    for (const Vector2& o : around) emit(o, effect, true);
  }
  emit({0, 0}, color, false);
}

}  // namespace brimble
