/*
 * Builds a bright lawn stage and stands one idle pet per tag on it, facing the camera, with its
 * translated name in front. BuildPetGallery makes the stage first, then for each tag creates a
 * marker at SpotOf's position, hands it to the pet as its idle spot and copies the marker's pose
 * onto the pet. Markers, pets and signs share one parent, so their local positions can be compared
 * and copied directly. BuildSunnyLawn depends only on its arguments and is also open to other
 * callers.
 */
#include "gallery/pet_gallery.h"

#include <string>

#include "content/palette.h"
#include "content/pets/pet_look.h"
#include "pet/pet_prefab.h"
#include "platform/core/engine.h"
#include "platform/i18n/localization.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"

namespace brimble {

namespace {

constexpr int kPerRow = 5;
constexpr float kSpacing = 1.55f;
constexpr float kRowDepth = 2.0f;
const Vector3 kEye{0, 3.6f, -8.8f};

// Where pet `tag` stands: two rows of five, the back row spread by its distance so that each of its
// pets shows between two of the front row.
Vector3 SpotOf(int tag) {
  // Tags 0 to 4 fill the front row and 5 to 9 the back one. A tag of 10 would start a third row at
  // z 4, still with the second row's spread.
  const int row = tag / kPerRow;
  const float column = static_cast<float>(tag % kPerRow - 2) + (row == 0 ? -0.25f : 0.25f);
  // Scales x by the back row's distance over the front row's, 10.8 / 8.8 = 1.23, to cancel the
  // perspective. Tag 5 stands at x -3.33 but lines up with -2.71 in the front row, halfway between
  // tag 0 at -3.49 and tag 1 at -1.94. Moving kEye in z keeps this true, since the ratio is taken
  // from it.
  const float spread = row == 0 ? 1.f : (kRowDepth - kEye.z) / -kEye.z;
  return {column * kSpacing * spread, 0, row * kRowDepth};
}

void BuildStage() { BuildSunnyLawn(kEye, {0, 0.45f, 1.2f}, 31, 80); }

void Label(Transform& parent, const Vector3& spot, const std::string& text) {
  GameObject& sign = GameObject::Create("Name", &parent);
  // Just above the grass and half a unit nearer the camera than the pet. The sign hangs from the
  // common parent, so the pet's half turn does not turn the text away.
  sign.transform().SetLocalPosition(spot + Vector3(0, 0.12f, -0.5f));
  TextMesh& label = sign.AddComponent<TextMesh>(text);
  label.color = Palette::Ink;
  label.characterSize = 0.2f;
  label.fontSize = 56;
}

}  // namespace

void BuildSunnyLawn(const Vector3& eye, const Vector3& look, float fieldOfView, float lawnSize) {
  GameObject& camera = GameObject::Create("Main Camera");
  camera.tag = "MainCamera";
  camera.transform().SetPosition(eye);
  camera.transform().LookAt(look);
  Camera& view = camera.AddComponent<Camera>();
  view.fieldOfView = fieldOfView;
  view.clearFlags = CameraClearFlags::Skybox;
  view.backgroundColor = Color::Hex(0xbfe3f7);

  GameObject& sun = GameObject::Create("Sun");
  sun.transform().SetRotation(Rot::Euler(48, 20, 0));
  sun.AddComponent<Light>().intensity = 0.78f;
  RenderSettings::SetAmbientLight(Color::Hex(0x6a6480));

  GameObject& lawn = GameObject::Create("Lawn");
  // Pushed away from the camera, so little grass is spent behind it: a size of 80 gives a depth of
  // 48 centred on z 12, from -12 to 36.
  lawn.transform().SetPosition({0, 0, lawnSize * 0.15f});
  lawn.AddComponent<MeshRenderer>(Mesh::Plane(lawnSize, lawnSize * 0.6f, 1), Material::Lit(Color::Hex(0xbfe6a8)));
  BoxCollider& ground = lawn.AddComponent<BoxCollider>();
  ground.SetSize({lawnSize, 0.2f, lawnSize * 0.6f});
  // Half the box's thickness down, so its top is level with the grass at y 0.
  ground.SetCenter({0, -0.1f, 0});
}

void BuildPetGallery(Scene&) {
  BuildStage();
  GameObject& pets = GameObject::Create("Pets");
  for (int tag = 0; tag < PetArt::kPetCount; ++tag) {
    GameObject& spot = GameObject::Create("Spot" + std::to_string(tag), &pets.transform());
    spot.transform().SetLocalPosition(SpotOf(tag));
    spot.transform().SetLocalRotation(Rot::Euler(0, 180, 0));
    PetOptions options;
    options.idleSpot = &spot.transform();
    options.walker = false;
    GameObject& pet = BuildPet(tag, &pets.transform(), options);
    pet.transform().SetLocalPosition(spot.transform().localPosition());
    pet.transform().SetLocalRotation(spot.transform().localRotation());
    Label(pets.transform(), spot.transform().localPosition(), Localization::GetTranslation(PetArt::LookOf(tag).name));
  }
}

void RegisterPetGallery(Engine& engine) { engine.RegisterScene(kPetGalleryScene, BuildPetGallery); }

}  // namespace brimble
