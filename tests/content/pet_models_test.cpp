// The art kit's pets: each model carries what the game's components expect of it (names, colliders,
// blend shapes, the animator's vocabulary, what walking needs), every state moves it visibly, meshes are
// shared, and the ten look and sound different.

#include <gtest/gtest.h>

#include <set>

#include "content/game_layers.h"
#include "content/pets/pet_animation.h"
#include "content/pets/pet_look.h"
#include "content/pets/pet_meshes.h"
#include "content/pets/pet_model.h"
#include "content/pets/pet_rig.h"
#include "content/pets/pet_voices.h"
#include "pet/p_layer_move.h"
#include "pet/pet_fixture.h"
#include "pet/player_info.h"
#include "platform/anim/skinned_mesh_renderer.h"
#include "platform/audio/signal_stats.h"
#include "platform/physics/character_controller.h"
#include "platform/render/camera.h"
#include "platform/render/lod_group.h"
#include "platform/render/mesh_renderer.h"

namespace brimble {
namespace {

using Type = PlayerAniController::PlayerType;

class PetModelTest : public testing::PetTest {};

TEST_F(PetModelTest, EachPetIsTheAnimalItsNameSays) {
  // The index is the pet's tag, so the rows must stay in tag order and there must be at least
  // kPetCount of them; the loop below reads one row for each tag.
  const std::pair<const char*, Type> animals[] = {{"PetA", Type::Dog},   {"PetB", Type::Cat},   {"PetC", Type::Rabbit},
                                                  {"PetD", Type::Chick}, {"PetE", Type::Pig},   {"PetF", Type::Mouse},
                                                  {"PetG", Type::Monkey}, {"PetH", Type::Pony}, {"PetI", Type::Tiger},
                                                  {"PetJ", Type::Dragon}};
  for (int tag = 0; tag < PetArt::kPetCount; ++tag) {
    GameObject& pet = Pet(tag);
    EXPECT_EQ(pet.name, animals[tag].first);
    EXPECT_EQ(pet.GetComponent<PlayerInfo>()->PlayerName, animals[tag].first);
    EXPECT_EQ(ControllerOf(pet).CurrentPlayerType, animals[tag].second) << tag;
    // Destroyed at once, so the next pet is built and searched without this one still standing in
    // the scene.
    DestroyImmediate(&pet);
  }
}

TEST_F(PetModelTest, EveryModelCarriesWhatTheGamesComponentsUse) {
  for (int tag = 0; tag < PetArt::kPetCount; ++tag) {
    GameObject& pet = Pet(tag);
    SCOPED_TRACE(pet.name);
    for (const char* part : {"Model/Body/Head", "Model/Body/Belly", "Model/Body/LegFL/LeftFeet", "Model/Body/LegFR/RightFeet",
                             "Model/Body/LegBL/LeftFeet", "Model/Body/LegBR/RightFeet"}) {
      Transform* t = pet.transform().Find(part);
      const bool upright = PetArt::LookOf(tag).plan == PetArt::BodyPlan::Upright;
      // Body parts must exist on each pet, but touchable feet sit on only one pair of legs. For an
      // upright pet "LegFL" gives true != true, so it must be absent, and "LegBL" gives false !=
      // true, so it must be there. For the other plan both answers flip.
      const bool expected = std::string(part).find("Leg") == std::string::npos ||
                            (std::string(part).find("LegF") != std::string::npos) != upright;
      ASSERT_EQ(t != nullptr, expected) << part;
      // A part that is absent here was expected to be absent, as the assertion above has just
      // checked, so there is no touch zone to look at.
      if (!t) continue;
      const SphereCollider* zone = t->gameObject().GetComponent<SphereCollider>();
      ASSERT_TRUE(zone) << part;
      EXPECT_TRUE(zone->isTrigger());  // pets walk through each other's touch zones
      EXPECT_EQ(t->gameObject().layer, GameLayers::PlayerAni);
    }
    PlayerAniController& controller = ControllerOf(pet);
    EXPECT_TRUE(controller.playerAni);
    EXPECT_TRUE(controller.AudioSet);
    ASSERT_TRUE(controller.BlendShapes);
    EXPECT_EQ(controller.TouchActions.size(), 6u);
    for (const AudioClipPtr& clip : controller.TouchActions) EXPECT_TRUE(clip);
    EXPECT_TRUE(pet.GetComponent<CharacterController>());
    ASSERT_TRUE(pet.GetComponent<PLayerMove>());
    // The walking component is on the model but switched off, so a freshly built pet stays put
    // until something enables it.
    EXPECT_FALSE(pet.GetComponent<PLayerMove>()->enabled());
    EXPECT_EQ(pet.layer, GameLayers::Player);
    DestroyImmediate(&pet);
  }
}

TEST_F(PetModelTest, TheFaceOpensTheMouthForFeedingAndShutsTheEyesForSleep) {
  for (int tag = 0; tag < PetArt::kPetCount; ++tag) {
    GameObject& pet = Pet(tag);
    SCOPED_TRACE(pet.name);
    SkinnedMeshRenderer& face = *ControllerOf(pet).BlendShapes;
    Transform& mouth = *pet.transform().Find("Model/Body/Head/Mouth");
    // The rest pose is kept before any weight is set, since the mouth is judged by how far it
    // leaves this pose and whether it comes back to it.
    const Vector3 shutScale = mouth.localScale();
    const Quaternion shutTurn = mouth.localRotation();
    face.SetBlendShapeWeight(PetRig::kMouthShape, 100);
    // A mouth may open by changing its scale or by turning on a hinge, and either one passes. A
    // hinge has to swing more than 10 degrees.
    EXPECT_TRUE(mouth.localScale() != shutScale || Rot::Angle(mouth.localRotation(), shutTurn) > 10.f);
    face.SetBlendShapeWeight(PetRig::kMouthShape, 0);
    // The comparison is exact: weight 0 has to put the rest scale back, not something near it, or
    // repeated meals could slowly deform the mouth.
    EXPECT_EQ(mouth.localScale(), shutScale);

    Transform& lid = *pet.transform().Find("Model/Body/Head/LidR");
    const int sleep = PlayerAniController::SleepBlendShape(ControllerOf(pet).CurrentPlayerType);
    // Sleep is driven by a shape index that depends on the animal, while the face knows its shapes
    // by name. The two must agree, or putting the pet to sleep would move some other shape.
    EXPECT_EQ(face.GetBlendShapeIndex("EyesClosed"), sleep);
    face.SetBlendShapeWeight(PetRig::kBlinkShape, 100);  // every pet blinks, sleeper or not
    // At full weight the lid has grown to its whole height, a y scale of 1.
    EXPECT_NEAR(lid.localScale().y, 1.f, 1e-5f);
    face.SetBlendShapeWeight(PetRig::kBlinkShape, 0);
    // With the eye open the lid's renderer is off, not just scaled flat, so it costs no draw and
    // leaves no sliver over the eye.
    EXPECT_FALSE(lid.gameObject().GetComponent<MeshRenderer>()->enabled());
    DestroyImmediate(&pet);
  }
}

TEST_F(PetModelTest, TheControllerSpeaksTheWholeVocabulary) {
  for (int tag = 0; tag < PetArt::kPetCount; ++tag) {
    const auto controller = PetArt::ControllerOf(tag);
    SCOPED_TRACE(controller->name());
    const std::pair<const char*, AnimatorParameterType> parameters[] = {
        {"EnterGame", AnimatorParameterType::Trigger}, {"EnterTouch", AnimatorParameterType::Trigger},
        {"TouchType", AnimatorParameterType::Int},     {"Walk", AnimatorParameterType::Bool},
        {"Run", AnimatorParameterType::Bool},          {"Back", AnimatorParameterType::Bool}};
    for (const auto& [name, type] : parameters) {
      // A missing parameter shows as a negative index. The assertion stops the test there, before
      // the index is cast to an unsigned type and used.
      const int i = controller->FindParameter(name);
      ASSERT_GE(i, 0) << name;
      EXPECT_EQ(controller->parameters()[static_cast<size_t>(i)].type, type) << name;
    }
    // Big actions are found by their tag and not by name, so a pet is free to have its own as long
    // as there is at least one.
    std::set<std::string> bigActions;
    for (const AnimatorState& state : controller->states()) {
      if (state.tag == "BigAction") bigActions.insert(state.name);
    }
    EXPECT_GE(bigActions.size(), 1u);
    // These states are looked up by exact name and must share the PartsAni tag; renaming one in
    // the controller breaks this list.
    for (const char* reaction : {"touchHead", "touchBelly", "touchFeet1", "touchFeet2", "turnLeft", "turnRight"}) {
      const int i = controller->FindState(reaction);
      ASSERT_GE(i, 0) << reaction;
      EXPECT_EQ(controller->states()[static_cast<size_t>(i)].tag, "PartsAni");
    }
    EXPECT_EQ(controller->states()[static_cast<size_t>(controller->FindState("enterGame"))].tag, "EnterGame");
    EXPECT_EQ(controller->states()[static_cast<size_t>(controller->defaultState())].name, "idle");
  }
}

// How far a state moves the model's parts from rest, at a few moments: the largest of any part's offset
// (units), turn (degrees / 100) and scale change.
float Liveliness(const AnimatorState& state) {
  // Offsets, turns and scale changes are folded into one number, so a state counts as lively if it
  // does any one of the three well, on any part.
  float most = 0;
  for (float t : {0.13f, 0.37f, 0.61f, 0.89f}) {  // off the beats, where wags cross zero
    // A new pose for each moment, so that what the state wrote at one moment cannot add to what is
    // measured at the next.
    Pose pose;
    state.pose(pose, t);
    for (const Pose::Part& part : pose.parts()) {
      most = std::max(most, glm::length(part.offset));
      // Dividing by 100 brings degrees near the size of the other two measures: a turn of 8
      // degrees scores 0.08, as much as a part shifted by 0.08 units.
      most = std::max(most, Rot::Angle(part.rotation, Rot::identity) / 100.f);
      most = std::max(most, glm::length(part.scale - Vector3(1)));
    }
  }
  return most;
}

TEST_F(PetModelTest, EveryStateIsAVisibleMotion) {
  for (int tag = 0; tag < PetArt::kPetCount; ++tag) {
    const auto controller = PetArt::ControllerOf(tag);
    for (const AnimatorState& state : controller->states()) {
      // The pose function is checked first because Liveliness calls it without looking.
      ASSERT_TRUE(state.pose) << state.name;
      // The bar of 0.05 means a turn of more than 5 degrees, a shift of more than 0.05 units, or a
      // like change of scale. It applies to idle as well, so a pet at rest still has to move.
      EXPECT_GT(Liveliness(state), 0.05f) << controller->name() << " " << state.name;
    }
  }
}

TEST_F(PetModelTest, ModelsOfOnePetShareTheirMeshesAndMaterial) {
  GameObject& one = Pet(3);
  GameObject& two = Pet(3);
  const auto first = one.GetComponentsInChildren<MeshRenderer>(true);
  const auto second = two.GetComponentsInChildren<MeshRenderer>(true);
  // The parts are compared pair by pair below, so both lists must have the same length before one
  // index can serve for both.
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    // Pointers are compared, not contents: two equal copies of a mesh would fail, because sharing
    // is the point.
    EXPECT_EQ(first[i]->mesh.get(), second[i]->mesh.get());
    EXPECT_EQ(first[i]->sharedMaterial().get(), PetArt::PetMaterial().get());
  }
  EXPECT_LE(first.size(), 16u);  // a part is one draw
}

TEST_F(PetModelTest, FarFromTheCameraAPetDrawsAsOneMeshOfAFewHundredTriangles) {
  GameObject& eye = GameObject::Create("Main Camera");
  eye.tag = "MainCamera";
  eye.AddComponent<Camera>();
  GameObject& pet = Pet(8);
  struct Drawn {
    size_t draws = 0, triangles = 0;
  };
  auto drawn = [&pet] {
    Drawn d;
    // Only renderers that the current level of detail shows are counted. The triangle list holds
    // three indices for each triangle, hence the division by 3.
    for (const MeshRenderer* r : pet.GetComponentsInChildren<MeshRenderer>())
      if (r->lodShown()) ++d.draws, d.triangles += r->mesh->triangles.size() / 3;
    return d;
  };
  const LodGroup& lod = *pet.GetComponent<LodGroup>();
  // About 3.2 units from the origin, near enough that the separate parts are expected to draw.
  eye.transform().SetPosition({0, 1, -3});
  Frame();
  const Drawn near = drawn();
  EXPECT_EQ(lod.currentLevel(), 0);
  EXPECT_GT(near.draws, 5u);
  eye.transform().SetPosition({0, 20, -30});  // the town map's eye
  // The eye is now about 36 units from the origin. The group gets kLookEvery frames to notice, so
  // its level may lag behind a camera move by a few frames; asking sooner could still find the old
  // one.
  Frames(LodGroup::kLookEvery);
  EXPECT_EQ(lod.currentLevel(), 1);
  const Drawn far = drawn();
  EXPECT_EQ(far.draws, 1u);
  EXPECT_LE(far.triangles, 900u);
  // The saving must be at least fourfold whatever the cap above allows: a far mesh of 800
  // triangles needs a near model of more than 3200.
  EXPECT_LT(far.triangles * 4, near.triangles);
  eye.transform().SetPosition({0, 1, -3});
  Frames(LodGroup::kLookEvery);
  // Coming back must restore the same parts as before, so the switch works in both directions and
  // loses nothing.
  EXPECT_EQ(drawn().triangles, near.triangles);
}

// The far stand-in covers the same ground as the parts it stands for: no pet shrinks, grows or floats
// away when the camera flies out to the map.
TEST_F(PetModelTest, EachPetsFarMeshHasTheOutlineOfItsParts) {
  for (int tag = 0; tag < PetArt::kPetCount; ++tag) {
    GameObject& pet = Pet(tag, {.walker = false});
    Bounds parts;
    bool first = true;
    for (const MeshRenderer* r : pet.GetComponentsInChildren<MeshRenderer>()) {
      if (r->gameObject().name == "Far") continue;
      // The union starts from the first part's own box and not from the default Bounds, so
      // whatever the default holds cannot widen it.
      if (first) parts = r->bounds(), first = false;
      else parts.Encapsulate(r->bounds());
    }
    const Bounds far = pet.transform().Find(PetArt::kFarPart)->gameObject().GetComponent<MeshRenderer>()->bounds();
    for (int axis = 0; axis < 3; ++axis) {
      // Both ends of each axis are compared, which catches a shifted mesh as well as one of the
      // wrong size; a check of the size alone would miss the shift.
      EXPECT_NEAR(far.min()[axis], parts.min()[axis], 0.08f) << pet.name << " axis " << axis;
      EXPECT_NEAR(far.max()[axis], parts.max()[axis], 0.08f) << pet.name << " axis " << axis;
    }
    DestroyImmediate(&pet);
  }
}

TEST_F(PetModelTest, MeshesStandOnTheGroundAndFaceOutwards) {
  for (int tag = 0; tag < 2 * PetArt::kPetCount; ++tag) {
    // One loop covers both levels of detail: 0 to 9 are the full meshes and 10 to 19 the far ones,
    // so 13 is pet 3 seen from afar. The tens written here must match kPetCount.
    const auto meshes = PetArt::MeshesOf(tag % 10, tag < 10 ? PetArt::Detail::Full : PetArt::Detail::Far);
    for (const auto& mesh : {meshes->body, meshes->head, meshes->legs[2], meshes->legs[3]}) {
      ASSERT_TRUE(mesh);
      ASSERT_FALSE(mesh->triangles.empty()) << mesh->name;
      // One colour for each vertex, since a shorter list would leave some vertices with no colour
      // of their own.
      EXPECT_EQ(mesh->colors.size(), mesh->vertices.size()) << mesh->name;
      // Every triangle faces the way its normals point (none inside out).
      int inward = 0;
      for (size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
        const auto& v = mesh->vertices;
        const auto& n = mesh->normals;
        const uint32_t a = mesh->triangles[i], b = mesh->triangles[i + 1], c = mesh->triangles[i + 2];
        // The cross product of two edges gives the side the winding faces, and a negative dot
        // product with the summed normals means it faces against them. Only the sign matters, so
        // nothing is normalised, and a triangle of zero area gives 0 and is not counted.
        if (glm::dot(glm::cross(v[b] - v[a], v[c] - v[a]), n[a] + n[b] + n[c]) < 0) ++inward;
      }
      EXPECT_EQ(inward, 0) << mesh->name;
    }
  }
  // Feet reach the ground and no further: the lowest paw of each pet is within a few hundredths of y = 0.
  for (int tag = 0; tag < PetArt::kPetCount; ++tag) {
    GameObject& pet = Pet(tag, {.walker = false});
    // Starts well above any foot, so a pet with no renderers at all would stay at 10 and fail
    // instead of passing unnoticed.
    float lowest = 10;
    for (const MeshRenderer* r : pet.GetComponentsInChildren<MeshRenderer>()) lowest = std::min(lowest, r->bounds().min().y);
    EXPECT_NEAR(lowest, 0.f, 0.06f) << pet.name;
    DestroyImmediate(&pet);
  }
}

TEST_F(PetModelTest, TheTenLookDifferent) {
  const auto& looks = PetArt::AllLooks();
  for (size_t a = 0; a < looks.size(); ++a)
    for (size_t b = a + 1; b < looks.size(); ++b) {
      const Color& x = looks[a].colours.fur;
      const Color& y = looks[b].colours.fur;
      // The sum of the three channel differences, from 0 to 3 for channels between 0 and 1. A fur
      // that is 0.1 lighter in each channel gives 0.3, just over the bar of 0.25.
      const float colour = std::fabs(x.r - y.r) + std::fabs(x.g - y.g) + std::fabs(x.b - y.b);
      // Each comparison adds 0 or 1, so this counts how many of the three features differ.
      const int pieces = (looks[a].ears != looks[b].ears) + (looks[a].snout != looks[b].snout) + (looks[a].tail != looks[b].tail);
      // A child tells them apart by colour, or by at least two of ears, snout and tail.
      EXPECT_TRUE(colour > 0.25f || pieces >= 2) << looks[a].name << " " << looks[b].name;
      // This holds whatever the colours are, so a new look needs two features of its own against
      // each other pet, even with fur of a very different colour.
      EXPECT_GE(pieces, 2) << looks[a].name << " " << looks[b].name;
    }
}

// --- voices ------------------------------------------------------------------------------------------------

TEST_F(PetModelTest, VoicesAreShortSoftAndClean) {
  for (int tag = 0; tag < PetArt::kPetCount; ++tag) {
    for (const AudioClipPtr& clip : PetArt::MakeVoices(tag)) {
      SCOPED_TRACE(clip->name());
      const SignalStats s = SignalStats::Of(FloatSamples(*clip), clip->frequency());
      EXPECT_GT(clip->length(), 0.08f);
      EXPECT_LT(clip->length(), 1.0f);
      // The peak stays below full scale, which leaves some headroom when several sounds play
      // together.
      EXPECT_LE(s.peak, 0.7f);
      EXPECT_GT(s.rms, 0.05f);              // heard
      EXPECT_LT(std::fabs(s.mean), 0.01f);  // no offset
      EXPECT_LT(s.maxStep, 0.4f);           // no clicks (a mouse's squeak swings fast by itself)
      EXPECT_LT(s.brightShare, 0.2f);       // no shrillness
      EXPECT_NEAR(clip->Sample(clip->samples() - 1), 0.f, 0.01f);  // fades out
    }
  }
}

TEST_F(PetModelTest, EachAnimalHasItsOwnVoice) {
  struct Print {
    // A plain tone rises through zero once a cycle, so crossings divided by seconds estimate its
    // pitch: 300 crossings in 0.5 s make about 600 Hz.
    float seconds, pitch;  // the greeting's length and rising zero crossings a second
  };
  std::vector<Print> prints;
  for (int tag = 0; tag < PetArt::kPetCount; ++tag) {
    const AudioClipPtr greeting = PetArt::MakeVoices(tag)[PlayerAniController::kGreetingVoice];
    const SignalStats s = SignalStats::Of(FloatSamples(*greeting), greeting->frequency());
    prints.push_back({greeting->length(), s.risingZeroCrossings / greeting->length()});
  }
  for (size_t a = 0; a < prints.size(); ++a)
    for (size_t b = a + 1; b < prints.size(); ++b) {
      // Differences are taken relative to the larger value, so short and long sounds are judged
      // alike. Greetings of 0.48 s and 0.50 s differ by 0.04, too little by itself, but pitches of
      // 400 and 500 differ by 0.2 and pass the pair.
      const float length = std::fabs(prints[a].seconds - prints[b].seconds) / std::max(prints[a].seconds, prints[b].seconds);
      const float pitch = std::fabs(prints[a].pitch - prints[b].pitch) / std::max(prints[a].pitch, prints[b].pitch);
      EXPECT_TRUE(length > 0.1f || pitch > 0.15f) << PetArt::LookOf(static_cast<int>(a)).name << " and "
                                                  << PetArt::LookOf(static_cast<int>(b)).name << " sound alike";
    }
  // Within one pet the two feet differ, so a child hears which paw it touched.
  const auto voices = PetArt::MakeVoices(0);
  // Voices 2 and 3 belong to the feet. Only the raw crossing counts are compared, and a difference
  // of one is enough.
  EXPECT_NE(SignalStats::Of(FloatSamples(*voices[2])).risingZeroCrossings, SignalStats::Of(FloatSamples(*voices[3])).risingZeroCrossings);
}

}  // namespace
}  // namespace brimble
