#pragma once
// UIPanelTopAds: the banner of the town and the house, and the paced ads between places.
//
// The bottom banner shows when the scene starts (in the town only on the map) and when a HUD asks for it.
// OutdoorIndoorShowAds is called as the player moves between places: the first call of the run shows an
// interstitial or a video if one is ready, and each ad after that waits ten calls longer than the last
// (calls 1, 11, 31, 61, 101, ...). With nothing ready the gate stays open, so the next call tries again;
// the more-apps list is offered instead, once a run. A run without an ad manager has neither.
//
// The town HUDs start a scene or mode change and then ask for an ad, so the video this controller shows
// may outlive its scene. If it goes before the video ends, it hands the placement's reload to the
// manager, or the "video" placement would stay unloaded for the rest of the run.

#include <string>

#include "platform/ads/vidnet.h"
#include "platform/core/engine.h"

namespace brimble {

class UIPanelTopAds final : public Component, public vidnet::ShowListener {
 public:
  static inline Ref<UIPanelTopAds> instance;

  void ShowBanner();
  void SmartBanner();
  void HideBanner();
  void OutdoorIndoorShowAds();
  void ShowInitInterstitalOrAdsVedio();

  void OnVidnetAdsShowFailure(const std::string& placementId, vidnet::ShowError error,
                              const std::string& message) override;
  void OnVidnetAdsShowStart(const std::string& placementId) override;
  void OnVidnetAdsShowClick(const std::string& placementId) override;
  void OnVidnetAdsShowComplete(const std::string& placementId, vidnet::ShowCompletionState state) override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool TryVideo();
  bool TryInterstitial();
  void Reload(const std::string& placementId);

  bool videoOutstanding_ = false;
};

}  // namespace brimble
