/*
 * Holds the town's mode and hands each change to the camera manager. Start enters the mode set in
 * the scene, and the walking HUD's callbacks later reach the shared instance to go back or to
 * sail. Each change stores the mode first and skips the camera call when there is no camera
 * manager.
 */
#include "town/game_out_door_control.h"

#include "pet/player_manager.h"

#include "shell/audio_manager.h"
#include "town/camera_manager.h"

namespace brimble {

void GameOutDoorControl::Awake() { instance = *this; }

void GameOutDoorControl::Start() {
  if (_currentModel == GameModel::SelectHouseModel)
    SetToHouseSelectModel(false);
  else if (_currentModel == GameModel::MapModel)
    SetToMapModel(true);
}

void GameOutDoorControl::SetToMapModel(bool is_first_load) {
  _currentModel = GameModel::MapModel;
  if (CameraManager::instance) CameraManager::instance->SetMapMoveCameraVisible(is_first_load);
}

void GameOutDoorControl::SetToHouseSelectModel(bool _is_playermove_back) {
  // The first selection after the scene starts always runs, whatever mode the scene began in.
  if (is_loading_scene && _currentModel == GameModel::SelectHouseModel) return;
  is_loading_scene = true;
  _currentModel = GameModel::SelectHouseModel;
  if (CameraManager::instance) CameraManager::instance->SetHouseCameraVisible(_is_playermove_back);
}

void GameOutDoorControl::SetPlayerMoveModel(bool is_back_boatmove) {
  _currentModel = GameModel::PlayerMoveModel;
  if (CameraManager::instance) CameraManager::instance->SetPlayerMoveCameraVisible(is_back_boatmove);
}

void GameOutDoorControl::SetPlayerBoatMoveModel() {
  // Tested before the click sound, so a repeated call while sailing is silent and leaves the
  // camera alone.
  if (_currentModel == GameModel::PlayerBoatMoveModel) return;
  AudioManager::PlayButtonClick();
  _currentModel = GameModel::PlayerBoatMoveModel;
  if (CameraManager::instance) CameraManager::instance->SetPlayerBoatMoveCameraVisible();
}

void GameOutDoorControl::BackFromWalking() {
  // Tells sailing from the rest: from the boat, one press gives walking and a second gives the
  // house.
  if (_currentModel != GameModel::PlayerBoatMoveModel) {
    if (PlayerManager::instance) PlayerManager::instance->SetCurrentPLayerResetPosition();
    SetToHouseSelectModel(true);
  } else {
    SetPlayerMoveModel(true);
  }
}

}  // namespace brimble
