/*
 * Describes the game to the application loop: its names, its data folder, its command-line switch,
 * its first scene and a setup function. MakeGame itself only fills in the entry; the engine is
 * touched when setup is called. Setup puts layers, theme and pet templates in place before it
 * registers scenes, and scenes are referred to by their string names.
 */
#include "game.h"

#include "ads/ad_showcase.h"
#include "ads/ads_setup.h"
#include "content/audio/town_sounds.h"
#include "content/game_layers.h"
#include "content/music_library.h"
#include "content/ui_kit.h"
#include "gallery/engine_gallery.h"
#include "gallery/pet_gallery.h"
#include "indoor/house_scene.h"
#include "minigames/hub/little_game_hub.h"
#include "minigames/puzzle/memory/memory_scene.h"
#include "minigames/puzzle/quiz/quiz_scene.h"
#include "minigames/puzzle/tiles/tiles_scene.h"
#include "pet/pet_prefab.h"
#include "platform/core/engine.h"
#include "platform/promo/cross_promotion.h"
#include "shell/shell_scenes.h"
#include "town/town_scene.h"

namespace brimble {

GameEntry MakeGame() {
  GameEntry entry;
  entry.productName = "Brimble Pet Town";
  entry.identifier = "com.brimble.pettown";
  entry.dataFolder = std::filesystem::path("brimble") / "pettown";
  entry.switches.push_back({"ads", "on or off: off runs the game with no ad manager", "on", {"on", "off"}});
  // Captures nothing, so it stays valid after the local entry is gone. The options go on to
  // InstallAds alone, the one step here that can act on the ads switch.
  entry.setup = [](Engine& engine, const AppOptions& options) {
    GameLayers::DefineGameLayers();
    UITheme::Set(UiKit::GameTheme());
    CrossPromotion::SetHeading("More fun from Brimble!");
    RegisterPetTemplates(engine);
    InstallAds(engine, options);
    RegisterShellScenes(engine);
    // The town and the house build every pet: their art is made on the loading worker first, with their tune.
    engine.RegisterScene("OutDoor", SceneBuilder{BuildTownScene, [] {
                           PrepareAllPets();
                           TownSounds::Horn();
                           MusicLibrary::Preload(MusicLibrary::Tune::Town);
                         }});
    // Prepares the pets again rather than counting on the town having been loaded before the
    // house.
    engine.RegisterScene("InDoor", SceneBuilder{BuildHouseScene, [] {
                           PrepareAllPets();
                           MusicLibrary::Preload(MusicLibrary::Tune::House);
                         }});
    engine.RegisterScene("GameMemory", SceneBuilder{BuildGameMemory, PrepareGameMemory});
    RegisterGameTiles(engine);
    // Registered with a builder alone, so there is no preparation step to run ahead of it.
    engine.RegisterScene("GameMath", BuildGameMath);
    RegisterLittleGameHub(engine);  // after the mini-games that exist
    RegisterEngineGallery(engine);
    RegisterPetGallery(engine);
    RegisterAdShowcase(engine);
  };
  entry.firstScene = "Splash";
  return entry;
}

}  // namespace brimble
