/*
 * Keeps nine rows in step with the stored purchases and the coin balance. Start fills in the
 * prices and remembers each row's original colours, RefreshRow switches a row between button and
 * mark, and RefreshPrices greys what the coins do not reach. Update repeats the greying when the
 * balance changes, so ButtonBuy need not do it itself. Rows count from 0 and pet tags from 1, so
 * the code adds or takes away 1 between them.
 */
#include "shell/ui_shop.h"

#include <charconv>

#include "ads/ads_vedio.h"
#include "ads/ui_panel_top_ads.h"
#include "pet/player_manager.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "shell/audio_manager.h"
#include "shell/game_prefs_key.h"
#include "shell/panel_camera.h"

namespace brimble {

namespace {
// The pet tag a buy button stands for, from its name; -1 when the name is not a tag of 1..9.
int TagFromName(const std::string& name) {
  // Accepts whole decimal names only: "3" gives 3, "3x" stops short of the end and gives -1, as do
  // "10" (out of range) and an empty name.
  int tag = -1;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), tag);
  if (error != std::errc{} || end != name.data() + name.size() || tag < 1 || tag > 9) return -1;
  return tag;
}
}  // namespace

void UIShop::Awake() { instance = *this; }

void UIShop::Start() {
  for (int row = 0; row < 9; ++row) {
    if (_allplayerprice[row]) {
      _allplayerprice[row]->text = std::to_string(GamePrefsKey::PetPrice[row + 1]);
      // Taken before RefreshPrices below can overwrite it with grey.
      priceColors_[row] = _allplayerprice[row]->color;
    }
    if (const UISprite* face = _allbutttonbuy[row] ? _allbutttonbuy[row]->GetComponent<UISprite>() : nullptr)
      buyColors_[row] = face->color;
    RefreshRow(row);
  }
  RefreshPrices();
  StartSequence(HideCameraLater());
}

void UIShop::Update() {
  if (!panelshop || !panelshop->activeSelf()) return;
  // Coins earned while the shop was closed are noticed here on the first update after it opens,
  // since `pricedFor_` still holds the old balance.
  if (GamePrefsKey::GetGameCoins() != pricedFor_) RefreshPrices();
}

void UIShop::RefreshPrices() {
  constexpr Color kGreyFace = Color::Hex(0xc9c4d1);
  constexpr Color kGreyPrice = Color::Hex(0xa49cb0);
  pricedFor_ = GamePrefsKey::GetGameCoins();
  for (size_t row = 0; row < 9; ++row) {
    // A balance equal to the price is enough.
    const bool affordable = pricedFor_ >= GamePrefsKey::PetPrice[row + 1];
    if (_allplayerprice[row]) _allplayerprice[row]->color = affordable ? priceColors_[row] : kGreyPrice;
    if (UIButton* buy = _allbutttonbuy[row] ? _allbutttonbuy[row]->GetComponent<UIButton>() : nullptr)
      buy->SetColor(affordable ? buyColors_[row] : kGreyFace);
  }
}

Sequence UIShop::HideCameraLater() {
  co_await WaitSeconds(0.5);
  SetPanelCameraVisible(*this, false);
}

void UIShop::RefreshRow(int row) {
  const bool bought = GamePrefsKey::getPlayerIsBuy(GamePrefsKey::GetPetName(row + 1));
  if (_allbutttonbuy[row]) _allbutttonbuy[row]->SetActive(!bought);
  if (_alllabelbought[row]) _alllabelbought[row]->SetActive(bought);
}

void UIShop::ButtonShop() {
  AudioManager::PlayButtonClick();
  if (panelshop) {
    SetPanelCameraVisible(*this, true);
    panelshop->SetActive(true);
  }
  if (UIPanelTopAds::instance) UIPanelTopAds::instance->HideBanner();
}

void UIShop::ButtonClose() {
  AudioManager::PlayButtonClick();
  if (panelshop) StartSequence(CloseLater());
}

Sequence UIShop::CloseLater() {
  co_await WaitSeconds(0.3);
  SetPanelCameraVisible(*this, false);
  if (panelshop) panelshop->SetActive(false);
  if (UIPanelTopAds::instance) UIPanelTopAds::instance->ShowBanner();
}

void UIShop::ButtonBuy(GameObject& tag_obj) {
  AudioManager::PlayButtonGetCoin();
  const int tag = TagFromName(tag_obj.name);
  if (tag < 0) return;
  const int price = GamePrefsKey::PetPrice[static_cast<size_t>(tag)];
  // The price and the bought mark are handed over in one call, and its result decides what
  // follows.
  const auto result =
      GamePrefsKey::Purchase(price, SettingsTransaction().SetInt("buy" + GamePrefsKey::GetPetName(tag), 1));
  if (result == GamePrefsKey::PurchaseResult::Bought && PlayerManager::instance)
    PlayerManager::instance->InitPlayerVisible();
  // The save failed: nothing was bought, and the child hears so after the coin.
  if (result == GamePrefsKey::PurchaseResult::NotStored && refuseSound) AudioManager::PlaySound(refuseSound);
  // Too few coins: coins for watching a video.
  if (result == GamePrefsKey::PurchaseResult::TooFewCoins && AdsVedio::instace) AdsVedio::instace->Show(panelshop.Get());
  // Done for each result: the row asks GamePrefsKey again, so a refused purchase keeps its button.
  RefreshRow(tag - 1);
}

}  // namespace brimble
