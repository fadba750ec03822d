/*
 * Builds a pet as a tree of objects, pet over Model over Body, with head, limbs and belly hung on
 * the body and drawn with meshes shared by tag. The face moves through blend-shape callbacks that
 * hold one FaceRig, which turns their weights into lid and mouth transforms. The near and far
 * levels come last, because they gather the renderers made before them.
 */
#include "content/pets/pet_model.h"

#include <memory>
#include <string>

#include "content/game_layers.h"
#include "content/pets/pet_animation.h"
#include "content/pets/pet_meshes.h"
#include "content/pets/pet_rig.h"
#include "content/pets/pet_voices.h"
#include "platform/anim/animator.h"
#include "platform/anim/skinned_mesh_renderer.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/render/lod_group.h"
#include "platform/render/mesh_renderer.h"

namespace brimble::PetArt {

namespace {

constexpr float kLidOpen = 0.02f;   // the lid's height while the eye is open: a sliver at its top
constexpr float kMouthShut = 0.02f; // the open mouth's size while shut: hidden in the face
constexpr float kBeakOpenDegrees = 32.f;
constexpr float kVoiceVolume = 0.9f;

// The face's four blend shapes drive two things: the eyelids show the larger of sleep and blink, the
// mouth the larger of feeding and talk.
struct FaceRig {
  Ref<Transform> lids[2];
  Ref<Transform> mouth;
  bool beak = false;
  // Weights run from 0 to 100. Each shape keeps its own, so a blink that ends during sleep leaves
  // the eyes shut.
  float sleep = 0, blink = 0, feed = 0, talk = 0;

