#pragma once
// A headless engine with the game's name and layers, audio on the frame clock and the shell's run state as a
// cold start has it.

#include "content/game_layers.h"
#include "game.h"
#include "platform/audio/audio_system.h"
#include "platform/store/settings_store.h"
#include "shell/audio_manager.h"
#include "shell/game_prefs_key.h"
#include "shell/player_prefs_key.h"
#include "support/engine_fixture.h"

namespace brimble::testing {

class ShellTest : public EngineTest {
 protected:
  ShellTest() {
    GameLayers::DefineGameLayers();
    const GameEntry game = MakeGame();
    engine.app().productName = game.productName;
    engine.app().identifier = game.identifier;
    GamePrefsKey::ResetRunState();
    PlayerPrefsKey::ResetRunState();
    AudioManager::ResetRunState();
    AudioSystemOptions options;
    options.output = AudioOutput::FrameClock;
    engine.AddSystem<AudioSystem>(options);
  }

  void PressKey(KeyCode key) { engine.input().Queue(InputEvent::Key(InputEventType::KeyDown, key)); }
  void ReleaseKey(KeyCode key) { engine.input().Queue(InputEvent::Key(InputEventType::KeyUp, key)); }
  // Seconds of frames at 1/60 s.
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
};

}  // namespace brimble::testing
