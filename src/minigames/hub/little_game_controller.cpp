/*
 * Turns a button's index into a scene load through SceneController, and on the way out shows a
 * Vidnet video with this object as its listener. The show events come back here: failure and
 * completion both ask MobileAdsManager to reload the placement, so that a later exit can find a
 * video again, while start and click are only logged.
 */
#include "minigames/hub/little_game_controller.h"

#include "ads/mobile_ads_manager.h"
#include "platform/core/log.h"
#include "shell/scene_controller.h"

namespace brimble {

void LittleGameController::Start() { Time::SetTimeScale(1); }

void LittleGameController::StartLittleGame(int gameIndex) {
  // With nine names 0 to 8 pass; 9 or -1 returns before CurrentGameIndex changes, so that field
  // holds the last game really launched.
  if (gameIndex < 0 || static_cast<size_t>(gameIndex) >= SceneNames.size() || !SceneController::instance) return;
  CurrentGameIndex = gameIndex;
  SceneController::instance->LoadingScene(SceneNames[static_cast<size_t>(gameIndex)]);
}

void LittleGameController::ExitLittleGame() {
  // The video and the way home start together: the hub does not wait for the ad.
  if (MobileAdsManager::Instance && MobileAdsManager::Instance->IsVideoReady())
    vidnet::Vidnet::Show(vidnet::kVideoPlacement, this);
  if (SceneController::instance) SceneController::instance->LoadingScene(living_scene);
}

void LittleGameController::OnVidnetAdsShowFailure(const std::string& placementId, vidnet::ShowError error,
                                                  const std::string& message) {
  Log::Info("OnVidnetAdsShowFailure: [{}]: {}", vidnet::ToString(error), message);
  if (MobileAdsManager::Instance) MobileAdsManager::Instance->ReloadVidnetAds(placementId);
}

void LittleGameController::OnVidnetAdsShowStart(const std::string& placementId) {
  Log::Info("OnVidnetAdsShowStart: " + placementId);
}

void LittleGameController::OnVidnetAdsShowClick(const std::string& placementId) {
  Log::Info("OnVidnetAdsShowClick: " + placementId);
}

void LittleGameController::OnVidnetAdsShowComplete(const std::string& placementId, vidnet::ShowCompletionState state) {
  if (MobileAdsManager::Instance) MobileAdsManager::Instance->ReloadVidnetAds(placementId);
  LogRewardedVideoEnd(state);
}

}  // namespace brimble
