#pragma once
// A pet model, ready for a scene: its parts (see pet_rig.h) with shared meshes, its animator, voice,
// blend shapes and touchable colliders, and what walking needs: a character controller and a PLayerMove
// that waits switched off until the pet is driven.

#include "content/pets/pet_look.h"
#include "pet/p_layer_move.h"
#include "pet/player_ani_controller.h"
#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"

#include <memory>
#include <vector>

namespace brimble::PetArt {

struct PetModelOptions {
  PlayerAniController::SceneType aniScene = PlayerAniController::SceneType::OutDoor;
  PLayerMove::SceneType moveScene = PLayerMove::SceneType::OutDoor;
  Transform* idleSpot = nullptr;  // PlayerPos: where body-part reactions put the pet
  bool walker = true;             // the character controller and PLayerMove
};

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
GameObject& BuildPetModel(int tag, Transform* parent, const PetModelOptions& options = {});

// The "Model" child's rest scale for a pet: its size.
float ModelScale(int tag);

}  // namespace brimble::PetArt
