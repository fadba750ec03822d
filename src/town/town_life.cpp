#include "town/town_life.h"

#include <algorithm>
#include <cmath>

#include "content/audio/town_sounds.h"
#include "content/houses/house_models.h"
#include "content/houses/town_props.h"
#include "content/town/town_life_art.h"
#include "pet/player_manager.h"
#include "pet/town_world.h"
#include "platform/core/resource_cache.h"
#include "platform/motion/camera_rig.h"
#include "platform/motion/nav_agent.h"
#include "platform/motion/object_pool.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/tween_path.h"
#include "town/became_sound.h"
#include "town/boat_move.h"
#include "town/car_aniamtion.h"
#include "town/coin.h"
#include "town/coin_manager.h"
#include "town/p_layer_out_door_auto_move.h"

namespace brimble {

namespace {

// --- the roads and the cars' rounds ------------------------------------------------------------------------

// Two loops: the front street with a lane along the town's south edge, and the back street with one along
// its north edge. On each, one car goes round each way, a lane apart, so no car ever drives into another
// that has stopped for a pet.
struct Loop {
  float west, east, south, north;  // the road's centre line
  float frontStreetZ;              // which long side is the houses' street
};
constexpr Loop kSouthLoop{-17.6f, 17.6f, -12.6f, -7.1f, -7.1f};
constexpr Loop kNorthLoop{-17.8f, 17.8f, 3.2f, 11.35f, 3.2f};
constexpr float kLaneOffset = 0.55f;
constexpr float kCornerRadius = 2.2f;
constexpr float kRoadWidth = 2.2f;
constexpr float kCarSpeed = 3.2f;  // metres per second: a walking pet does 1.5, a running one 3

// A rounded rectangle, anticlockwise seen from above (east along the south side), grown by `grow`.
std::vector<Vector3> RoundedLoop(const Loop& loop, float grow) {
  const float w = loop.west - grow, e = loop.east + grow, s = loop.south - grow, n = loop.north + grow;
  const float r = kCornerRadius + grow;
  const struct { float cx, cz, from; } corners[] = {
      {e - r, s + r, -90}, {e - r, n - r, 0}, {w + r, n - r, 90}, {w + r, s + r, 180}};
  std::vector<Vector3> points;
  constexpr int kSteps = 10;
  for (const auto& c : corners)
    for (int i = 0; i <= kSteps; ++i) {
      const float a = (c.from + 90.f * static_cast<float>(i) / kSteps) * Mathf::Deg2Rad;
      points.push_back({c.cx + r * std::cos(a), 0, c.cz + r * std::sin(a)});
    }
  return points;
}

std::vector<HouseArt::PathPiece> NewRoads() {
  std::vector<HouseArt::PathPiece> roads;
  for (const Loop& loop : {kSouthLoop, kNorthLoop}) {
    const float otherZ = loop.frontStreetZ == loop.south ? loop.north : loop.south;
    const float length = loop.east - loop.west + kRoadWidth;
    roads.push_back({{0, 0, otherZ}, {length, kRoadWidth}});
    for (const float x : {loop.west, loop.east})
      roads.push_back({{x, 0, (loop.south + loop.north) * 0.5f}, {kRoadWidth, loop.north - loop.south}});
  }
  return roads;
}

void BuildRoads() {
  const auto tiles = ResourceCache::Get().GetOrMake<std::vector<std::shared_ptr<Mesh>>>("Town/CarRoads", [] {
    const auto roads = NewRoads();
    return std::make_shared<std::vector<std::shared_ptr<Mesh>>>(HouseArt::PathsMesh(roads)->SplitIntoTiles(10.f));
  });
  GameObject& roads = GameObject::Create("Roads");
  // A breath above the town's own paths where they cross.
  roads.transform().SetPosition({0, 0.004f, 0});
  for (const auto& tile : *tiles) {
    GameObject& piece = GameObject::Create("RoadsTile", &roads.transform());
    piece.AddComponent<MeshRenderer>(tile, HouseArt::HouseMaterial());
  }
}

Ref<GameObject> BuildCar(int colour, const Loop& loop, bool clockwise, float startAt, Transform& parent,
                         const AudioClipPtr& horn) {
  TownArt::CarModel model = TownArt::BuildCar(colour, &parent);
  GameObject& car = *model.car;
  std::vector<Vector3> route = RoundedLoop(loop, clockwise ? -kLaneOffset : kLaneOffset);
  if (clockwise) std::reverse(route.begin(), route.end());
  TweenPath& drive = car.AddComponent<TweenPath>();
  drive.SetPoints(std::move(route), true);
  drive.style = UITweenStyle::Loop;
  drive.ignoreTimeScale = false;
  drive.duration = drive.length() / kCarSpeed;
  drive.Sample(startAt, false);
  // The car looks out for pets a little way ahead of its bumper.
  BoxCollider& lookout = car.AddComponent<BoxCollider>();
  lookout.SetIsTrigger(true);
  lookout.SetSize({TownArt::kCarWidth + 0.5f, 1.2f, 2.2f});
  lookout.SetCenter({0, 0.6f, TownArt::kCarLength * 0.5f + 1.0f});
  // Its body is solid for the pets, but the follow camera does not dodge round a passing car.
  GameObject& body = GameObject::Create("Bumpers", &car.transform());
  body.layer = Layers::IgnoreRaycast;
  BoxCollider& solid = body.AddComponent<BoxCollider>();
  solid.SetSize({TownArt::kCarWidth, 1.f, TownArt::kCarLength});
  solid.SetCenter({0, 0.55f, 0});
  CarAniamtion& stopAndGo = car.AddComponent<CarAniamtion>();
  stopAndGo._troation1 = model.frontWheels;
  stopAndGo._troation2 = model.backWheels;
  stopAndGo._carclip = horn;
  return car;
}

std::vector<Ref<GameObject>> BuildCars() {
  BuildRoads();
  GameObject& cars = GameObject::Create("Cars");
  const AudioClipPtr horn = TownSounds::Horn();
  return {BuildCar(0, kSouthLoop, false, 0.18f, cars.transform(), horn),
          BuildCar(2, kSouthLoop, true, 0.55f, cars.transform(), horn),
          BuildCar(1, kNorthLoop, false, 0.35f, cars.transform(), horn),
          BuildCar(3, kNorthLoop, true, 0.8f, cars.transform(), horn)};
}

// --- coins -------------------------------------------------------------------------------------------------

constexpr float kCoinHeight = 0.6f;
constexpr float kCoinSpinSeconds = 1.6f;

void BuildCoin(int index, const Vector3& place, Transform& group) {
  GameObject& coin = TownArt::BuildCoin("Coin" + std::to_string(index), &group);
  coin.transform().SetLocalPosition(place + Vector3(0, kCoinHeight, 0));
  // Each coin starts its turn at its own angle, so a row of them does not spin in step.
  const float phase = static_cast<float>((index * 47) % 360);
  coin.transform().SetLocalEulerAngles({0, phase, 0});
  TweenRotation& spin = coin.AddComponent<TweenRotation>();
  spin.from = {0, phase, 0};
  spin.to = {0, phase + 360.f, 0};
  spin.duration = kCoinSpinSeconds;
  spin.style = UITweenStyle::Loop;
  spin.ignoreTimeScale = false;
  spin.SetEnabled(false);  // it starts when a camera first sees the coin
  SphereCollider& touch = coin.AddComponent<SphereCollider>();
  touch.SetIsTrigger(true);
  touch.SetRadius(0.5f);
  Coin& pay = coin.AddComponent<Coin>();
  pay._troation = Ref<UITweener>(spin);
  pay.Effect = std::string(TownArt::kCoinSparkle);
}

Ref<GameObject> BuildCoinGroup(const char* name, const std::vector<Vector3>& places) {
  GameObject& group = GameObject::Create(name);
  for (size_t i = 0; i < places.size(); ++i) BuildCoin(static_cast<int>(i), places[i], group.transform());
  group.SetActive(false);
  return group;
}

void BuildCoinEffects() {
  TownArt::RegisterCoinSparkle(Engine::Current());
  GameObject& pool = GameObject::Create("ObjectPool");
  pool.AddComponent<ObjectPool>();
  pool.AddComponent<CoinManager>().Effect = std::string(TownArt::kCoinSparkle);
}

// --- the sea and the boat -----------------------------------------------------------------------------------

constexpr float kSeaWest = 26.6f, kSeaEast = 84.f, kSeaSouth = -40.f, kSeaNorth = 44.f;

// The sea bed the boat floats on, the shores around the water it cannot pass, and the jetty it bumps.
void BuildSeaBounds() {
  GameObject& bounds = GameObject::Create("SeaBounds");
  const float cx = (kSeaWest + kSeaEast) * 0.5f, cz = (kSeaSouth + kSeaNorth) * 0.5f;
  const float w = kSeaEast - kSeaWest, d = kSeaNorth - kSeaSouth;
  const std::pair<Vector3, Vector3> boxes[] = {
      {{cx, -0.5f, cz}, {w + 4, 1, d + 4}},               // the bed
      {{kSeaWest - 0.5f, 1, cz}, {1, 2, d + 2}},          // the beach
      {{kSeaEast + 0.5f, 1, cz}, {1, 2, d + 2}},
      {{cx, 1, kSeaSouth - 0.5f}, {w + 2, 2, 1}},
      {{cx, 1, kSeaNorth + 0.5f}, {w + 2, 2, 1}},
      {{27.9f, 0.5f, 2}, {7.f, 1, 2.2f}},                 // the jetty's end
  };
  for (const auto& [centre, size] : boxes) {
    BoxCollider& box = bounds.AddComponent<BoxCollider>();
    box.SetCenter(centre);
    box.SetSize(size);
  }
}

void MakeBoatSail(GameObject& boat, GameObject* boatCamera) {
  DeferAwake defer;
  boat.layer = Layers::NameToLayer("Player");  // the boat gathers the sea's coins
  CharacterController& hull = boat.AddComponent<CharacterController>();
  hull.SetRadius(0.95f);
  hull.SetHeight(1.9f);
  hull.SetCenter({0, 0.95f + hull.skinWidth, 0});
  hull.stepOffset = 0.1f;
  BoatMove& sail = boat.AddComponent<BoatMove>();
  if (!boatCamera) return;
  CameraRig& follow = boatCamera->AddComponent<CameraRig>();
  follow.distance = 8.f;
  follow.height = 1.4f;
  follow.followSmoothTime = 0.15f;
  follow.motor().SetLocal(0, 22);
  follow.SetTarget(&boat.transform());
  boatCamera->AddComponent<CameraRigInput>();
  sail._camera = follow;
}

// --- things that sound when seen ----------------------------------------------------------------------------

void BuildSoundsInView() {
  GameObject& things = GameObject::Create("SoundsInView");
  const AudioClipPtr bell = TownSounds::BuoyBell();
  for (const Vector3& at : {Vector3(40, 0, 14), Vector3(52, 0, -8), Vector3(46, 0, 30)}) {
    GameObject& buoy = TownArt::BuildBuoy(&things.transform());
    buoy.transform().SetPosition(at);
    buoy.AddComponent<BecameSound>()._clip = bell;
  }
  const AudioClipPtr chirp = TownSounds::Chirp();
  const std::pair<Vector3, float> perches[] = {{{-20.5f, 0, -13.8f}, 40}, {{20.6f, 0, 14.5f}, 200}, {{-9.f, 0, 15.2f}, 170}};
  int colour = 0;
  for (const auto& [at, facing] : perches) {
    GameObject& bird = TownArt::BuildBird(colour++, &things.transform());
    bird.transform().SetPositionAndRotation(at, Rot::Euler(0, facing, 0));
    bird.AddComponent<BecameSound>()._clip = chirp;
  }
}

// --- the pets that stand by ---------------------------------------------------------------------------------

// The scene's use of the idle pets' hooks: a pet turns to face the walked pet when it comes close, and may
// start a new idle period when it has gone.
class IdlePetsGreetVisitors : public Component {
 public:
  static constexpr float kNear = 3.f;
  static constexpr int kLookEvery = 6;  // frames

