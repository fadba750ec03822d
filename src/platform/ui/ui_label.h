#pragma once
// UILabel: text in the UI. Sized to its text by default; with another overflow it keeps its box and
// wraps, shrinks or clips the text to fit. An outline or shadow keeps it readable over pictures.

#include <string>

#include "platform/render/font.h"
#include "platform/ui/ui_widget.h"

namespace brimble {

// The scale text is rasterised at, in pixels per UI unit, for a label shown at `shown` under a root of
// `root`. At the root's own scale it is exact; scaled away from it (a pop-in, a press), in steps of an
// eighth of the root's scale, never below the shown size, so a tween rasterises a handful of sizes
// instead of new glyphs on every frame. `root` 0: exact.
float LabelRasterScale(float shown, float root);

enum class UILabelOverflow : uint8_t {
  ResizeFreely,   // the box follows the text
  ResizeHeight,   // wraps at `width`, the height follows
  ShrinkContent,  // wraps at `width` and shrinks the font until it fits the box
  ClampContent,   // wraps at `width`; lines beyond the box are not drawn
};

enum class UILabelEffect : uint8_t { None, Shadow, Outline };

class UILabel : public UIWidget {
 public:
  std::string text;
  int fontSize = 32;              // line height in UI units
  FontStyle fontStyle = FontStyle::Normal;
  TextAlignment alignment = TextAlignment::Center;
  UILabelOverflow overflow = UILabelOverflow::ResizeFreely;
  UILabelEffect effectStyle = UILabelEffect::None;
  Color effectColor = Color::Black().WithAlpha(0.6f);
  float effectDistance = 2.f;     // UI units
  float spacingY = 0;             // extra units between lines

  UILabel();
  explicit UILabel(std::string t) : UILabel() { text = std::move(t); }

  // The text's size in UI units at the current font size (measured by the renderer's fonts; the box
  // itself without one).
  Vector2 printedSize() const;
  void MakePixelPerfect() override;
  void Fill(std::vector<UIQuad>& out, const UIFillContext& context) override;

 private:
  TextStyle StyleFor(float pixelsPerUnit, int size) const;
  int FittingSize(FontLibrary& fonts, float pixelsPerUnit);

  FontLibrary::CachedLayout layout_;
  std::string fittedText_;  // ShrinkContent: the text, box and scale the fitted size was found for
  Vector3 fittedFor_{0, 0, 0};
  int fittedSize_ = 0;
};

}  // namespace brimble
