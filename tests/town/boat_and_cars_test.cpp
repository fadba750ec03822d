// The boat's steering (its gentle ramp, turning, backing off, the shores it cannot pass in the real town),
// the cars that stop and honk once for a pet and drive on from where they stopped, and the things that
// sound each time they come into view.

#include <gtest/gtest.h>

#include "content/town/town_life_art.h"
#include "pet/pet_fixture.h"
#include "platform/motion/camera_rig.h"
#include "platform/motion/joystick.h"
#include "platform/physics/character_controller.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/ui/tween_path.h"
#include "shell/audio_manager.h"
#include "town/became_sound.h"
#include "town/boat_move.h"
#include "town/car_aniamtion.h"
#include "town/game_out_door_control.h"
#include "town/town_scene.h"

namespace brimble {
namespace {

// The effect players now playing `clip`, and how far the first of them is.
struct Playing {
  int count = 0;
  float time = 0;
};
Playing PlayingNow(const AudioClipPtr& clip) {
  Playing playing;
  for (int id = 0; id < AudioManager::kPlayers; ++id) {
    const AudioSource* source = AudioManager::GetPLayAudioSource(id);
    if (!source || source->clip() != clip || !source->isPlaying()) continue;
    if (playing.count++ == 0) playing.time = source->time();
  }
  return playing;
}

// --- the boat ------------------------------------------------------------------------------------------------

class BoatTest : public testing::PetTest {
 protected:
  void SetUp() override {
    Open("OutDoor", [this](Scene&) {
      DeferAwake defer;
      Floor();
      GameObject::Create("Joystick").AddComponent<Joystick>();
      GameObject& boatObject = GameObject::Create("Boat");
      CharacterController& hull = boatObject.AddComponent<CharacterController>();
      hull.SetRadius(0.9f);
      hull.SetHeight(1.8f);
      hull.SetCenter({0, 0.92f, 0});
      boat = &boatObject.AddComponent<BoatMove>();
      GameObject& follow = GameObject::Create("BoatCamera");
      follow.AddComponent<Camera>();
      rig = &follow.AddComponent<CameraRig>();
      rig->SetTarget(&boatObject.transform());
      boat->_camera = *rig;
    });
  }
  float Heading() { return boat->transform().eulerAngles().y; }

