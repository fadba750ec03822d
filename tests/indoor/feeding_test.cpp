// Feeding: tapped food flying to the mouth on its timeline, dragged drinks dropped on and off the mouth,
// refills of only the emptied spots, and the eating lock of the spots.

#include <gtest/gtest.h>

#include "indoor/click_food_trigger.h"
#include "indoor/delay_remove_food.h"
#include "indoor/mouse_zoon.h"
#include "indoor/product_food.h"
#include "indoor/touch_move_food_trigger.h"
#include "platform/anim/skinned_mesh_renderer.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/ui/world_pointer_events.h"
#include "support/render_fixture.h"

namespace brimble {
namespace {

// Two spots below a mouth, seen from in front: a bun to tap on the left, milk to drag on the right.
class FeedingTest : public testing::RenderTest {
 protected:
  // The order matters. The templates are registered before the spots that name them, and the mouth
  // exists before Spot reads its transform and adds to its list. The two frames at the end give
  // the spots time to put out their first items, which the tests index with [0] straight away.
  void SetUp() override {
    engine.RegisterTemplate("Test/Bun", [](Transform* parent) -> GameObject& { return Food("Bun", parent, false); });
    engine.RegisterTemplate("Test/Milk", [](Transform* parent) -> GameObject& { return Food("Milk", parent, true); });
    GameObject& eye = GameObject::Create("Camera");
    eye.tag = "MainCamera";
    eye.transform().SetPosition({0, 0, -10});
    camera = &eye.AddComponent<Camera>();
    eye.AddComponent<WorldPointerEvents>().eventMask = LayerMask::Everything();

    GameObject& zone = GameObject::Create("Mouth");
    zone.transform().SetPosition(kMouth);
    zone.AddComponent<SphereCollider>().SetRadius(0.6f);
    mouth = &zone.AddComponent<MouseZoon>();
    GameObject& face = GameObject::Create("Face");
    SkinnedMeshRenderer& shapes = face.AddComponent<SkinnedMeshRenderer>();
    // The callback counts only a weight of exactly 100, so closing the mouth with 0 adds nothing.
    // MouthWeight reads the same shape, index 6.
    shapes.DefineBlendShape(6, "MouthOpen", [this](float w) {
      if (w == 100) ++mouthOpenings;
    });
    mouth->playerRender = shapes;
    left = &Spot("Left", {-2, -2, 0}, "Test/Bun");
    right = &Spot("Right", {2, -2, 0}, "Test/Milk");
    Frames(2);
  }

