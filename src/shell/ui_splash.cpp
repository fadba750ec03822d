/*
 * Stores the safe area before asking for the next scene, so the title can already read it.
 */
#include "shell/ui_splash.h"

#include "shell/player_prefs_key.h"

namespace brimble {

void UISplash::Start() {
  PlayerPrefsKey::SafeArea = Screen::safeArea();
  SceneManager::LoadScene("Loading");
}

}  // namespace brimble
