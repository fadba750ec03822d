// The roster on the real town and house: the first-run gift, what shows for the pets bought, a rebuild
// after a purchase, the steered pet and the house's pet.

#include <gtest/gtest.h>

#include "pet/house_room.h"
#include "pet/p_layer_house_ground.h"
#include "pet/p_layer_move.h"
#include "pet/pet_fixture.h"
#include "pet/player_info.h"
#include "pet/player_manager.h"
#include "pet/town_world.h"
#include "platform/motion/camera_rig.h"
#include "platform/render/camera.h"
#include "shell/ui_shop.h"
#include "town/game_out_door_control.h"
#include "town/town_scene.h"

namespace brimble {
namespace {

// Opens whole scenes by name and lets PlayerManager set up its roster from the saved purchases,
// then reads the result from the pets, the plots, the prefs and the camera. Purchases and the
// chosen house therefore have to be saved before the scene is opened; a purchase saved later needs
// a rebuild of the roster to show. Pets and plots are addressed by pet tag, counting from 0 for
// PetA, and are only there once the scene's builder has filled `town`.
class RosterTest : public testing::PetTest {
 protected:
  void OpenTown() {
    // The builder captures the fixture, so `town` is filled while Open loads the scene; PetOf and
    // PlotOf must not be used before that.
    Open("OutDoor", [this](Scene& scene) { town = BuildTownWorld(scene); });
  }
  PlayerManager& Manager() { return *PlayerManager::instance; }
  GameObject& PetOf(int tag) { return town.pets[static_cast<size_t>(tag)]->gameObject(); }
  PLayerHouseGround& PlotOf(int tag) { return *town.plots[static_cast<size_t>(tag)]; }
  static bool Walking(GameObject& pet) { return pet.GetComponent<PLayerMove>()->enabled(); }
  // A built house shows, its empty ground hides, and the plot itself takes the taps.
  static bool Built(PLayerHouseGround& plot) {
    return plot._objhouse->activeSelf() && !plot._objbottom->activeSelf() &&
           plot.GetComponent<BoxCollider>()->enabled() && !plot._objbottom->GetComponent<BoxCollider>()->enabled();
  }
  static bool Empty(PLayerHouseGround& plot) {
    return !plot._objhouse->activeSelf() && plot._objbottom->activeSelf() &&
           !plot.GetComponent<BoxCollider>()->enabled() && plot._objbottom->GetComponent<BoxCollider>()->enabled();
  }

