/*
 * Draws a string as one quad per glyph, placed around an anchor point. The font library lays the
 * text out in pixels with y down; bounds() and Submit() both take that layout from
 * CurrentLayout(), scale it so that a line is characterSize high, and flip it to y up. Changes to
 * the scale or anchor sums must be made in both, or the culling box no longer fits the text.
 */
#include "platform/render/text_mesh.h"

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_system.h"

namespace brimble {

namespace {
// Where the anchor sits in the text block, as fractions from the top-left (x right, y down).
Vector2 AnchorFraction(TextAnchor anchor) {
  // Needs anchors numbered row by row from the top, three to a row: value 5 gives column 2 and row
  // 1, so (1, 0.5).
  const int i = static_cast<int>(anchor);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

TextStyle StyleOf(const TextMesh& t) {
  TextStyle style;
  // Glyphs are never asked for below 4 pixels, even if fontSize is zero or negative.
  style.pixelSize = std::max(4, t.fontSize);
  style.style = t.fontStyle;
  style.alignment = t.alignment;
  style.lineSpacing = t.lineSpacing;
  return style;
}
}  // namespace

const TextLayout* TextMesh::CurrentLayout() const {
  RenderSystem* system = RenderSystem::Current();
  if (!system || text.empty()) return nullptr;
  // layout_ is the cache slot passed to the library; it is mutable because bounds() is const.
  return &system->fonts().Layout(text, StyleOf(*this), layout_);
}

Bounds TextMesh::bounds() const {
  const TextLayout* layout = CurrentLayout();
  // Dividing by the line height cancels the raster size: with a line of 80 pixels and
  // characterSize 0.5, one pixel is 0.00625 units. No layout gives a box of no size.
  const float scale = layout && layout->lineHeight > 0 ? characterSize / layout->lineHeight : 0.f;
  const Vector2 size = layout ? layout->size * scale : Vector2(0, 0);
  const Vector2 anchor = AnchorFraction(this->anchor);
  // The anchor fraction counts down from the top while local y goes up, hence 1 - anchor.y. A top
  // anchor (0) puts the box wholly below the origin; a centred 2 x 1 block starts at (-1, -0.5).
  const Vector3 lo(-anchor.x * size.x, -(1 - anchor.y) * size.y, 0);
  return Bounds::FromMinMax(lo, lo + Vector3(size.x, size.y, 0)).Transformed(transform().localToWorldMatrix());
}

void TextMesh::Submit(DrawList& list, const Camera& camera) {
  const TextLayout* current = CurrentLayout();
  if (!current || color.a <= 0) return;
  const TextLayout& layout = *current;
  if (layout.glyphs.empty() || layout.lineHeight <= 0) return;
  // Current() needs no check here, since CurrentLayout() gives nullptr without a system.
  const auto& pages = RenderSystem::Current()->fonts().pages();
  const float scale = characterSize / layout.lineHeight;
  const Vector2 anchor = AnchorFraction(this->anchor);
  const Vector2 origin{anchor.x * layout.size.x, anchor.y * layout.size.y};
  const Matrix4& m = transform().localToWorldMatrix();
  const float depth = glm::dot(transform().position() - camera.transform().position(), camera.transform().forward());
  const uint32_t tint = QuadVertex::Pack(color);
  // Coloured glyphs keep their own colours and take only the text's alpha, so they fade with it.
  const uint32_t emojiTint = QuadVertex::Pack(Color::White().WithAlpha(color.a));
  for (const GlyphQuad& g : layout.glyphs) {
    // Subtracts in opposite orders for x and y, which turns the layout's y-down pixels into y-up
    // local units.
    auto local = [&](float x, float y) { return Vector3(m * Vector4((x - origin.x) * scale, (origin.y - y) * scale, 0, 1)); };
    // Bottom-left, top-left, top-right, bottom-right, the order sprites use too; yMax is the
    // bottom edge because layout y goes down.
    const Vector3 corners[4] = {local(g.rect.x, g.rect.yMax()), local(g.rect.x, g.rect.y), local(g.rect.xMax(), g.rect.y),
                                local(g.rect.xMax(), g.rect.yMax())};
    // Each glyph names its own page, so neighbours in one string may need different textures and
    // every quad is added separately.
    auto quad = list.AddQuads(pages[static_cast<size_t>(g.page)].get(), 1, BlendMode::Transparent, sortingOrder, depth);
    WriteQuad(quad, corners, g.uv, g.colored ? emojiTint : tint);
  }
}

}  // namespace brimble
