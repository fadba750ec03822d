#include "game.h"

#include "ads/ads_setup.h"
#include "platform/core/engine.h"

namespace brimble {

GameEntry MakeGame() {
  GameEntry entry;
  entry.setup = [](Engine& engine, const AppOptions& options) {
    InstallAds(engine, options);
    // Scenes arrive with their subsystems; until then the game opens on an empty stage.
    // The ad manager belongs to the first scene that holds it (the title, once it exists).
    engine.RegisterScene("Start", [](Scene&) { CreateMobileAdsManager(); });
  };
  entry.firstScene = "Start";
  return entry;
}

}  // namespace brimble
