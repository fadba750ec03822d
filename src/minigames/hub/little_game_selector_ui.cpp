/*
 * Passes the hub's button taps, each after a click sound, to the LittleGameController found in
 * Start; without one no scene loads.
 */
#include "minigames/hub/little_game_selector_ui.h"

#include "minigames/hub/little_game_controller.h"
#include "minigames/puzzle/draw_line/game_draw_line_data.h"
#include "shell/audio_manager.h"

namespace brimble {

void LittleGameSelectorUI::Start() { litteGameCtl = FindObjectOfType<LittleGameController>(); }

void LittleGameSelectorUI::Launch(int index) {
  AudioManager::PlayButtonClick();
  if (litteGameCtl) litteGameCtl->StartLittleGame(index);
}

void LittleGameSelectorUI::StartLittleGame_3() {
  // The reset precedes the launch so that the puzzle's scene starts from these values.
  GameDrawLineData::ResetToStart();
  Launch(3);
}

void LittleGameSelectorUI::BackToMainGame() {
  AudioManager::PlayButtonClick();
  if (litteGameCtl) litteGameCtl->BackToMainGame();
}

}  // namespace brimble
