#include "indoor/care_corner.h"

#include <array>

#include "content/audio/care_sounds.h"
#include "content/houses/care_art.h"
#include "content/pets/pet_rig.h"
#include "indoor/click_food_trigger.h"
#include "indoor/delay_remove_food.h"
#include "indoor/mouse_zoon.h"
#include "indoor/product_food.h"
#include "indoor/touch_move_food_trigger.h"
#include "indoor/touch_tooth_brush_move_zone_trigger.h"
#include "pet/player_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/motion/tween.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/world_pointer_events.h"
#include "shell/audio_manager.h"

namespace brimble {

namespace {

struct FoodKind {
  const char* name;
  const char* emoji;
  bool dragged;  // drinks are carried to the mouth; foods are tapped and fly there
};

constexpr std::array<FoodKind, 12> kFoods{{
    {"Apple", "🍎", false}, {"Banana", "🍌", false}, {"Strawberry", "🍓", false}, {"Grapes", "🍇", false},
    {"Watermelon", "🍉", false}, {"Carrot", "🥕", false}, {"Cookie", "🍪", false}, {"Cheese", "🧀", false},
    {"Milk", "🥛", true}, {"Juice", "🧃", true}, {"Bottle", "🍼", true}, {"Smoothie", "🥤", true},
}};

constexpr float kFoodHeight = 0.26f;
constexpr float kTapDelay = 0.3f;  // a refilled item waits a moment, so the tap that fed the pet is not its

// Every part of a care object on the layer the drop ray passes through, so a carried item never hides the
// mouth under it; the close-up cameras' pointer events look at every layer and still find it.
void IgnoredByDropRays(GameObject& object) {
  object.layer = Layers::IgnoreRaycast;
  for (Transform* child : object.transform().children()) IgnoredByDropRays(child->gameObject());
}

GameObject& MakeFood(const FoodKind& kind, Transform* parent) {
  GameObject& food = CareArt::FoodPicture(parent, kind.name, kind.emoji, kFoodHeight);
  BoxCollider& box = food.AddComponent<BoxCollider>();
  box.SetSize({kFoodHeight * 0.9f, kFoodHeight, 0.12f});
  box.SetIsTrigger(true);
  IgnoredByDropRays(food);
  food.AddComponent<DelayRemoveFood>();
  ClickFoodTrigger& click = food.AddComponent<ClickFoodTrigger>();
  click.ClickIsMove = !kind.dragged;
  click.Delay_Time = kTapDelay;
  if (kind.dragged) food.AddComponent<TouchMoveFoodTrigger>();
  // It pops onto its dish.
  food.transform().SetLocalScale(Vector3(0.2f));
  Tweens::Scale(food.transform(), Vector3(1.f), 0.3f).SetEase(Ease::OutBack);
  return food;
}

Transform* CurrentPetMouth() {
  if (!PlayerManager::instance) return nullptr;
  Transform* pet = PlayerManager::instance->GetCurrentPlayer();
  return pet ? pet->Find(PetRig::kMouth) : nullptr;
}

// Keeps its object just in front of the current pet's mouth, wherever the pet and its head are.
class FollowPetMouth final : public Component {
 public:
  float ahead = 0.12f;
  void LateUpdate() override {
    Transform* mouth = CurrentPetMouth();
    if (!mouth) return;
    const Transform* pet = PlayerManager::instance->GetCurrentPlayer();
    transform().SetPosition(mouth->position() + pet->forward() * ahead);
  }
};

// Sets the brushing close-up for the pet standing in it: the brushing pose at its mouth and the scrub
// rectangle round it; the brush back in its cup, without foam.
class BrushingStage final : public Component {
 public:
  Ref<TouchToothBrushMoveZoneTrigger> brush;
  Ref<Transform> restPose, mouthPose;
  static constexpr float kInFront = 0.2f;
  static constexpr Vector2 kReachUp{0.1f, 0.14f};    // below and above the mouth
  static constexpr Vector2 kReachSide{0.3f, 0.3f};   // to either side