  BoatMove* boat = nullptr;
  CameraRig* rig = nullptr;
};

TEST_F(BoatTest, StickForwardRampsByATenthAFrameToWalkingSpeedOnItsHeading) {
  EXPECT_EQ(boat->_current_state, PLayerMoveBase::PlayerState::Idle);
  Stick(0, 1);
  Frame();
  EXPECT_EQ(boat->_current_state, PLayerMoveBase::PlayerState::Move);
  for (int frame = 1; frame <= 16; ++frame) {
    Frame();
    EXPECT_NEAR(boat->current_walk_speed, std::min(0.1f * static_cast<float>(frame), 1.5f), 1e-5f) << frame;
  }
  EXPECT_NEAR(Heading(), 0.f, 1e-3f);
  const float z = boat->transform().position().z;
  Seconds(1);
  EXPECT_NEAR(boat->transform().position().z - z, 1.5f, 0.1f);  // a second at full speed
  boat->SetIsCanRun(true);
  Frames(31);
  EXPECT_NEAR(boat->current_run_speed, 3.f, 1e-5f);
  EXPECT_EQ(boat->current_walk_speed, 0.f);
}

TEST_F(BoatTest, StickBackFallsByATenthAFrameToHalfWalkingSpeedWithoutTurning) {
  Stick(0, -1);
  Frame();
  for (float expected : {-0.1f, -0.2f, -0.3f, -0.4f, -0.5f, -0.6f, -0.7f, -0.75f, -0.75f}) {
    Frame();
    EXPECT_NEAR(boat->current_walk_speed, expected, 1e-5f);
  }
  Stick(0.7f, -0.7f);  // a stick pulled back and to one side does not turn it either
  Frames(30);
  EXPECT_NEAR(Heading(), 0.f, 1e-3f);
  EXPECT_LT(boat->transform().position().z, -0.2f);
}

TEST_F(BoatTest, StickRightTurnsRightAtSixtyDegreesASecondWhileTheSpeedDecays) {
  Stick(0, 1);
  Frames(10);
  Stick(1, 0);
  Frames(60);
  EXPECT_NEAR(Heading(), 60.f, 1.5f);  // the first frame of the new stick is the last of the old
  EXPECT_EQ(boat->current_walk_speed, 0.f);
  EXPECT_NEAR(boat->cameraspeedleft, 100.f, 1e-3f);
  EXPECT_EQ(boat->cameraspeedright, 0.f);
}

TEST_F(BoatTest, LeftAloneItGoesIdleAndTheCameraSwingsBackBehindIt) {
  Stick(0, 1);
  Frames(20);
  rig->GetMotor(CameraRig::kFollowMotor)->SetLocal(50, 25);
  Stick(0, 0);
  Frames(31);
  EXPECT_EQ(boat->_current_state, PLayerMoveBase::PlayerState::Idle);
  EXPECT_EQ(boat->current_walk_speed, 0.f);
  EXPECT_FALSE(CameraRigInput::Is_Move);
  Seconds(1.5);
  EXPECT_NEAR(rig->GetMotor(CameraRig::kFollowMotor)->GetLocalYaw(), 0.f, 1.f);
}

// The real town: in boat mode the sea's shores hold the boat however it is steered.
class RealTownTest : public testing::PetTest {
 protected:
  void SetUp() override {
    RenderSystem::Install(engine);
    engine.RegisterScene("OutDoor", BuildTownScene);
    SceneManager::LoadScene("OutDoor");
    Frame();
    Seconds(2.5);
    GameOutDoorControl::instance->SetToHouseSelectModel(false);
    Seconds(2);
    GameOutDoorControl::instance->SetPlayerMoveModel(false);
    Seconds(1);
  }
  static Transform& Boat() { return GameObject::Find("Boat")->transform(); }
};

TEST_F(RealTownTest, TheBoatCannotSailOutOfItsSea) {
  GameOutDoorControl::instance->SetPlayerBoatMoveModel();
  Seconds(1);
  const Vector3 mooring = Boat().position();
  struct Course {
    float heading;
    const char* towards;
  };
  for (const Course& course : {Course{-90, "the beach"}, Course{180, "the south"}}) {
    Boat().SetPositionAndRotation(mooring + Vector3(0, 0.1f, 3), Rot::Euler(0, course.heading, 0));
    Stick(0, 1);
    Seconds(course.heading == 180 ? 35 : 12);
    Stick(0, 0);
    const Vector3 at = Boat().position();
    EXPECT_GT(at.x, 26.f) << course.towards;    // the beach begins at 26.5
    EXPECT_GT(at.z, -41.f) << course.towards;
    EXPECT_GT(at.y, -0.2f) << course.towards;   // it floats
    EXPECT_LT(at.y, 0.3f) << course.towards;
  }
}

// --- cars ----------------------------------------------------------------------------------------------------

class CarTest : public testing::PetTest {
 protected:
  void SetUp() override {
    horn = AudioClip::Create("Horn", std::vector<float>(48000, 0.1f), 1, 48000);
    Open("OutDoor", [this](Scene&) {
      DeferAwake defer;
      Floor();
      TownArt::CarModel model = TownArt::BuildCar(0, nullptr);
      car = model.car.Get();
      TweenPath& drive = car->AddComponent<TweenPath>();
      drive.SetPoints({{0, 0, 0}, {0, 0, 40}}, false);
      drive.duration = 10;  // 4 metres a second
      drive.ignoreTimeScale = false;
      BoxCollider& lookout = car->AddComponent<BoxCollider>();
      lookout.SetIsTrigger(true);
      lookout.SetSize({1.6f, 1.2f, 2.f});
      lookout.SetCenter({0, 0.6f, 2.f});
      CarAniamtion& stopAndGo = car->AddComponent<CarAniamtion>();
      stopAndGo._troation1 = model.frontWheels;
      stopAndGo._troation2 = model.backWheels;
      stopAndGo._carclip = horn;
      path = &drive;
    });
  }
  // Something that walks (a character controller) standing on the car's road, on a layer.
  GameObject& Walker(const char* layer, float z) {
    GameObject& walker = GameObject::Create(layer);
    walker.layer = Layers::NameToLayer(layer);
    CharacterController& body = walker.AddComponent<CharacterController>();
    body.SetRadius(0.3f);
    body.SetHeight(1.f);
    body.SetCenter({0, 0.52f, 0});
    walker.transform().SetPosition({0, 0, z});
    return walker;
  }
  float CarZ() const { return car->transform().position().z; }

