/*
 * Gives the game's layer indices their names; a name that the layer table refuses is logged as a
 * warning and the remaining layers are still defined.
 */
#include "platform/physics/game_layers.h"

#include "platform/core/layers.h"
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

}  // namespace brimble::GameLayers
