#include "ads/ads_setup.h"

#include "ads/ad_build_settings.h"
#include "ads/house_ad_presenter.h"
#include "ads/house_ads.h"
#include "ads/mobile_ads_manager.h"
#include "platform/ads/ad_networks.h"
#include "platform/core/engine.h"

namespace brimble {

void InstallAds(Engine& engine, const AppOptions& options) {
  if (options.Switch("ads") == "off") return;
  auto& networks = engine.AddSystem<AdNetworks>();
  networks.SetHouseAds(HouseAds());
  // Headless runs have no one at the screen: a simulated player ends full-screen ads from the script.
  networks.SetPresenter(std::make_unique<HouseAdPresenter>(options.headless ? &networks.script() : nullptr));
}

MobileAdsManager* CreateMobileAdsManager() {
  if (!AdNetworks::Find()) return nullptr;
  DeferAwake defer;  // the identifiers are in place before the manager wakes
  auto& manager = GameObject::Create("MobileAdsManager").AddComponent<MobileAdsManager>();
  manager.BannerId = AdBuildSettings::BannerId;
  manager.InterstitalId = AdBuildSettings::InterstitialId;
  manager.RewardAdId = AdBuildSettings::RewardedId;
  return &manager;
}

}  // namespace brimble
