// What a new player sees of the town: the map's first view can always be dragged back to and every plot
// reached; the house view and the start of a walk show the pet and its house whole, clear of the HUD, at
// 16:9 and at 4:3.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "pet/p_layer_house_ground.h"
#include "pet/player_manager.h"
#include "pet/town_world.h"
#include "platform/motion/motion_systems.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui_camera.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_widget.h"
#include "shell/game_prefs_key.h"
#include "shell/shell_fixture.h"
#include "shell/shell_scenes.h"
#include "town/game_out_door_control.h"
#include "town/town_scene.h"

namespace brimble {
namespace {

std::string Show(const Rect& r) { return fmt::format("[{:.0f},{:.0f} {:.0f}x{:.0f}]", r.x, r.y, r.width, r.height); }

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

class TownFramingTest : public testing::ShellTest {
 protected:
  TownFramingTest() {
    InstallMotionSystems(engine);
    RenderSystem::Install(engine);
    RegisterShellScenes(engine);
    engine.RegisterScene("OutDoor", BuildTownScene);
  }
  void EnterTown(int width, int height) {
    engine.app().SetScreenSize(width, height);
    SceneManager::LoadScene("OutDoor");
    Frame();
    Seconds(2.5);
  }
  Camera* ActiveCamera() {
    for (const char* name : {"PlayerMoveCamera", "HouseCamera", "MapCamera"})
      if (GameObject* go = GameObject::Find(name)) return go->GetComponent<Camera>();
    return nullptr;
  }
  // The box on screen of everything drawn below `root`, from the meshes' own points.
  static Rect OnScreen(const Camera& camera, const Transform& root) {
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const MeshRenderer* r : root.gameObject().GetComponentsInChildren<MeshRenderer>()) {
      if (!r->mesh) continue;
      for (const Vector3& v : r->mesh->vertices) {
        const Vector3 p = camera.WorldToScreenPoint(r->transform().TransformPoint(v));
        lo = glm::min(lo, Vector2(p.x, p.y));
        hi = glm::max(hi, Vector2(p.x, p.y));
      }
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  // The subject is on screen, whole, and no piece of the HUD below `hud` covers it.
  void ExpectClear(const std::string& what, const Rect& subject, const char* hud) {
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    EXPECT_TRUE(subject.x >= 0 && subject.y >= 0 && subject.xMax() <= screen.x && subject.yMax() <= screen.y)
        << what << " " << Show(subject) << " leaves the screen";
    GameObject* hudObject = GameObject::Find(hud);
    ASSERT_NE(hudObject, nullptr) << hud;
    const UICamera* ui = GameObject::Find("UIRoot/Camera")->GetComponent<UICamera>();
    for (const UISprite* sprite : hudObject->GetComponentsInChildren<UISprite>()) {
      const Rect piece = ui->ScreenRect(*sprite);
      if (!Overlap(subject, piece)) continue;
      ADD_FAILURE() << what << " " << Show(subject) << " is behind " << sprite->gameObject().name << " " << Show(piece);
      return;  // one is enough to say so
    }
  }
  static Transform& Pet() { return *PlayerManager::instance->_player[0]; }
  static Transform& House() { return GameObject::Find("Plots/Plot0")->GetComponent<PLayerHouseGround>()->_objhouse->transform(); }
};

struct Aspect {
  int width, height;
};
constexpr Aspect kAspects[] = {{1280, 720}, {1024, 768}};

TEST_F(TownFramingTest, TheMapsFirstViewStaysReachableAndEveryPlotCanBeBroughtToTheMiddle) {
  EnterTown(1280, 720);
  Transform& camera = GameObject::Find("MapCamera")->transform();
  const Vector3 start = camera.position();
  auto drag = [&](Vector2 from, Vector2 to) {
    engine.input().Queue(InputEvent::Finger(InputEventType::TouchDown, 1, from));
    Frame();
    for (int i = 1; i <= 10; ++i) {
      engine.input().Queue(InputEvent::Finger(InputEventType::TouchMove, 1, from + (to - from) * (i / 10.f)));
      Frame();
    }
    engine.input().Queue(InputEvent::Finger(InputEventType::TouchUp, 1, to));
    Frames(2);
  };
  // A short drag and its way back: the first view again, no jump.
  drag({640, 360}, {640, 400});
  EXPECT_LT(glm::distance(camera.position(), start), 2.f);
  drag({640, 400}, {640, 360});
  EXPECT_LT(glm::distance(camera.position(), start), 0.2f);

  // Far to each side: every plot comes to the free middle of the screen from one of the extremes.
  const Camera& view = *camera.gameObject().GetComponent<Camera>();
  const Rect middle{240, 200, 800, 300};
  bool seen[kTownPlots] = {};
  for (Vector2 way : {Vector2(1, 0), Vector2(-1, 0), Vector2(0, 1), Vector2(0, -1), Vector2(1, 1), Vector2(-1, -1),
                      Vector2(1, -1), Vector2(-1, 1)}) {
    for (int i = 0; i < 6; ++i) drag({640, 360}, Vector2(640, 360) + way * 250.f);
    for (int tag = 0; tag < kTownPlots; ++tag) {
      const Vector3 p = view.WorldToScreenPoint(PlotPosition(tag));
      seen[tag] = seen[tag] || middle.Contains({p.x, p.y});
    }
    for (int i = 0; i < 6; ++i) drag(Vector2(640, 360) + way * 250.f, {640, 360});
  }
  for (int tag = 0; tag < kTownPlots; ++tag) EXPECT_TRUE(seen[tag]) << "plot of pet " << tag;
}

TEST_F(TownFramingTest, TheHouseViewShowsThePetAndItsHouseWholeAboveTheHud) {
  for (const Aspect& aspect : kAspects) {
    SCOPED_TRACE(fmt::format("{}x{}", aspect.width, aspect.height));
    EnterTown(aspect.width, aspect.height);
    GamePrefsKey::CurrentSelectHouseTag = 0;
    GameOutDoorControl::instance->SetToHouseSelectModel(false);
    Seconds(2);
    const Camera* camera = ActiveCamera();
    ASSERT_NE(camera, nullptr);
    ExpectClear("the house", OnScreen(*camera, House()), "UIRoot/UIHouse");
    ExpectClear("the pet", OnScreen(*camera, Pet()), "UIRoot/UIHouse");
  }
}

TEST_F(TownFramingTest, AWalkStartsWithThePetAndItsHouseInViewNotFromInsideThePet) {
  for (const Aspect& aspect : kAspects) {
    SCOPED_TRACE(fmt::format("{}x{}", aspect.width, aspect.height));
    EnterTown(aspect.width, aspect.height);
    GamePrefsKey::CurrentSelectHouseTag = 0;
    GameOutDoorControl::instance->SetToHouseSelectModel(false);
    Seconds(2);
    GameOutDoorControl::instance->SetPlayerMoveModel(false);
    for (double t : {0.05, 0.5, 1.0}) {
      Seconds(t < 0.1 ? t : 0.5);
      const Camera* camera = ActiveCamera();
      ASSERT_NE(camera, nullptr);
      ASSERT_EQ(camera->gameObject().name, "PlayerMoveCamera");
      const Rect pet = OnScreen(*camera, Pet());
      EXPECT_GT(glm::distance(camera->transform().position(), Pet().position()), 2.5f) << t << " s";
      ExpectClear(fmt::format("the pet at {} s", t), pet, "UIRoot/UIWalk");
      ExpectClear(fmt::format("the pet at {} s", t), pet, "UIRoot/Joystick");
      ExpectClear(fmt::format("the house at {} s", t), OnScreen(*camera, House()), "UIRoot/UIWalk");
    }
  }
}

// The HUD's rows keep to the screen's edges: at 4:3 the map's buttons and the house view's stand as far from
// the bottom, and the hint as far from the top, as at 16:9, in the design's units; the balloon's tray stays
// above its button.
TEST_F(TownFramingTest, TheHudRowsKeepToTheEdgesOfATallerScreen) {
  struct Gaps {
    float shop, hint, walk, trayAboveBalloon;
  };
  auto measure = [this](const Aspect& aspect) {
    EnterTown(aspect.width, aspect.height);
    const UICamera* ui = GameObject::Find("UIRoot/Camera")->GetComponent<UICamera>();
    const float unit = static_cast<float>(aspect.width) / 1280.f;  // the design fits the width at 16:9 and 4:3
    auto rect = [ui](const char* path) {
      const GameObject* piece = GameObject::Find(path);
      EXPECT_NE(piece, nullptr) << path;
      return piece ? ui->ScreenRect(*piece->GetComponent<UIWidget>()) : Rect{};
    };
    Gaps gaps{};
    gaps.shop = rect("UIRoot/UIMap/MapPanel/ButtonShop").y / unit;
    gaps.hint = (static_cast<float>(aspect.height) - rect("UIRoot/UIMap/MapPanel/Hint").yMax()) / unit;
    GameOutDoorControl::instance->SetToHouseSelectModel(false);
    Seconds(2);
    gaps.walk = rect("UIRoot/UIHouse/ButtonWalk").y / unit;
    GameObject::Find("UIRoot/UIHouse")->transform().Find("Tray")->gameObject().SetActive(true);
    Frame();
    gaps.trayAboveBalloon = (rect("UIRoot/UIHouse/Tray/Back").y - rect("UIRoot/UIHouse/ButtonGame").yMax()) / unit;
    return gaps;
  };
  const Gaps wide = measure(kAspects[0]), tall = measure(kAspects[1]);
  EXPECT_NEAR(tall.shop, wide.shop, 1.f);
  EXPECT_NEAR(tall.hint, wide.hint, 1.f);
  EXPECT_NEAR(tall.walk, wide.walk, 1.f);
  EXPECT_NEAR(tall.trayAboveBalloon, wide.trayAboveBalloon, 1.f);
  EXPECT_LT(wide.shop, 200.f);
}

}  // namespace
}  // namespace brimble
