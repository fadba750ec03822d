/*
 * Draws buttons, sliders, images and text in immediate mode: callers repeat their calls in each
 * pass between BeginPass and EndPass, and a control's result comes straight back from its call.
 * The GUI functions find the active GuiContext and forward to it; outside a pass they draw nothing
 * and return a neutral value. Rects are given with y down and turned to y up just before their
 * quads enter list_. What lasts between passes is mainly hotControl_, the id of the control that
 * took the current press, with 0 for none.
 */
#include "platform/ui/gui.h"

#include <algorithm>

#include "platform/render/render_system.h"

namespace brimble {

namespace {
// Used when a style's fontSize is 0 or less.
constexpr int kDefaultFontSize = 18;

// Null without a render system or outside a pass; each GUI function below checks for it.
GuiContext* Active() {
  RenderSystem* system = RenderSystem::Current();
  return system && system->gui().active() ? &system->gui() : nullptr;
}

Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Where text of `size` sits in a rect for an anchor (y down).
Vector2 Place(const Rect& r, Vector2 size, TextAnchor anchor) {
  // Anchors are numbered row by row, three to a row. Number 5 gives 5 % 3 = 2 and 5 / 3 = 1, so fx
  // = 1 and fy = 0.5: right edge, middle height.
  const int i = static_cast<int>(anchor);
  const float fx = static_cast<float>(i % 3) * 0.5f, fy = static_cast<float>(i / 3) * 0.5f;
  return {r.x + (r.width - size.x) * fx, r.y + (r.height - size.y) * fy};
}

// The column alone decides how lines align, so TextAlignment has to number its values in the same
// order as the anchor columns.
TextAlignment AlignmentOf(TextAnchor anchor) { return static_cast<TextAlignment>(static_cast<int>(anchor) % 3); }
}  // namespace

void GuiContext::BeginPass(int screenWidth, int screenHeight, Vector2 pointer, bool held, bool pressedThisFrame,
                           bool releasedThisFrame) {
  list_.Clear();
  width_ = screenWidth, height_ = screenHeight;
  // The pointer arrives with y up and is flipped to match the callers' rects: on a screen 1080
  // high, y 1000 becomes 80.
  pointer_ = {pointer.x, static_cast<float>(screenHeight) - pointer.y};
  held_ = held, pressed_ = pressedThisFrame, released_ = releasedThisFrame;
  // A new press starts with no owner, so the first control under it can claim it.
  if (pressed_) hotControl_ = 0;
  // Ids start over in each pass. A control therefore keeps its id during a press only while the
  // same controls are called before it in the same order.
  lastId_ = 0;
  order_ = 0;
  tint = Color::White();
  active_ = true;
}

void GuiContext::EndPass() {
  active_ = false;
  // Cleared at the end and not in BeginPass, because Button needs the owner during the pass in
  // which the pointer is released. Testing held_ as well covers a press that ended without a
  // reported release.
  if (released_ || !held_) hotControl_ = 0;
}

// Flips the rect's far edge, not its origin: with a height of 1080, a rect at y 100 that is 50
// high starts at 1080 - 100 - 50 = 930.
Rect GuiContext::ToScreen(const Rect& r) const { return {r.x, static_cast<float>(height_) - r.y - r.height, r.width, r.height}; }

void GuiContext::DrawTexture(const Rect& position, const Texture* texture, const Rect& uv, const Color& color) {
  if (!fonts_) return;  // not drawing: only the controls' logic runs
  const Rect s = ToScreen(position);
  // Bottom left, top left, top right, bottom right, now with y up.
  const Vector3 corners[4] = {{s.x, s.y, 0}, {s.x, s.yMax(), 0}, {s.xMax(), s.yMax(), 0}, {s.xMax(), s.y, 0}};
  auto quad = list_.AddQuads(texture, 1, BlendMode::Transparent, 0, 0, false);
  WriteQuad(quad, corners, uv, QuadVertex::Pack(Times(color, tint)));
}

void GuiContext::DrawText(const Rect& position, std::string_view text, const GUIStyle& style) {
  if (!fonts_ || text.empty()) return;
  TextStyle ts;
  ts.pixelSize = style.fontSize > 0 ? style.fontSize : kDefaultFontSize;
  ts.style = style.fontStyle;
  ts.alignment = AlignmentOf(style.alignment);
  ts.maxWidth = style.wordWrap ? position.width : 0;
  const TextLayout layout = fonts_->Layout(text, ts);
  const Vector2 at = Place(position, layout.size, style.alignment);
  const auto& pages = fonts_->pages();
  for (const GlyphQuad& g : layout.glyphs) {
    // Glyph rects are relative to the text block, so the block's place is added to each.
    const Rect r{at.x + g.rect.x, at.y + g.rect.y, g.rect.width, g.rect.height};
    // Glyphs with colours of their own are drawn in white to keep them, and take only the alpha
    // from the style so that they fade with the text.
    DrawTexture(r, pages[static_cast<size_t>(g.page)].get(), g.uv,
                g.colored ? Color::White().WithAlpha(style.textColor.a) : style.textColor);
  }
}

// Handles the input first, then draws. With neither a texture nor a text nothing is drawn, but the
// area still reacts.
bool GuiContext::Button(const Rect& position, const Texture* background, std::string_view text, const GUIStyle& style) {
  const int id = NextId();
  const bool over = Over(position);
  // Where controls overlap, the one called first takes the press, even though later ones are added
  // to the list after it.
  if (pressed_ && over && hotControl_ == 0) hotControl_ = id;
  const bool held = hotControl_ == id && held_;
  // A click needs the release to be over the control that took the press. Sliding off and letting
  // go does nothing; sliding back first still clicks. A press and release within one pass also
  // count.
  const bool clicked = released_ && hotControl_ == id && over;
  const Texture* look = held && style.activeBackground ? style.activeBackground.get() : background;
  // Without an active texture the normal one is darkened to 80% while held.
  if (look) DrawTexture(position, look, {0, 0, 1, 1}, held && !style.activeBackground ? Color(0.8f, 0.8f, 0.8f, 1) : Color::White());
  else if (!text.empty()) DrawTexture(position, nullptr, {0, 0, 1, 1}, held ? Color(0.3f, 0.3f, 0.4f, 0.8f) : Color(0.2f, 0.2f, 0.3f, 0.6f));
  if (!text.empty()) {
    // A copy, so that centring the caption leaves the caller's style alone.
    GUIStyle centred = style;
    centred.alignment = TextAnchor::MiddleCenter;
    DrawText(position, text, centred);
  }
  return clicked;
}

// Returns the new value and stores none, so the caller must pass the result in again next time.
// Once the press is taken, the slider follows the pointer even outside its rect.
float GuiContext::HorizontalSlider(const Rect& position, float value, float left, float right, const GUIStyle& slider,
                                   const GUIStyle& thumb) {
  const int id = NextId();
  const float thumbWidth = thumb.fixedWidth > 0 ? thumb.fixedWidth : position.height;
  const float thumbHeight = thumb.fixedHeight > 0 ? thumb.fixedHeight : position.height;
  if (pressed_ && Over(position) && hotControl_ == 0) hotControl_ = id;
  if (hotControl_ == id && held_) {
    // The thumb's centre travels the width less one thumb. With a width of 200, a thumb of 20 and
    // the pointer 55 from the left, t = (55 - 10) / 180 = 0.25, which on a range of 0 to 100 gives
    // 25. The minimum of 1 prevents a division by zero when the thumb fills the rect.
    const float track = std::max(1.f, position.width - thumbWidth);
    const float t = Mathf::Clamp01((pointer_.x - position.x - thumbWidth * 0.5f) / track);
    value = left + (right - left) * t;
  }
  const float span = right - left;
  // Equal ends would divide by zero, so the knob then rests at the left. A reversed range works,
  // as both differences change sign. Clamping affects only the knob: an out-of-range value is
  // returned unchanged unless it is being dragged.
  const float t = span != 0 ? Mathf::Clamp01((value - left) / span) : 0.f;
  if (slider.normalBackground) DrawTexture(position, slider.normalBackground.get(), {0, 0, 1, 1}, Color::White());
  else DrawTexture({position.x, position.y + position.height * 0.4f, position.width, position.height * 0.2f}, nullptr, {0, 0, 1, 1}, Color(0.29f, 0.23f, 0.36f, 0.35f));
  const Rect knob{position.x + (position.width - thumbWidth) * t, position.y + (position.height - thumbHeight) * 0.5f, thumbWidth, thumbHeight};
  DrawTexture(knob, thumb.normalBackground ? thumb.normalBackground.get() : nullptr, {0, 0, 1, 1}, Color::White());
  return value;
}

// --- the GUI calls ---------------------------------------------------------------------------------------

namespace {
// The uv rect and screen rect of an image drawn into `position` with a scale mode.
void Fit(const Rect& position, const Texture& image, ScaleMode mode, Rect& drawn, Rect& uv) {
  // Stretching over the whole rect is the result for a mode not handled below.
  drawn = position, uv = {0, 0, 1, 1};
  const float imageAspect = static_cast<float>(image.width()) / std::max(1, image.height());
  const float boxAspect = position.width / std::max(1.f, position.height);
  if (mode == ScaleMode::ScaleToFit) {
    // Shrinks the drawn rect and centres it: a 200x100 image in a 100x100 box has aspect 2 against
    // 1, so it is drawn 50 high, 25 further down.
    if (imageAspect > boxAspect) drawn.height = position.width / imageAspect, drawn.y += (position.height - drawn.height) * 0.5f;
    else drawn.width = position.height * imageAspect, drawn.x += (position.width - drawn.width) * 0.5f;
  } else if (mode == ScaleMode::ScaleAndCrop) {
    // Fills the box and cuts the image instead: the same 200x100 image shows uv.width 0.5 from
    // uv.x 0.25, its middle half.
    if (imageAspect > boxAspect) uv.width = boxAspect / imageAspect, uv.x = (1 - uv.width) * 0.5f;
    else uv.height = imageAspect / boxAspect, uv.y = (1 - uv.height) * 0.5f;
  }
}
}  // namespace

void GUI::DrawTexture(const Rect& position, const std::shared_ptr<Texture>& image, ScaleMode mode) {
  GuiContext* gui = Active();
  if (!gui || !image) return;
  Rect drawn, uv;
  Fit(position, *image, mode, drawn, uv);
  gui->DrawTexture(drawn, image.get(), uv, Color::White());
}

void GUI::Label(const Rect& position, std::string_view text, const GUIStyle& style) {
  if (GuiContext* gui = Active()) gui->DrawText(position, text, style);
}

bool GUI::Button(const Rect& position, const std::shared_ptr<Texture>& image, const GUIStyle& style) {
  GuiContext* gui = Active();
  if (!gui) return false;
  const Texture* background = image ? image.get() : style.normalBackground.get();
  // Falls back to plain white, because with no texture and no text the button would be invisible.
  return gui->Button(position, background ? background : Texture::White().get(), {}, style);
}

bool GUI::Button(const Rect& position, std::string_view text, const GUIStyle& style) {
  GuiContext* gui = Active();
  return gui && gui->Button(position, style.normalBackground.get(), text, style);
}

float GUI::HorizontalSlider(const Rect& position, float value, float leftValue, float rightValue, const GUIStyle& slider,
                            const GUIStyle& thumb) {
  GuiContext* gui = Active();
  // Outside a pass the value comes back unchanged, so callers can assign the result without
  // checking.
  return gui ? gui->HorizontalSlider(position, value, leftValue, rightValue, slider, thumb) : value;
}

void GUI::SetColor(const Color& color) {
  // Stays in force for later draws, text included, until it is set again or the next BeginPass
  // returns it to white.
  if (GuiContext* gui = Active()) gui->tint = color;
}

Color GUI::color() {
  GuiContext* gui = Active();
  return gui ? gui->tint : Color::White();
}

}  // namespace brimble
