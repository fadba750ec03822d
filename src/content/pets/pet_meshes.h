#pragma once
// The pets' generated meshes, one per moving part, coloured through their vertices. Made once per engine
// and shared by every model of that pet (the town, the house and the gallery use the same ones).

#include <cstdint>
#include <memory>

#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace brimble::PetArt {

// How finely a pet is made: close up, or far away (the town's map), where a tenth of the triangles show
// the same picture.
enum class Detail : uint8_t { Full, Far };

struct PetMeshes {
  std::shared_ptr<Mesh> body, head, earL, earR, lidL, lidR, mouth;
  std::shared_ptr<Mesh> legs[4];  // FL, FR, BL, BR
  std::shared_ptr<Mesh> tail, wingL, wingR;  // any may be empty (no tail, no wings)
  // Where the parts hang, in their parent's space at size 1 (the rig's layout, with this pet's ears).
  Vector3 earPivot[2];
  Vector3 lidPivot[2];
  Vector3 mouthPivot;
  bool beakMouth = false;  // the mouth opens by turning the lower beak, not by growing
};

// The meshes of the pet of tag 0..9.
std::shared_ptr<const PetMeshes> MeshesOf(int tag, Detail detail = Detail::Full);

// The whole pet far away: its far parts merged in their rest pose into one mesh, in the body's space (the
// body's own motion still shows; at that size a swinging leg does not). One draw of a few hundred triangles.
std::shared_ptr<Mesh> FarMeshOf(int tag);

// The white, softly lit material every pet part is drawn with (the colours are in the meshes).
std::shared_ptr<Material> PetMaterial();

}  // namespace brimble::PetArt
