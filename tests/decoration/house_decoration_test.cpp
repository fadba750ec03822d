// Decoration in the real house scene: the unlock grid, the info strip, taps on the pieces and the back key,
// over the catalogue the house is furnished with.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/ads_vedio.h"
#include "content/houses/room_decor.h"
#include "decoration/interactable.h"
#include "decoration/reaction_collection.h"
#include "decoration/replac_furniture_reaction.h"
#include "decoration/ui_furniture_info.h"
#include "decoration/ui_replace_furinture_dog_house.h"
#include "indoor/camera_move.h"
#include "indoor/house_scene.h"
#include "indoor/ui_p_layer_in_door.h"
#include "platform/app/automation.h"
#include "platform/core/resources.h"
#include "platform/i18n/localization.h"
#include "platform/motion/motion_systems.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_label.h"
#include "shell/shell_fixture.h"

namespace brimble {
namespace {

// Loads the real house scene, drives the unlock grid and the info strip through their static
// instances, and reads the outcome back from scene objects and PlayerPrefs. The scene has to be
// loaded before Grid(), Info() or Piece() is used, since they dereference instances without
// checking them. One zero-based index picks the catalogue entry, the piece and the grid cell
// alike, so 13 here is cell fourteen on screen. Purchases and choices are stored under keys that
// begin with the pet of the house, and that lets one test reload the scene and compare houses.
constexpr size_t kFloor = 0, kBed = 5, kKennelWalls = 13;

class HouseDecorationTest : public testing::ShellTest {
 protected:
  // Registers the scene builder without running it. The scene is built when a test loads "InDoor",
  // so a test can set the house tag or hold back time first.
  void SetUp() override {
    RenderSystem::Install(engine);
    InstallMotionSystems(engine);
    engine.RegisterScene("InDoor", BuildHouseScene);
  }
  // Sets the house tag before the load, so the scene comes up for that pet. The half second
  // carries the test past the delay after which unlocked pieces accept taps: they are still off
  // after 0.1 s and on after 0.25 s.
  void Enter(int houseTag = 0) {
    GamePrefsKey::CurrentSelectHouseTag = houseTag;
    SceneManager::LoadScene("InDoor");
    Frame();
    Seconds(0.5);
  }
  static UIReplaceFurintureDogHouse& Grid() { return *UIReplaceFurintureDogHouse::instance; }
  static UIFurnitureInfo& Info() { return *UIFurnitureInfo::instance; }
  static ReplacFurnitureReaction& Piece(size_t i) { return *Grid().ReactionOf(i); }
  static GameObject& PieceObject(size_t i) { return Grid()._ReactionCollection[i]->gameObject(); }
  static bool ColliderOn(size_t i) { return PieceObject(i).GetComponent<BoxCollider>()->enabled(); }
  static Transform& Cell(size_t i) { return Grid()._GirdList[i]->transform(); }
  // Reads the child's own switch, not whether it can be seen, so the answer does not depend on its
  // parents being active.
  static bool Shown(Transform& cell, const char* child) { return cell.Find(child)->gameObject().activeSelf(); }
  static void SetCoins(int coins) { PlayerPrefs::SetInt("GameCoins", coins); }
  static int Coins() { return GamePrefsKey::GetGameCoins(); }
  // A key that was never written reads as -1, so a test can tell "not stored" from a stored 0.
  static int Stored(const std::string& key) { return PlayerPrefs::GetInt(key, -1); }
  // Buys through the same handler as the grid's button. The object handed over is named with the
  // one-based cell number: index 13 looks up "Lock/ButtonBuy/14" in its cell.
  static void Unlock(size_t i) {
    Grid().ShowPanel();
    Grid().ButtonUnLock(Cell(i).Find("Lock/ButtonBuy/" + std::to_string(i + 1))->gameObject());
  }
  // Opens the strip directly, past the checks that a tap goes through. Tests of those checks call
  // Interact() or queue mouse events instead.
  static void Open(size_t i) { Info().ShowFurnitureInfo(&Piece(i)); }
  static bool InfoShows(const Ref<GameObject>& button) { return button->activeSelf(); }
  static std::string InfoName() { return Info().label_name->text; }
  static std::string InfoPrice() {
    return Info().buttonbuy->transform().Find("Label")->gameObject().GetComponent<UILabel>()->text;
  }
  // Returns a reference to the renderer's own pointer. Tests that remember a paint copy it with
  // `const auto`, so the remembered value stays put when the piece is repainted.
  static const std::shared_ptr<Material>& Paint(size_t i) {
    return PieceObject(i).GetComponent<MeshRenderer>()->sharedMaterial();
  }
  // The models standing in a piece's place.
  static int Placed(size_t i) {
    int placed = 0;
    // Counts direct children that are switched on, so a model built of several parts is one and a
    // switched-off object is none.
    for (Transform* child : PieceObject(i).transform().children()) placed += child->gameObject().activeSelf() ? 1 : 0;
    return placed;
  }
};

// The fourteen pieces split at index 7: 0 to 6 are the room and start unlocked with their item 0
// chosen, 7 to 13 are the kennel and start locked. Lock state, collider and choice have to agree
// for each of them.
TEST_F(HouseDecorationTest, AFirstVisitFurnishesTheRoomAndLeavesTheKennelLockedUntilTapsAreLetIn) {
  Enter();
  for (size_t i = 0; i < 14; ++i) {
    SCOPED_TRACE(i);
    const bool room = i < 7;
    EXPECT_EQ(Grid().IsUnlocked(i), room);
    EXPECT_EQ(ColliderOn(i), room);
    EXPECT_EQ(Piece(i).Item(0)->furniture_is_slelect, room);
  }
  Grid().ShowPanel();
  EXPECT_FALSE(UIPLayerInDoor::instance->_panel->activeSelf());
  for (size_t i = 0; i < 14; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Shown(Cell(i), "Right"), i < 7);
    EXPECT_EQ(Shown(Cell(i), "Lock"), i >= 7);
  }
  const auto* price = Cell(kKennelWalls).Find("Lock/ButtonBuy")->gameObject().GetComponentInChildren<UILabel>(true);
  EXPECT_EQ(price->text, std::to_string(Piece(kKennelWalls).Item(0)->furniture_price));
  // The locked kennel wears its plain paint.
  EXPECT_EQ(Paint(kKennelWalls), Resources::Load<Material>("Decor/Materials/Plain"));
}

// Loads the scene by hand because Enter() would wait past the moment being tested. At about 0.1 s
// even the floor ignores taps. At about 0.25 s the floor accepts them, while the kennel walls stay
// off because they are locked.
TEST_F(HouseDecorationTest, PiecesCannotBeTappedUntilTheHouseHasReadItsFurniture) {
  GamePrefsKey::CurrentSelectHouseTag = 0;
  SceneManager::LoadScene("InDoor");
  Frame();
  Seconds(0.1);
  EXPECT_FALSE(ColliderOn(kFloor));
  Seconds(0.15);
  EXPECT_TRUE(ColliderOn(kFloor));
  EXPECT_FALSE(ColliderOn(kKennelWalls));
}

TEST_F(HouseDecorationTest, UnlockingCellFourteenWithExactlyItsPriceBuysTheKennelWallsAndLeavesNothing) {
  Enter();
  const int price = Piece(kKennelWalls).Item(0)->furniture_price;
  // Having exactly the price is the boundary case: it has to be enough, and the balance has to
  // land on 0.
  SetCoins(price);
  Unlock(kKennelWalls);
  EXPECT_EQ(Coins(), 0);
  // House tag 0 stores under "PetA", followed by the item's name and then "IsBuy" or "IsSelect".
  const std::string base = "PetA" + Piece(kKennelWalls).Item(0)->furniture_name;
  EXPECT_EQ(Stored(base + "IsBuy"), 1);
  EXPECT_EQ(Stored(base + "IsSelect"), 1);
  EXPECT_TRUE(Shown(Cell(kKennelWalls), "Right"));
  EXPECT_FALSE(Shown(Cell(kKennelWalls), "Lock"));
  EXPECT_TRUE(Shown(Cell(kKennelWalls - 1), "Lock"));  // only its own cell
  EXPECT_TRUE(ColliderOn(kKennelWalls));
  EXPECT_FALSE(ColliderOn(kKennelWalls - 1));
  // Materials from the catalogue carry their path as their name, so comparing names shows which
  // item is painted on.
  EXPECT_EQ(Paint(kKennelWalls)->name, std::string(HouseArt::DecorCatalogue()[kKennelWalls].items[0].path));
  EXPECT_EQ(Grid()._coin_label->text, "0");
}

TEST_F(HouseDecorationTest, UnlockingWithTooFewCoinsOffersAVideoAndBuysNothing) {
  Enter();
  const int price = Piece(kKennelWalls).Item(0)->furniture_price;
  // One coin short is the other side of the boundary: the balance must stay at price - 1 and the
  // cell must stay locked.
  SetCoins(price - 1);
  Unlock(kKennelWalls);
  EXPECT_EQ(Coins(), price - 1);
  EXPECT_FALSE(Grid().IsUnlocked(kKennelWalls));
  ASSERT_TRUE(AdsVedio::instace);
  EXPECT_TRUE(AdsVedio::instace->panel->activeSelf());
  // The video offer holds on to the grid's panel as the one it was opened from, and the grid stays
  // open behind it.
  EXPECT_EQ(AdsVedio::instace->showeUI.Get(), Grid()._panel.Get());
  EXPECT_TRUE(Grid()._panel->activeSelf());
}

TEST_F(HouseDecorationTest, TheArrowsGoRoundTheEnds) {
  Enter();
  // A piece made outside the scene with one item, so that first and last are the same index. Both
  // arrows then have to land on 0 again. It borrows the bed's object, because showing an item
  // needs a target.
  auto single = std::make_shared<ReplacFurnitureReaction>();
  single->furnituredatas = {Piece(kBed).furnituredatas[0]};
  single->replacefurnitureparent = {PieceObject(kBed)};
  struct Step {
    const char* name;
    ReplacFurnitureReaction* piece;
    int from;
    void (UIFurnitureInfo::*press)();
    int to;
  };
  // Going left from 0 must give Count() - 1, and going right from there must give 0. The middle
  // row steps from 1 to 2, so the floor needs at least three items.
  const int last = Piece(kFloor).Count() - 1;
  const Step steps[] = {
      {"left from the first", &Piece(kFloor), 0, &UIFurnitureInfo::ButtonLeft, last},
      {"right from the last", &Piece(kFloor), last, &UIFurnitureInfo::ButtonRight, 0},
      {"right in the middle", &Piece(kFloor), 1, &UIFurnitureInfo::ButtonRight, 2},
      {"left on one item", single.get(), 0, &UIFurnitureInfo::ButtonLeft, 0},
      {"right on one item", single.get(), 0, &UIFurnitureInfo::ButtonRight, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    Info().ShowFurnitureInfo(step.piece);
    // Sets the starting index directly, so each row tests one press and does not rely on earlier
    // presses to get there.
    Info().current_tag = step.from;
    (Info().*step.press)();
    EXPECT_EQ(Info().current_tag, step.to);
    EXPECT_EQ(InfoName(), Tr(step.piece->Item(step.to)->furniture_name));
    // Closes the strip so that the next row starts without a piece still being browsed.
    Info().HideFurnitureInfo();
  }
}

TEST_F(HouseDecorationTest, BrowsingPreviewsAnUnboughtItemAndBackRestoresTheChoiceForFree) {
  Enter();
  SetCoins(1000);
  // Kept as a copy of the pointer and compared by identity later, so an equal-looking but
  // different material would not pass for the original.
  const auto chosen = Paint(kFloor);
  Open(kFloor);
  EXPECT_EQ(Info().current_tag, 0);
  EXPECT_TRUE(InfoShows(Info().buttoncurrent));
  EXPECT_FALSE(InfoShows(Info().buttonbuy));
  Info().ButtonRight();
  // Two presses go from item 0 to item 2. The strip offers to buy it because it is not owned, and
  // selecting stays hidden.
  Info().ButtonRight();  // "Checker tiles", a model
  EXPECT_TRUE(InfoShows(Info().buttonbuy));
  EXPECT_FALSE(InfoShows(Info().buttonselect));
  EXPECT_EQ(InfoPrice(), std::to_string(Piece(kFloor).Item(2)->furniture_price));
  EXPECT_EQ(Placed(kFloor), 1);
  // While a model stands in for the piece, the piece's own mesh is not drawn. Otherwise both would
  // show in the same place.
  EXPECT_FALSE(PieceObject(kFloor).GetComponent<MeshRenderer>()->enabled());
  Info().ButtonLeft();  // a material preview brings the planks back
  EXPECT_EQ(Placed(kFloor), 0);
  EXPECT_NE(Paint(kFloor), chosen);

  // Closing without buying has to undo the preview completely: paint, model, renderer, buttons and
  // the remembered piece, with no coins taken.
  Info().HideFurnitureInfo();
  EXPECT_EQ(Paint(kFloor), chosen);
  EXPECT_EQ(Placed(kFloor), 0);
  EXPECT_TRUE(PieceObject(kFloor).GetComponent<MeshRenderer>()->enabled());
  EXPECT_EQ(Coins(), 1000);
  EXPECT_FALSE(Info().panelfurniture->activeSelf());
  for (const Ref<GameObject>& button : {Info().buttonbuy, Info().buttonselect, Info().buttoncurrent, Info().backbutton})
    EXPECT_FALSE(button->activeSelf());
  EXPECT_EQ(Info().replacefurniture(), nullptr);
  EXPECT_TRUE(UIPLayerInDoor::instance->_panel->activeSelf());
}

TEST_F(HouseDecorationTest, BuyingMakesTheItemTheOnlyChoiceAndClosesTheStrip) {
  Enter();
  SetCoins(1000);
  Open(kBed);
  Info().ButtonRight();
  Info().ButtonRight();  // "Basket bed"
  const int price = Piece(kBed).Item(2)->furniture_price;
  Info().ButtonBuy();
  EXPECT_EQ(Coins(), 1000 - price);
  // Every item of the bed must have a stored choice after the purchase. The others are expected to
  // be 0 and not -1, so the purchase has to write the cleared flags as well as the new one.
  for (int j = 0; j < Piece(kBed).Count(); ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(Stored("PetA" + Piece(kBed).Item(j)->furniture_name + "IsSelect"), j == 2 ? 1 : 0);
  }
  EXPECT_EQ(Stored("PetA" + Piece(kBed).Item(2)->furniture_name + "IsBuy"), 1);
  EXPECT_FALSE(Info().panelfurniture->activeSelf());
  EXPECT_TRUE(UIPLayerInDoor::instance->_panel->activeSelf());
  EXPECT_EQ(UIPLayerInDoor::instance->_coin_label->text, std::to_string(1000 - price));
  EXPECT_EQ(Placed(kBed), 1);  // the new bed stays after the strip closed
}

TEST_F(HouseDecorationTest, BuyingWithTooFewCoinsLeavesTheStripAsItWas) {
  Enter();
  const int price = Piece(kBed).Item(3)->furniture_price;
  SetCoins(price - 1);
  Open(kBed);
  // Jumps to item 3 and shows it, which stands in for three presses of the right arrow.
  Info().current_tag = 3;
  Info().ReplaceFurniture();
  Info().ButtonBuy();
  EXPECT_EQ(Coins(), price - 1);
  EXPECT_TRUE(Info().panelfurniture->activeSelf());
  EXPECT_TRUE(InfoShows(Info().buttonbuy));
  EXPECT_EQ(Info().current_tag, 3);
  // Either a missing key (-1) or a stored 0 means that the item was not bought.
  EXPECT_NE(Stored("PetA" + Piece(kBed).Item(3)->furniture_name + "IsBuy"), 1);
  EXPECT_FALSE(AdsVedio::instace->panel->activeSelf());  // no video from here
}

TEST_F(HouseDecorationTest, ABoughtItemIsChosenThenMarkedCurrentAndKeptOnTheNextVisit) {
  Enter();
  // Marks item 1 as owned without spending coins, so the strip offers selection where it would
  // otherwise offer purchase.
  Piece(kBed).Item(1)->SetFurntureIsBuy();
  Open(kBed);
  Info().ButtonRight();
  EXPECT_TRUE(InfoShows(Info().buttonselect));
  EXPECT_FALSE(InfoShows(Info().buttoncurrent));
  EXPECT_FALSE(InfoShows(Info().buttonbuy));
  Info().ButtonOk();
  EXPECT_EQ(Paint(kBed)->name, std::string(HouseArt::DecorCatalogue()[kBed].items[1].path));
  Open(kBed);
  EXPECT_EQ(Info().current_tag, 1);
  EXPECT_TRUE(InfoShows(Info().buttoncurrent));
  Info().HideFurnitureInfo();

  // Loading the scene again builds new pieces, so the choice can only come from what was stored.
  // Piece() looks the grid up on each call and therefore reaches the new one.
  Enter();  // leave and come back
  EXPECT_EQ(Piece(kBed).SelectedIndex(), 1);
  EXPECT_EQ(Paint(kBed)->name, std::string(HouseArt::DecorCatalogue()[kBed].items[1].path));
  // The same index in the other house still has item 0 chosen, which shows that the bed chosen for
  // tag 0 did not leak across.
  Enter(1);  // the kitty's house has its own bed
  EXPECT_EQ(Piece(kBed).SelectedIndex(), 0);
}

TEST_F(HouseDecorationTest, TappingAnotherPieceWhileBrowsingPutsTheFirstOneBack) {
  Enter();
  const auto chosen = Paint(kFloor);
  Open(kFloor);
  Info().ButtonRight();
  // The bed is opened while the floor is still showing a preview, with no closing call between
  // them. Opening has to restore the floor by itself before it takes over.
  Open(kBed);
  EXPECT_EQ(Paint(kFloor), chosen);
  EXPECT_EQ(Info().replacefurniture(), &Piece(kBed));
}

// One situation in which a tap must be ignored. The action is a function because the cases are
// created when the tests are registered, before any scene or instance exists.
struct HeldBackCase {
  const char* name;
  std::function<void()> open;
};
// GoogleTest finds this overload by argument type and prints the case's name in failures instead
// of raw bytes.
void PrintTo(const HeldBackCase& c, std::ostream* out) { *out << c.name; }

class TapHeldBackTest : public HouseDecorationTest, public ::testing::WithParamInterface<HeldBackCase> {};

TEST_P(TapHeldBackTest, ATapThenOpensNothing) {
  Enter();
  GetParam().open();
  // Interacts with the bed directly, without a pointer, so that the situation set up by the case
  // is what has to stop the strip from opening.
  PieceObject(kBed).GetComponent<Interactable>()->Interact();
  EXPECT_FALSE(Info().panelfurniture->activeSelf());
}

// The last argument turns each case's name into the test's suffix. GoogleTest wants these unique
// and made of letters, digits or underscores, hence names without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, TapHeldBackTest,
    ::testing::Values(HeldBackCase{"UnlockGridOpen", [] { UIReplaceFurintureDogHouse::instance->ShowPanel(); }},
                      HeldBackCase{"PetBeingWalked", [] { UIPLayerInDoor::instance->ButtonGameA(); }},
                      HeldBackCase{"PetBeingFed", [] { UIPLayerInDoor::instance->ButtonGameB(); }},
                      HeldBackCase{"CameraBeingDragged", [] { CameraMove::instance->Is_Move_Camera = true; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HouseDecorationTest, ATapWhileThePointerIsOverAWidgetOpensNothing) {
  Enter();
  const auto over = ScreenPointOf(*GameObject::Find("UIRoot/MainPanel/ButtonColor"));
  ASSERT_TRUE(over);
  // The pointer state is updated when the frame runs, so the move is queued first. The assertion
  // after it makes sure that the pointer really is over the widget; without it a missed button
  // could go unnoticed.
  engine.input().Queue(InputEvent::Mouse(InputEventType::MouseMove, *over));
  Frame();
  ASSERT_TRUE(GamePrefsKey::IsMouseOverUI());
  PieceObject(kBed).GetComponent<Interactable>()->Interact();
  EXPECT_FALSE(Info().panelfurniture->activeSelf());
}

TEST_F(HouseDecorationTest, ATapOnAnUnlockedPieceOpensTheStripOnItsChoice) {
  Enter();
  PieceObject(kBed).GetComponent<Interactable>()->Interact();
  EXPECT_TRUE(Info().panelfurniture->activeSelf());
  EXPECT_EQ(Info().replacefurniture(), &Piece(kBed));
  EXPECT_EQ(InfoName(), Tr(Piece(kBed).Item(0)->furniture_name));
  EXPECT_FALSE(UIPLayerInDoor::instance->_panel->activeSelf());
}

TEST_F(HouseDecorationTest, AFingerOnTheBedInTheRoomOpensItsStripUnlessItDragsTheCamera) {
  Enter();
  // Aims half a unit above the bed's origin and projects that point to the screen, so the tap goes
  // through the real camera and pointer path.
  const Vector3 bed = PieceObject(kBed).transform().position() + Vector3(0, 0.5f, 0);
  const Vector3 seen = Camera::main()->WorldToScreenPoint(bed);
  const Vector2 at{seen.x, seen.y};
  // Each call moves the pointer before the press or release and then runs one frame, so the steps
  // arrive in separate frames, as from a real finger.
  auto mouse = [this](InputEventType type, Vector2 where) {
    engine.input().Queue(InputEvent::Mouse(InputEventType::MouseMove, where));
    engine.input().Queue(InputEvent::Mouse(type, where));
    Frame();
  };
  mouse(InputEventType::MouseDown, at);
  mouse(InputEventType::MouseMove, at + Vector2(-60, 0));  // the camera follows the finger
  // Returns to the starting point before the release. Press and release are then at the same
  // place, and only the drag between them can tell this apart from a tap.
  mouse(InputEventType::MouseMove, at);
  mouse(InputEventType::MouseUp, at);
  EXPECT_FALSE(Info().panelfurniture->activeSelf());

  // The drag may have left the camera elsewhere, so the bed's place on the screen is worked out
  // again.
  const Vector3 again = Camera::main()->WorldToScreenPoint(bed);
  mouse(InputEventType::MouseDown, {again.x, again.y});
  mouse(InputEventType::MouseUp, {again.x, again.y});
  EXPECT_TRUE(Info().panelfurniture->activeSelf());
  EXPECT_EQ(Info().replacefurniture(), &Piece(kBed));
}

TEST_F(HouseDecorationTest, TheBackKeyClosesTheGridThenTheStripBeforeLeavingTheHouse) {
  Enter();
  // Holds Escape for one frame, releases it and lets 1.6 s pass, so each call counts as one
  // separate press.
  auto back = [this] {
    PressKey(KeyCode::Escape);
    Frame();
    ReleaseKey(KeyCode::Escape);
    Seconds(1.6);
  };
  Seconds(1);
  UIPLayerInDoor::instance->ButtonColor();
  ASSERT_TRUE(Grid()._panel->activeSelf());
  back();
  EXPECT_FALSE(Grid()._panel->activeSelf());
  EXPECT_TRUE(UIPLayerInDoor::instance->_panel->activeSelf());

  const auto chosen = Paint(kFloor);
  Open(kFloor);
  Info().ButtonRight();
  // The floor is showing item 1 when the key is pressed. Closing the strip this way has to restore
  // the paint just as the strip's own way out does.
  back();
  EXPECT_FALSE(Info().panelfurniture->activeSelf());
  EXPECT_EQ(Paint(kFloor), chosen);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "InDoor");
}

TEST_F(HouseDecorationTest, TheBackKeyClosesTheVideoOfferBeforeTheGridThatOpenedIt) {
  Enter();
  Seconds(1);
  SetCoins(0);
  // With no coins the unlock fails and puts the video offer over the open grid. The two presses
  // that follow each take away one layer, and the house is still there after both.
  Unlock(kKennelWalls);
  ASSERT_TRUE(AdsVedio::instace->panel->activeSelf());
  auto back = [this] {
    PressKey(KeyCode::Escape);
    Frame();
    ReleaseKey(KeyCode::Escape);
    Seconds(1.6);
  };
  back();
  EXPECT_FALSE(AdsVedio::instace->panel->activeSelf());
  EXPECT_TRUE(Grid()._panel->activeSelf());
  back();
  EXPECT_FALSE(Grid()._panel->activeSelf());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "InDoor");
}

}  // namespace
}  // namespace brimble
