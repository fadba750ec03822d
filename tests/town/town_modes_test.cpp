// The town's four modes: what each shows, the camera flights and fades, the pet boarding the boat.

#include <gtest/gtest.h>

#include "pet/p_layer_move.h"
#include "pet/player_info.h"
#include "pet/player_manager.h"
#include "platform/motion/motion_systems.h"
#include "shell/shell_fixture.h"
#include "town/camera_manager.h"
#include "town/fade_in.h"
#include "town/game_out_door_control.h"

namespace brimble {
namespace {

using Model = GameOutDoorControl::GameModel;

struct TownFixture {
  Ref<GameOutDoorControl> control;
  Ref<CameraManager> cameras;
  Ref<FadeIn> fade;
  Ref<Transform> pet;
  Ref<Transform> petHome;
};

// A town with every part the modes switch, one pet (tag 0) and two house camera poses.
TownFixture BuildTown(Scene& scene, Model startMode) {
  TownFixture town;
  // Waking is held back until the function returns, so the start mode, the camera references and
  // the pet lists are complete before a component uses them.
  DeferAwake defer;
  auto object = [&scene](const char* name, bool active) -> Ref<GameObject> {
    GameObject& go = scene.CreateObject(name);
    go.SetActive(active);
    return go;
  };
  GameObject& control = scene.CreateObject("GameOutDoorControl");
  town.control = control.AddComponent<GameOutDoorControl>();
  town.control->_currentModel = startMode;
  CameraManager& cm = control.AddComponent<CameraManager>();
  town.cameras = cm;
  cm._mapmovecamera = object("MapCamera", false);
  // This pose is also where the house camera's flight out to the map must end; the map start test
  // compares against it.
  cm._mapmovecamera->transform().SetPositionAndRotation({0, 40, -30}, Rot::Euler(50, 0, 0));
  cm._uimapmove = object("MapHud", false);
  // The house camera is the one view that begins active, because it makes the flights; the other
  // views and HUDs begin hidden, so seeing one means that a mode showed it.
  cm._housecamera = object("HouseCamera", true);
  cm._uihouse = object("HouseHud", false);
  cm._playermovecamera = object("WalkCamera", false);
  cm._uipanelplayermove = object("WalkHud", false);
  cm._joystick = object("Joystick", false);
  cm._sea = object("Sea", false);
  cm._land_coin = object("LandCoins", false);
  cm._sea_coin = object("SeaCoins", false);
  cm._boat = object("Boat", false);
  cm._boatmovecamera = object("BoatCamera", false);
  for (int tag = 0; tag < 2; ++tag) {
    GameObject& pose = scene.CreateObject("HousePose" + std::to_string(tag));
    // The poses differ in place and turn: tag 0 is at x = 0 with no yaw, tag 1 at x = 10 with a
    // yaw of 10 degrees, so a flight to the wrong house is noticed.
    pose.transform().SetPositionAndRotation({10.f * tag, 6, -8}, Rot::Euler(25, 10.f * tag, 0));
    cm._cameramoveposition.emplace_back(pose.transform());
  }
  GameObject& fade = scene.CreateObject("Fade");
  town.fade = fade.AddComponent<FadeIn>();
  // The fade must outlast its run, since tests read Done and Opacity after it has finished.
  town.fade->AutoDestroy = false;

  GameObject& roster = scene.CreateObject("PlayerManager");
  PlayerManager& manager = roster.AddComponent<PlayerManager>();
  GameObject& pets = scene.CreateObject("Pets");
  // The pet gets a parent of its own so that the boat test can tell whether it returns there.
  GameObject& pet = scene.CreateObject("PetA", &pets.transform());
  pet.transform().SetLocalPosition({3, 0, 4});
  pet.AddComponent<PlayerInfo>().PlayerName = "PetA";
  // Movement begins disabled, so finding it enabled later shows that the walking mode did it.
  pet.AddComponent<PLayerMove>().SetEnabled(false);
  town.pet = pet.transform();
  GameObject& home = scene.CreateObject("HomeA");
  home.transform().SetLocalPosition({3, 0, 4});
  town.petHome = home.transform();
  // The lists are filled in step, index 0 being the pet's tag. The house has no object here, but
  // its empty entry keeps the lists the same length.
  manager._player.emplace_back(pet.transform());
  manager._playerposition.emplace_back(home.transform());
  manager._house.emplace_back(nullptr);
  return town;
}

class TownModesTest : public testing::ShellTest {
 protected:
  // The pet is marked as bought before the scene loads, under the same name that BuildTown gives
  // it. The builder fills the town member, so the frame at the end leaves the references ready for
  // the test.
  void Start(Model mode) {
    GamePrefsKey::SavePlayerIsBuy("PetA", true);
    InstallMotionSystems(engine);
    engine.RegisterScene("OutDoor", [this, mode](Scene& s) { town = BuildTown(s, mode); });
    SceneManager::LoadScene("OutDoor");
    Frame();
  }
  // Looks at the object's own active flag, not its parents', and counts an empty reference as not
  // shown.
  bool Shown(const Ref<GameObject>& go) { return go && go->activeSelf(); }
  CameraManager& cm() { return *town.cameras; }
  TownFixture town;
};

// Checks at 1.4 s and 1.6 s bracket the arrival at 1.5 s. The fade reads Done both times, and the
// house camera has reached the map camera's pose before it is switched off.
TEST_F(TownModesTest, AMapStartFliesOutAndShowsTheMapAfterOneAndAHalfSecondsWithoutFade) {
  Start(Model::MapModel);
  Seconds(1.4);
  EXPECT_FALSE(Shown(cm()._mapmovecamera));
  EXPECT_FALSE(Shown(cm()._uimapmove));
  EXPECT_TRUE(town.fade->Done);
  Seconds(0.2);
  EXPECT_TRUE(Shown(cm()._mapmovecamera));
  EXPECT_TRUE(Shown(cm()._uimapmove));
  EXPECT_FALSE(Shown(cm()._housecamera));
  EXPECT_TRUE(town.fade->Done);  // the first load never fades
  EXPECT_NEAR(glm::distance(cm()._housecamera->transform().position(), Vector3(0, 40, -30)), 0.f, 1e-3f);
}

// The first two seconds let the opening flight finish. The mode, the fade and the hidden map are
// then checked without a frame, as they change at once, while the house HUD waits for the flight
// to end.
TEST_F(TownModesTest, ChoosingAHouseFadesHidesTheMapAndFliesTheCameraThere) {
  Start(Model::MapModel);
  Seconds(2);
  GamePrefsKey::CurrentSelectHouseTag = 1;
  town.control->SetToHouseSelectModel(false);
  EXPECT_EQ(town.control->_currentModel, Model::SelectHouseModel);
  EXPECT_FALSE(town.fade->Done);
  EXPECT_FALSE(Shown(cm()._mapmovecamera));
  EXPECT_FALSE(Shown(cm()._uimapmove));
  EXPECT_TRUE(Shown(cm()._housecamera));
  Seconds(1.4);
  EXPECT_FALSE(Shown(cm()._uihouse));
  Seconds(0.2);
  EXPECT_TRUE(Shown(cm()._uihouse));
  const Transform& pose = *cm()._cameramoveposition[1];
  EXPECT_NEAR(glm::distance(cm()._housecamera->transform().position(), pose.position()), 0.f, 1e-3f);
  EXPECT_NEAR(Rot::Angle(cm()._housecamera->transform().rotation(), pose.rotation()), 0.f, 0.1f);
}

// The control already starts in house mode, yet the first selection must still run or the HUD
// would never appear. The HUD is then hidden by hand as a marker: a repeated sequence would show
// it again within two seconds.
TEST_F(TownModesTest, TheFirstSelectionAlwaysRunsAndASecondInHouseModeDoesNothing) {
  Start(Model::SelectHouseModel);
  Frame();
  EXPECT_TRUE(town.control->is_loading_scene);
  Seconds(2);
  EXPECT_TRUE(Shown(cm()._uihouse));
  cm()._uihouse->SetActive(false);
  town.control->SetToHouseSelectModel(false);
  Seconds(2);
  EXPECT_FALSE(Shown(cm()._uihouse));
}

// The house HUD is due 1.5 s after its request, and the map, asked for 0.5 s later, at 2.0 s. The
// checks fall at 1.6 s and 2.1 s, so each sequence is seen to finish in its turn.
TEST_F(TownModesTest, CameraSequencesFinishEvenWhenTheModeChangesMeanwhile) {
  Start(Model::MapModel);
  Seconds(2);
  town.control->SetToHouseSelectModel(false);
  Seconds(0.5);
  town.control->SetToMapModel(false);  // back before the house HUD came up
  Seconds(1.1);
  EXPECT_TRUE(Shown(cm()._uihouse));  // the house sequence still ran
  Seconds(0.5);
  EXPECT_TRUE(Shown(cm()._mapmovecamera));
}

// Walking has no flight to wait for, so everything is checked right after the call, without a
// frame.
TEST_F(TownModesTest, WalkingShowsItsCameraHudJoystickAndSteersTheChosenPet) {
  Start(Model::SelectHouseModel);
  Seconds(2);
  town.control->SetPlayerMoveModel(false);
  for (const auto* go : {&cm()._playermovecamera, &cm()._uipanelplayermove, &cm()._joystick, &cm()._sea,
                         &cm()._land_coin})
    EXPECT_TRUE(Shown(*go));
  for (const auto* go : {&cm()._housecamera, &cm()._uihouse, &cm()._boat, &cm()._boatmovecamera, &cm()._sea_coin})
    EXPECT_FALSE(Shown(*go));
  EXPECT_EQ(PlayerManager::instance->GetCurrentPlayer(), town.pet.Get());
  EXPECT_TRUE(town.pet->gameObject().GetComponent<PLayerMove>()->enabled());
}

TEST_F(TownModesTest, BoardingSeatsThePetInTheBoatAndLeavingPutsItBack) {
  Start(Model::SelectHouseModel);
  Seconds(2);
  town.control->SetPlayerMoveModel(false);
  Frame();
  // Parent and local position are noted while the pet is walking, since boarding overwrites both
  // and leaving must restore exactly these values.
  Transform* parentBefore = town.pet->parent();
  const Vector3 localBefore = town.pet->localPosition();

  town.control->SetPlayerBoatMoveModel();
  EXPECT_EQ(town.control->_currentModel, Model::PlayerBoatMoveModel);
  EXPECT_EQ(town.pet->parent(), &cm()._boat->transform());
  EXPECT_EQ(town.pet->localPosition(), Vector3(0, 0.5f, -0.36f));
  EXPECT_NEAR(Rot::Angle(town.pet->localRotation(), Rot::identity), 0.f, 1e-3f);
  EXPECT_FALSE(town.pet->gameObject().GetComponent<PLayerMove>()->enabled());
  EXPECT_TRUE(Shown(cm()._boat));
  EXPECT_TRUE(Shown(cm()._sea_coin));
  EXPECT_FALSE(Shown(cm()._land_coin));
  EXPECT_FALSE(Shown(cm()._playermovecamera));

  town.control->SetPlayerMoveModel(true);
  EXPECT_EQ(town.pet->parent(), parentBefore);
  EXPECT_EQ(town.pet->localPosition(), localBefore);
  EXPECT_TRUE(town.pet->gameObject().GetComponent<PLayerMove>()->enabled());
}

// The clip lasts 4800 / 48000 = 0.1 s, so the clicks of the earlier mode changes have ended after
// the 0.5 s wait. A source still playing at the end could then only come from the repeated
// request.
TEST_F(TownModesTest, AskingForTheBoatInBoatModeDoesNothingNotEvenAClick) {
  Start(Model::SelectHouseModel);
  AudioManager::Init();
  AudioManager::instance->buttonClick = AudioClip::Create("click", std::vector<float>(4800, 0.1f), 1, 48000);
  Seconds(2);
  town.control->SetPlayerMoveModel(false);
  town.control->SetPlayerBoatMoveModel();
  Seconds(0.5);
  town.control->SetPlayerBoatMoveModel();
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(AudioManager::GetPLayAudioSource(i)->isPlaying());
}

// Opacity falls evenly from 1, through 0.5 at half a second, to exactly 0. The last check is at
// 1.05 s, just past the end, where Done must be set as well.
TEST_F(TownModesTest, TheFadeGoesFromTheTintToThePictureInOneSecond) {
  Start(Model::SelectHouseModel);
  Seconds(2);
  town.control->SetPlayerMoveModel(false);
  EXPECT_NEAR(town.fade->Opacity(), 1.f, 0.02f);
  Seconds(0.5);
  EXPECT_NEAR(town.fade->Opacity(), 0.5f, 0.03f);
  Seconds(0.55);
  EXPECT_EQ(town.fade->Opacity(), 0.f);
  EXPECT_TRUE(town.fade->Done);
}

}  // namespace
}  // namespace brimble