  std::vector<Ref<PLayerOutDoorAutoMove>> pets;

  void Update() override {
    if (Time::frameCount() % kLookEvery != 0 || !PlayerManager::instance) return;
    Transform* visitor = PlayerManager::instance->GetCurrentPlayer();
    near_.resize(pets.size());
    for (size_t i = 0; i < pets.size(); ++i) {
      PLayerOutDoorAutoMove* pet = pets[i].Get();
      if (!pet || !pet->isActiveAndEnabled()) continue;
      const bool isNear = visitor && &pet->transform() != visitor && !visitor->IsChildOf(pet->transform()) &&
                          glm::distance(pet->transform().position(), visitor->position()) < kNear;
      if (isNear && !near_[i]) pet->PLayerReactionEnd(visitor);
      if (!isNear && near_[i]) pet->SetPlayStandOrSitDown();
      near_[i] = isNear;
    }
  }

 private:
  std::vector<bool> near_;
};

void MakePetsStandBy(const TownWorld& world) {
  DeferAwake defer;
  IdlePetsGreetVisitors& greet = GameObject::Create("IdlePets").AddComponent<IdlePetsGreetVisitors>();
  for (const Ref<Transform>& pet : world.pets) {
    if (!pet) continue;
    GameObject& go = pet->gameObject();
    if (!go.GetComponent<NavMeshAgent>()) go.AddComponent<NavMeshAgent>();
    greet.pets.emplace_back(go.AddComponent<PLayerOutDoorAutoMove>());
  }
}

}  // namespace

std::vector<Vector3> LandCoinPlaces() {
  std::vector<Vector3> places = {{1.45f, 0, -6.9f}, {1.45f, 0, -8.4f}, {1.45f, 0, -9.9f}};  // the first pet's gate
  for (const float x : {-16.f, -12.f, -8.f, -4.f, 5.f, 8.5f, 12.f, 16.f}) places.push_back({x, 0, kSouthLoop.north});
  for (int i = 0; i < 9; ++i) places.push_back({-16.f + 4.f * static_cast<float>(i), 0, kNorthLoop.south});
  for (const float x : {-15.f, -10.f, -5.f, 6.f, 10.f, 15.f}) places.push_back({x, 0, kSouthLoop.south});
  for (const float x : {-14.f, -7.f, 0.f, 7.f, 14.f}) places.push_back({x, 0, kNorthLoop.north});
  for (const float x : {-12.f, -6.f, 6.f, 12.f}) places.push_back({x, 0, -10.f});
  for (const float x : {kSouthLoop.west, kSouthLoop.east}) places.push_back({x, 0, -10.f});
  for (const float x : {kNorthLoop.west, kNorthLoop.east}) places.push_back({x, 0, 7.4f});
  for (const float x : {-7.f, 7.f}) places.push_back({x, 0, 1.f});
  return places;
}

std::vector<Vector3> SeaCoinPlaces() {
  std::vector<Vector3> places;
  for (int i = 0; i < 4; ++i) places.push_back({32.8f, 0, 6.f + 3.f * static_cast<float>(i)});  // off the jetty
  for (int i = 0; i < 8; ++i) {  // round the first buoy
    const float a = static_cast<float>(i) * 45.f * Mathf::Deg2Rad;
    places.push_back({40.f + 5.f * std::cos(a), 0, 14.f + 5.f * std::sin(a)});
  }
  for (int i = 0; i < 8; ++i)  // a wavy line out to the second
    places.push_back({36.f + 2.2f * static_cast<float>(i), 0, -3.f - 2.f * std::sin(static_cast<float>(i) * 0.9f)});
  return places;
}

TownLifeParts BuildTownLife(const TownWorld& world, GameObject* boat, GameObject* boatCamera) {
  DeferAwake defer;
  TownLifeParts parts;
  MakePetsStandBy(world);
  parts.cars = BuildCars();
  BuildCoinEffects();
  parts.landCoins = BuildCoinGroup("LandCoins", LandCoinPlaces());
  parts.seaCoins = BuildCoinGroup("SeaCoins", SeaCoinPlaces());
  BuildSeaBounds();
  if (boat) MakeBoatSail(*boat, boatCamera);
  BuildSoundsInView();
  return parts;
}

void SetTownLifeRunning(bool on) {
  // By every object of the scene, switched off ones too, so that the life can be switched on again.
  for (GameObject* go : SceneManager::GetActiveScene().GetAllGameObjects()) {
    if (go->GetComponent<CarAniamtion>()) go->SetActive(on);
    if (Coin* coin = go->GetComponent<Coin>()) {
      coin->SetEnabled(on);
      const MeshRenderer* drawn = go->GetComponent<MeshRenderer>();
      if (coin->_troation) coin->_troation->SetEnabled(on && drawn && drawn->isVisible());
    }
    if (PLayerOutDoorAutoMove* pet = go->GetComponent<PLayerOutDoorAutoMove>()) {
      pet->SetEnabled(on);
      if (pet->agent) pet->agent->SetEnabled(on);
    }
    if (IdlePetsGreetVisitors* greet = go->GetComponent<IdlePetsGreetVisitors>()) greet->SetEnabled(on);
  }
}

}  // namespace brimble
