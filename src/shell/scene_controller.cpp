/*
 * Runs the change from one scene to the next behind a loading panel. LoadingScene clears
 * Is_Loading to shut out further requests, picks the picture, empties the bar and starts Load,
 * which lets the new scene in once both the load and the bar are done. The flag is not set back
 * here: the next scene's own controller starts with it true, and Awake makes that one the shared
 * instance.
 */
#include "shell/scene_controller.h"

#include "content/ui_kit.h"
#include "platform/core/log.h"
#include "platform/ui/ui_sprite.h"
#include "shell/game_prefs_key.h"
#include "platform/ui/ui_progress_bar.h"
#include "shell/panel_camera.h"

namespace brimble {

void SceneController::Awake() { instance = *this; }

void SceneController::Start() { StartSequence(HideCameraLater()); }

Sequence SceneController::HideCameraLater() {
  co_await WaitSeconds(0.5);
  SetPanelCameraVisible(*this, false);
}

void SceneController::ShowProgress(int hundredths) {
  if (mLoadingProgressBar) mLoadingProgressBar->SetValue(static_cast<float>(hundredths) / 100.f);
}

void SceneController::LoadingScene(const std::string& scene_nama) {
  // A second request while one load runs would start a second load of a scene that is about to
  // disappear; the first one wins.
  if (!Is_Loading) {
    Log::Info("LoadingScene({}) ignored: a load is already under way", scene_nama);
    return;
  }
  SetPanelCameraVisible(*this, true);
  Is_Loading = false;
  ShowPicture(scene_nama);
  if (_panel) _panel->SetActive(true);
  ShowProgress(0);
  StartSequence(Load(scene_nama));
}

void SceneController::SetLoadingPicture(const std::string& scene, std::string emoji) {
  loadingPictures_[scene] = std::move(emoji);
}

void SceneController::ShowPicture(const std::string& scene) {
  if (!_picture) return;
  if (scene == "InDoor") {
    UiKit::ShowPetPicture(*_picture, GamePrefsKey::CurrentSelectHouseTag);
    return;
  }
  const auto found = loadingPictures_.find(scene);
  _picture->texture.reset();
  _picture->SetEmoji(found != loadingPictures_.end() ? found->second : defaultPicture);
}

// The name is taken by value because the coroutine outlives the caller's string.
Sequence SceneController::Load(std::string sceneName) {
  co_await WaitSeconds(0.5);
  op = SceneManager::LoadSceneAsync(sceneName);
  op->allowSceneActivation = false;
  int shown = 0;  // hundredths, so a hundred steps reach 1 exactly
  for (;;) {
    co_await EndOfFrame{};
    const float progress = op->progress();
    // Progress of 0.9 counts as complete while activation is held back: 0.5 aims at step 50, 0.9
    // at step 100. One step a frame makes the bar take at least 100 frames.
    const int target = progress < 0.9f ? static_cast<int>(progress * 100.f) : 100;
    if (shown < target) ShowProgress(++shown);
    if (progress >= 0.9f && shown >= 100) {
      op->allowSceneActivation = true;
      co_return;
    }
  }
}

}  // namespace brimble
