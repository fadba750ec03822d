#include "platform/promo/cross_promotion.h"

#include "platform/i18n/localization.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_camera.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_tweener.h"

namespace brimble::CrossPromotion {

namespace {
// The window belongs to the scene it opened over and goes with it.
Ref<GameObject> g_window;
std::function<void()> g_onHidden;

constexpr float kCameraDepth = 100;  // above every screen of the game
constexpr Color kInk = Color::Hex(0x4a3b5c);

UISprite& Rounded(Transform& parent, const char* name, Vector2 position, Vector2 size, Color color, int depth,
                  float radius) {
  GameObject& go = GameObject::Create(name, &parent);
  go.transform().SetLocalPosition({position.x, position.y, 0});
  UISprite& sprite = go.AddComponent<UISprite>();
  sprite.shape = UISpriteShape::Rounded;
  sprite.type = UISpriteType::Sliced;
  sprite.cornerRadius = radius;
  sprite.SetDimensions(size.x, size.y);
  sprite.color = color;
  sprite.depth = depth;
  return sprite;
}

UILabel& Label(Transform& parent, const char* name, const std::string& text, Vector2 position, int size, Color color,
               int depth) {
  GameObject& go = GameObject::Create(name, &parent);
  go.transform().SetLocalPosition({position.x, position.y, 0});
  UILabel& label = go.AddComponent<UILabel>(text);
  label.fontSize = size;
  label.fontStyle = FontStyle::Bold;
  label.color = color;
  label.depth = depth;
  return label;
}

void Tile(Transform& card, int index, const char* emoji, const char* title, Color color) {
  const float x = -270.f + 270.f * static_cast<float>(index);
  UISprite& tile = Rounded(card, "Game", {x, 10}, {230, 250}, color, 2, 30);
  tile.raycastTarget = false;
  Label(tile.transform(), "Picture", emoji, {0, 40}, 110, Color::White(), 3);
  UILabel& name = Label(tile.transform(), "Name", Tr(title), {0, -80}, 30, kInk, 3);
  name.overflow = UILabelOverflow::ShrinkContent;
  name.SetDimensions(210, 40);
}

void Build() {
  DeferAwake defer;
  GameObject& root = GameObject::Create("CrossPromotion");
  root.layer = Layers::UI;
  root.AddComponent<UIRoot>();
  GameObject::Create("Camera", &root.transform()).AddComponent<UICamera>().depth = kCameraDepth;
  root.AddComponent<UIPanel>().depth = 100;

  UISprite& shade = Rounded(root.transform(), "Shade", {0, 0}, {4000, 4000}, Color(0.15f, 0.1f, 0.25f, 0.55f), 0, 0);
  shade.raycastTarget = true;

  UISprite& card = Rounded(root.transform(), "Card", {0, 0}, {900, 560}, Color::Hex(0xfffdf7), 1, 48);
  card.raycastTarget = true;
  UILabel& heading = Label(card.transform(), "Heading", Tr("More fun from Brimble!"), {0, 205}, 52, Color::Hex(0xff8a5b), 2);
  heading.overflow = UILabelOverflow::ShrinkContent;  // clear of the close button in the corner
  heading.SetDimensions(640, 64);
  Tile(card.transform(), 0, "🃏", "Memory Cards", Color::Hex(0xcdeffd));
  Tile(card.transform(), 1, "🎸", "Guitar Star", Color::Hex(0xffe3b3));
  Tile(card.transform(), 2, "🧱", "Brick Breaker", Color::Hex(0xd9f7c9));

  UISprite& play = Rounded(card.transform(), "PromoPlay", {0, -215}, {360, 90}, Color::Hex(0x5fcf6d), 2, 45);
  Label(play.transform(), "Label", Tr("Let's play!"), {0, 2}, 42, Color::White(), 3);
  play.gameObject().AddComponent<UIButton>().AddOnClick([] { HidePromotionWindow(); });

  UIFactory::CloseButton(card.transform(), "PromoClose", {388, 218}, [] { HidePromotionWindow(); }, 88, 4);

  TweenScale& pop = card.gameObject().AddComponent<TweenScale>();
  pop.from = {0.6f, 0.6f, 1};
  pop.to = {1, 1, 1};
  pop.duration = 0.35f;
  pop.method = Ease::OutBack;
  card.transform().SetLocalScale(pop.from);

  g_window = root;
}
}  // namespace

void ShowPromotionWindow() {
  if (IsShowing()) return;
  Build();
}

void HidePromotionWindow() {
  if (!g_window) return;
  Destroy(g_window.Get());
  g_window->SetActive(false);
  g_window.Reset();
  if (g_onHidden) g_onHidden();
}

bool IsShowing() { return g_window && g_window->activeInHierarchy(); }

bool IsPointerOverWindow() {
  if (!IsShowing()) return false;
  UIWidget* hit = UICamera::Raycast(Vector2(Input::mousePosition()));
  return hit && hit->transform().IsChildOf(g_window->transform());
}

void SetOnHidden(std::function<void()> listener) { g_onHidden = std::move(listener); }

}  // namespace brimble::CrossPromotion
