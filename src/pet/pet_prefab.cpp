/*
 * Turns a bare pet model into a playable pet by adding components and wiring them to what the
 * model already carries. BuildPet makes the model first, because the later steps look up its mesh
 * renderer and audio source and size the body by its scale.
 */
#include "pet/pet_prefab.h"

#include <string>

#include "content/pets/pet_look.h"
#include "content/pets/pet_model.h"
#include "content/pets/pet_voices.h"
#include "pet/player_info.h"
#include "platform/anim/skinned_mesh_renderer.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/character_controller.h"

namespace brimble {

namespace {

void AddAniController(GameObject& pet, int tag, const PetOptions& options) {
  PlayerAniController& controller = pet.AddComponent<PlayerAniController>();
  controller.CurrentPlayerType = PetArt::LookOf(tag).type;
  controller.CurrentScene = options.aniScene;
  controller.BlendShapes = pet.GetComponentInChildren<SkinnedMeshRenderer>(true);
  controller.PlayerPos = options.idleSpot;
  controller.AudioSet = pet.GetComponent<AudioSource>();
  controller.TouchActions = PetArt::VoicesOf(tag)->clips;
}

void AddWalker(GameObject& pet, const PetOptions& options, float size) {
  CharacterController& body = pet.AddComponent<CharacterController>();
  body.SetRadius(0.28f * size);
  body.SetHeight(0.95f * size);
  // 0.475 is half of 0.95, so the capsule's bottom sits one skin width above the pet's origin. At
  // size 2 the height is 1.9 and the centre 0.95 plus the skin.
  body.SetCenter({0, 0.475f * size + body.skinWidth, 0});
  // Added after the CharacterController, which PLayerMove looks up in its Awake.
  PLayerMove& move = pet.AddComponent<PLayerMove>();
  move.CurrentScene = options.moveScene;
  move.SetEnabled(false);
}

}  // namespace

GameObject& BuildPet(int tag, Transform* parent, const PetOptions& options) {
  GameObject& pet = PetArt::BuildPetModel(tag, parent);
  pet.AddComponent<PlayerInfo>().PlayerName = pet.name;
  AddAniController(pet, tag, options);
  if (options.walker) AddWalker(pet, options, PetArt::ModelScale(tag));
  return pet;
}

void PrepareAllPets() {
  for (int tag = 0; tag < PetArt::kPetCount; ++tag) PetArt::PreparePetModel(tag);
}

void RegisterPetTemplates(Engine& engine) {
  // The tag is captured by value, because a template is used long after the loop variable is gone.
  for (int tag = 0; tag < PetArt::kPetCount; ++tag)
    engine.RegisterTemplate("Pet/" + std::string(PetArt::LookOf(tag).name),
                            [tag](Transform* parent) -> GameObject& { return BuildPet(tag, parent); });
}

}  // namespace brimble
