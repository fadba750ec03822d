/*
 * Builds a promotion card in code and keeps one window at a time in file-level state, next to its
 * listener and heading. Showing it builds a fresh object tree with its own camera; hiding it
 * destroys that tree, clears the reference and then calls the listener. The heading is read only
 * during the build, so it has to be set before the window is shown.
 */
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
#include "platform/ui/ui_theme.h"
#include "platform/ui/ui_tweener.h"

namespace brimble::CrossPromotion {

namespace {
// The window belongs to the scene it opened over and goes with it.
Ref<GameObject> g_window;
std::function<void()> g_onHidden;
std::string g_heading;

constexpr float kCameraDepth = 100;  // above every screen of the game
// Our other games, each on a tile of its own tint.
struct PromoTile {
  const char* emoji;
  const char* title;
};
constexpr PromoTile kTiles[] = {{"🃏", "Memory Cards"}, {"🎸", "Guitar Star"}, {"🧱", "Brick Breaker"}};

void Tile(Transform& card, int index, const PromoTile& game) {
  // Centres fall at -270, 0 and 270; tiles 230 wide leave gaps of 40 and span -385 to 385, inside
  // the card's -450 to 450.
  const float x = -270.f + 270.f * static_cast<float>(index);
  UISprite& tile = UIFactory::Tile(card, "Game", {x, 10}, {230, 250}, 2,
                                   UITheme::Current().tints[static_cast<size_t>(index) % 3]);
  tile.raycastTarget = false;
  UIFactory::Text(tile.transform(), "Picture", game.emoji, {0, 40}, 110, 3);
  UILabel& name = UIFactory::Text(tile.transform(), "Name", Tr(game.title), {0, -80}, 30, 3);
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

  UIFactory::Shade(root.transform());
  UISprite& card = UIFactory::Card(root.transform(), "Card", {0, 0}, {900, 560});
  if (!g_heading.empty()) {
    UILabel& heading = UIFactory::Heading(card.transform(), "Heading", Tr(g_heading), {0, 205}, 52);
    heading.overflow = UILabelOverflow::ShrinkContent;  // clear of the close button in the corner
    heading.SetDimensions(640, 64);
  }
  // The count matches kTiles and the spacing in Tile. A fourth tile would be centred at 540,
  // beyond the card's edge.
  for (int i = 0; i < 3; ++i) Tile(card.transform(), i, kTiles[i]);
  // Both buttons close through HidePromotionWindow, so the listener hears of either.
  UIFactory::PrimaryButton(card.transform(), "PromoPlay", Tr("Let's play!"), {0, -215}, {360, 90}, 42,
                           [] { HidePromotionWindow(); });
  UIFactory::CloseButton(card.transform(), "PromoClose", {388, 218}, [] { HidePromotionWindow(); }, 88, 4);

  TweenScale& pop = card.gameObject().AddComponent<TweenScale>();
  pop.from = {0.6f, 0.6f, 1};
  pop.to = {1, 1, 1};
  pop.duration = 0.35f;
  pop.method = Ease::OutBack;
  // Starting at the tween's first scale keeps the card from showing at full size before the tween
  // runs. OutBack then overshoots 1 slightly before settling.
  card.transform().SetLocalScale(pop.from);

  g_window = root;
}
}  // namespace

void ShowPromotionWindow() {
  if (IsShowing()) return;
  Build();
}

void HidePromotionWindow() {
  // A second call finds no window and returns, so the listener is told once per window.
  if (!g_window) return;
  Destroy(g_window.Get());
  g_window->SetActive(false);
  // The reference is cleared before the listener runs, so a listener may call ShowPromotionWindow
  // and get a new window.
  g_window.Reset();
  if (g_onHidden) g_onHidden();
}

bool IsShowing() { return g_window && g_window->activeInHierarchy(); }

bool IsPointerOverWindow() {
  if (!IsShowing()) return false;
  UIWidget* hit = UICamera::Raycast(Vector2(Input::mousePosition()));
  // A widget outside this window's tree that takes the hit gives false, even where the card lies
  // beneath it.
  return hit && hit->transform().IsChildOf(g_window->transform());
}

// There is one slot: a new listener replaces the last, and an empty function turns the call off.
void SetOnHidden(std::function<void()> listener) { g_onHidden = std::move(listener); }

void SetHeading(std::string termKey) { g_heading = std::move(termKey); }

}  // namespace brimble::CrossPromotion