  // Half a blink while awake gives shut 0.5 and a height of 0.51. Only y changes, so the lid keeps
  // its width.
  void ApplyLids() const {
    const float shut = std::max(sleep, blink) / 100.f;
    for (const Ref<Transform>& lid : lids) {
      if (!lid) continue;
      lid->SetLocalScale({1, Mathf::Lerp(kLidOpen, 1.f, shut), 1});
      // Open eyes show no lid at all, not even its lash line.
      if (auto* drawn = lid->gameObject().GetComponent<MeshRenderer>()) drawn->SetEnabled(shut > 0);
    }
  }
  // A talk weight of 50 with no feeding gives open 0.5: a beak turned 16 degrees, or a mouth
  // scaled to 0.51.
  void ApplyMouth() const {
    if (!mouth) return;
    const float open = std::max(feed, talk) / 100.f;
    if (beak)
      mouth->SetLocalRotation(Rot::Euler(kBeakOpenDegrees * open, 0, 0));
    else
      mouth->SetLocalScale(Vector3(Mathf::Lerp(kMouthShut, 1.f, open)));
  }
};

// A null or empty mesh gives a bare transform without a renderer, which serves as a joint or as
// the holder of a touch zone.
GameObject& Part(const char* name, Transform& parent, const Vector3& pivot, const std::shared_ptr<Mesh>& mesh) {
  GameObject& part = GameObject::Create(name, &parent);
  part.layer = GameLayers::Player;
  part.transform().SetLocalPosition(pivot);
  if (mesh && !mesh->triangles.empty()) part.AddComponent<MeshRenderer>(mesh, PetMaterial());
  return part;
}

// A touchable part for the reactions: a trigger on the "PlayerAni" layer, so pets walk through it.
void TouchZone(GameObject& object, const Vector3& centre, float radius) {
  SphereCollider& zone = object.AddComponent<SphereCollider>();
  // Replaces the layer Part gave the object, so this must run after Part. It covers the whole
  // object: the head's renderer changes layer too.
  object.layer = GameLayers::PlayerAni;
  zone.SetIsTrigger(true);
  zone.SetCenter(centre);
  zone.SetRadius(radius);
}

// Each callback copies the shared pointer, so the rig outlives BuildHead for as long as the face
// keeps its shapes.
void DefineFace(SkinnedMeshRenderer& face, const std::shared_ptr<FaceRig>& rig, PetType type) {
  face.DefineBlendShape(PetRig::kMouthShape, "MouthOpen", [rig](float w) {
    rig->feed = w;
    rig->ApplyMouth();
  });
  face.DefineBlendShape(PetRig::kBlinkShape, "Blink", [rig](float w) {
    rig->blink = w;
    rig->ApplyLids();
  });
  face.DefineBlendShape(PetRig::kTalkShape, "Talk", [rig](float w) {
    rig->talk = w;
    rig->ApplyMouth();
  });
  // A negative index means no sleep shape: the sleep weight then stays 0 and the lids follow the
  // blink alone.
  const int sleep = SleepBlendShape(type);
  if (sleep >= 0)
    face.DefineBlendShape(sleep, "EyesClosed", [rig](float w) {
      rig->sleep = w;
      rig->ApplyLids();
    });
}

Transform& BuildHead(GameObject& body, const PetMeshes& meshes, const PetRig::Layout& L, const PetLook& look) {
  GameObject& head = Part("Head", body.transform(), L.head, meshes.head);
  TouchZone(head, L.headCentre, L.headRadii.x);
  if (look.ears != Ears::None) {
    Part("EarL", head.transform(), meshes.earPivot[0], meshes.earL);
    Part("EarR", head.transform(), meshes.earPivot[1], meshes.earR);
  }
  auto rig = std::make_shared<FaceRig>();
  rig->lids[0] = Part("LidL", head.transform(), meshes.lidPivot[0], meshes.lidL).transform();
  rig->lids[1] = Part("LidR", head.transform(), meshes.lidPivot[1], meshes.lidR).transform();
  rig->mouth = Part("Mouth", head.transform(), meshes.mouthPivot, meshes.mouth).transform();
  rig->beak = meshes.beakMouth;
  // The parts start at full scale; applying the zero weights now hides the lids and shuts the
  // mouth before any shape is driven.
  rig->ApplyLids();
  rig->ApplyMouth();
  DefineFace(head.AddComponent<SkinnedMeshRenderer>(), rig, look.type);
  return head.transform();
}

void BuildLimbs(GameObject& body, const PetMeshes& meshes, const PetRig::Layout& L, const PetLook& look) {
  static constexpr const char* kLegs[] = {"LegFL", "LegFR", "LegBL", "LegBR"};
  for (int i = 0; i < 4; ++i) Part(kLegs[i], body.transform(), L.legs[i], meshes.legs[i]);
  const float footY = -L.legLength + 0.06f;
  for (const auto& [path, name] : {std::pair{PetRig::LeftFootPart(look.plan), "LeftFeet"},
                                   std::pair{PetRig::RightFootPart(look.plan), "RightFeet"}}) {
    Transform* leg = body.transform().root().Find(std::string(path));
    // The zone sits on a child of the leg, so it swings with the leg while the leg itself stays on
    // the Player layer.
    if (leg) TouchZone(Part(name, *leg, {0, footY, 0.04f}, nullptr), Vector3(0), 0.11f);
  }
  if (meshes.tail && !meshes.tail->triangles.empty()) Part("Tail", body.transform(), L.tail, meshes.tail);
  // The left wing's mesh decides for the pair. The layout stores the right pivot, and the left one
  // is its mirror in x.
  if (meshes.wingL) {
    Part("WingL", body.transform(), {-L.wing.x, L.wing.y, L.wing.z}, meshes.wingL);
    Part("WingR", body.transform(), L.wing, meshes.wingR);
  }
}

void AddVoice(GameObject& pet) {
  AudioSource& voice = pet.AddComponent<AudioSource>();
  voice.SetPlayOnAwake(false);
  voice.SetLoop(false);
  voice.SetVolume(kVoiceVolume);
}

// Near, the parts draw, each moving on its own; far, their merged stand-in does.
void AddDetail(GameObject& pet, int tag) {
  // Collected before Far exists, or the merged mesh would also be listed among the near parts.
  std::vector<Ref<Renderer>> parts;
  for (MeshRenderer* part : pet.GetComponentsInChildren<MeshRenderer>(true)) parts.emplace_back(part);
  Transform* body = pet.transform().Find(PetRig::kBody);
  // Name and parent must agree with kFarPart. The pivot is zero because the merged mesh is already
  // in the body's space.
  GameObject& far = Part("Far", *body, Vector3(0), FarMeshOf(tag));
  pet.AddComponent<LodGroup>().SetLevels({{kFarFrom, std::move(parts)}, {.renderers = {far.GetComponent<MeshRenderer>()}}});
}

}  // namespace

int SleepBlendShape(PetType type) {
  switch (type) {
    case PetType::Monkey:
    case PetType::Dog:
    case PetType::Dragon:
    case PetType::Rabbit:
    case PetType::Sheep:
    case PetType::Pig:
    case PetType::Pony:
    case PetType::Calf:
    case PetType::Tiger:
      return 7;
    case PetType::Mouse:
      return 18;
    default:
      return -1;
  }
}

float ModelScale(int tag) { return LookOf(tag).size; }

// The results are dropped: the calls are there so that the shared pieces exist before a build asks
// for them.
void PreparePetModel(int tag) {
  MeshesOf(tag);
  FarMeshOf(tag);
  PetMaterial();
  ControllerOf(tag);
  VoicesOf(tag);
}

GameObject& BuildPetModel(int tag, Transform* parent) {
  const PetLook& look = LookOf(tag);
  const std::shared_ptr<const PetMeshes> meshes = MeshesOf(tag);
  const PetRig::Layout& L = PetRig::LayoutOf(look.plan);

  GameObject& pet = GameObject::Create(std::string(look.name), parent);
  pet.layer = GameLayers::Player;
  // The animator first: switching the pet on resets it before the controller asks for "EnterGame".
  pet.AddComponent<Animator>().SetController(ControllerOf(tag));

  GameObject& model = Part("Model", pet.transform(), Vector3(0), nullptr);
  // The size is applied once, here, so the pivots and radii below stay in size 1 units.
  model.transform().SetLocalScale(Vector3(look.size));
  GameObject& body = Part("Body", model.transform(), L.body, meshes->body);
  // Belly is an object of its own so that Body keeps the Player layer.
  TouchZone(Part("Belly", body.transform(), Vector3(0), nullptr), Vector3(0), L.bodyRadii.y * 1.05f);
  BuildHead(body, *meshes, L, look);
  BuildLimbs(body, *meshes, L, look);

  AddVoice(pet);
  AddDetail(pet, tag);
  return pet;
}

}  // namespace brimble::PetArt
