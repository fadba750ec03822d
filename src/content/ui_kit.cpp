/*
 * Puts together the game's interface from sprites, labels and tweens. Small builders make one box,
 * circle, emoji or text; buttons, chips and bars stack those, and the pop-ups combine all of them
 * with a shade behind. Positions are measured from the parent's centre, and depth rather than
 * parentage decides what is drawn on top, so larger pieces use several depths in a row and callers
 * must leave room for them. Boxes, circles and emoji ignore taps unless a builder turns that on.
 * References returned point at objects in the scene under the given parent, already laid out,
 * though pop-up panels start hidden.
 */
#include "content/ui_kit.h"

#include "platform/app/assets.h"
#include "platform/core/layers.h"
#include "platform/i18n/localization.h"
#include "platform/ui/ui_anchor.h"
#include "platform/core/resource_cache.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_camera.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_progress_bar.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_tweener.h"

namespace brimble::UiKit {

namespace {
GameObject& Child(Transform& parent, const std::string& name, Vector2 position) {
  GameObject& go = GameObject::Create(name, &parent);
  go.transform().SetLocalPosition({position.x, position.y, 0});
  return go;
}

// Alpha is kept, so a see-through colour stays as see-through when darkened.
Color Darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
}  // namespace

// Fields not set here keep the defaults of UITheme. Button and PopUp below pass their own colours
// and corners, so a change here does not restyle what they draw themselves.
UITheme GameTheme() {
  UITheme theme;
  theme.ink = Colors::Ink;
  theme.heading = Color::Hex(0xff8a5b);
  theme.card = Color::Hex(0xfffdf7);
  theme.shade = Color(0.15f, 0.1f, 0.25f, 0.58f);
  theme.primary = Colors::Play;
  theme.primaryText = Colors::White;
  theme.secondary = Color::Hex(0xffd1d8);
  theme.tile = Color::Hex(0xcdeffd);
  theme.tints = {Color::Hex(0xcdeffd), Color::Hex(0xffe3b3), Color::Hex(0xd9f7c9)};
  theme.closeFace = Colors::Close;
  theme.closeRim = Color::Hex(0xd95c6e);
  theme.closeMark = Colors::White;
  theme.fontStyle = FontStyle::Bold;
  theme.cardCorner = 46;
  theme.tileCorner = 30;
  theme.buttonRoundness = 0.5f;
  return theme;
}

GameObject& Root(const std::string& name, float cameraDepth) {
  GameObject& root = UIFactory::Root(name);
  // Relies on the factory's root having a child named "Camera" that carries a UICamera.
  root.transform().Find("Camera")->gameObject().GetComponent<UICamera>()->depth = cameraDepth;
  return root;
}

GameObject& PanelWithCamera(Transform& parent, const std::string& name, int depth) {
  return UIFactory::Panel(parent, name, depth, /*ownCamera=*/true);
}

UISprite& Box(Transform& parent, const std::string& name, Vector2 position, Vector2 size, Color color, int depth,
              float cornerRadius) {
  UISprite& sprite = UIFactory::Sprite(parent, name, position, size, color, cornerRadius);
  sprite.type = UISpriteType::Sliced;
  sprite.depth = depth;
  // Decoration lets taps through to what lies behind it; Button and Shade switch this back on for
  // their own boxes.
  sprite.raycastTarget = false;
  return sprite;
}

UISprite& Circle(Transform& parent, const std::string& name, Vector2 position, float diameter, Color color, int depth) {
  UISprite& sprite = Child(parent, name, position).AddComponent<UISprite>();
  sprite.shape = UISpriteShape::Circle;
  sprite.SetDimensions(diameter, diameter);
  sprite.color = color;
  sprite.depth = depth;
  sprite.raycastTarget = false;
  return sprite;
}

UISprite& Emoji(Transform& parent, const std::string& name, const std::string& emoji, Vector2 position, float size,
                int depth) {
  UISprite& sprite = Child(parent, name, position).AddComponent<UISprite>();
  sprite.SetEmoji(emoji);
  sprite.SetDimensions(size, size);
  sprite.depth = depth;
  sprite.raycastTarget = false;
  return sprite;
}

UILabel& Text(Transform& parent, const std::string& name, const std::string& text, Vector2 position, int size,
              Color color, int depth) {
  UILabel& label = UIFactory::Label(parent, name, text, size, color, position);
  label.fontStyle = FontStyle::Bold;
  label.depth = depth;
  return label;
}

UILabel& Title(Transform& parent, const std::string& name, const std::string& text, Vector2 position, int size,
               Color color, int depth) {
  UILabel& label = Text(parent, name, text, position, size, color, depth);
  label.effectStyle = UILabelEffect::Outline;
  label.effectColor = Darker(Colors::Ink, 0.8f).WithAlpha(0.85f);
  // The outline grows with the text but never drops below 2: size 40 gives 2.5, while size 24
  // would give 1.5 and is raised to 2.
  label.effectDistance = std::max(2.f, static_cast<float>(size) / 16.f);
  return label;
}

UIButton& Button(Transform& parent, const std::string& name, const std::string& caption, Vector2 position,
                 Vector2 size, const ButtonStyle& style, int depth, std::function<void()> onClick) {
  // The face carries the button, so pressing darkens it and shrinks it with everything on it.
  UISprite& face = Box(parent, name, position, size, style.color, depth + 1, style.cornerRadius);
  // Box switched taps off, and without this the button would never be pressed.
  face.raycastTarget = true;
  Transform& t = face.transform();
  // The shadow is a child of the face, so it shrinks with it, yet its lower depth draws it
  // beneath. A button fills four depths: shadow, face, shine, then icon and caption.
  Box(t, "Shadow", {0, -8}, size, Darker(style.color, 0.72f), depth, style.cornerRadius);
  Box(t, "Shine", {0, size.y * 0.22f}, {size.x - 24, size.y * 0.32f}, Colors::White.WithAlpha(0.22f), depth + 2,
      style.cornerRadius * 0.6f);

  const bool hasCaption = !caption.empty();
  const float iconSize = std::min(size.y * 0.62f, 72.f);
  if (!style.icon.empty()) {
    // Beside a caption the icon sits 22 in from the left edge; alone it is centred. On a 280 by
    // 104 button the icon is about 64 wide and its centre is at x = -86.
    const float x = hasCaption ? -size.x / 2 + iconSize * 0.5f + 22 : 0;
    Emoji(t, "Icon", style.icon, {x, 0}, iconSize, depth + 3);
  }
  if (hasCaption) {
    // Moves the caption right to balance the icon, by about 29 for an icon of 64.
    const float shift = style.icon.empty() ? 0 : iconSize * 0.45f;
    UILabel& label = Title(t, "Label", caption, {shift, 2}, style.textSize, style.textColor, depth + 3);
    // Replaces the size-based outline that Title has just set, so button captions share one
    // outline width.
    label.effectDistance = 2.5f;
    // Longer words (other languages) shrink to stay clear of the icon and the rounded ends.
    label.overflow = UILabelOverflow::ShrinkContent;
    // On a 280 by 104 button with an icon this leaves about 147, from x = -45 to 103, just clear
    // of the icon's right edge at -54. Without an icon it is 240.
    label.SetDimensions(size.x - (style.icon.empty() ? 0 : iconSize + 28) - 40, static_cast<float>(style.textSize) + 14);
  }
  UIButton& button = face.gameObject().AddComponent<UIButton>();
  // An empty handler is not added, since calling an empty std::function throws.
  if (onClick) button.AddOnClick(std::move(onClick));
  return button;
}

UISprite& PetPicture(Transform& parent, const std::string& name, int tag, Vector2 position, float size, int depth) {
  UISprite& sprite = Emoji(parent, name, "", position, size, depth);
  ShowPetPicture(sprite, tag);
  return sprite;
}

// Shows the picture for a pet, or its emoji when no picture could be had. Each call sets both the
// emoji and the texture, so one sprite can be switched from pet to pet.
void ShowPetPicture(UISprite& sprite, int tag) {
  static constexpr const char* kEmoji[10] = {"🐶", "🐱", "🐰", "🐥", "🐷", "🐭", "🐵", "🐴", "🐯", "🐲"};
  // Keeps the tag inside both the emoji table and the letters A to J: tag 3 gives "PetD.png", and
  // 12 is treated as 9.
  tag = std::clamp(tag, 0, 9);
  const std::string file = "icons/pets/Pet" + std::string(1, static_cast<char>('A' + tag)) + ".png";
  const auto picture = ResourceCache::Get().GetOrMake<Texture>(file, [&file] { return Texture::Load(Assets::Path(file)); });
  sprite.SetEmoji(picture ? "" : kEmoji[tag]);
  sprite.shape = UISpriteShape::Image;
  sprite.type = UISpriteType::Simple;
  sprite.color = Colors::White;
  sprite.texture = picture;
}

// A pill with an icon at its left end. The label is returned, not the chip, so that the caller can
// write the value; it starts out blank.
UILabel& Chip(Transform& parent, const std::string& name, const char* emoji, Vector2 position, float width) {
  UISprite& chip = Box(parent, name, position, {width, 84}, Colors::White.WithAlpha(0.92f), 1, 42);
  Emoji(chip.transform(), "Icon", emoji, {-width / 2 + 44, 0}, 56, 2);
  UILabel& label = Text(chip.transform(), "Label", "", {26, 2}, 40, Colors::Ink, 2);
  label.overflow = UILabelOverflow::ShrinkContent;
  // At a width of 200 the icon ends at x = -28 and the label runs from -24 to 76, so long numbers
  // shrink before they reach the icon or the round end.
  label.SetDimensions(width - 100, 50);
  return label;
}

UIProgressBar& Bar(Transform& parent, const std::string& name, Vector2 position, Vector2 size, Color back, Color fill,
                   int depth) {
  UISprite& background = Box(parent, name, position, size, back, depth, size.y / 2);
  // The fill grows from the left edge: a sliced sprite keeps its round ends at any width.
  UISprite& foreground = Box(background.transform(), "Fill", {-size.x / 2 + 6, 0}, {size.x - 12, size.y - 12}, fill,
                             depth + 1, (size.y - 12) / 2);
  // Makes the x given above the fill's left edge rather than its middle. For a bar 300 wide the
  // fill starts at -144 and is 288 long when full, a margin of 6 at both ends.
  foreground.pivot = UIPivot::Left;
  UIProgressBar& bar = background.gameObject().AddComponent<UIProgressBar>();
  bar.foregroundWidget = foreground;
  bar.backgroundWidget = background;
  // Comes after the widgets are assigned, so that the bar has a fill to empty.
  bar.SetValue(0);
  return bar;
}

UISprite& Shade(Transform& parent, int depth, Color color) {
  // Much larger than the 720-high design, so that wide and tall screens are covered to their
  // edges.
  UISprite& shade = Box(parent, "Shade", {0, 0}, {4000, 4000}, color, depth, 0);
  shade.raycastTarget = true;  // catches taps meant for what lies beneath
  return shade;
}

// Takes the object's present position as the low point, so place it before calling this. It rises
// by height in the given seconds and takes as long to come back.
void Bob(GameObject& go, float height, float seconds) {
  TweenPosition& bob = go.AddComponent<TweenPosition>();
  bob.from = go.transform().localPosition();
  bob.to = bob.from + Vector3(0, height, 0);
  bob.duration = seconds;
  bob.style = UITweenStyle::PingPong;
  bob.method = Ease::InOutSine;
}

GameObject& Cloud(Transform& parent, Vector2 at, float size) {
  GameObject& cloud = GameObject::Create("Cloud", &parent);
  cloud.transform().SetLocalPosition({at.x, at.y, 0});
  const Color white = Colors::White.WithAlpha(0.92f);
  Circle(cloud.transform(), "Puff", {-size * 0.45f, -size * 0.08f}, size * 0.7f, white, 2);
  Circle(cloud.transform(), "Puff", {0, size * 0.1f}, size, white, 2);
  Circle(cloud.transform(), "Puff", {size * 0.5f, -size * 0.05f}, size * 0.75f, white, 2);
  // Bigger clouds drift more slowly: size 200 takes 5 seconds each way.
  Bob(cloud, 8, 3.f + size / 100.f);
  return cloud;
}

// --- HUD pieces --------------------------------------------------------------------------------------------

GameObject& TopBar(Transform& parent, bool anchored) {
  GameObject& bar = GameObject::Create("TopBar", &parent);
  // An anchored bar has its origin at the top edge of the screen, so its pieces need positions
  // measured down from there; otherwise they are measured from the parent's centre.
  if (anchored) bar.AddComponent<UIAnchor>().side = UIAnchorSide::Top;
  return bar;
}

namespace {
// Layouts are drawn for a screen 720 high with y = 0 in the middle, so its edges are at 360 and
// -360.
constexpr float kDesignHalfHeight = 360;

// Turns a position in the design into a distance from an edge, which then holds at any screen
// height. A piece at y = 300 pinned to the top gets -60; one at -290 pinned to the bottom gets 70.
// The local position is taken as a screen position, so the parent should be centred on the screen.
void PinToEdge(GameObject& piece, UIAnchorSide side, float edgeY) {
  // Read before the anchor is added, because the anchor takes over the position.
  const Vector3 at = piece.transform().localPosition();
  UIAnchor& anchor = piece.AddComponent<UIAnchor>();
  anchor.side = side;
  anchor.pixelOffset = {at.x, at.y - edgeY};
}
}  // namespace

void PinToBottom(GameObject& piece) { PinToEdge(piece, UIAnchorSide::Bottom, -kDesignHalfHeight); }
void PinToTop(GameObject& piece) { PinToEdge(piece, UIAnchorSide::Top, kDesignHalfHeight); }

void PinToEdges(Transform& panel, const GameObject* leave) {
  for (Transform* child : panel.children()) {
    GameObject& piece = child->gameObject();
    // Pieces that already have an anchor keep it, so a second call changes nothing for them. Pass
    // null for leave to spare no piece.
    if (&piece == leave || piece.GetComponent<UIAnchor>()) continue;
    // The upper half goes to the top edge; a piece at exactly 0 goes to the bottom.
    if (child->localPosition().y > 0) PinToTop(piece);
    else PinToBottom(piece);
  }
}

UIButton& RoundButton(Transform& parent, const std::string& name, const std::string& icon, Vector2 at, float size,
                      Color color, std::function<void()> onClick, int depth) {
  ButtonStyle style;
  style.color = color;
  style.icon = icon;
  // Half the side as corner radius makes the square a circle. With no caption, Button centres the
  // icon.
  style.cornerRadius = size / 2;
  return Button(parent, name, "", at, {size, size}, style, depth, std::move(onClick));
}

UIButton& WideButton(Transform& parent, const std::string& name, const std::string& caption, const std::string& icon,
                     Vector2 at, Vector2 size, Color color, std::function<void()> onClick, int depth, int textSize) {
  ButtonStyle style;
  style.color = color;
  style.icon = icon;
  style.textSize = textSize;
  style.cornerRadius = size.y / 2;
  return Button(parent, name, caption, at, size, style, depth, std::move(onClick));
}

// A tile with a large picture above its name. Button gets neither icon nor caption, so the depths
// above its shine are free for the halo, picture and name, which makes five depths in all.
UIButton& PictureButton(Transform& parent, const std::string& name, const std::string& emoji,
                        const std::string& caption, Vector2 at, Vector2 size, Color tint,
                        std::function<void()> onClick, int depth) {
  ButtonStyle style;
  style.color = tint;
  style.cornerRadius = std::min(40.f, size.y * 0.2f);
  UIButton& button = Button(parent, name, "", at, size, style, depth, std::move(onClick));
  Transform& t = button.transform();
  const float textSize = std::clamp(size.y * 0.17f, 22.f, 40.f);
  const float pictureY = textSize * 0.6f;
  // Leaves room for the name below. A tile of 200 by 240 gets text of 40 and a picture of 100
  // centred at y = 24; the halo ends at -38 and the name begins at -56.
  const float picture = std::min(size.x * 0.5f, size.y - textSize * 2.4f);
  Circle(t, "Halo", {0, pictureY}, picture * 1.24f, Colors::White.WithAlpha(0.55f), depth + 3);
  Emoji(t, "Picture", emoji, {0, pictureY}, picture, depth + 4);
  UILabel& label = Title(t, "Name", caption, {0, -size.y / 2 + textSize * 0.95f}, static_cast<int>(textSize),
                         Colors::White, depth + 4);
  label.effectDistance = std::max(2.f, textSize / 14.f);
  label.overflow = UILabelOverflow::ShrinkContent;
  label.SetDimensions(size.x - 16, textSize * 1.3f);
  return button;
}

UILabel& CoinChip(Transform& parent, const std::string& name, Vector2 position, float width) {
  return Chip(parent, name, "🪙", position, width);
}

UIButton& CloseButton(Transform& parent, const std::string& name, Vector2 at, std::function<void()> onClick, int depth) {
  return UIFactory::CloseButton(parent, name, at, std::move(onClick), 88, depth);
}

// Builds a hidden panel inside a holder that has its own camera. The inner panel is returned, and
// the caller switches it on to open the pop-up. The shade takes taps meant for the screen behind
// but does not close anything, so with no onClose the pop-up needs another way out.
GameObject& PopUp(Transform& root, const std::string& name, int depth, Vector2 size, const std::string& heading,
                  std::function<void()> onClose) {
  GameObject& holder = PanelWithCamera(root, name + "Holder", depth);
  GameObject& panel = GameObject::Create(name, &holder.transform());
  Shade(panel.transform(), 0);
  Box(panel.transform(), "Card", {0, 0}, size, Colors::Card, 1, 48);
  // A close button pushes the heading left and narrows it. On a card 760 wide it then ends at x =
  // 220, short of the button, which begins at 274.
  UILabel& title = Text(panel.transform(), "Heading", heading, {onClose ? -30.f : 0.f, size.y / 2 - 70}, 50, Colors::Ink, 2);
  title.overflow = UILabelOverflow::ShrinkContent;
  title.SetDimensions(size.x - (onClose ? 260 : 120), 60);
  // onClose is given away here, so the tests of it above have to come first.
  if (onClose) CloseButton(panel.transform(), "ButtonClose", {size.x / 2 - 62, size.y / 2 - 62}, std::move(onClose), 3);
  panel.SetActive(false);
  return panel;
}

// There is no close button, so the child has to choose. A tap runs the handler, and nothing here
// hides the panel, so the handlers do that if it should close. The button captions are translated
// here, while text is shown as given.
Question YesNoQuestion(Transform& root, const std::string& name, int depth, const std::string& text,
                       std::function<void()> onYes, std::function<void()> onNo) {
  GameObject& panel = PopUp(root, name, depth, {760, 420}, "");
  Question question;
  question.panel = panel;
  UILabel& label = Text(panel.transform(), "Text", text, {0, 70}, 50, Colors::Ink, 2);
  label.overflow = UILabelOverflow::ShrinkContent;
  label.SetDimensions(660, 140);
  question.text = label;
  question.yes = WideButton(panel.transform(), "ButtonYes", Tr("Yes"), "👍",
                            {-170, -110}, {280, 104}, Colors::Play, std::move(onYes));
  question.no = WideButton(panel.transform(), "ButtonNo", Tr("No"), "✋", {170, -110},
                           {280, 104}, Colors::Close, std::move(onNo));
  return question;
}

// Writes the numbers before switching the panel on, so old ones are never seen. A label that is
// not there is skipped.
void ResultPanel::Show(int scoreValue, int bestValue, int coinValue) {
  if (score) score->text = std::to_string(scoreValue);
  if (best) best->text = std::to_string(bestValue);
  if (coins) coins->text = std::to_string(coinValue);
  if (panel) panel->SetActive(true);
}

ResultPanel Result(Transform& root, const std::string& name, int depth, const std::string& heading,
                   std::vector<ResultButton> buttons) {
  GameObject& panel = PopUp(root, name, depth, {820, 580}, heading);
  ResultPanel result;
  result.panel = panel;
  // The name must match the one PopUp gives its heading label.
  result.heading = panel.transform().Find("Heading")->gameObject().GetComponent<UILabel>();
  // Builds one coloured band with icon, translated caption and value, and returns the value's
  // label, which Show fills in later.
  auto row = [&](const char* rowName, const char* icon, const char* term, float y, Color tint) {
    UISprite& band = Box(panel.transform(), rowName, {0, y}, {620, 84}, tint, 2, 42);
    Emoji(band.transform(), "Icon", icon, {-255, 0}, 60, 3);
    UILabel& caption = Text(band.transform(), "Caption", Tr(term), {-90, 2}, 40,
                            Colors::InkSoft, 3);
    caption.overflow = UILabelOverflow::ShrinkContent;
    caption.SetDimensions(240, 50);
    UILabel& value = Text(band.transform(), "Value", "0", {190, 2}, 48, Colors::Ink, 3);
    value.overflow = UILabelOverflow::ShrinkContent;
    value.SetDimensions(200, 56);
    return Ref<UILabel>(value);
  };
  // Rows are 100 apart and 84 high, leaving gaps of 16; the lowest ends at -112, above the
  // buttons, whose tops are at -150.
  result.score = row("Score", "🏆", "Score", 130, Colors::SkyLight);
  result.best = row("Best", "⭐", "Best", 30, Color::Hex(0xfff1c2));
  result.coins = row("Coins", "🪙", "Coins won", -70, Color::Hex(0xffe3b3));
  // Shares the card's width among the buttons, at most 300 each: two get 300, three about 213. The
  // test for an empty list avoids a division by zero.
  const float width = buttons.empty() ? 0 : std::min(300.f, 700.f / static_cast<float>(buttons.size()) - 20);
  for (size_t i = 0; i < buttons.size(); ++i) {
    ResultButton& b = buttons[i];
    // Centres the row on x = 0: two buttons stand at -162 and 162, and with three the middle one
    // is at 0.
    const float x = (static_cast<float>(i) - static_cast<float>(buttons.size() - 1) / 2) * (width + 24);
    WideButton(panel.transform(), b.name, b.caption, b.icon, {x, -200}, {width, 100}, b.color, std::move(b.onClick), 3);
  }
  return result;
}

}  // namespace brimble::UiKit