  // Both kinds carry a ClickFoodTrigger. ClickIsMove is true only for the bun, so a tap on the
  // milk takes the other branch, the one the lock test at the end relies on.
  static GameObject& Food(const char* name, Transform* parent, bool dragged) {
    GameObject& food = GameObject::Create(name, parent);
    food.AddComponent<BoxCollider>().SetSize({1, 1, 1});
    food.layer = Layers::IgnoreRaycast;  // drop rays see past it
    food.AddComponent<DelayRemoveFood>();
    food.AddComponent<ClickFoodTrigger>().ClickIsMove = !dragged;
    if (dragged) food.AddComponent<TouchMoveFoodTrigger>();
    return food;
  }
  // Needs the mouth set up first. The producer is also entered in the mouth's productfoods, and
  // the one name in foodlist fixes which item the spot gives.
  ProductFood& Spot(const char* name, Vector3 at, const char* food) {
    GameObject& spot = GameObject::Create(name);
    spot.transform().SetPosition(at);
    ProductFood& producer = spot.AddComponent<ProductFood>();
    producer.foodlist = {food};
    producer.move_target = mouth->transform();
    producer.ItemPos = {0, 0, 0};
    mouth->productfoods.emplace_back(producer);
    return producer;
  }
  // Counts items by the DelayRemoveFood that Food puts on each, so the size of the result is the
  // number of items on the spot.
  static std::vector<DelayRemoveFood*> ItemsOn(const ProductFood& spot) {
    return spot.gameObject().GetComponentsInChildren<DelayRemoveFood>(true);
  }
  Vector2 OnScreen(const Vector3& world) const {
    const Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  // Sixty frames make a second. The added 0.5 rounds to the nearest frame, so a product that lands
  // a hair under a whole number does not lose one: 1.7 s gives 102 frames.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  float MouthWeight() const { return mouth->playerRender->GetBlendShapeWeight(6); }
  // Moves in five equal steps with a frame for each, then lifts at the end point. A drag of 100
  // pixels passes 20, 40, 60, 80 and 100. The lift gets its own frame, so its effects can be
  // checked on return.
  void DragTo(Vector2 from, Vector2 to) {
    Press(from);
    Frame();
    for (int i = 1; i <= 5; ++i) {
      MoveMouse(from + (to - from) * (static_cast<float>(i) / 5.f));
      Frame();
    }
    Release(to);
    Frame();
  }

  static constexpr Vector3 kMouth{0, 2, 0};
  Camera* camera = nullptr;
  MouseZoon* mouth = nullptr;
  ProductFood* left = nullptr;
  ProductFood* right = nullptr;
  int mouthOpenings = 0;
};

TEST_F(FeedingTest, ATappedItemFliesInHalfASecondIsEatenAtPointSixAndItsSpotRefillsAtOnePointSix) {
  ASSERT_EQ(ItemsOn(*left).size(), 1u);
  // Held as a Ref because the object is destroyed during the test: the Ref then tests false, where
  // a plain pointer would dangle.
  const Ref<GameObject> bun = ItemsOn(*left)[0]->gameObject();
  Tap(OnScreen({-2, -2, 0}));  // the click lands in the last frame of the tap: time 0
  const int clicked = engine.time().frameCount;
  // Runs on to a time counted from the click, not from the previous call, by taking off the frames
  // already run. The second tap's own frames are therefore absorbed. at(0.5) aims at frame 30,
  // at(0.57) at frame 34 and at(0.62) at frame 37, which puts the eating at frame 36 between two
  // checks.
  auto at = [&](double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5) - (engine.time().frameCount - clicked)); };
  Tap(OnScreen(bun->transform().position()));  // a second tap on the way feeds nothing more
  at(0.5);
  EXPECT_NEAR(glm::length(bun->transform().position() - kMouth), 0.f, 1e-4f) << "at the mouth at 0.5 s";
  at(0.57);
  EXPECT_TRUE(bun) << "still there just before 0.6 s";
  EXPECT_EQ(MouthWeight(), 0.f);
  at(0.62);
  EXPECT_FALSE(bun) << "eaten at 0.6 s";
  EXPECT_EQ(MouthWeight(), 100.f);
  // These times stand at frames 46 and 49, either side of frame 48, where the 0.2 s opening that
  // began at 0.6 s ends.
  at(0.77);
  EXPECT_EQ(MouthWeight(), 100.f);
  at(0.82);
  EXPECT_EQ(MouthWeight(), 0.f) << "open for 0.2 s";
  EXPECT_TRUE(ItemsOn(*left).empty());
  at(1.57);
  EXPECT_TRUE(ItemsOn(*left).empty());
  at(1.62);
  EXPECT_EQ(ItemsOn(*left).size(), 1u) << "a new item 1 s after the eating";
  // One opening in total shows that the second tap did not cause a second meal.
  EXPECT_EQ(mouthOpenings, 1);
}

TEST_F(FeedingTest, ADrinkDroppedOnTheMouthIsEatenAtOnceAndOneDroppedElsewhereGoesBack) {
  const Ref<GameObject> milk = ItemsOn(*right)[0]->gameObject();
  const Vector3 home = milk->transform().position();
  // This point is level with the mouth but three units to its side, well outside the sphere's
  // radius of 0.6.
  DragTo(OnScreen(home), OnScreen({-3, 2, 0}));
  EXPECT_TRUE(milk);
  EXPECT_EQ(milk->transform().position(), home) << "dropped off the mouth, back on its spot";
  EXPECT_EQ(MouthWeight(), 0.f);

  DragTo(OnScreen(home), OnScreen(kMouth));
  EXPECT_FALSE(milk) << "eaten as it is let go";
  EXPECT_EQ(MouthWeight(), 100.f);
  EXPECT_EQ(mouthOpenings, 1);
}

TEST_F(FeedingTest, ARefillFillsOnlyTheSpotWhoseItemWasEaten) {
  const Ref<GameObject> milk = ItemsOn(*right)[0]->gameObject();
  Tap(OnScreen({-2, -2, 0}));
  // Past the 1.6 s at which a tapped item's spot refills, so the refill has happened before the
  // counts are read.
  Seconds(1.7);
  ASSERT_EQ(ItemsOn(*left).size(), 1u);
  ASSERT_EQ(ItemsOn(*right).size(), 1u);
  // Compares addresses, since a count of one would also hold if the milk had been replaced by a
  // new one.
  EXPECT_EQ(&ItemsOn(*right)[0]->gameObject(), milk.Get()) << "the untouched spot keeps its own item";
}

// Times from the milk's meal: the bun is tapped at about 0.3 s and eaten at 0.9 s, so the milk's
// refill at 1.0 s finds both spots empty. The first check comes at about 1.1 s.
TEST_F(FeedingTest, TwoMealsWithinASecondRefillEachSpotOnce) {
  DragTo(OnScreen({2, -2, 0}), OnScreen(kMouth));  // the milk
  Seconds(0.3);
  Tap(OnScreen({-2, -2, 0}));                      // the bun, eaten 0.6 s later, before the milk's refill
  Seconds(0.8);
  ASSERT_EQ(ItemsOn(*right).size(), 1u);
  ASSERT_EQ(ItemsOn(*left).size(), 1u) << "the first refill fills every empty spot";
  const Ref<GameObject> refilledLeft = ItemsOn(*left)[0]->gameObject();
  const Ref<GameObject> refilledRight = ItemsOn(*right)[0]->gameObject();
  // The bun's own refill falls due at about 1.9 s, and this wait ends at about 2.1 s, after it.
  // Had that refill replaced an item, one of the two Refs would test false.
  Seconds(1.0);
  EXPECT_EQ(ItemsOn(*left).size(), 1u);
  EXPECT_EQ(ItemsOn(*right).size(), 1u);
  EXPECT_TRUE(refilledLeft && refilledRight) << "the second refill finds the spots full and leaves them be";
}

TEST_F(FeedingTest, TappingAnItemThatDoesNotFlyLocksTheSpotsAroundItForTwoSeconds) {
  // The spots' common parent is the item's grandparent.
  GameObject& picnic = GameObject::Create("Picnic");
  // Item, spot, picnic: with both spots under one parent, a tap on the right one's item must lock
  // the left one as well.
  left->transform().SetParent(&picnic.transform());
  right->transform().SetParent(&picnic.transform());
  Tap(OnScreen({2, -2, 0}));  // the milk: a drink to carry, not to tap
  EXPECT_FALSE(left->Is_Can_Eat_Food);
  EXPECT_FALSE(right->Is_Can_Eat_Food);
  EXPECT_TRUE(ItemsOn(*right).size() == 1u) << "nothing is eaten";
  // The checks at 1.9 s and then 2.1 s lie on either side of the two second lock.
  Seconds(1.9);
  EXPECT_FALSE(right->Is_Can_Eat_Food);
  Seconds(0.2);
  EXPECT_TRUE(left->Is_Can_Eat_Food);
  EXPECT_TRUE(right->Is_Can_Eat_Food);
}

}  // namespace
}  // namespace brimble
