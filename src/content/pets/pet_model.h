#pragma once
// A pet model as it is seen and heard: its parts (see pet_rig.h) with shared meshes, its animator, its
// voice (an AudioSource; the clips are VoicesOf), blend shapes, touchable colliders and the near/far
// mesh swap. No game behaviour: the game's pet prefab (src/pet/pet_prefab.h) adds that.

#include "content/pets/pet_look.h"
#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"

#include <memory>
#include <vector>

namespace brimble::PetArt {

// Swaps a pet's parts between their close-up meshes and their far ones (a quarter of the triangles) as
// the main camera comes nearer or goes away: the town's map shows ten pets a few dozen pixels high.
class PetDetail : public Component {
 public:
  static constexpr float kFarFrom = 14.f;  // units from the camera
  static constexpr int kLookEvery = 8;     // frames

  struct Part {
    Ref<MeshRenderer> renderer;
    std::shared_ptr<Mesh> near, far;
  };
  std::vector<Part> parts;

  bool isFar() const { return far_; }
  void LateUpdate() override;

 private:
  void Show(bool far);
  bool far_ = false;
  bool looked_ = false;
};

// Builds the pet of tag 0..9, named by its stored name ("PetA".."PetJ"), under `parent`. Inside a scene
// builder (or a DeferAwake) so that its components wake with everything set.
GameObject& BuildPetModel(int tag, Transform* parent);

// The "Model" child's rest scale for a pet: its size.
float ModelScale(int tag);

}  // namespace brimble::PetArt
