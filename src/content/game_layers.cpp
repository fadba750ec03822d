/*
 * Names the game's layers and builds the mask of what can block the camera.
 */
#include "content/game_layers.h"

#include "platform/core/log.h"

namespace brimble::GameLayers {

void DefineGameLayers() {
  struct Named {
    int index;
    const char* name;
  };
  for (const Named& layer : {Named{Player, "Player"}, Named{Floor, "Floor"}, Named{PlayerAni, "PlayerAni"}})
    if (!Layers::Define(layer.index, layer.name))
      Log::Warning("layer {} cannot be named '{}': it already has another name", layer.index, layer.name);
}

LayerMask CameraObstacles() {
  // Built by exclusion, so a newly added layer counts as an obstacle unless listed here.
  return ~(LayerMask::Only(Layers::IgnoreRaycast) | LayerMask::Only(Layers::UI) | LayerMask::Only(Player) |
           LayerMask::Only(PlayerAni));
}

}  // namespace brimble::GameLayers
