// Coins: one coin each for a pet and nothing for anything else, the pooled sparkle, the spin that runs
// only in view and starts again from its beginning, and in the real town the coins' places, the walking
// HUD's count, coins that stay taken while the groups show and hide, and all of them back on a new visit.

#include <gtest/gtest.h>

#include "content/town/town_life_art.h"
#include "pet/player_manager.h"
#include "pet/town_world.h"
#include "platform/motion/object_pool.h"
#include "platform/physics/character_controller.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_tweener.h"
#include "shell/shell_fixture.h"
#include "town/camera_manager.h"
#include "town/coin.h"
#include "town/coin_manager.h"
#include "town/game_out_door_control.h"
#include "town/town_life.h"
#include "town/town_scene.h"
#include "pet/ui_player_move.h"

namespace brimble {
namespace {

// Tests coins at two scales, with this name as the key that the pool, the manager and the coin
// share for the sparkle. CoinTest builds a scene with a single coin in front of a camera, then
// walks a mover through it or turns the camera away. RealTownCoinsTest loads the full town, brings
// it to walking mode and reads the coins from their named root groups. The coin total is kept in
// GamePrefsKey and outlives a scene load, while the coin objects belong to the scene and are built
// anew with it.
const std::string kSparkle(TownArt::kCoinSparkle);

class CoinTest : public testing::ShellTest {
 protected:
  // Being a member initialiser, this installs the renderer before SetUp loads the scene, so the
  // coin's visibility is tracked from its first frame.
  RenderSystem& render = RenderSystem::Install(engine);

  void SetUp() override {
    TownArt::RegisterCoinSparkle(engine);
    engine.RegisterScene("OutDoor", [this](Scene&) {
      // Held for the whole build, since Effect, _troation and the spin's settings are assigned
      // only after AddComponent has returned.
      DeferAwake defer;
      eye = &GameObject::Create("Eye");
      eye->AddComponent<Camera>();
      GameObject& pool = GameObject::Create("ObjectPool");
      pool.AddComponent<ObjectPool>();
      pool.AddComponent<CoinManager>().Effect = kSparkle;
      coin = &TownArt::BuildCoin("Coin", nullptr);
      // Six units straight ahead of the eye, which stands at the origin: yaw 0 has the coin in
      // view and yaw 180 puts it behind.
      coin->transform().SetPosition({0, 0.6f, 6});
      spin = &coin->AddComponent<TweenRotation>();
      spin->to = {0, 360, 0};
      // At 60 frames a second a turn takes 120 frames, so each frame adds 1/120 to the tween
      // factor; the spin test counts in these steps.
      spin->duration = 2;
      spin->style = UITweenStyle::Loop;
      spin->ignoreTimeScale = false;
      // Starts switched off, so a spin found running later was started by the coin coming into
      // view.
      spin->SetEnabled(false);
      SphereCollider& touch = coin->AddComponent<SphereCollider>();
      touch.SetIsTrigger(true);
      touch.SetRadius(0.5f);
      Coin& pay = coin->AddComponent<Coin>();
      pay._troation = Ref<UITweener>(*spin);
      pay.Effect = kSparkle;
    });
    SceneManager::LoadScene("OutDoor");
    Frames(2);
  }
  // A mover (a character controller) on a layer, walked through the coin.
  void WalkThrough(const char* layer) {
    // Each call makes a new walker and leaves it standing at x = 3. That is outside the 0.8 reach
    // of the two radii (0.3 + 0.5), so an earlier walker does not touch the coin during a later
    // walk.
    GameObject& walker = GameObject::Create(layer);
    walker.layer = Layers::NameToLayer(layer);
    CharacterController& body = walker.AddComponent<CharacterController>();
    body.SetRadius(0.3f);
    body.SetHeight(1.f);
    body.SetCenter({0, 0.5f, 0});
    walker.transform().SetPosition({-3, 0, 6});
    // Sixty steps of 0.1 go from x = -3 to x = 3. Contact begins near x = -0.8, about 22 steps in,
    // which leaves some 38 frames of walking after the coin is taken.
    for (int i = 0; i < 60; ++i) {
      walker.transform().Translate({0.1f, 0, 0});
      Frame();
    }
  }
  void Look(float yaw, int frames = 2) {
    eye->transform().SetRotation(Rot::Euler(0, yaw, 0));
    Frames(frames);
  }

