#include "ads/ads_panels.h"

#include <memory>

#include "ads/ads_vedio.h"
#include "ads/coin_shower.h"
#include "ads/ui_panel_top_ads.h"
#include "content/ui_kit.h"
#include "platform/i18n/localization.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_tweener.h"

namespace brimble {

namespace Colors = UiKit::Colors;

namespace {

// Above the shop (10) and the town's pop-ups (30s), below the loading panel (50) and the ads (90+).
constexpr int kPanelDepth = 40;
constexpr int kShowerDepth = 45;

// A heap of coins on a little screen: what watching a video brings, with no number promised.
void CoinPicture(Transform& card) {
  UISprite& screen = UiKit::Box(card, "Screen", {0, 40}, {420, 200}, Colors::SkyLight, 2, 30);
  Transform& t = screen.transform();
  UiKit::Emoji(t, "Play", "🎬", {-165, 55}, 56, 3);
  UiKit::Bob(UiKit::Emoji(t, "CoinLeft", "🪙", {-95, -20}, 96, 4).gameObject(), 10, 0.9f);
  UiKit::Bob(UiKit::Emoji(t, "CoinMiddle", "🪙", {0, 5}, 130, 5).gameObject(), 14, 0.7f);
  UiKit::Bob(UiKit::Emoji(t, "CoinRight", "🪙", {95, -20}, 96, 4).gameObject(), 10, 1.1f);
  UiKit::Emoji(t, "Sparkle", "✨", {150, 55}, 60, 6);
}

// The pop-up's content: the picture of coins, a line saying what a video brings, the watch button and the
// line that says when no video is ready yet.
void FillPanel(GameObject& panel, AdsVedio& vedio) {
  Transform& t = panel.transform();
  CoinPicture(t);
  UILabel& text = UiKit::Text(t, "Text", Tr("VideoCoins/Text"), {0, -105}, 34, Colors::InkSoft, 2);
  text.overflow = UILabelOverflow::ShrinkContent;
  text.SetDimensions(720, 48);
  UiKit::WideButton(t, "ButtonVideo", Tr("VideoCoins/Watch"), "▶️", {0, -185}, {380, 104}, Colors::Play,
                    UiKit::Call(vedio, &AdsVedio::ShowVideo), 4);
  vedio._status_label = UiKit::Text(t, "Status", "", {0, -250}, 28, Colors::InkSoft, 2);
}

CoinShower& BuildShower(Transform& uiRoot) {
  GameObject& holder = UiKit::PanelWithCamera(uiRoot, "CoinShower", kShowerDepth);
  CoinShower& shower = holder.AddComponent<CoinShower>();
  GameObject& layer = GameObject::Create("Shower", &holder.transform());
  Transform& t = layer.transform();
  // A light dim that lets taps through: the game goes on beneath.
  UiKit::Shade(t, 0, Colors::Shade.WithAlpha(0.25f)).raycastTarget = false;
  UiKit::Emoji(t, "Glow", "✨", {0, 0}, 300, 1);
  shower._amount_label = UiKit::Title(t, "Amount", "", {0, -10}, 130, Colors::Coin, 8);
  // The purse the coins fly into, counting up as they land. It sits where the shop and the HUDs keep their
  // coin chips, over them, so the coins seem to land in the balance the child knows and no heading is covered.
  constexpr Vector2 purse{-430, 270};
  constexpr float purseWidth = 220;
  UILabel& balance = UiKit::CoinChip(t, "Balance", purse, purseWidth);
  shower._balance_label = balance;
  shower._balance_chip = balance.transform().parent();
  // Opaque, so the chip beneath does not show its number through the one counting up.
  if (auto* chip = balance.transform().parent()->gameObject().GetComponent<UISprite>()) chip->color.a = 1;
  shower._landing = {purse.x - purseWidth / 2 + 44, purse.y, 0};
  for (int i = 0; i < 10; ++i) {
    GameObject& coin = UiKit::Emoji(t, "Coin" + std::to_string(i), "🪙", {0, 0}, 64, 5).gameObject();
    coin.SetActive(false);
    shower._coins.push_back(coin);
  }
  layer.SetActive(false);
  shower._layer = layer;
  return shower;
}

}  // namespace

AdsVedio& BuildAdsVedio(Transform& uiRoot) {
  DeferAwake defer;
  auto closer = std::make_shared<Ref<AdsVedio>>();  // the close button is made before its panel's component
  GameObject& panel = UiKit::PopUp(uiRoot, "AdsVedio", kPanelDepth, {820, 560}, Tr("VideoCoins/Title"), [closer] {
    if (AdsVedio* vedio = closer->Get()) vedio->Close();
  });
  AdsVedio& vedio = panel.transform().parent()->gameObject().AddComponent<AdsVedio>();
  *closer = vedio;
  vedio.panel = panel;
  FillPanel(panel, vedio);
  vedio.shower = BuildShower(uiRoot);
  return vedio;
}

UIPanelTopAds& CreateTopAds() {
  return GameObject::Create("UIPanelTopAds").AddComponent<UIPanelTopAds>();
}

}  // namespace brimble
