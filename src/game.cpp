#include "game.h"

#include "ads/ad_showcase.h"
#include "ads/ads_setup.h"
#include "gallery/engine_gallery.h"
#include "platform/core/engine.h"
#include "shell/placeholder_scenes.h"
#include "shell/shell_scenes.h"

namespace brimble {

GameEntry MakeGame() {
  GameEntry entry;
  entry.setup = [](Engine& engine, const AppOptions& options) {
    InstallAds(engine, options);
    RegisterPlaceholderScenes(engine);
    RegisterShellScenes(engine);
    RegisterEngineGallery(engine);
    RegisterAdShowcase(engine);
  };
  entry.firstScene = "Splash";
  return entry;
}

}  // namespace brimble
