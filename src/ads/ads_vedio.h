#pragma once
// AdsVedio: the watch-a-video-for-coins panel. The shop, the furniture unlock and the gift box open it
// when a child lacks coins; a rewarded video watched to the end pays 30 to 49 coins.
//
// The second network's "rewardedVideo" is preferred whenever it is loaded; otherwise the first network's
// rewarded ad, whose result comes through MobileAdsManager::RewardAdClosed on the main thread.
//
// One payment per video: while a video this panel asked for is on screen, the watch button does nothing,
// so a second tap (or a key) cannot start a second show whose refusal would pay again. A video that
// fails to show pays all the same, so a child is never left out by the network.

#include <string>

#include "platform/ads/vidnet.h"
#include "platform/core/engine.h"

namespace brimble {

class CoinShower;
class UILabel;

class AdsVedio final : public Component, public vidnet::ShowListener {
 public:
  static inline Ref<AdsVedio> instace;
  static constexpr int kRewardMin = 30;  // inclusive
  static constexpr int kRewardMax = 50;  // exclusive

  // --- set in the scene ---
  Ref<GameObject> panel;
  Ref<CoinShower> shower;      // draws the coins won flying into the balance; may be absent
  Ref<UILabel> _status_label;  // says when no video is ready yet; may be absent

  // --- state ---
  Ref<GameObject> showeUI;  // the caller's panel, remembered until this one closes

  // A whole number of coins from kRewardMin to kRewardMax - 1, from the game's seedable random source.
  static int DrawReward();

  void Show(GameObject* targetUI);
  void ShowVideo();
  void Close();

  // A video this panel asked for is on screen.
  bool videoShowing() const { return videoShowing_; }
  // The last reward paid, 0 before any.
  int lastReward() const { return lastReward_; }

  void OnVidnetAdsShowFailure(const std::string& placementId, vidnet::ShowError error,
                              const std::string& message) override;
  void OnVidnetAdsShowStart(const std::string& placementId) override;
  void OnVidnetAdsShowClick(const std::string& placementId) override;
  void OnVidnetAdsShowComplete(const std::string& placementId, vidnet::ShowCompletionState state) override;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void RewardAdClosedHandler();
  void CloseAndPay();
  void PayReward();
  void StartClosing();
  Sequence Closing();
  Sequence HideCameraLater();

  bool videoShowing_ = false;
  int lastReward_ = 0;
  SequenceHandle closing_;
};

}  // namespace brimble
