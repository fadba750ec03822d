// The care objects' taps and drags, through the engine's world pointer events: the tap lock after the
// start, the tap swallowed after a drag, following the finger at the object's depth, drops on and off a
// target, and the zone drag's rectangle and kept offset.

#include <gtest/gtest.h>

#include "indoor/click_trigger.h"
#include "indoor/mouse_zoon.h"
#include "indoor/touch_move_zone_trigger.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/ui/world_pointer_events.h"
#include "support/render_fixture.h"

namespace brimble {
namespace {

class CountingTap final : public ClickTrigger {
 public:
  int taps = 0, flights = 0;
  void ClickMethod() override { ++taps; }
  void ClickMoveMethed() override { ++flights; }
};

class Dropper final : public TouchMoveTrigger {
 public:
  Ref<GameObject> target;
  int drops = 0;
  bool TouchIsEndMethed(const RaycastHit& hit) override { return hit.gameObject() == target.Get(); }
  void TouchEndMethed(const RaycastHit&) override { ++drops; }
};

// A camera at `eye` looking at the origin, with the pointer events of the close-ups.
class CareTriggerTest : public testing::RenderTest {
 protected:
  void Look(const Vector3& eye) {
    GameObject& go = GameObject::Create("Camera");
    go.tag = "MainCamera";
    go.transform().SetPosition(eye);
    go.transform().LookAt(Vector3(0, 0, 0));
    camera = &go.AddComponent<Camera>();
    go.AddComponent<WorldPointerEvents>().eventMask = LayerMask::Everything();
  }
  // A box the drop ray passes through (the care objects' layer), or one it stops at.
  static GameObject& Box(const char* name, Vector3 at, bool seenByDrops = false) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition(at);
    go.AddComponent<BoxCollider>().SetSize({1, 1, 1});
    if (!seenByDrops) go.layer = Layers::IgnoreRaycast;
    return go;
  }
  Vector2 OnScreen(const Vector3& world) const {
    const Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  void Drag(Vector2 from, Vector2 to, bool release = true) {
    Press(from);
    Frame();
    for (int i = 1; i <= 6; ++i) {
      MoveMouse(from + (to - from) * (static_cast<float>(i) / 6.f));
      Frame();
    }
    if (!release) return;
    Release(to);
    Frame();
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  Camera* camera = nullptr;
};

// --- taps --------------------------------------------------------------------------------------------------

TEST_F(CareTriggerTest, ATapRunsTheReactionTheObjectIsSetFor) {
  Look({0, 0, -10});
  for (bool flies : {false, true}) {
    GameObject& box = Box("Item", {0, 0, 0});
    CountingTap& tap = box.AddComponent<CountingTap>();
    tap.ClickIsMove = flies;
    Frames(2);
    Tap(OnScreen({0, 0, 0}));
    EXPECT_EQ(tap.taps, flies ? 0 : 1) << flies;
    EXPECT_EQ(tap.flights, flies ? 1 : 0) << flies;
    DestroyImmediate(&box);
  }
}

TEST_F(CareTriggerTest, TapsWaitForTheStartDelayAndADragInItStillSwallowsTheFirstTapAfter) {
  Look({0, 0, -10});
  CountingTap& tap = Box("Item", {0, 0, 0}).AddComponent<CountingTap>();
  tap.Delay_Time = 1.f;
  Frame();
  const Vector2 item = OnScreen({0, 0, 0});
  Tap(item);
  Drag(item, item + Vector2(300, 0));  // lifted away from the item: no tap of its own
  EXPECT_EQ(tap.taps, 0);
  EXPECT_FALSE(tap.Is_Start_AfterToilet);
  EXPECT_TRUE(tap.ismove);
  Seconds(1);
  ASSERT_TRUE(tap.Is_Start_AfterToilet);
  Tap(item);
  EXPECT_EQ(tap.taps, 0) << "the first tap after the drag is swallowed";
  Tap(item);
  EXPECT_EQ(tap.taps, 1);
}

TEST_F(CareTriggerTest, ADragSwallowsOneTapWhetherItEndsOnTheObjectOrAwayFromIt) {
  Look({0, 0, -10});
  const struct {
    Vector2 liftOffset;
    int tapsToReact;  // taps after the drag until the reaction runs
  } cases[] = {
      {{15, 0}, 1},   // its own lift is the swallowed tap
      {{300, 0}, 2},  // the next tap is
  };
  for (const auto& c : cases) {
    GameObject& box = Box("Item", {0, 0, 0});
    CountingTap& tap = box.AddComponent<CountingTap>();
    Frames(2);
    const Vector2 item = OnScreen({0, 0, 0});
    Drag(item, item + c.liftOffset);
    EXPECT_EQ(tap.taps, 0);
    for (int i = 1; i <= c.tapsToReact; ++i) Tap(item);
    EXPECT_EQ(tap.taps, 1) << c.liftOffset.x;
    DestroyImmediate(&box);
  }
}

// --- dragging to a target ----------------------------------------------------------------------------------

TEST_F(CareTriggerTest, ADraggedObjectStaysUnderTheFingerAtItsOwnDistance) {
  Look({0, 0, -10});
  GameObject& item = Box("Item", {1, 0, 0});
  item.AddComponent<Dropper>();
  Frame();
  const Vector2 to = OnScreen({1, 0, 0}) + Vector2(-200, 120);
  Drag(OnScreen({1, 0, 0}), to, false);
  EXPECT_NEAR(glm::length(OnScreen(item.transform().position()) - to), 0.f, 0.5f);
  EXPECT_NEAR(camera->WorldToScreenPoint(item.transform().position()).z, 10.f, 1e-3f);
}

TEST_F(CareTriggerTest, ADropCountsOnlyOnItsTargetAndOtherwiseGoesBackToTheStart) {
  Look({0, 0, -10});
  const struct {
    const char* under;  // what lies under the finger when it lifts
    bool dropped;
  } cases[] = {{"Target", true}, {"Other", false}, {"", false}};
  for (const auto& c : cases) {
    GameObject& item = Box("Item", {0, 0, 0});
    Dropper& dropper = item.AddComponent<Dropper>();
    GameObject& target = Box("Target", {3, 0, 5}, true);
    GameObject& other = Box("Other", {-3, 0, 5}, true);
    dropper.target = target;
    Frame();
    const Vector3 at = std::string(c.under) == "Target" ? Vector3(3, 0, 5) : std::string(c.under) == "Other" ? Vector3(-3, 0, 5) : Vector3(0, 4, 5);
    Drag(OnScreen({0, 0, 0}), OnScreen(at));
    EXPECT_EQ(dropper.drops, c.dropped ? 1 : 0) << c.under;
    if (c.dropped)
      EXPECT_GT(glm::length(item.transform().position()), 1.f) << "left where it was dropped";
    else
      EXPECT_EQ(item.transform().position(), Vector3(0, 0, 0)) << c.under;
    for (GameObject* go : {&item, &target, &other}) DestroyImmediate(go);
  }
}

// --- the zone drag -----------------------------------------------------------------------------------------

// Seen from -X, the zone's plane (constant X) faces the camera: up is +Y, and +Z runs to the left.
class ZoneDragTest : public CareTriggerTest {
 protected:
  void SetUp() override {
    Look({-10, 0, 0});
    brush = &Box("Brush", {0, 0, 0});
    zone = &brush->AddComponent<TouchMoveZoneTrigger>();
    zone->boundaryMin = {-1, -2};
    zone->boundaryMax = {1, 2};
    Frame();
  }
  Vector3 position() const { return brush->transform().position(); }
  // Screen pixels per world unit at the brush's distance.
  float PixelsPerUnit() const { return OnScreen({0, 1, 0}).y - OnScreen({0, 0, 0}).y; }

  GameObject* brush = nullptr;
  TouchMoveZoneTrigger* zone = nullptr;
};

TEST_F(ZoneDragTest, AnObjectGrabbedOffCentreStaysOffCentreUnderTheFinger) {
  const Vector2 grab = OnScreen({0, 0, 0}) + Vector2(20, 12);
  const Vector2 path[] = {grab + Vector2(60, 40), grab + Vector2(-90, -30), grab + Vector2(35, 45)};  // all inside the rectangle
  Press(grab);
  Frame();
  for (const Vector2& finger : path) {
    for (int i = 0; i < 3; ++i) {  // a few small steps to each point
      MoveMouse(finger + Vector2(static_cast<float>(2 - i), 0));
      Frame();
    }
    EXPECT_NEAR(glm::length(OnScreen(position()) + Vector2(20, 12) - finger), 0.f, 0.6f);
    EXPECT_EQ(position().x, 0.f) << "it never leaves its plane";
  }
}

TEST_F(ZoneDragTest, AtAnEdgeItStopsAndComesBackAtOnceWhenTheFingerDoes) {
  const float ppu = PixelsPerUnit();
  const Vector2 start = OnScreen({0, 0, 0});
  Drag(start, start + Vector2(0, 3 * ppu), false);  // three units up, with room for one
  EXPECT_FLOAT_EQ(position().y, 1.f);
  Drag(start + Vector2(0, 3 * ppu), start + Vector2(0, 2.5f * ppu), false);
  // The finger, still down, goes back half a unit.
  EXPECT_NEAR(position().y, 0.5f, 0.01f) << "back by the finger's own amount, not from where the finger is";

  Release(start);
  Frame();
  Drag(OnScreen(position()), OnScreen(position()) + Vector2(5 * ppu, -5 * ppu), false);  // right and down
  EXPECT_FLOAT_EQ(position().y, -1.f);
  EXPECT_FLOAT_EQ(position().z, -2.f);
}

TEST_F(ZoneDragTest, ADropOnTheMouthLeavesItThereAndAnyOtherDropSendsItBack) {
  GameObject& mouth = Box("Mouth", {5, 0.8f, -1.2f}, true);
  mouth.AddComponent<MouseZoon>();
  GameObject& cheek = Box("Cheek", {5, -0.8f, 1.2f}, true);
  Frame();
  Drag(OnScreen({0, 0, 0}), OnScreen({5, 0.8f, -1.2f}));
  const Vector3 dropped = position();
  EXPECT_GT(glm::length(dropped), 0.5f);
  Frames(5);
  EXPECT_EQ(position(), dropped);
  Drag(OnScreen(dropped), OnScreen({5, -0.8f, 1.2f}));
  EXPECT_EQ(position(), Vector3(0, 0, 0));
  (void)cheek;
}

}  // namespace
}  // namespace brimble
