#pragma once
// A pet model as it is seen and heard: its parts (see pet_rig.h) with shared meshes, its animator, its
// voice (an AudioSource; the clips are VoicesOf), blend shapes, touchable colliders and the near/far
// mesh swap. No game behaviour: the game's pet prefab (src/pet/pet_prefab.h) adds that.

#include "content/pets/pet_look.h"
#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"


namespace brimble::PetArt {

// Beyond this distance from the main camera a pet draws as its far mesh (FarMeshOf, one draw) instead of
// its parts: the town's map shows ten pets a few dozen pixels high; the house view and walking are nearer.
inline constexpr float kFarFrom = 16.f;

// The pet's far stand-in: a child of its body (the body's motion still shows).
inline constexpr const char* kFarPart = "Model/Body/Far";

// Builds the pet of tag 0..9, named by its stored name ("PetA".."PetJ"), under `parent`. Inside a scene
// builder (or a DeferAwake) so that its components wake with everything set.
GameObject& BuildPetModel(int tag, Transform* parent);

// Makes what BuildPetModel shares between pets of a tag (meshes, animator, voices) ahead of it; safe on the
// loading worker, so a scene with pets can prepare them before its build.
void PreparePetModel(int tag);
// The "Model" child's rest scale for a pet: its size.
float ModelScale(int tag);

}  // namespace brimble::PetArt
