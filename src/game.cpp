#include "game.h"

#include "gallery/engine_gallery.h"
#include "platform/core/engine.h"

namespace brimble {

GameEntry MakeGame() {
  GameEntry entry;
  entry.setup = [](Engine& engine, const AppOptions&) {
    // Scenes arrive with their subsystems; until then the game opens on an empty stage.
    engine.RegisterScene("Start", [](Scene&) {});
    RegisterEngineGallery(engine);
  };
  entry.firstScene = "Start";
  return entry;
}

}  // namespace brimble