  GameObject* eye = nullptr;
  GameObject* coin = nullptr;
  TweenRotation* spin = nullptr;
};

TEST_F(CoinTest, APetTakesItForExactlyOneCoinWithASparkleFromThePool) {
  ASSERT_TRUE(ObjectPool::instance);
  EXPECT_EQ(ObjectPool::instance->CountAll(kSparkle), CoinManager::kPooledEffects);
  EXPECT_EQ(ObjectPool::instance->CountIdle(kSparkle), CoinManager::kPooledEffects);
  const int before = GamePrefsKey::GetGameCoins();
  WalkThrough("Player");
  EXPECT_EQ(GamePrefsKey::GetGameCoins(), before + 1);
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_EQ(ObjectPool::instance->CountAll(kSparkle), CoinManager::kPooledEffects);  // none made on the spot
  // The rest of the walk already used about 0.6 seconds, so this looks at the sparkle roughly 0.8
  // seconds after the touch, and the next check comes a second later.
  Seconds(0.2);
  EXPECT_EQ(ObjectPool::instance->CountIdle(kSparkle), CoinManager::kPooledEffects - 1);
  Seconds(1);
  EXPECT_EQ(ObjectPool::instance->CountIdle(kSparkle), CoinManager::kPooledEffects);  // back in the pool
  WalkThrough("Player");  // a taken coin pays no more
  EXPECT_EQ(GamePrefsKey::GetGameCoins(), before + 1);
}

TEST_F(CoinTest, TheSparkleGoesOffWhereTheCoinLay) {
  WalkThrough("Player");
  GameObject* sparkle = nullptr;
  // Pooled copies are children of the pool and the idle ones are inactive, so the active child is
  // the sparkle now playing.
  for (Transform* copy : ObjectPool::instance->transform().children())
    if (copy->gameObject().activeSelf()) sparkle = &copy->gameObject();
  ASSERT_NE(sparkle, nullptr);
  // The walker has gone on to x = 3 by now, so a sparkle that followed it would fail here.
  EXPECT_NEAR(glm::distance(sparkle->transform().position(), Vector3(0, 0.6f, 6)), 0.f, 1e-4f);
}

TEST_F(CoinTest, ACoinTouchedByAnotherLayerStays) {
  const int before = GamePrefsKey::GetGameCoins();
  WalkThrough("Default");
  // A layer of its own, although its name begins with "Player": the coin has to tell the two
  // apart.
  WalkThrough("PlayerAni");
  EXPECT_TRUE(coin->activeSelf());
  EXPECT_EQ(GamePrefsKey::GetGameCoins(), before);
  EXPECT_EQ(ObjectPool::instance->CountIdle(kSparkle), CoinManager::kPooledEffects);
}

TEST_F(CoinTest, ItSpinsOnlyInViewAndStartsAgainFromTheBeginningWhenItComesBack) {
  EXPECT_TRUE(spin->enabled());
  Frames(40);
  const float spun = spin->tweenFactor();
  // Forty frames make 40/120 = 0.33, which passes even without the frames run in SetUp.
  EXPECT_GT(spun, 0.3f);
  Look(180);
  EXPECT_FALSE(spin->enabled());
  const float frozen = spin->tweenFactor();
  Frames(40);
  EXPECT_EQ(spin->tweenFactor(), frozen);
  // One frame only, so that the factor can be read after a single step: 1/120 is under the limit
  // of 1.5/120, while a spin resumed from the frozen value would be above 0.3.
  Look(0, 1);
  EXPECT_TRUE(spin->enabled());
  EXPECT_LT(spin->tweenFactor(), 1.5f / 120.f);  // from the beginning, not from where it stopped
  Frames(30);
  // The one frame of Look plus these 30 give 31 steps, with two steps of tolerance.
  EXPECT_NEAR(spin->tweenFactor(), 31.f / 120.f, 2.f / 120.f);
}

// --- the real town --------------------------------------------------------------------------------------------

class RealTownCoinsTest : public testing::ShellTest {
 protected:
  void SetUp() override {
    RenderSystem::Install(engine);
    engine.RegisterScene("OutDoor", BuildTownScene);
    Visit();
  }
  // Serves for the first arrival and for the return later in a test; both end in walking mode.
  void Visit() {
    SceneManager::LoadScene("OutDoor");
    Frame();
    Seconds(2.5);
    GameOutDoorControl::instance->SetToHouseSelectModel(false);
    Seconds(2);
    GameOutDoorControl::instance->SetPlayerMoveModel(false);
    Seconds(1);
  }
  static std::vector<GameObject*> Coins(const char* group) {
    std::vector<GameObject*> coins;
    GameObject* root = nullptr;
    // Only an object without a parent counts as the group. If there is none the list comes back
    // empty, and the size checks fail instead of a null root being followed.
    for (GameObject* go : SceneManager::GetActiveScene().GetAllGameObjects())
      if (go->name == group && !go->transform().parent()) root = go;
    if (!root) return coins;
    for (Transform* child : root->transform().children()) coins.push_back(&child->gameObject());
    return coins;
  }
  static int Shown(const std::vector<GameObject*>& coins) {
    // activeSelf is the coin's own flag, whatever its group's state, so hiding a group does not
    // make its coins count as taken.
    return static_cast<int>(std::count_if(coins.begin(), coins.end(), [](GameObject* c) { return c->activeSelf(); }));
  }
};

TEST_F(RealTownCoinsTest, AboutFortyOnLandInsideTheTownAndTwentyAtSea) {
  const auto land = Coins("LandCoins"), sea = Coins("SeaCoins");
  EXPECT_GE(land.size(), 38u);
  EXPECT_LE(land.size(), 45u);
  EXPECT_EQ(sea.size(), 20u);
  for (GameObject* coin : land) {
    const Vector3 at = coin->transform().position();
    EXPECT_LT(std::abs(at.x), 21.5f) << coin->name;  // inside the town's edge, where a pet can walk
    EXPECT_GT(at.z, -14.5f) << coin->name;
    EXPECT_LT(at.z, 18.5f) << coin->name;
    for (int tag = 0; tag < 10; ++tag) {  // never inside a house's plot
      const Vector3 plot = PlotPosition(tag);
      // A coin is inside a plot only when both offsets are under 2.8: one 3 to the side and level
      // in z passes, one 2 off in both fails.
      EXPECT_FALSE(std::abs(at.x - plot.x) < 2.8f && std::abs(at.z - plot.z) < 2.8f) << coin->name << " plot " << tag;
    }
  }
  for (GameObject* coin : sea) EXPECT_GT(coin->transform().position().x, 28.f) << coin->name;  // on the water
}

TEST_F(RealTownCoinsTest, ACoinTakenRaisesTheWalkingHudAtOnceStaysTakenAndAllAreBackOnTheNextVisit) {
  const auto land = Coins("LandCoins");
  const int all = static_cast<int>(land.size());
  ASSERT_EQ(Shown(land), all);
  Transform* pet = PlayerManager::instance->GetCurrentPlayer();
  ASSERT_NE(pet, nullptr);
  GameObject* coin = land[10];
  const Vector3 place = coin->transform().position();
  // Puts the pet on the ground directly under the coin; the single frame that follows must both
  // pay and update the label.
  pet->SetPosition({place.x, 0, place.z});
  Frame();
  // A starting total of 200 plus this one coin.
  EXPECT_EQ(GamePrefsKey::GetGameCoins(), 201);
  ASSERT_TRUE(UIPlayerMove::instance);
  EXPECT_EQ(UIPlayerMove::instance->_label_coin->text, "201");
  EXPECT_FALSE(coin->activeSelf());

  GameOutDoorControl::instance->SetPlayerBoatMoveModel();  // the land coins hide and show again
  Seconds(1);
  GameOutDoorControl::instance->SetPlayerMoveModel(true);
  Seconds(1);
  EXPECT_FALSE(coin->activeSelf());
  // Exactly one is missing, so the group's return neither revived the taken coin nor lost another.
  EXPECT_EQ(Shown(Coins("LandCoins")), all - 1);

  Visit();
  // The groups are looked up again because `land` and `coin` point to objects of the scene just
  // left.
  EXPECT_EQ(Shown(Coins("LandCoins")), all);
  EXPECT_EQ(Shown(Coins("SeaCoins")), 20);
  EXPECT_EQ(GamePrefsKey::GetGameCoins(), 201);  // what was earned stays earned
}

}  // namespace
}  // namespace brimble
