#include "shell/game_control.h"

#include "platform/ads/ad_networks.h"
#include "ads/ad_showcase.h"
#include "ads/ads_vedio.h"
#include "platform/app/application.h"
#include "platform/app/external_links.h"
#include "platform/promo/cross_promotion.h"
#include "shell/scene_controller.h"
#include "decoration/ui_furniture_info.h"
#include "decoration/ui_replace_furinture_dog_house.h"
#include "indoor/ui_p_layer_in_door.h"
#include "indoor/ui_birstles.h"
#include "indoor/ui_player_food.h"
#include "shell/ui_shop.h"
#include "town/camera_manager.h"
#include "town/ui_control.h"
#include "town/ui_p_layer_out_door.h"
#include "pet/ui_player_move.h"

namespace brimble {

namespace {
constexpr double kRearmSeconds = 1.5;

// A panel counts as open when its own switch is on, whatever its parents say.
bool IsOpen(const Ref<GameObject>& panel) { return panel && panel->activeSelf(); }

bool ShopIsOpen() { return UIShop::instance && IsOpen(UIShop::instance->panelshop); }

// The video-for-coins panel opens over the shop or the furniture grid: it closes before the panel that opened
// it, or the key would close that one and leave the offer standing alone (then leave the scene under it).
bool CloseVideoPanel() {
  AdsVedio* vedio = AdsVedio::instace.Get();
  if (!vedio || !IsOpen(vedio->panel)) return false;
  vedio->Close();
  return true;
}
}  // namespace

void GameControl::Awake() {
  Application::SetTargetFrameRate(30);
  Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
}

void GameControl::Start() { is_back = true; }

void GameControl::Update() {
  // Held, not pressed: is_back is what keeps one press from acting on many frames.
  if (!Input::GetKey(KeyCode::Escape) || !is_back) return;
  if (CloseOverlay()) {
    is_back = false;
    StartSequence(Rearm());
    return;
  }
  // A full-screen ad owns the back key until it closes.
  if (const AdNetworks* ads = AdNetworks::Find(); ads && ads->fullScreenShowing()) return;
  RouteBackKey();
}

// The windows the engine puts over every scene close before the table runs, the topmost first.
bool GameControl::CloseOverlay() {
  if (ExternalLinks::ParentalGateShowing()) {
    ExternalLinks::CloseParentalGate();
    return true;
  }
  if (AdNetworks* ads = AdNetworks::Find(); ads && ads->fullScreenShowing()) return ads->CloseFullScreenByBackKey();
  if (CrossPromotion::IsShowing()) {
    CrossPromotion::HidePromotionWindow();
    return true;
  }
  return false;
}

void GameControl::RouteBackKey() {
  is_back = false;
  if (!SceneController::instance || !SceneController::instance->Is_Loading) return;
  const std::string& scene = SceneManager::GetActiveScene().name();
  bool rearm = false;
  const bool tabled = scene == "Loading" || scene == "OutDoor" || scene == "InDoor";
  if (tabled && CloseVideoPanel()) {
    rearm = true;
  } else if (scene == "LittleGameSelector") {
    SceneController::instance->LoadingScene("OutDoor");
  } else if (scene == kAdShowcaseScene) {
    SceneController::instance->LoadingScene("Loading");
  } else if (scene == "Loading") {
    rearm = RouteTitle();
  } else if (scene == "OutDoor") {
    rearm = RouteOutDoor();
  } else if (scene == "InDoor") {
    rearm = RouteInDoor();
  }
  if (rearm) StartSequence(Rearm());
}

bool GameControl::RouteTitle() {
  if (ShopIsOpen()) {
    UIShop::instance->ButtonClose();
    return true;
  }
  Application::Quit();
  return false;
}

bool GameControl::RouteOutDoor() {
  CameraManager* cameras = CameraManager::instance.Get();
  UIControl* hud = UIControl::instance.Get();
  if (cameras && IsOpen(cameras->_uihouse) && UIPLayerOutDoor::instance) {
    UIPLayerOutDoor::instance->ButtonBack();
  } else if (cameras && IsOpen(cameras->_uipanelplayermove) && UIPlayerMove::instance) {
    UIPlayerMove::instance->ButtonBack();
  } else if (hud && IsOpen(hud->MoreAppPanel)) {
    hud->CloseMoreApp();
  } else if (hud && IsOpen(hud->MoreAppPanelList)) {
    hud->CloseMoreAppList();
  } else if (hud && IsOpen(hud->RatePanel)) {
    hud->CloseRatePanel();
  } else if (ShopIsOpen()) {
    UIShop::instance->ButtonClose();
  } else {
    if (hud) hud->ButtonBack();  // back to the title
    return false;
  }
  return true;
}

bool GameControl::RouteInDoor() {
  if (UIReplaceFurintureDogHouse* unlock = UIReplaceFurintureDogHouse::instance.Get(); unlock && IsOpen(unlock->_panel)) {
    unlock->ButtonBack();
    return true;
  }
  if (UIFurnitureInfo* info = UIFurnitureInfo::instance.Get(); info && IsOpen(info->panelfurniture)) {
    info->HideFurnitureInfo();
    return true;
  }
  UIPLayerInDoor* hud = UIPLayerInDoor::instance.Get();
  // Brushing is not in the table of panels; without this row the key would leave the house mid-brush.
  if (UIBirstles* brushing = UIBirstles::instance.Get(); brushing && brushing->gameObject().activeInHierarchy()) {
    brushing->ButtonBack();
    return true;
  }
  if (hud && IsOpen(hud->_uipanelmove) && UIPlayerMove::instance) {
    UIPlayerMove::instance->ButtonBack();
    return true;
  }
  if (hud && IsOpen(hud->_uiplayerfood) && UIPlayerFood::instance) {
    UIPlayerFood::instance->ButtonBack();
    return true;
  }
  if (hud) hud->ButtonBack();  // leaves the house
  return false;
}

Sequence GameControl::Rearm() {
  // Real seconds: the rate panel pauses the game, and the back key must still close it.
  co_await WaitSecondsRealtime(kRearmSeconds);
  is_back = true;
}

}  // namespace brimble