  AudioClipPtr horn;
  GameObject* car = nullptr;
  TweenPath* path = nullptr;
};

TEST_F(CarTest, APetInTheWayStopsTheCarWithOneHonkAndItDrivesOnFromWhereItStopped) {
  Walker("Player", 12);
  ASSERT_TRUE(engine.RunUntil([&] { return !path->enabled(); }, 4 * 60));
  const float stoppedAt = CarZ();
  EXPECT_GT(stoppedAt, 7.5f);  // it stopped short of the pet, its lookout on it
  EXPECT_LT(stoppedAt, 10.f);
  EXPECT_FALSE(car->GetComponent<CarAniamtion>()->_troation1->enabled());  // the wheels stop too
  EXPECT_FALSE(car->GetComponent<CarAniamtion>()->_troation2->enabled());
  const Playing honk = PlayingNow(horn);
  EXPECT_EQ(honk.count, 1);
  Seconds(0.5);
  EXPECT_EQ(CarZ(), stoppedAt);
  EXPECT_EQ(PlayingNow(horn).count, 1);  // still the one honk, further on
  EXPECT_GT(PlayingNow(horn).time, honk.time);

  GameObject::Find("Player")->transform().SetPosition({5, 0, 12});  // the pet steps off the road
  Frames(2);
  EXPECT_TRUE(path->enabled());
  EXPECT_TRUE(car->GetComponent<CarAniamtion>()->_troation1->enabled());
  EXPECT_GT(CarZ(), stoppedAt);
  EXPECT_LT(CarZ(), stoppedAt + 3 * 4.f / 60.f);  // on from there, not from the start or a jump ahead
  Seconds(1);
  EXPECT_NEAR(CarZ(), stoppedAt + 4.f * (1 + 2.f / 60.f), 0.2f);
}

TEST_F(CarTest, SomethingThatIsNotAPetDoesNotStopIt) {
  Walker("Default", 12);
  Seconds(4);
  EXPECT_TRUE(path->enabled());
  EXPECT_GT(CarZ(), 14.f);
  EXPECT_EQ(PlayingNow(horn).count, 0);
}

// --- sounds in view ------------------------------------------------------------------------------------------

class BecameSoundTest : public testing::ShellTest {
 protected:
  RenderSystem& render = RenderSystem::Install(engine);
};

TEST_F(BecameSoundTest, ItSoundsEachTimeItComesIntoViewNotOnce) {
  const AudioClipPtr chirp = AudioClip::Create("Chirp", std::vector<float>(48000 * 10, 0.1f), 1, 48000);
  GameObject& eye = GameObject::Create("Eye");
  eye.AddComponent<Camera>();
  GameObject& bird = TownArt::BuildBird(0, nullptr);
  bird.transform().SetPosition({0, -1, 6});
  bird.AddComponent<BecameSound>()._clip = chirp;
  Frame();
  EXPECT_EQ(PlayingNow(chirp).count, 1);
  for (int look = 2; look <= 3; ++look) {
    eye.transform().SetRotation(Rot::Euler(0, 180, 0));
    Frames(2);
    EXPECT_EQ(PlayingNow(chirp).count, look - 1);  // out of view: no sound
    eye.transform().SetRotation(Rot::identity);
    Frames(2);
    EXPECT_EQ(PlayingNow(chirp).count, look);
  }
}

}  // namespace
}  // namespace brimble