  void OnEnable() override {
    if (!brush || !restPose || !mouthPose) return;
    Transform& b = brush->transform();
    Tweens::Kill(b);
    b.SetPosition(restPose->position());
    b.SetRotation(restPose->rotation());
    if (brush->proam_obj) brush->proam_obj->SetActive(false);
    Transform* mouth = CurrentPetMouth();
    if (!mouth) return;
    const Vector3 at = mouth->position() + PlayerManager::instance->GetCurrentPlayer()->forward() * kInFront;
    mouthPose->SetPosition(at);
    brush->boundaryMin = {at.y - kReachUp.x, at.z - kReachSide.x};
    brush->boundaryMax = {at.y + kReachUp.y, at.z + kReachSide.y};
  }
};

GameObject& CloseUpCamera(const char* name, const Vector3& eye, const Vector3& target, float fov) {
  GameObject& camera = GameObject::Create(name);
  camera.tag = "MainCamera";  // the main camera while it is on: the care objects' drags and drops go by it
  Camera& lens = camera.AddComponent<Camera>();
  lens.fieldOfView = fov;
  lens.backgroundColor = Color::Hex(0xfff1e6);
  camera.transform().SetPosition(eye);
  camera.transform().LookAt(target);
  camera.AddComponent<WorldPointerEvents>().eventMask = LayerMask::Everything();
  camera.SetActive(false);
  return camera;
}

GameObject& Solid(Transform& parent, const std::string& name, std::shared_ptr<Mesh> mesh, Color color, Vector3 at) {
  GameObject& go = GameObject::Create(name, &parent);
  go.transform().SetLocalPosition(at);
  go.AddComponent<MeshRenderer>(std::move(mesh), Material::Lit(color));
  return go;
}

std::vector<std::string> Names(bool dragged) {
  std::vector<std::string> names;
  for (const FoodKind& kind : kFoods)
    if (kind.dragged == dragged) names.push_back(std::string("Food/") + kind.name);
  return names;
}

// The picnic: three dishes on a mat in front of the pet, fruit and treats to tap, drinks to carry.
GameObject& BuildPicnic(const Vector3& spot, MouseZoon& mouth) {
  GameObject& food = GameObject::Create("Food");
  food.transform().SetPosition(spot + Vector3(0, 0, -0.62f));
  Solid(food.transform(), "Mat", Mesh::RoundedBox({1.7f, 0.03f, 0.62f}, 0.015f), Color::Hex(0xf7a8c4), {0, 0.015f, 0});
  Solid(food.transform(), "MatStripe", Mesh::RoundedBox({1.5f, 0.032f, 0.08f}, 0.015f), Color::Hex(0xfffbf5),
        {0, 0.016f, 0});
  const std::vector<std::string> foods = Names(false);
  const std::vector<std::string> drinks = Names(true);
  struct DishPlace {
    const char* name;
    float x;
    Color colour;
    std::vector<std::string> menu;
  };
  const DishPlace dishes[] = {
      {"Fruit", -0.56f, Color::Hex(0x8ed1f7), {foods.begin(), foods.begin() + 5}},
      {"Treats", 0.f, Color::Hex(0xffd95a), {foods.begin() + 5, foods.end()}},
      {"Drinks", 0.56f, Color::Hex(0xa7e3a1), drinks},
  };
  for (const DishPlace& place : dishes) {
    GameObject& dish = CareArt::Dish(food.transform(), place.name + std::string("Dish"), {place.x, 0.07f, 0}, 0.2f,
                                     place.colour);
    // The spot is where the item's middle sits, so a tap on the spot is a tap on its item.
    GameObject& spotObject = GameObject::Create(place.name + std::string("Spot"), &dish.transform());
    spotObject.transform().SetLocalPosition({0, kFoodHeight * 0.5f, 0});
    ProductFood& producer = spotObject.AddComponent<ProductFood>();
    producer.foodlist = place.menu;
    producer.move_target = mouth.transform();
    producer.ItemPos = {0, 0, 0};
    mouth.productfoods.emplace_back(producer);
  }
  food.SetActive(false);
  return food;
}

MouseZoon& BuildMouthZone() {
  GameObject& zone = GameObject::Create("MouthZone");
  SphereCollider& sphere = zone.AddComponent<SphereCollider>();
  sphere.SetRadius(0.2f);
  sphere.SetIsTrigger(true);
  zone.AddComponent<FollowPetMouth>();
  AudioSource& voice = zone.AddComponent<AudioSource>();
  voice.SetVolume(AudioManager::sfxVolume);
  MouseZoon& mouth = zone.AddComponent<MouseZoon>();
  mouth._eat_food = CareSounds::Munch();
  mouth.audiosource = voice;
  return mouth;
}

// The brush in a cup beside the pet, and the two poses it hops between.
GameObject& BuildToothbrushCorner(const Vector3& spot, CareCorners& corners) {
  GameObject& stage = GameObject::Create("Toothbrush");
  const Vector3 cup = spot + Vector3(0.75f, 0, 0.55f);
  CareArt::BrushCup(stage.transform(), cup - stage.transform().position());
  GameObject& rest = GameObject::Create("BrushStart", &stage.transform());
  rest.transform().SetPosition(cup + Vector3(0, 0.62f, 0));
  GameObject& atMouth = GameObject::Create("BrushEnd", &stage.transform());
  atMouth.transform().SetRotation(Rot::Euler(78, 180, 0));  // the handle out sideways, bristles to the teeth

  CareArt::Toothbrush art = CareArt::BuildToothbrush(stage.transform(), "Brush");
  GameObject& brushObject = *art.brush;
  rest.transform().SetRotation(Rot::Euler(0, 180, 0));  // the bristles face the pet
  brushObject.transform().SetPosition(rest.transform().position());
  brushObject.transform().SetRotation(rest.transform().rotation());
  BoxCollider& grip = brushObject.AddComponent<BoxCollider>();
  grip.SetSize({0.2f, 0.9f, 0.2f});
  grip.SetCenter({0, -0.3f, 0});
  grip.SetIsTrigger(true);
  IgnoredByDropRays(brushObject);
  TouchToothBrushMoveZoneTrigger& brush = brushObject.AddComponent<TouchToothBrushMoveZoneTrigger>();
  brush.toothbrush_start = rest.transform();
  brush.toothbrush_end = atMouth.transform();
  brush.proam_obj = art.foam;

  BrushingStage& staging = stage.AddComponent<BrushingStage>();
  staging.brush = brush;
  staging.restPose = rest.transform();
  staging.mouthPose = atMouth.transform();
  corners.brush = brush;
  stage.SetActive(false);
  return stage;
}

}  // namespace

void RegisterFoodTemplates(Engine& engine) {
  for (const FoodKind& kind : kFoods)
    engine.RegisterTemplate(std::string("Food/") + kind.name,
                            [kind](Transform* parent) -> GameObject& { return MakeFood(kind, parent); });
}

const std::vector<std::string>& FoodTemplateNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all = Names(false);
    for (std::string& drink : Names(true)) all.push_back(std::move(drink));
    return all;
  }();
  return names;
}

