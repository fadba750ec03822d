#pragma once
// Building blocks for the game's screens: a UI root with its camera, panels with their own camera,
// rounded cards, friendly buttons, readable labels, emoji pictures and bars, in one soft palette.
// Positions and sizes are UI units of the 1280 x 720 design, the origin at the centre of the screen.

#include <functional>
#include <string>
#include <vector>

#include "content/palette.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_theme.h"

namespace brimble {

class UIButton;
class UILabel;
class UIProgressBar;
class UISprite;
class UIPanel;

namespace UiKit {

// The shell's screens use the game palette, plus a few stronger colours for big buttons.
namespace Colors {
inline constexpr Color Sky = Color::Hex(0x8ed1f7);
inline constexpr Color SkyLight = Color::Hex(0xd6f0ff);
inline constexpr Color Grass = Color::Hex(0x8fd694);
inline constexpr Color GrassDark = Color::Hex(0x6cc071);
inline constexpr Color Cream = Palette::Cream;
inline constexpr Color Card = Palette::Paper;
inline constexpr Color Ink = Palette::Ink;
inline constexpr Color InkSoft = Palette::InkSoft;
inline constexpr Color Play = Color::Hex(0x5fcf6d);
inline constexpr Color Shop = Color::Hex(0xffa94d);
inline constexpr Color Settings = Color::Hex(0xa78bfa);
inline constexpr Color Sun = Color::Hex(0xffd95a);
inline constexpr Color Coin = Color::Hex(0xffc83d);
inline constexpr Color Close = Color::Hex(0xff7a8a);
inline constexpr Color Shade = Color(0.16f, 0.1f, 0.24f, 0.45f);
inline constexpr Color White = Color::White();
}  // namespace Colors

// The engine's own windows (promotion, grown-up gate) in the game's look; the game sets it at start-up.
UITheme GameTheme();

// A click handler that calls `method` on `component` while it lives.
template <class T>
std::function<void()> Call(T& component, void (T::*method)()) {
  return [target = Ref<T>(component), method] {
    if (T* t = target.Get()) (t->*method)();
  };
}

// A UI root scaled from the 1280 x 720 design, with its "Camera" child drawing the widgets below it.
GameObject& Root(const std::string& name, float cameraDepth);
// An object with its own UI camera ("Camera" child) and a panel: what a pop-up screen hangs from.
// Its camera draws at the panel's depth.
GameObject& PanelWithCamera(Transform& parent, const std::string& name, int depth);

UISprite& Box(Transform& parent, const std::string& name, Vector2 position, Vector2 size, Color color, int depth,
              float cornerRadius = 28);
UISprite& Circle(Transform& parent, const std::string& name, Vector2 position, float diameter, Color color, int depth);
UISprite& Emoji(Transform& parent, const std::string& name, const std::string& emoji, Vector2 position, float size,
                int depth);
UILabel& Text(Transform& parent, const std::string& name, const std::string& text, Vector2 position, int size,
              Color color, int depth);
// A label with a dark outline, readable over any picture.
UILabel& Title(Transform& parent, const std::string& name, const std::string& text, Vector2 position, int size,
               Color color, int depth);

struct ButtonStyle {
  Color color = Colors::Play;
  Color textColor = Colors::White;
  int textSize = 40;
  std::string icon;  // an emoji left of the caption, or alone when there is no caption
  float cornerRadius = 32;
};
// A rounded button with a soft shadow, an icon and a caption; `onClick` runs on a tap.
UIButton& Button(Transform& parent, const std::string& name, const std::string& caption, Vector2 position,
                 Vector2 size, const ButtonStyle& style, int depth, std::function<void()> onClick = {});

// A pet's picture (assets/icons/pets/PetA.png ...), or its emoji when the picture cannot be read.
UISprite& PetPicture(Transform& parent, const std::string& name, int tag, Vector2 position, float size, int depth);
// Shows a pet's picture (or its emoji) on a sprite made for pictures, such as an Emoji one.
void ShowPetPicture(UISprite& sprite, int tag);

// A rounded white chip with an emoji and a label, for HUD read-outs (coins, names); returns the label.
UILabel& Chip(Transform& parent, const std::string& name, const char* emoji, Vector2 position, float width);

// A rounded bar whose fill follows value 0..1.
UIProgressBar& Bar(Transform& parent, const std::string& name, Vector2 position, Vector2 size, Color back,
                   Color fill, int depth);

// A full-screen shade that also catches taps, so nothing beneath a pop-up is pressed.
UISprite& Shade(Transform& parent, int depth, Color color = Colors::Shade);

// Bobs an object up and down for ever, as if it were breathing.
void Bob(GameObject& go, float height, float seconds);
// A soft cloud of three puffs that bobs.
GameObject& Cloud(Transform& parent, Vector2 at, float size);

// --- HUD pieces: every scene's bars, buttons, pop-ups and result card come from here ----------------------

// The row of the top bar's pieces, below the top edge of the safe area.
inline constexpr float kTopRow = -58;
// A bar pinned to the top of the safe area; its pieces sit at y = kTopRow. With `anchored` false the
// caller places it (the town keeps its own safe-area component on it).
GameObject& TopBar(Transform& parent, bool anchored = true);
// Keeps a piece placed on the design as far from the bottom (or top) edge of the safe area as it is at
// 1280 x 720, so on a taller screen (4:3) a HUD row stays at its edge instead of floating towards the middle.
// For pieces whose parents sit at the origin (a HUD's panels).
void PinToBottom(GameObject& piece);
void PinToTop(GameObject& piece);
// Pins every child of `panel` that has no anchor of its own, `leave` aside, to the edge it is nearer (the
// bottom from the middle down).
void PinToEdges(Transform& panel, const GameObject* leave = nullptr);
// A round button showing one emoji.
UIButton& RoundButton(Transform& parent, const std::string& name, const std::string& icon, Vector2 at, float size,
                      Color color, std::function<void()> onClick, int depth = 3);
// A pill-shaped button with an emoji and a caption.
UIButton& WideButton(Transform& parent, const std::string& name, const std::string& caption, const std::string& icon,
                     Vector2 at, Vector2 size, Color color, std::function<void()> onClick, int depth = 3,
                     int textSize = 44);
// A tile with a big emoji picture over its name ("Picture", "Name"): a game, an app, a choice.
UIButton& PictureButton(Transform& parent, const std::string& name, const std::string& emoji,
                        const std::string& caption, Vector2 at, Vector2 size, Color tint,
                        std::function<void()> onClick, int depth = 3);
// The chip of a coin count; returns its label.
UILabel& CoinChip(Transform& parent, const std::string& name, Vector2 position, float width = 240);
// The game's one close button, for every pop-up's corner: the engine's (UIFactory::CloseButton), so the
// engine's own windows close the same way.
UIButton& CloseButton(Transform& parent, const std::string& name, Vector2 at, std::function<void()> onClick,
                      int depth = 8);
// A pop-up: its own camera at `depth`, a shade, a card with a heading and, with `onClose`, a close button
// "ButtonClose" inside the card's corner, the heading shrinking to stay clear of it. Returns the panel, hidden, a child of "<name>Holder".
GameObject& PopUp(Transform& root, const std::string& name, int depth, Vector2 size, const std::string& heading,
                  std::function<void()> onClose = {});

// A yes/no question on a pop-up ("ButtonYes", "ButtonNo"), hidden.
struct Question {
  Ref<GameObject> panel;
  Ref<UILabel> text;
  Ref<UIButton> yes, no;
};
Question YesNoQuestion(Transform& root, const std::string& name, int depth, const std::string& text,
                       std::function<void()> onYes, std::function<void()> onNo);

// The end of a round: score, best score and coins won ("Score/Value", "Best/Value", "Coins/Value") and a
// row of buttons along the bottom, hidden.
struct ResultButton {
  std::string name, caption, icon;
  Color color = Colors::Play;
  std::function<void()> onClick;
};
struct ResultPanel {
  Ref<GameObject> panel;
  Ref<UILabel> heading, score, best, coins;
  void Show(int scoreValue, int bestValue, int coinValue);
};
ResultPanel Result(Transform& root, const std::string& name, int depth, const std::string& heading,
                   std::vector<ResultButton> buttons);

}  // namespace UiKit
}  // namespace brimble
