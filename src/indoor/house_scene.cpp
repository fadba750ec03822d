#include "indoor/house_scene.h"

#include "ads/ads_panels.h"
#include "content/music_library.h"
#include "decoration/decoration_scene.h"
#include "indoor/care_corner.h"
#include "indoor/house_hud.h"
#include "indoor/touch_gift.h"
#include "pet/house_room.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "shell/shell_scenes.h"
#include "indoor/camera_move.h"

namespace brimble {

namespace {

GameObject& Solid(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                  Vector3 at, Transform& parent) {
  GameObject& go = GameObject::Create(name, &parent);
  go.transform().SetLocalPosition(at);
  go.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return go;
}

// A stack of rainbow rings beside the bed: the toy the HUD's toy button puts out and away.
Ref<GameObject> BuildToy(const HouseRoom& room) {
  GameObject& toy = GameObject::Create("ToyRings");
  const Vector3 spot = room.indoorSpot ? room.indoorSpot->position() : Vector3(-5, 0, 0);
  toy.transform().SetPosition(spot + Vector3(1.6f, 0, 0.8f));
  const uint32_t colours[] = {0xff8f7d, 0xffc857, 0x7cc98a, 0x6cb8d9, 0xc9b6f2};
  for (int i = 0; i < 5; ++i) {
    const float r = 0.32f - 0.04f * static_cast<float>(i);
    GameObject& ring = Solid("Ring" + std::to_string(i), Mesh::Torus(r, 0.09f), Material::Lit(Color::Hex(colours[i])),
                             {0, 0.09f + 0.16f * static_cast<float>(i), 0}, toy.transform());
    ring.transform().SetLocalEulerAngles({90, 0, 0});
  }
  Solid("Pole", Mesh::Cylinder(0.05f, 0.9f), Material::Lit(Color::Hex(0xb98b6e)), {0, 0.45f, 0}, toy.transform());
  return toy;
}

}  // namespace

void BuildHouseScene(Scene& scene) {
  AddSceneBasics(scene, {MusicLibrary::House()});
  const HouseRoom room = BuildHouseRoom(scene);
  IndoorRoomParts parts;
  const CareCorners care = BuildCareCorners(room.foodSpot ? room.foodSpot->position() : Vector3(-5, 0, 0.2f));
  parts.foodCamera = care.foodCamera;
  parts.food = care.food;
  parts.feedingSpot = room.foodSpot;
  parts.brushCamera = care.brushCamera;
  parts.toothbrush = care.toothbrush;
  parts.brushingSpot = care.brushSpot;
  parts.roomCamera = room.camera;
  parts.toy = BuildToy(room);
  if (room.camera) {
    // The camera both drags and follows the walked pet: the mover moves its own object.
    CameraMove& mover = room.camera->AddComponent<CameraMove>();
    mover.main_camera = room.camera;
    mover.Is_Move_X = true;
  }
  // The scene is not active while it is built, so its objects are handed on, not found by name.
  GameObject& ui = BuildIndoorHud(scene, parts);
  if (room.furniture) BuildHouseDecoration(*room.furniture, ui.transform(), room.camera.Get());
  BuildGiftBox(ui.transform());
  BuildAdsVedio(ui.transform());
  CreateTopAds();
}

}  // namespace brimble
