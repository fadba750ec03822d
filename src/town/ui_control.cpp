#include "town/ui_control.h"

#include <charconv>

#include "ads/mobile_ads_manager.h"
#include "ads/ui_panel_top_ads.h"
#include "pet/player_manager.h"
#include "platform/app/external_links.h"
#include "platform/ui/ui_label.h"
#include "shell/audio_manager.h"
#include "shell/game_prefs_key.h"
#include "shell/scene_controller.h"
#include "shell/ui_shop.h"

namespace brimble {

namespace {
std::string StorePage(const std::string& applicationId) { return "market://details?id=" + applicationId; }
void SetText(const Ref<UILabel>& label, std::string text) {
  if (label) label->text = std::move(text);
}
void Show(const Ref<GameObject>& panel, bool visible) {
  if (panel) panel->SetActive(visible);
}
// Leaving the town for the title or the games: perhaps an ad, and no banner behind it.
void OfferAdOnTheWay() {
  if (!UIPanelTopAds::instance) return;
  UIPanelTopAds::instance->ShowInitInterstitalOrAdsVedio();
  if (MobileAdsManager::Instance) MobileAdsManager::Instance->HideBannerAds();
}
}  // namespace

const std::array<std::string, 22> UIControl::moreApp = {
    StorePage("com.brimble.memorycards"),  StorePage("com.brimble.numbertiles"), StorePage("com.brimble.dotlines"),
    StorePage("com.brimble.mathquiz"),     StorePage("com.brimble.guitarstar"),  StorePage("com.brimble.piano"),
    StorePage("com.brimble.brickbreaker"), StorePage("com.brimble.zigzag"),      StorePage("com.brimble.farmday"),
    StorePage("com.brimble.bakery"),       StorePage("com.brimble.dinopark"),    StorePage("com.brimble.seaworld"),
    StorePage("com.brimble.colouring"),    StorePage("com.brimble.abc"),         StorePage("com.brimble.counting"),
    StorePage("com.brimble.shapes"),       StorePage("com.brimble.dressup"),     StorePage("com.brimble.garden"),
    StorePage("com.brimble.trains"),       StorePage("com.brimble.space"),       StorePage("com.brimble.drums"),
    StorePage("com.brimble.bedtime"),
};

void UIControl::Awake() { instance = *this; }

void UIControl::ChangeGameInfo() {
  ChangeCurrentCoin(GamePrefsKey::GetGameCoins());
  if (PlayerManager::instance) ChangeCurrentHouseNum(PlayerManager::instance->GetPlayerLength());
  ChangeCurrentTownName(GamePrefsKey::GetTownName());
}

void UIControl::ChangeCurrentCoin(int _coin) { SetText(_coin_label, std::to_string(_coin)); }
void UIControl::ChangeCurrentHouseNum(int _num) { SetText(_houseum_label, std::to_string(_num) + "/10"); }
void UIControl::ChangeCurrentTownName(const std::string& _townname) { SetText(_townname_label, _townname); }

void UIControl::ButtonBack() {
  AudioManager::PlayButtonClick();
  if (SceneController::instance) SceneController::instance->LoadingScene(sceneback);
  OfferAdOnTheWay();
}


void UIControl::ButtonCoin() { AudioManager::PlayButtonClick(); }

void UIControl::ButtonShop() {
  AudioManager::PlayButtonClick();
  if (UIShop::instance) UIShop::instance->ButtonShop();
}

void UIControl::ButtonLittleGame() {
  AudioManager::PlayButtonClick();
  OfferAdOnTheWay();
  if (SceneController::instance) SceneController::instance->LoadingScene(scene1);
}

void UIControl::ShowMoreApp() { Show(MoreAppPanel, true); }
void UIControl::CloseMoreApp() { Show(MoreAppPanel, false); }

void UIControl::ClickMoreApp(const std::string& ButtonName) {
  int index = -1;
  const auto [end, error] = std::from_chars(ButtonName.data(), ButtonName.data() + ButtonName.size(), index);
  if (error != std::errc{} || end != ButtonName.data() + ButtonName.size()) return;
  if (index < 0 || index >= static_cast<int>(moreApp.size())) return;
  ExternalLinks::OpenURL(moreApp[static_cast<size_t>(index)]);
}

void UIControl::ShowRatePanel() {
  Time::SetTimeScale(0);
  Show(RatePanel, true);
}

void UIControl::CloseRatePanel() {
  Time::SetTimeScale(1);
  Show(RatePanel, false);
}

std::string UIControl::ShareText() {
  return std::string("I find a cool Brimble Game, the link is market://details?id=") + Application::identifier() +
         " . Wish play with you.Come join me! ";
}

void UIControl::Share() {
  CloseRatePanel();
  ExternalLinks::Share("Share to Friends", ShareText(), "Share via...");
}

void UIControl::Rate() {
  CloseRatePanel();
  ExternalLinks::OpenURL(std::string("market://details?id=") + Application::identifier());
}

void UIControl::ShowMoreAppList() {
  if (!IsShowMoreApp) return;
  IsShowMoreApp = false;
  Show(MoreAppPanelList, true);
}

void UIControl::CloseMoreAppList() { Show(MoreAppPanelList, false); }

}  // namespace brimble
