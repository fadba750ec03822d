/*
 * Gives each table entry whose scene the engine lacks a placeholder under that name, so its hub
 * button has something to load.
 */
#include "minigames/hub/little_games.h"

#include "minigames/kit/mini_game_kit.h"

namespace brimble {

void RegisterComingSoonGames(Engine& engine) {
  for (const LittleGameEntry& game : kLittleGames)
    if (!engine.HasScene(game.scene)) RegisterComingSoon(engine, game.scene, game.nameTerm, game.emoji);
}

}  // namespace brimble
