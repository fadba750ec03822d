// The pet prefab: the art kit's model stays free of game behaviour, and the prefab and its templates put
// the game's pet components on it, wired to the model's voice and face.

#include <gtest/gtest.h>

#include <string>

#include "content/pets/pet_look.h"
#include "content/pets/pet_model.h"
#include "pet/pet_fixture.h"
#include "pet/pet_prefab.h"
#include "pet/player_info.h"
#include "platform/anim/skinned_mesh_renderer.h"
#include "platform/physics/character_controller.h"

namespace brimble {
namespace {

// Builds pets by hand and through the engine's templates, then inspects their components without
// running a frame, so the expectations concern what building alone leaves behind. Pets made in the
// loops are destroyed before the next one is built.
class PetPrefabTest : public testing::PetTest {};

TEST_F(PetPrefabTest, TheArtKitsModelCarriesNoGameComponent) {
  for (int tag = 0; tag < PetArt::kPetCount; ++tag) {
    // The deferral lives for one pass of the loop, so the bare model is destroyed before its scope
    // ends.
    DeferAwake defer;
    GameObject& model = PetArt::BuildPetModel(tag, nullptr);
    SCOPED_TRACE(model.name);
    EXPECT_TRUE(model.GetComponent<Animator>());
    EXPECT_TRUE(model.GetComponent<AudioSource>());
    EXPECT_TRUE(model.GetComponentInChildren<SkinnedMeshRenderer>(true));
    EXPECT_FALSE(model.GetComponent<PlayerInfo>());
    EXPECT_FALSE(model.GetComponent<PlayerAniController>());
    EXPECT_FALSE(model.GetComponent<PLayerMove>());
    EXPECT_FALSE(model.GetComponent<CharacterController>());
    DestroyImmediate(&model);
  }
}

TEST_F(PetPrefabTest, EachTemplateIsThePetOfItsNameWiredToItsModel) {
  RegisterPetTemplates(engine);
  for (int tag = 0; tag < PetArt::kPetCount; ++tag) {
    const std::string name(PetArt::LookOf(tag).name);
    GameObject* pet = Instantiate("Pet/" + name);
    // Stops here on a missing template, because the lines below dereference the pet.
    ASSERT_TRUE(pet) << name;
    EXPECT_EQ(pet->name, name);
    EXPECT_EQ(pet->GetComponent<PlayerInfo>()->PlayerName, name);
    PlayerAniController& controller = *pet->GetComponent<PlayerAniController>();
    EXPECT_EQ(controller.CurrentPlayerType, PetArt::LookOf(tag).type) << name;
    // Compares addresses, so the controller must point at the components of this very instance and
    // not at those of another pet.
    EXPECT_EQ(controller.AudioSet.Get(), pet->GetComponent<AudioSource>());
    EXPECT_EQ(controller.BlendShapes.Get(), pet->GetComponentInChildren<SkinnedMeshRenderer>(true));
    ASSERT_TRUE(pet->GetComponent<PLayerMove>());
    EXPECT_FALSE(pet->GetComponent<PLayerMove>()->enabled());  // until something drives it
    DestroyImmediate(pet);
  }
  // The loop would not notice a template too many; a name beyond the kit's pets has to stay
  // unknown.
  EXPECT_FALSE(engine.HasTemplate("Pet/PetK"));
}

// Turning `walker` off must leave out both the mover and the CharacterController.
TEST_F(PetPrefabTest, AnIndoorPetWithoutWalkingHasNoMover) {
  GameObject& idleSpot = GameObject::Create("Spot");
  PetOptions options;
  options.aniScene = PlayerAniController::SceneType::LivingRoom;
  options.idleSpot = &idleSpot.transform();
  options.walker = false;
  // Held to the end of the test, so the checks read the values as BuildPet wrote them.
  DeferAwake defer;
  GameObject& pet = BuildPet(3, nullptr, options);
  EXPECT_EQ(pet.GetComponent<PlayerAniController>()->CurrentScene, PlayerAniController::SceneType::LivingRoom);
  EXPECT_EQ(pet.GetComponent<PlayerAniController>()->PlayerPos.Get(), &idleSpot.transform());
  EXPECT_FALSE(pet.GetComponent<PLayerMove>());
  EXPECT_FALSE(pet.GetComponent<CharacterController>());
}

}  // namespace
}  // namespace brimble
