/*
 * Builds the town's objects and returns a TownWorld holding the cameras, plots, pets, home spots
 * and manager. Cameras, light and scenery come first, then one pass per tag makes a plot, a home
 * spot and a pet and enters them in the manager's lists. PlotPosition is the common base: plots,
 * front paths, flowers, camera views and home spots are offsets from it, so moving a street moves
 * them together. Which houses and pets show is left to PlayerManager, as every plot and pet is
 * built here.
 */
#include "pet/town_world.h"

#include <string>
#include <vector>

#include "content/houses/house_models.h"
#include "content/houses/town_props.h"
#include "content/audio/sound_bank.h"
#include "pet/pet_prefab.h"
#include "pet/p_layer_house_ground.h"
#include "pet/player_manager.h"
#include "platform/core/resource_cache.h"
#include "platform/motion/camera_rig.h"
#include "platform/physics/collider.h"
#include "content/game_layers.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"

namespace brimble {

namespace {

using HouseArt::kPlotSize;

// Two streets of five plots; the first pet's plot sits in the middle of the front street.
constexpr float kPlotSpacing = 7.f;
constexpr float kFrontStreet = -3.f, kBackStreet = 7.5f;
// Tags in order of rising x: entry i stands at (i - 2) * 7, so tag 3 is at -14 and tag 0 at 0. A
// tag belongs in one of the two lists only, because PlotPosition returns the first match.
constexpr int kFrontOrder[5] = {3, 1, 0, 2, 4};
constexpr int kBackOrder[5] = {8, 6, 5, 7, 9};
constexpr float kTownWidth = 44.f, kTownDepth = 34.f;
// The town is not centred on the origin: with a depth of 34 it reaches from z -15 to z 19.
constexpr float kTownCentreZ = 2.f;
// All three cameras are created with this eye and look point; the house and follow cameras start
// there too.
const Vector3 kMapEye{0, 23.f, -27.f};
const Vector3 kMapLook{0, 0, 1.5f};
const Vector3 kHomeSpot{1.45f, 0, -2.35f};       // in the front yard, right of the door
const Vector3 kHouseViewEye{0, 5.2f, -14.f};      // from a plot's centre
const Vector3 kHouseViewLook{0.4f, 1.2f, -0.8f};

// Everything drawn through here uses the one HouseMaterial. The mesh is a shared pointer, so
// cached scenery can be drawn again without a copy.
void Drawn(GameObject& object, std::shared_ptr<Mesh> mesh) {
  object.AddComponent<MeshRenderer>(std::move(mesh), HouseArt::HouseMaterial());
}

GameObject& Camera3D(const char* name, const Vector3& eye, const Vector3& look, float fov) {
  GameObject& object = GameObject::Create(name);
  // Each of the three cameras gets this tag, so the builders of the house and follow cameras
  // switch theirs off at once and only the map camera starts active.
  object.tag = "MainCamera";
  object.transform().SetPosition(eye);
  object.transform().LookAt(look);
  Camera& camera = object.AddComponent<Camera>();
  camera.fieldOfView = fov;
  camera.farClipPlane = 200.f;
  camera.clearFlags = CameraClearFlags::Skybox;
  camera.backgroundColor = Color::Hex(0x9fd3f0);
  return object;
}

void Sun() {
  GameObject& sun = GameObject::Create("Sun");
  sun.transform().SetRotation(Rot::Euler(52, 28, 0));
  sun.AddComponent<Light>().intensity = 0.8f;
  RenderSettings::SetAmbientLight(Color::Hex(0x6d6883));
}

// --- the ground and what grows on it ---------------------------------------------------------------------

std::vector<HouseArt::PathPiece> Paths() {
  // One long strip runs in front of each street, 38 wide in a town of 44, so it ends short of the
  // side walls.
  std::vector<HouseArt::PathPiece> paths = {
      {{0, 0, kFrontStreet - kPlotSize * 0.5f - 1.3f}, {kTownWidth - 6, 2.2f}},
      {{0, 0, kBackStreet - kPlotSize * 0.5f - 1.5f}, {kTownWidth - 6, 2.0f}},
  };
  for (int tag = 0; tag < kTownPlots; ++tag) {
    const Vector3 plot = PlotPosition(tag);
    // A short piece for each plot, centred 0.3 in front of its front edge, leads towards the
    // strip.
    paths.push_back({plot + Vector3(0, 0, -kPlotSize * 0.5f - 0.3f), {1.1f, 0.9f}});
  }
  return paths;
}

std::vector<HouseArt::TreeSpot> Trees() {
  using HouseArt::TreeKind;
  // BuildGround calls this twice, once for the meshes and once for the trunk colliders. The result
  // must be the same each time, or pets would bump into trunks that are not where the trees are
  // drawn.
  std::vector<HouseArt::TreeSpot> trees;
  const TreeKind kinds[] = {TreeKind::Round, TreeKind::Pine, TreeKind::Blossom};
  // Between the plots of each street, and a row along the back of the town.
  for (int i = 0; i < 4; ++i) {
    // Gives -10.5, -3.5, 3.5 and 10.5, halfway between plots that stand at -14, -7, 0, 7 and 14.
    const float x = (static_cast<float>(i) - 1.5f) * kPlotSpacing;
    trees.push_back({{x, 0, kFrontStreet + 1.2f}, kinds[i % 3], 0.9f});
    // The kind is shifted by one, so the two trees that share an x differ.
    trees.push_back({{x, 0, kBackStreet + 1.0f}, kinds[(i + 1) % 3], 1.f});
  }
  for (int i = 0; i < 9; ++i) {
    const float x = (static_cast<float>(i) - 4.f) * 4.6f;
    // Odd trees move 0.8 sideways and the depth steps through 0, 0.6 and 1.2, which keeps the row
    // from looking ruled.
    trees.push_back({{x + (i % 2) * 0.8f, 0, kBackStreet + 5.2f + (i % 3) * 0.6f}, kinds[(i + 2) % 3], 1.15f});
  }
  for (float side : {-1.f, 1.f})
    for (int i = 0; i < 4; ++i)
      trees.push_back({{side * (kTownWidth * 0.5f - 2.5f), 0, -9.f + i * 5.2f}, kinds[i % 3], 1.05f});
  return trees;
}

std::vector<Vector3> FlowerPatches() {
  std::vector<Vector3> patches;
  for (int tag = 0; tag < kTownPlots; ++tag) {
    const Vector3 plot = PlotPosition(tag);
    // One patch goes by the front corner of each plot on its lower x side, just outside the plot.
    patches.push_back(plot + Vector3(-kPlotSize * 0.5f - 0.6f, 0, -kPlotSize * 0.5f - 0.4f));
  }
  // Six more lie in front of the front street's path, from x -15 to 15 in steps of 6.
  for (int i = 0; i < 6; ++i) patches.push_back({-15.f + i * 6.f, 0, kFrontStreet - kPlotSize * 0.5f - 3.4f});
  return patches;
}

// Paths, trees and flowers spread over the whole town: cut into tiles, so the walking camera, which sees
// a corner of it, leaves the rest undrawn.
constexpr float kSceneryTile = 10.f;
using Tiles = std::vector<std::shared_ptr<Mesh>>;

// Holds meshes only, which is what makes it fit for the cache; the objects that draw them are
// created anew for every town.
struct Scenery {
  std::shared_ptr<Mesh> grass;
  Tiles paths, trees, flowers;
};

void DrawnInTiles(GameObject& object, const Tiles& tiles) {
  // One child object per tile, because a tile can be left undrawn only if it has a renderer of its
  // own.
  for (const auto& tile : tiles) Drawn(GameObject::Create(object.name + "Tile", &object.transform()), tile);
}

void BuildGround() {
  const auto scenery = ResourceCache::Get().GetOrMake<Scenery>("Town/Scenery", [] {
    auto s = std::make_shared<Scenery>();
    // The grass is 164 by 134, well beyond the floor collider of 84 by 74 and the walls of 44 by
    // 34, so the ground does not end at the point where pets must stop.
    s->grass = HouseArt::GrassMesh(kTownWidth + 120, kTownDepth + 100);
    const auto paths = Paths();
    s->paths = HouseArt::PathsMesh(paths)->SplitIntoTiles(kSceneryTile);
    const auto trees = Trees();
    s->trees = HouseArt::TreesMesh(trees)->SplitIntoTiles(kSceneryTile);
    const auto flowers = FlowerPatches();
    s->flowers = HouseArt::FlowersMesh(flowers, 6, 11)->SplitIntoTiles(kSceneryTile);
    return s;
  });
  GameObject& ground = GameObject::Create("Ground");
  ground.layer = GameLayers::Floor;
  // Only the ground is moved to the town's centre. Paths, flowers and trees already carry town
  // positions in their meshes, so their objects stay at the origin.
  ground.transform().SetPosition({0, 0, kTownCentreZ});
  Drawn(ground, scenery->grass);
  BoxCollider& floor = ground.AddComponent<BoxCollider>();
  floor.SetSize({kTownWidth + 40, 1.f, kTownDepth + 40});
  // The box is 1 thick and centred half a unit down, which puts its top at height 0, where plots
  // and home spots are placed.
  floor.SetCenter({0, -0.5f, 0});
  DrawnInTiles(GameObject::Create("Paths"), scenery->paths);
  DrawnInTiles(GameObject::Create("Flowers"), scenery->flowers);

  GameObject& trees = GameObject::Create("Trees");
  DrawnInTiles(trees, scenery->trees);
  for (const HouseArt::TreeSpot& spot : Trees()) {  // the trunks pets bump into
    GameObject& trunk = GameObject::Create("Trunk", &trees.transform());
    trunk.transform().SetPosition(spot.position);
    CapsuleCollider& body = trunk.AddComponent<CapsuleCollider>();
    // Wider than the drawn trunk, so a pet stops a little before its body meets the bark.
    body.SetRadius(HouseArt::TrunkRadius(spot) * 1.6f);
    body.SetHeight(HouseArt::TreeHeight(spot));
    // Raised by half the height, so the capsule starts at the ground and not below it.
    body.SetCenter({0, HouseArt::TreeHeight(spot) * 0.5f, 0});
  }
  // The town's edge: pets walk up to it, not off the map.
  GameObject& edge = GameObject::Create("TownEdge");
  const float halfW = kTownWidth * 0.5f, halfD = kTownDepth * 0.5f;
  // Each entry is a centre and a size. The walls are 2 high and centred at 1, so they stand on the
  // ground; the edge object stays at the origin, which lets the centres be town coordinates.
  const std::pair<Vector3, Vector3> walls[] = {{{0, 1, kTownCentreZ - halfD}, {kTownWidth, 2, 0.5f}},
                                               {{0, 1, kTownCentreZ + halfD}, {kTownWidth, 2, 0.5f}},
                                               {{-halfW, 1, kTownCentreZ}, {0.5f, 2, kTownDepth}},
                                               {{halfW, 1, kTownCentreZ}, {0.5f, 2, kTownDepth}}};
  for (const auto& [centre, size] : walls) {
    BoxCollider& wall = edge.AddComponent<BoxCollider>();
    wall.SetCenter(centre);
    wall.SetSize(size);
  }
}

// --- plots and pets --------------------------------------------------------------------------------------

PLayerHouseGround& BuildPlot(int tag, Transform& parent, const AudioClipPtr& refuse) {
  GameObject& plot = GameObject::Create("Plot" + std::to_string(tag), &parent);
  plot.layer = GameLayers::Floor;
  plot.transform().SetPosition(PlotPosition(tag));
  // The plot's own tap box covers the house up to its roof; it is on while the house is built.
  BoxCollider& tap = plot.AddComponent<BoxCollider>();
  // A trigger does not block movement, so pets can cross the plot while taps still find it.
  tap.SetIsTrigger(true);
  tap.SetSize({kPlotSize, HouseArt::kTapHeight, kPlotSize});
  tap.SetCenter({0, HouseArt::kTapHeight * 0.5f, 0});
  PLayerHouseGround& ground = plot.AddComponent<PLayerHouseGround>();
  ground.player_tag = tag;
  // House and empty plot are both built for every tag; PlayerManager's ShowPlot later shows one
  // and hides the other.
  ground._objhouse = HouseArt::BuildHouse(tag, &plot.transform());
  ground._objbottom = HouseArt::BuildEmptyPlot(&plot.transform());
  ground._refuse = refuse;
  return ground;
}

GameObject& BuildHouseCamera(TownWorld& world) {
  GameObject& camera = Camera3D("HouseCamera", kMapEye, kMapLook, 40);
  camera.SetActive(false);
  GameObject& views = GameObject::Create("HouseViews");
  for (int tag = 0; tag < kTownPlots; ++tag) {
    GameObject& view = GameObject::Create("HouseView" + std::to_string(tag), &views.transform());
    const Vector3 plot = PlotPosition(tag);
    // The same offset for each plot frames every house alike. Plot 0 at z -3 is viewed from (0,
    // 5.2, -17).
    view.transform().SetPosition(plot + kHouseViewEye);
    view.transform().LookAt(plot + kHouseViewLook);
    world.houseViews[static_cast<size_t>(tag)] = view.transform();
  }
  return camera;
}

CameraRig& BuildFollowCamera(TownWorld& world) {
  GameObject& object = Camera3D("PlayerMoveCamera", kMapEye, kMapLook, 50);
  CameraRig& rig = object.AddComponent<CameraRig>();
  rig.obstacles = GameLayers::CameraObstacles();
  rig.distance = 6.f;
  rig.height = 1.5f;
  // Nothing in this builder switches the follow camera on again; the caller gets it through
  // followCamera.
  object.SetActive(false);
  world.followCamera = object;
  world.followRig = rig;
  return rig;
}

}  // namespace

Vector3 PlotPosition(int tag) {
  // One pass checks both streets: tag 6 is found at i = 1 in the back order and gives x -7, z 7.5.
  // An unknown tag falls through to the middle of the front street, which is tag 0's place.
  for (int i = 0; i < 5; ++i) {
    const float x = (static_cast<float>(i) - 2.f) * kPlotSpacing;
    if (kFrontOrder[i] == tag) return {x, 0, kFrontStreet};
    if (kBackOrder[i] == tag) return {x, 0, kBackStreet};
  }
  return {0, 0, kFrontStreet};
}

TownWorld BuildTownWorld(Scene&) {
  // Stays in scope for the whole function, because fields such as player_tag, _camera and the
  // manager's lists are filled only after their components have been added.
  DeferAwake defer;
  TownWorld world;
  world.mapCamera = Camera3D("MapCamera", kMapEye, kMapLook, 42);
  world.houseCamera = BuildHouseCamera(world);
  CameraRig& rig = BuildFollowCamera(world);
  Sun();
  BuildGround();

  GameObject& plots = GameObject::Create("Plots");
  GameObject& spots = GameObject::Create("PetSpots");
  GameObject& pets = GameObject::Create("Pets");
  PlayerManager& manager = GameObject::Create("PlayerManager").AddComponent<PlayerManager>();
  manager._camera = rig;
  const AudioClipPtr refuse = SoundBank::Refuse();
  for (int tag = 0; tag < kTownPlots; ++tag) {
    const size_t i = static_cast<size_t>(tag);
    PLayerHouseGround& plot = BuildPlot(tag, plots.transform(), refuse);
    GameObject& spot = GameObject::Create("Home" + std::to_string(tag), &spots.transform());
    // The local position works as a town position because the parent is a fresh root that is never
    // moved.
    spot.transform().SetLocalPosition(PlotPosition(tag) + kHomeSpot);
    spot.transform().SetLocalRotation(Rot::Euler(0, 180, 0));
    PetOptions options;
    // The reactions' idle spot and the pet's home are the same transform, so a touched pet snaps
    // back to where it first stood.
    options.idleSpot = &spot.transform();
    GameObject& pet = BuildPet(tag, &pets.transform(), options);
    // Copying local values between two parents is right only while "Pets" and "PetSpots" share the
    // same pose, as these two untouched roots do.
    pet.transform().SetLocalPosition(spot.transform().localPosition());
    pet.transform().SetLocalRotation(spot.transform().localRotation());
    // The three lists must grow together, one entry per tag in rising order, because PlayerManager
    // uses the tag as the index into each of them.
    manager._house.emplace_back(plot);
    manager._player.emplace_back(pet.transform());
    manager._playerposition.emplace_back(spot.transform());
    world.plots[i] = plot;
    world.pets[i] = pet.transform();
    world.homeSpots[i] = spot.transform();
  }
  world.manager = manager;
  return world;
}

}  // namespace brimble
