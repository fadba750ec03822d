#pragma once
// The pet prefab: the art kit's model (content/pets/pet_model.h) with the game's pet behaviour on it:
// PlayerInfo (its stored name), PlayerAniController (touch reactions, greeting, eyelids) wired to the
// model's voice and face, and for a walker a character controller and a PLayerMove that waits switched
// off until the pet is driven.
//
// Scenes build their pets with BuildPet; the templates "Pet/PetA" .. "Pet/PetJ" give the town's walker.

#include "pet/p_layer_move.h"
#include "pet/player_ani_controller.h"
#include "platform/core/engine.h"

namespace brimble {

struct PetOptions {
  PlayerAniController::SceneType aniScene = PlayerAniController::SceneType::OutDoor;
  PLayerMove::SceneType moveScene = PLayerMove::SceneType::OutDoor;
  Transform* idleSpot = nullptr;  // PlayerPos: where body-part reactions put the pet
  bool walker = true;             // the character controller and PLayerMove
};

// The pet of tag 0..9, named by its stored name ("PetA".."PetJ"), under `parent`. Inside a scene builder
// (or a DeferAwake) so that its components wake with everything set.
GameObject& BuildPet(int tag, Transform* parent, const PetOptions& options = {});

// Makes the shared art of every pet ahead: the prepare of a scene that builds them all (loading worker).
void PrepareAllPets();

// Registers "Pet/PetA" .. "Pet/PetJ", each the pet of its tag with the default options.
void RegisterPetTemplates(Engine& engine);

}  // namespace brimble