  TownWorld town;
};

TEST_F(RosterTest, TheFirstRunGivesPetAAndTheTownShowsOneHouseAndOnePet) {
  // A purchase left over in the prefs would satisfy the checks below without any gift.
  ASSERT_FALSE(PlayerPrefs::HasKey("buyPetA"));
  OpenTown();
  // Read with a default of 1, so the 0 proves that the first run wrote the key.
  EXPECT_EQ(PlayerPrefs::GetInt("IsFirst", 1), 0);
  EXPECT_TRUE(GamePrefsKey::getPlayerIsBuy("PetA"));
  EXPECT_EQ(Manager().GetPlayerLength(), 1);
  EXPECT_EQ(PlayerManager::CurrentPlayerName, "");
  for (int tag = 0; tag < kTownPlots; ++tag) {
    EXPECT_EQ(PetOf(tag).activeSelf(), tag == 0) << tag;
    EXPECT_TRUE(tag == 0 ? Built(PlotOf(tag)) : Empty(PlotOf(tag))) << tag;
  }
  EXPECT_FALSE(Walking(PetOf(0)));
}

TEST_F(RosterTest, TheGiftIsGivenOnlyOnceAndOnlyByPetA) {
  PlayerPrefs::SetInt("IsFirst", 1);
  for (int tag : {1, 5, 9}) {
    // No frame runs here, so the gift has to be handed out while the pet is being built and woken.
    // Tags 1, 5 and 9 must leave IsFirst at 1 for PetA to find.
    DestroyImmediate(&Pet(tag));
    EXPECT_EQ(PlayerPrefs::GetInt("IsFirst", 1), 1) << tag;
  }
  DestroyImmediate(&Pet(0));
  EXPECT_TRUE(GamePrefsKey::getPlayerIsBuy("PetA"));
  // Takes the pet away but leaves IsFirst alone, so only that flag can hold back a second gift.
  GamePrefsKey::SavePlayerIsBuy("PetA", false);  // the gift is not given twice
  DestroyImmediate(&Pet(0));
  EXPECT_FALSE(GamePrefsKey::getPlayerIsBuy("PetA"));
}

TEST_F(RosterTest, ARebuiltRosterKeepsShownPetsWhereTheyAreAndBringsNewOnesHome) {
  OpenTown();
  Seconds(1.5);
  GameObject& puppy = PetOf(0);
  // Off the home spot, so that a rebuild sending the puppy home again would be noticed.
  const Vector3 wandered = puppy.transform().localPosition() + Vector3(2.5f, 0, -1);
  puppy.transform().SetLocalPosition(wandered);
  GamePrefsKey::SavePlayerIsBuy("PetC", true);
  // Saving the purchase only changes the prefs; this call is what brings PetC and its house in. A
  // pet it newly shows is placed at its home spot, while one already showing is not moved.
  Manager().InitPlayerVisible();
  EXPECT_EQ(puppy.transform().localPosition(), wandered);
  EXPECT_EQ(PetOf(2).transform().localPosition(), town.homeSpots[2]->localPosition());
  EXPECT_TRUE(PetOf(2).activeSelf());
  EXPECT_TRUE(Built(PlotOf(2)));
  EXPECT_EQ(Manager().GetPlayerLength(), 2);
  // Asserts the size first, because the next two lines index into the list.
  ASSERT_EQ(Manager()._player_move_snap.size(), 2u);
  EXPECT_EQ(Manager()._player_move_snap[0].Get(), &puppy.transform());  // in pet-tag order
  EXPECT_EQ(Manager()._player_move_snap[1].Get(), &PetOf(2).transform());
}

TEST_F(RosterTest, BuyingInTheTownsShopBringsTheHouseAndPetAtOnce) {
  Open("OutDoor", BuildTownScene);
  ASSERT_TRUE(UIShop::instance);
  GameObject& row = *UIShop::instance->_allbutttonbuy[0];
  // The button is the row's child named "1" where there is one, otherwise the row itself.
  GameObject* button = row.transform().Find("1") ? &row.transform().Find("1")->gameObject() : &row;
  UIShop::instance->ButtonBuy(*button);
  EXPECT_TRUE(GamePrefsKey::getPlayerIsBuy("PetB"));
  // Checks the exact sum left, so a purchase that was free or charged twice would fail.
  EXPECT_EQ(GamePrefsKey::GetGameCoins(), 100);
  // The test never calls InitPlayerVisible, so the shop has to have the roster rebuilt by itself.
  EXPECT_EQ(PlayerManager::instance->GetPlayerLength(), 2);
  GameObject* kitty = GameObject::Find("Pets/PetB");
  ASSERT_TRUE(kitty);
  EXPECT_TRUE(kitty->activeInHierarchy());
}

TEST_F(RosterTest, SteeringAPetSwitchesItsWalkingOnAndPointsTheCameraAtIt) {
  // Saved before the town opens, so PetB is already showing when it is picked; a pet that is not
  // showing cannot be steered, as tag 3 shows below.
  GamePrefsKey::SavePlayerIsBuy("PetB", true);
  OpenTown();
  Manager().SetCurrentPLayer(1);
  GameObject& kitty = PetOf(1);
  EXPECT_EQ(PlayerManager::CurrentPlayerName, "PetB");
  EXPECT_EQ(Manager().GetCurrentPlayer(), &kitty.transform());
  EXPECT_TRUE(Walking(kitty));
  EXPECT_EQ(town.followRig->target(), &kitty.transform());
  // The link runs both ways: the rig follows the pet, and the pet's mover knows the rig.
  EXPECT_EQ(kitty.GetComponent<PLayerMove>()->_camera.Get(), town.followRig.Get());

  Manager().SetCurrentPlayerRunOrWalk(true);
  EXPECT_TRUE(kitty.GetComponent<PLayerMove>()->is_can_run);

  // A pet that is not shown: the name changes, the pet and the camera stay.
  Manager().SetCurrentPLayer(3);
  EXPECT_EQ(PlayerManager::CurrentPlayerName, "PetD");
  EXPECT_EQ(Manager().GetCurrentPlayer(), &kitty.transform());
  EXPECT_EQ(town.followRig->target(), &kitty.transform());

  // -1 means no pet: it clears the name and the current pet, and switches off the walking of the
  // last one steered.
  Manager().SetCurrentPLayer(-1);
  EXPECT_EQ(PlayerManager::CurrentPlayerName, "");
  EXPECT_EQ(Manager().GetCurrentPlayer(), nullptr);
  EXPECT_FALSE(Walking(kitty));
  Manager().SetCurrentPlayerRunOrWalk(false);  // with no pet: nothing to do, nothing breaks
  Manager().SetCurrentPLayerResetPosition();
}

TEST_F(RosterTest, TheHouseShowsOnlyTheChosenHousesPet) {
  // Set before the scene opens, because the house picks its pet while it starts up.
  GamePrefsKey::CurrentSelectHouseTag = 6;
  HouseRoom house;
  Open("InDoor", [&house](Scene& scene) { house = BuildHouseRoom(scene); });
  PlayerManager& manager = *house.manager;
  // Stays 0 although the monkey is showing, so this length cannot be used indoors to tell whether
  // there is a pet.
  EXPECT_EQ(manager.GetPlayerLength(), 0);
  for (int tag = 0; tag < 10; ++tag)
    EXPECT_EQ(house.pets[static_cast<size_t>(tag)]->gameObject().activeSelf(), tag == 6) << tag;
  GameObject& monkey = house.pets[6]->gameObject();
  EXPECT_EQ(manager.GetCurrentPlayer(), &monkey.transform());
  EXPECT_EQ(monkey.transform().localPosition(), house.indoorSpot->localPosition());
  EXPECT_FALSE(Walking(monkey));
  // Indoors the argument works as a switch and not as a tag: 1 sets the monkey walking although
  // its tag is 6, and -1 stops it.
  manager.SetIndoorCurrentPLayer(1);
  EXPECT_TRUE(Walking(monkey));
  manager.SetIndoorCurrentPLayer(-1);
  EXPECT_FALSE(Walking(monkey));
}

TEST_F(RosterTest, ARosterWithNoPetsSetsUpNothing) {
  Open("OutDoor", [](Scene&) {
    DeferAwake defer;
    GameObject::Create("PlayerManager").AddComponent<PlayerManager>();
  });
  EXPECT_EQ(PlayerManager::instance->GetPlayerLength(), 0);
  // Tag 0 is the lowest valid tag, yet with an empty roster it must select nothing rather than
  // reach into the list.
  PlayerManager::instance->SetCurrentPLayer(0);
  EXPECT_EQ(PlayerManager::instance->GetCurrentPlayer(), nullptr);
}

// --- the plots ------------------------------------------------------------------------------------------------

class PlotTest : public RosterTest {
 protected:
  // The real town scene, with its shop, its modes and its HUDs.
  void SetUp() override {
    // This builder does not fill `town`, so the two plots the tests use are looked up by path: 0,
    // built on through the gift, and 4, still empty. PlotOf works for these two only.
    Open("OutDoor", BuildTownScene);
    for (int tag : {0, 4}) town.plots[static_cast<size_t>(tag)] =
        GameObject::Find("Plots/Plot" + std::to_string(tag))->GetComponent<PLayerHouseGround>();
  }
  // Counts the sources playing the click at this moment, as two clicks can sound at once on
  // different sources. Empty entries in the list are skipped.
  int ClicksPlaying() {
    int playing = 0;
    for (const Ref<AudioSource>& player : AudioManager::instance->audioSourceList)
      if (player && player->isPlaying() && player->clip() == AudioManager::instance->buttonClick) ++playing;
    return playing;
  }
  bool RefusalPlaying() {
    for (const Ref<AudioSource>& player : AudioManager::instance->audioSourceList)
      if (player && player->isPlaying() && player->clip() == PlotOf(4)._refuse) return true;
    return false;
  }
  bool ShopOpen() { return UIShop::instance->panelshop->activeSelf(); }
  GameOutDoorControl& Town() { return *GameOutDoorControl::instance; }
};

TEST_F(PlotTest, PlotsTakeNoTapsForTheirFirstTwoSeconds) {
  // With the two frames run by Open this makes about 1.83 s, still inside the two seconds; the 0.3
  // s further down takes it to about 2.13 s.
  Seconds(1.8);
  PlotOf(4).Click();
  PlotOf(0).Click();
  EXPECT_FALSE(ShopOpen());
  EXPECT_FALSE(RefusalPlaying());
  EXPECT_EQ(ClicksPlaying(), 0);
  // Plot 0 has a house that could be chosen from the map, so an unchanged mode shows that its tap
  // was dropped too.
  EXPECT_EQ(Town()._currentModel, GameOutDoorControl::GameModel::MapModel);
  Seconds(0.3);
  PlotOf(4).Click();
  EXPECT_TRUE(ShopOpen());
}

TEST_F(PlotTest, AnEmptyPlotOpensTheShopAndRefusesInEveryMode) {
  Seconds(2.1);
  for (auto mode : {GameOutDoorControl::GameModel::MapModel, GameOutDoorControl::GameModel::SelectHouseModel}) {
    // Closed again for each mode, so the panel found open below was opened by this click.
    UIShop::instance->panelshop->SetActive(false);
    Town()._currentModel = mode;
    PlotOf(4).Click();
    EXPECT_TRUE(ShopOpen());
    EXPECT_TRUE(RefusalPlaying());
    // Still 0 and not 4: a plot without a house must not become the chosen one.
    EXPECT_EQ(GamePrefsKey::CurrentSelectHouseTag, 0);
    EXPECT_EQ(Town()._currentModel, mode);
  }
}

TEST_F(PlotTest, ABuiltHouseIsChosenFromTheMapOrTheBoatButOnlyClicksOtherwise) {
  using Mode = GameOutDoorControl::GameModel;
  struct Case {
    Mode mode;
    bool chooses;
  };
  const Case cases[] = {{Mode::MapModel, true}, {Mode::PlayerBoatMoveModel, true},
                        {Mode::SelectHouseModel, false}, {Mode::PlayerMoveModel, false}};
  Seconds(2.1);
  // Its own tag is 0, the same value the loop resets the choice to, so a choice could not be told
  // from none.
  PlotOf(0).player_tag = 7;  // so a choice shows
  for (const Case& c : cases) {
    GamePrefsKey::CurrentSelectHouseTag = 0;
    Town()._currentModel = c.mode;
    // Half a second at 60 frames a second; a click still sounding from the case before would be
    // counted in this one.
    Frames(30);  // the last click has faded
    PlotOf(0).Click();
    EXPECT_EQ(GamePrefsKey::CurrentSelectHouseTag, c.chooses ? 7 : 0) << static_cast<int>(c.mode);
    EXPECT_EQ(Town()._currentModel, c.chooses ? Mode::SelectHouseModel : c.mode);
    EXPECT_EQ(ClicksPlaying(), c.chooses ? 2 : 1);  // once from each call
    EXPECT_FALSE(ShopOpen());
  }
}

TEST_F(PlotTest, ATapOnTheMapReachesThePlotUnderIt) {
  engine.app().SetScreenSize(1280, 720);
  Seconds(2.1);
  Camera* camera = Camera::main();
  ASSERT_TRUE(camera);
  // Aims at the empty ground, because on a plot without a house it is the ground's collider that
  // is switched on, not the plot's own.
  const Vector3 at = camera->WorldToScreenPoint(PlotOf(4)._objbottom->transform().position());
  engine.input().Queue(InputEvent::Mouse(InputEventType::MouseMove, Vector2(at)));
  engine.input().Queue(InputEvent::Mouse(InputEventType::MouseDown, Vector2(at)));
  // Press and release are handled in separate frames, as with a real tap.
  Frame();
  engine.input().Queue(InputEvent::Mouse(InputEventType::MouseUp, Vector2(at)));
  Frame();
  EXPECT_TRUE(ShopOpen());
}

}  // namespace
}  // namespace brimble
