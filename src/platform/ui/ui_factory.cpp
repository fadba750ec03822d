/*
 * Builds ready-wired UI objects from a few layered helpers. Apart from the root, each object comes
 * from Child, which parents it and puts it on the UI layer; Sprite and Label add the visible
 * component, and the larger builders call those and then overwrite depth, shape or raycastTarget
 * on the result. Themed pieces read UITheme::Current() while they are built, and nothing here
 * restyles them afterwards. Pieces that overlap are ordered by depth, so a builder that stacks
 * several spaces them one apart.
 */
#include "platform/ui/ui_factory.h"

#include "platform/core/layers.h"
#include "platform/ui/ui_camera.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_theme.h"

namespace brimble::UIFactory {

namespace {
GameObject& Child(Transform& parent, std::string name, Vector2 position) {
  GameObject& go = GameObject::Create(std::move(name), &parent);
  go.layer = Layers::UI;
  go.transform().SetLocalPosition({position.x, position.y, 0});
  return go;
}

// Bar must have backgroundWidget and foregroundWidget members. Track and fill start at the same
// place and full size, with a corner radius of half the height: a bar 20 high gets ends of radius
// 10. Neither sprite takes raycasts, so a plain bar does not catch taps.
template <class Bar>
Bar& MakeBar(Transform& parent, std::string name, Vector2 position, Vector2 size, const Color& track, const Color& fill) {
  GameObject& go = Child(parent, std::move(name), position);
  UISprite& background = Sprite(go.transform(), "Background", {0, 0}, size, track, size.y * 0.5f);
  UISprite& foreground = Sprite(go.transform(), "Foreground", {0, 0}, size, fill, size.y * 0.5f);
  foreground.depth = background.depth + 1;
  foreground.raycastTarget = false;
  background.raycastTarget = false;
  Bar& bar = go.AddComponent<Bar>();
  bar.backgroundWidget = &background;
  bar.foregroundWidget = &foreground;
  return bar;
}
}  // namespace

GameObject& Root(std::string name, int designWidth, int designHeight) {
  GameObject& root = GameObject::Create(std::move(name));
  root.layer = Layers::UI;
  UIRoot& scaler = root.AddComponent<UIRoot>();
  scaler.manualWidth = designWidth;
  scaler.manualHeight = designHeight;
  GameObject& camera = Child(root.transform(), "Camera", {0, 0});
  // Keeps the default camera depth of 0, so a panel with its own camera and a positive depth draws
  // over whatever this one draws.
  camera.AddComponent<UICamera>();
  return root;
}

GameObject& Panel(Transform& parent, std::string name, int depth, bool ownCamera) {
  GameObject& go = Child(parent, std::move(name), {0, 0});
  go.AddComponent<UIPanel>().depth = depth;
  // The panel's depth doubles as the camera's: a depth of 10 gives a camera at 10, above the
  // root's at 0. Without its own camera the panel is drawn by the nearest camera above it.
  if (ownCamera) Child(go.transform(), "Camera", {0, 0}).AddComponent<UICamera>().depth = static_cast<float>(depth);
  return go;
}

// No box is set, because a new label resizes itself to its text. Depth 10 is a starting value that
// Button, CloseButton and ThemedLabel each replace.
UILabel& Label(Transform& parent, std::string name, std::string text, int fontSize, const Color& color, Vector2 position) {
  UILabel& label = Child(parent, std::move(name), position).AddComponent<UILabel>(std::move(text));
  label.fontSize = fontSize;
  label.color = color;
  label.depth = 10;
  return label;
}

UISprite& Sprite(Transform& parent, std::string name, Vector2 position, Vector2 size, const Color& color, float cornerRadius) {
  UISprite& sprite = Child(parent, std::move(name), position).AddComponent<UISprite>();
  sprite.SetDimensions(size.x, size.y);
  sprite.color = color;
  sprite.shape = UISpriteShape::Rounded;
  sprite.cornerRadius = cornerRadius;
  return sprite;
}

// The button component sits on the sprite's own object, so the face that is hit and the button
// share one object. The label is no raycast target, which leaves taps on the caption to the face.
// A 160 by 64 button gets a corner radius of 22.4.
UIButton& Button(Transform& parent, std::string name, std::string text, Vector2 position, Vector2 size, const Color& face,
                 const Color& textColor, int fontSize) {
  UISprite& sprite = Sprite(parent, std::move(name), position, size, face, size.y * 0.35f);
  sprite.depth = 5;
  UIButton& button = sprite.gameObject().AddComponent<UIButton>();
  // Empty text makes a button with no "Label" child, so look-ups of that child must allow for its
  // absence.
  if (!text.empty()) {
    UILabel& label = Label(sprite.transform(), "Label", std::move(text), fontSize, textColor, {0, 0});
    label.fontStyle = FontStyle::Bold;
    label.depth = sprite.depth + 1;
  }
  return button;
}

// Takes up three depths, from the one given: rim, face, then mark, so the default 20 uses 20, 21
// and 22. Other widgets of the same panel should stay off those values where they overlap it.
UIButton& CloseButton(Transform& parent, std::string name, Vector2 position, std::function<void()> onClick,
                      float diameter, int depth) {
  const UITheme& theme = UITheme::Current();
  UISprite& face = Sprite(parent, std::move(name), position, {diameter, diameter}, theme.closeFace);
  face.shape = UISpriteShape::Circle;
  face.depth = depth + 1;
  face.raycastTarget = true;
  // The rim is a child of the face but lies under it by depth. It is the same disc moved down by
  // 7% of the diameter, about 6 units at 88, so only a thin crescent shows below the face.
  UISprite& rim = Sprite(face.transform(), "Rim", {0, -diameter * 0.07f}, {diameter, diameter}, theme.closeRim);
  rim.shape = UISpriteShape::Circle;
  rim.depth = depth;
  rim.raycastTarget = false;
  UILabel& label = Label(face.transform(), "Label", "\xE2\x9C\x95", static_cast<int>(diameter * 0.56f), theme.closeMark,
                         {0, diameter * 0.02f});
  label.fontStyle = FontStyle::Bold;
  label.depth = depth + 2;
  UIButton& button = face.gameObject().AddComponent<UIButton>();
  // An empty function is not added, since calling an empty std::function throws; the button is
  // still made.
  if (onClick) button.AddOnClick(std::move(onClick));
  return button;
}

// Centred on the parent, it reaches 2000 units each way, well past a 1280 by 720 design. The
// radius of 0 keeps the corners square, as Sprite makes rounded shapes.
UISprite& Shade(Transform& parent, int depth) {
  UISprite& shade = Sprite(parent, "Shade", {0, 0}, {4000, 4000}, UITheme::Current().shade, 0);
  shade.depth = depth;
  shade.raycastTarget = true;
  return shade;
}

// By default a card lies at depth 1, between the shade at 0 and the text, tiles and buttons at 2,
// so a window built with the defaults stacks in the right order.
UISprite& Card(Transform& parent, std::string name, Vector2 position, Vector2 size, int depth) {
  const UITheme& theme = UITheme::Current();
  UISprite& card = Sprite(parent, std::move(name), position, size, theme.card, theme.cardCorner);
  card.type = UISpriteType::Sliced;
  card.depth = depth;
  card.raycastTarget = true;
  return card;
}

namespace {
UILabel& ThemedLabel(Transform& parent, std::string name, std::string text, Vector2 position, int fontSize, Color color,
                     int depth) {
  UILabel& label = Label(parent, std::move(name), std::move(text), fontSize, color, position);
  label.fontStyle = UITheme::Current().fontStyle;
  label.depth = depth;
  return label;
}

// Unlike Button, it makes the "Label" child even when the text is empty. The caption sits 2 units
// above the centre and one depth above the face, so a button at depth 2 also uses depth 3.
UIButton& ThemedButton(Transform& parent, std::string name, std::string text, Vector2 position, Vector2 size,
                       int fontSize, Color face, Color ink, std::function<void()> onClick, int depth) {
  UISprite& sprite = Sprite(parent, std::move(name), position, size, face, size.y * UITheme::Current().buttonRoundness);
  sprite.type = UISpriteType::Sliced;
  sprite.depth = depth;
  ThemedLabel(sprite.transform(), "Label", std::move(text), {0, 2}, fontSize, ink, depth + 1);
  UIButton& button = sprite.gameObject().AddComponent<UIButton>();
  if (onClick) button.AddOnClick(std::move(onClick));
  return button;
}
}  // namespace

UILabel& Heading(Transform& parent, std::string name, std::string text, Vector2 position, int fontSize, int depth) {
  return ThemedLabel(parent, std::move(name), std::move(text), position, fontSize, UITheme::Current().heading, depth);
}

UILabel& Text(Transform& parent, std::string name, std::string text, Vector2 position, int fontSize, int depth) {
  return ThemedLabel(parent, std::move(name), std::move(text), position, fontSize, UITheme::Current().ink, depth);
}

UISprite& Tile(Transform& parent, std::string name, Vector2 position, Vector2 size, int depth, std::optional<Color> tint) {
  const UITheme& theme = UITheme::Current();
  UISprite& tile = Sprite(parent, std::move(name), position, size, tint.value_or(theme.tile), theme.tileCorner);
  tile.type = UISpriteType::Sliced;
  tile.depth = depth;
  return tile;
}

UIButton& PrimaryButton(Transform& parent, std::string name, std::string text, Vector2 position, Vector2 size,
                        int fontSize, std::function<void()> onClick, int depth) {
  const UITheme& theme = UITheme::Current();
  return ThemedButton(parent, std::move(name), std::move(text), position, size, fontSize, theme.primary,
                      theme.primaryText, std::move(onClick), depth);
}

UIButton& SecondaryButton(Transform& parent, std::string name, std::string text, Vector2 position, Vector2 size,
                          int fontSize, std::function<void()> onClick, int depth) {
  const UITheme& theme = UITheme::Current();
  return ThemedButton(parent, std::move(name), std::move(text), position, size, fontSize, theme.secondary, theme.ink,
                      std::move(onClick), depth);
}

UIProgressBar& ProgressBar(Transform& parent, std::string name, Vector2 position, Vector2 size, const Color& track, const Color& fill) {
  return MakeBar<UIProgressBar>(parent, std::move(name), position, size, track, fill);
}

// Adds a hit area and a thumb to a bar whose own sprites ignore the pointer. The hit area is a
// bare widget on the slider's own object, so a hit there lands on the slider itself.
UISlider& Slider(Transform& parent, std::string name, Vector2 position, Vector2 size, const Color& track, const Color& fill,
                 const Color& thumb) {
  UISlider& slider = MakeBar<UISlider>(parent, std::move(name), position, size, track, fill);
  // The whole bar takes the finger, not just the thumb.
  UIWidget& hitArea = slider.gameObject().AddComponent<UIWidget>();
  // Half a bar height is added at each end and the height is doubled: a 300 by 20 bar takes
  // touches over 320 by 40.
  hitArea.SetDimensions(size.x + size.y, size.y * 2.f);
  hitArea.raycastTarget = true;
  // Starts at the right end, where the full-length fill ends: x is 150 for a bar 300 wide.
  UISprite& knob = Sprite(slider.transform(), "Thumb", {size.x * 0.5f, 0}, {size.y * 1.8f, size.y * 1.8f}, thumb);
  knob.shape = UISpriteShape::Circle;
  knob.depth = 3;
  knob.raycastTarget = false;
  slider.thumb = &knob;
  return slider;
}

}  // namespace brimble::UIFactory