CareCorners BuildCareCorners(const Vector3& foodSpot) {
  if (!Engine::Current().HasTemplate(FoodTemplateNames().front())) RegisterFoodTemplates(Engine::Current());
  CareCorners corners;
  // Inside the room's front edge: the unseen front wall would stop the drop rays.
  corners.foodCamera = CloseUpCamera("FoodCamera", foodSpot + Vector3(0, 1.4f, -1.95f),
                                     foodSpot + Vector3(0, 0.3f, 0), 50);
  MouseZoon& mouth = BuildMouthZone();
  corners.food = BuildPicnic(foodSpot, mouth);

  // The pet turns to face a camera at its side, so the brush scrubs across the screen (in world Y and Z).
  GameObject& brushSpot = GameObject::Create("PlayerBrushPos");
  brushSpot.transform().SetPosition(foodSpot);
  brushSpot.transform().SetRotation(Rot::Euler(0, 90, 0));
  corners.brushSpot = brushSpot.transform();
  corners.brushCamera = CloseUpCamera("BrushCamera", foodSpot + Vector3(2.3f, 1.0f, 0.1f),
                                      foodSpot + Vector3(0, 0.65f, 0.1f), 38);
  corners.toothbrush = BuildToothbrushCorner(foodSpot, corners);
  return corners;
}

}  // namespace brimble
