#pragma once
// Builders for the usual UI objects, so scene code reads as a layout rather than as wiring:
//
//   GameObject& ui = UIFactory::Root();
//   GameObject& shop = UIFactory::Panel(ui.transform(), "Shop", 10, /*ownCamera=*/true);
//   UIFactory::Label(shop.transform(), "Title", "Pet Shop", 40, ink, {0, 300});
//   UIButton& close = UIFactory::Button(shop.transform(), "Close", "Close", {500, 300}, {160, 64}, coral, white);
//
// Positions and sizes are UI units (see ui_root.h). Each returns the component it made.

#include <functional>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_progress_bar.h"
#include "platform/ui/ui_sprite.h"

namespace brimble::UIFactory {

// A UI root (scaling the design resolution) with a child "Camera" that draws what is below the root.
GameObject& Root(std::string name = "UI Root", int designWidth = 1280, int designHeight = 720);
// A panel; with ownCamera it carries a direct child "Camera" (a UI camera) drawing it, of `depth`.
GameObject& Panel(Transform& parent, std::string name, int depth, bool ownCamera = false);
UILabel& Label(Transform& parent, std::string name, std::string text, int fontSize, const Color& color, Vector2 position);
// A rounded rectangle by default; set `spriteName` or `shape` on the result for other looks.
UISprite& Sprite(Transform& parent, std::string name, Vector2 position, Vector2 size, const Color& color, float cornerRadius = 16);
// A rounded button with a label child "Label".
UIButton& Button(Transform& parent, std::string name, std::string text, Vector2 position, Vector2 size, const Color& face,
                 const Color& textColor, int fontSize = 28);
// The one close button of every window: a round face with a "✕" ("Label") and a soft rim, in the theme's colours.
// A window puts it inside its card's corner, clear of anything else.
UIButton& CloseButton(Transform& parent, std::string name, Vector2 position, std::function<void()> onClick,
                      float diameter = 88, int depth = 20);
// A bar: a rounded track "Background" and a fill "Foreground"; a slider adds a round "Thumb".
UIProgressBar& ProgressBar(Transform& parent, std::string name, Vector2 position, Vector2 size, const Color& track, const Color& fill);
// --- themed pieces, in the look of UITheme::Current() --------------------------------------------------------
// A full-screen shade that also takes the taps meant for what lies beneath.
UISprite& Shade(Transform& parent, int depth = 0);
// A window's face; it takes taps, so none fall through it to the shade.
UISprite& Card(Transform& parent, std::string name, Vector2 position, Vector2 size, int depth = 1);
UILabel& Heading(Transform& parent, std::string name, std::string text, Vector2 position, int fontSize, int depth = 2);
UILabel& Text(Transform& parent, std::string name, std::string text, Vector2 position, int fontSize, int depth = 2);
// A rounded face for a picture or a choice; `tint` replaces the theme's tile colour when given.
UISprite& Tile(Transform& parent, std::string name, Vector2 position, Vector2 size, int depth = 2,
               std::optional<Color> tint = std::nullopt);
// A button with a caption, in the theme's primary or secondary colours.
UIButton& PrimaryButton(Transform& parent, std::string name, std::string text, Vector2 position, Vector2 size,
                        int fontSize, std::function<void()> onClick, int depth = 2);
UIButton& SecondaryButton(Transform& parent, std::string name, std::string text, Vector2 position, Vector2 size,
                          int fontSize, std::function<void()> onClick, int depth = 2);

UISlider& Slider(Transform& parent, std::string name, Vector2 position, Vector2 size, const Color& track, const Color& fill,
                 const Color& thumb);

}  // namespace brimble::UIFactory
