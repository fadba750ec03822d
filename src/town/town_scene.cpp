#include "town/town_scene.h"

#include "ads/ads_panels.h"
#include "content/music_library.h"
#include "pet/player_manager.h"
#include "pet/town_world.h"
#include "platform/motion/camera_rig.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "shell/shell_scenes.h"
#include "town/camera_helpers.h"
#include "town/camera_manager.h"
#include "town/fade_in.h"
#include "town/game_out_door_control.h"
#include "town/gl_ipt_controller.h"
#include "town/map_pan.h"
#include "town/town_hud.h"
#include "town/town_life.h"

namespace brimble {

namespace {

// The sea lies east of the town, past a strip of beach; the boat waits at the jetty.
constexpr float kShoreX = 24.f;
const Vector3 kBoatMooring{32.8f, 0.f, 2.f};

GameObject& Solid(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                  Vector3 at, Transform* parent = nullptr) {
  GameObject& go = GameObject::Create(name, parent);
  go.transform().SetLocalPosition(at);
  go.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return go;
}

// The shore is always there; the sea's bright, moving surface shows only while a pet is out walking or
// sailing (the map shows the calm deep water beneath).
Ref<GameObject> BuildSea() {
  GameObject& shore = GameObject::Create("Shore");
  // A hair above the grass, which runs on under the shore.
  Solid("DeepWater", Mesh::Plane(90, 120, 1), Material::Lit(Color::Hex(0x4fa3cf)), {kShoreX + 45, 0.015f, 2},
        &shore.transform());
  Solid("Beach", Mesh::Box({7, 0.4f, 120}), Material::Lit(Color::Hex(0xf6e3b4)), {kShoreX - 1.f, -0.17f, 2},
        &shore.transform());
  Solid("Jetty", Mesh::Box({7, 0.3f, 2.2f}), Material::Lit(Color::Hex(0xc8956b)), {kShoreX + 4.f, 0.05f, 2},
        &shore.transform());
  GameObject& sea = GameObject::Create("Sea");
  sea.layer = Layers::Water;
  Solid("Water", Mesh::Plane(90, 120, 8), Material::Transparent(Color::Hex(0x8fdcff, 0.75f)), {kShoreX + 45, 0.025f, 2},
        &sea.transform());
  sea.SetActive(false);
  return sea;
}

Ref<GameObject> BuildBoat() {
  GameObject& boat = GameObject::Create("Boat");
  boat.transform().SetPosition(kBoatMooring);
  const auto hull = Material::Lit(Color::Hex(0xff8f7d));
  Solid("Hull", Mesh::RoundedBox({1.8f, 0.7f, 3.4f}, 0.3f), hull, {0, 0.15f, 0}, &boat.transform());
  Solid("Deck", Mesh::Box({1.4f, 0.1f, 2.9f}), Material::Lit(Color::Hex(0xf3e3c8)), {0, 0.52f, 0}, &boat.transform());
  Solid("Mast", Mesh::Cylinder(0.07f, 2.6f), Material::Lit(Color::Hex(0xb98b6e)), {0, 1.8f, 0.5f}, &boat.transform());
  GameObject& sail = Solid("Sail", Mesh::Pyramid(1.f, 1.8f), Material::Lit(Color::Hex(0xfffbf5)), {0, 1.9f, 0.1f},
                           &boat.transform());
  sail.transform().SetLocalScale({0.15f, 1.f, 1.4f});
  boat.SetActive(false);
  return boat;
}

Ref<GameObject> BuildBoatCamera() {
  GameObject& go = GameObject::Create("BoatCamera");
  go.AddComponent<Camera>().fieldOfView = 55;
  go.transform().SetPosition(kBoatMooring + Vector3(-7.5f, 5.5f, -6.f));
  go.transform().LookAt(kBoatMooring + Vector3(0, 0.6f, 0));
  go.SetActive(false);
  return go;
}

void BuildModes(const TownWorld& world, const TownHuds& huds) {
  DeferAwake defer;
  GameObject& control = GameObject::Create("GameOutDoorControl");
  control.AddComponent<GameOutDoorControl>()._currentModel = GameOutDoorControl::GameModel::MapModel;
  CameraManager& cameras = control.AddComponent<CameraManager>();
  cameras._mapmovecamera = world.mapCamera;
  cameras._uimapmove = huds.map;
  cameras._housecamera = world.houseCamera;
  cameras._uihouse = huds.house;
  cameras._playermovecamera = world.followCamera;
  cameras._uipanelplayermove = huds.walking;
  cameras._joystick = huds.joystick;
  for (const auto& view : world.houseViews) cameras._cameramoveposition.push_back(view);
  cameras._sea = BuildSea();
  cameras._boat = BuildBoat();
  cameras._boatmovecamera = BuildBoatCamera();
  const TownLifeParts life = BuildTownLife(world, cameras._boat.Get(), cameras._boatmovecamera.Get());
  cameras._land_coin = life.landCoins;
  cameras._sea_coin = life.seaCoins;

  // The town opens flying out from the last house to the map: the flying camera first, the map's after.
  if (world.houseCamera) world.houseCamera->SetActive(true);
  if (world.mapCamera) {
    world.mapCamera->SetActive(false);
    std::vector<Vector3> plots;
    for (int tag = 0; tag < kTownPlots; ++tag) plots.push_back(PlotPosition(tag));
    world.mapCamera->AddComponent<MapPan>().FitAround(plots);
    if (Camera* camera = world.mapCamera->GetComponent<Camera>()) {
      CameraAdjust& adjust = world.mapCamera->AddComponent<CameraAdjust>();
      adjust.width = 1280;
      adjust.height = 720;
      adjust.startFOV = camera->fieldOfView;
    }
  }
  if (world.followRig) world.followRig->gameObject().AddComponent<CameraRigInput>();

  GameObject::Create("Taps").AddComponent<GLIptController>();
  FadeIn& fade = GameObject::Create("Fade").AddComponent<FadeIn>();
  fade.AutoDestroy = false;
  fade.BaseColor = Color::Hex(0xfffbf5);
}

}  // namespace

void BuildTownScene(Scene& scene) {
  AddSceneBasics(scene, {MusicLibrary::Town()});
  const TownWorld world = BuildTownWorld(scene);
  const TownHuds huds = BuildTownHuds(scene);
  BuildModes(world, huds);
  if (huds.root) BuildAdsVedio(*huds.root);
  CreateTopAds();
}

}  // namespace brimble
