/*
 * Assembles the walking HUD as an inactive object tree and wires it to one UIPlayerMove, which
 * receives the labels and the switch button it later updates. The pictures are registered first,
 * because the switch looks them up by name.
 */
#include "pet/walking_hud.h"

#include "content/ui_kit.h"
#include "pet/ui_player_move.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"

namespace brimble {

namespace Colors = UiKit::Colors;

void RegisterRunSprites() {
  RenderSystem* render = RenderSystem::Current();
  // "Run" stands for both pictures, as they are registered together. With no renderer nothing is
  // registered, so a later call can still do it.
  if (!render || Sprites::Find("Run")) return;
  Sprites::Register("Run", Sprite::Create(render->fonts().EmojiTexture("🚶", 128), "Run"));
  Sprites::Register("RunPress", Sprite::Create(render->fonts().EmojiTexture("🏃", 128), "RunPress"));
}

GameObject& BuildWalkingHud(Transform& root, WalkingHudOptions options) {
  RegisterRunSprites();
  GameObject& hudObject = GameObject::Create("UIWalk", &root);
  hudObject.SetActive(false);
  DeferAwake defer;
  UIPlayerMove& hud = hudObject.AddComponent<UIPlayerMove>();
  // Only `back` is moved out; `anchorTopBar` and `boat` are still read further down.
  hud.onBack = std::move(options.back);

  GameObject& top = UiKit::TopBar(hudObject.transform(), options.anchorTopBar);
  UiKit::RoundButton(top.transform(), "ButtonBack", "⬅️", {-575, UiKit::kTopRow}, 92, Colors::Sky,
                     UiKit::Call(hud, &UIPlayerMove::ButtonBack));
  hud._label_coin = UiKit::Chip(top.transform(), "Coins", "🪙", {-380, UiKit::kTopRow}, 240);
  hud._label_name = UiKit::Chip(top.transform(), "Name", "🐾", {80, UiKit::kTopRow}, 380);

  // The walk/run switch shows its picture on its own sprite, over a round face.
  UiKit::Circle(hudObject.transform(), "RunFace", {545, -120}, 140, Colors::Sun, 2);
  UISprite& picture = UiKit::Emoji(hudObject.transform(), "ButtonRun", "", {545, -120}, 100, 3);
  // The emoji is left blank because the picture comes from spriteName, which ButtonRunChange swaps
  // between "Run" and "RunPress".
  picture.SetEmoji("");
  picture.spriteName = "Run";
  picture.raycastTarget = true;
  UIButton& run = picture.gameObject().AddComponent<UIButton>();
  run.AddOnClick(UiKit::Call(hud, &UIPlayerMove::ButtonRunChange));
  hud._changebutton = run;
  if (options.boat) UiKit::RoundButton(hudObject.transform(), "ButtonBoat", "⛵", {545, -285}, 120, Colors::Sky, options.boat);
  UiKit::PinToEdges(hudObject.transform(), &top);
  return hudObject;
}

}  // namespace brimble
