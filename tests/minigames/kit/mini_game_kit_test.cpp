// The mini-game kit: the "coming soon" scene, the exit question and its hold on time, the way back to the
// hub, the result card, and coins and best scores written once.

#include <gtest/gtest.h>

#include "minigames/kit/kit_fixture.h"
#include "platform/store/settings_store.h"
#include "shell/audio_manager.h"
#include "platform/ui/ui_label.h"
#include "shell/game_prefs_key.h"
#include "support/fault_vfs.h"

namespace brimble {
namespace {

// Active gives false both for a missing object and for a hidden one, so these paths need no check
// before the panel is first shown.
constexpr const char* kQuestion = "GameUI/ExitQuestionHolder/ExitQuestion";
constexpr const char* kResult = "GameUI/ResultHolder/Result";

class KitTest : public testing::KitSceneTest {
 protected:
  void SetUp() override {
    engine.RegisterScene("LittleGameSelector", [](Scene& scene) { scene.CreateObject("Hub"); });
    RegisterComingSoon(engine, "GameSoon", "Piano", "🎹");
  }
  // A kit scene with nothing of its own, the way a game's builder starts.
  void OpenGame(MiniGameSetup setup) {
    // The builder keeps its own copy of the setup. Changing the caller's setup later has no effect
    // until OpenGame registers the scene again, as the tune test does.
    engine.RegisterScene("GameTest", [setup](Scene& scene) { BuildMiniGameScene(scene, setup); });
    Open("GameTest");
  }
  // For labels known to exist: a wrong path or an object without a UILabel would crash here, not
  // fail neatly.
  std::string Text(const std::string& path) { return Find(path)->GetComponent<UILabel>()->text; }
};

// --- "coming soon" -------------------------------------------------------------------------------------

TEST_F(KitTest, ComingSoonShowsTheGameAndNoScoreOrCoins) {
  Open("GameSoon");
  EXPECT_EQ(Text("GameUI/Name"), "Piano");
  EXPECT_EQ(Text("GameUI/Soon"), "Coming soon!");
  EXPECT_TRUE(Active("GameUI/TopBar/ButtonBack"));
  // The check is for no object at all, not for a hidden one: the bar is built without these two
  // labels.
  EXPECT_EQ(Find("GameUI/TopBar/Score"), nullptr);
  EXPECT_EQ(Find("GameUI/TopBar/Coins"), nullptr);
}

TEST_F(KitTest, EveryWayOutOfComingSoonLeadsStraightBackToTheHub) {
  const struct {
    const char* way;
    std::function<void()> act;
  } ways[] = {
      {"the big button", [this] { Tap("GameUI/ButtonGames"); }},
      {"the back button", [this] { Tap("GameUI/TopBar/ButtonBack"); }},
      {"the back key", [this] { Key(KeyCode::Escape); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    // Each way out ends in the hub, so the scene is opened anew for the next one.
    Open("GameSoon");
    way.act();
    EXPECT_FALSE(Active(kQuestion));  // nothing to lose, nothing to ask
    // Three frames leave no room for a slow way out. A tap or key press has already run two frames
    // of its own before this count begins.
    EXPECT_TRUE(ReachScene("LittleGameSelector", 3)) << ActiveScene();
  }
}

// --- the tune -------------------------------------------------------------------------------------------

TEST_F(KitTest, TheGamesTunePlaysAtOnceWhenThereAndFadesInWhenItIsStillBeingRead) {
  // 44100 samples on one channel at 44100 a second make a tune of one second.
  const AudioClipPtr tune = AudioClip::Create("hub", std::vector<float>(44100, 0.1f), 1, 44100);
  MiniGameSetup setup;
  setup.music = ReadyClip(tune);  // the hub's, still played by the hub the game was opened from
  OpenGame(setup);
  ASSERT_TRUE(AudioManager::instance && AudioManager::instance->musicSource);
  // Open has run just two frames, so the full volume here means the tune did not fade in.
  EXPECT_EQ(AudioManager::instance->musicSource->clip(), tune);
  EXPECT_FLOAT_EQ(AudioManager::instance->musicSource->volume(), AudioManager::musicVolume);

  std::promise<AudioClipPtr> reading;  // opened on its own: the tune is read meanwhile
  // The setup is copied into the scene's builder, and a shared future can be copied where a plain
  // one cannot.
  setup.music = reading.get_future().share();
  OpenGame(setup);
  Frames(3);
  // While the promise is unfulfilled there must be no music source, not even the one left from the
  // first opening.
  EXPECT_FALSE(AudioManager::instance->musicSource);
  reading.set_value(tune);
  // One frame only: the tune must have started by now, yet its fade must still be below half
  // volume. Waiting longer would let the fade climb past that.
  Frame();
  ASSERT_TRUE(AudioManager::instance->musicSource);
  EXPECT_TRUE(AudioManager::instance->musicSource->isPlaying());
  EXPECT_LT(AudioManager::instance->musicSource->volume(), AudioManager::musicVolume * 0.5f);
}

// --- the exit question -----------------------------------------------------------------------------------

TEST_F(KitTest, TheExitQuestionStopsTimeOnlyWhereTheGameSaysSo) {
  for (const bool stops : {false, true}) {
    SCOPED_TRACE(stops ? "stops time" : "keeps time running");
    MiniGameSetup setup;
    setup.questionStopsTime = stops;
    OpenGame(setup);
    // Set after opening and different from 1, so a question that simply put the scale to 1 on
    // closing would fail below.
    Time::SetTimeScale(1.5f);  // a game's own speed-up comes back after "no"
    Tap("GameUI/TopBar/ButtonBack");
    ASSERT_TRUE(Active(kQuestion));
    EXPECT_FLOAT_EQ(Time::timeScale(), stops ? 0.f : 1.5f);
    Tap(std::string(kQuestion) + "/ButtonNo");
    EXPECT_FALSE(Active(kQuestion));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.5f);
    EXPECT_EQ(ActiveScene(), "GameTest");
    // The second round should begin with time at its normal pace, not at this round's speed-up.
    Time::SetTimeScale(1);
  }
}

TEST_F(KitTest, TheBackKeyAsksAndAsksAgainToClose) {
  MiniGameSetup setup;
  setup.questionStopsTime = true;
  OpenGame(setup);
  Key(KeyCode::Escape);
  EXPECT_TRUE(Active(kQuestion));
  // Time stands still at this point, so this also shows that the key is still heard at a time
  // scale of 0.
  Key(KeyCode::Escape);
  EXPECT_FALSE(Active(kQuestion));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

TEST_F(KitTest, YesLeavesForTheHubWithTimeGivenBack) {
  MiniGameSetup setup;
  setup.questionStopsTime = true;
  setup.exit = HubExit::ThroughAds;  // without an ad manager the hub loads at once
  OpenGame(setup);
  Tap("GameUI/TopBar/ButtonBack");
  Tap(std::string(kQuestion) + "/ButtonYes");
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
  EXPECT_TRUE(ReachScene("LittleGameSelector", 30));
}

TEST_F(KitTest, TheGamesOwnBackHandlerReplacesTheQuestion) {
  OpenGame({});
  int backs = 0;
  Kit().onBack = [&backs] { ++backs; };
  Tap("GameUI/TopBar/ButtonBack");
  Key(KeyCode::Escape);
  // One call from the button and one from the key: both go through the same handler, and neither
  // falls back to the question.
  EXPECT_EQ(backs, 2);
  EXPECT_FALSE(Active(kQuestion));
}

TEST_F(KitTest, ASecondExitDoesNotLoadTheHubTwice) {
  OpenGame({});
  int hubs = 0;
  // Registering the name again replaces the hub from SetUp. The builder runs once for each load,
  // so hubs counts the loads.
  engine.RegisterScene("LittleGameSelector", [&hubs](Scene& scene) {
    ++hubs;
    scene.CreateObject("Hub");
  });
  Kit().ExitToHub();
  // The second call comes before any frame has run, while the first load is still waiting. The
  // three frames after it give a doubled load the chance to be counted.
  Kit().ExitToHub();
  Frames(3);
  EXPECT_EQ(hubs, 1);
}

// --- the result card -------------------------------------------------------------------------------------

TEST_F(KitTest, TheResultCardShowsTheRoundAndOffersAgainOrTheHub) {
  OpenGame({});
  int agains = 0;
  Kit().onAgain = [&agains] { ++agains; };
  // Score, best and coins are three different numbers, so values landing in each other's labels
  // would be noticed.
  Kit().ShowResult(120, 300, 7);
  ASSERT_TRUE(Active(kResult));
  EXPECT_EQ(Text(std::string(kResult) + "/Score/Value"), "120");
  EXPECT_EQ(Text(std::string(kResult) + "/Best/Value"), "300");
  EXPECT_EQ(Text(std::string(kResult) + "/Coins/Value"), "7");
  Tap(std::string(kResult) + "/ButtonAgain");
  // The button hides the card and calls the handler. Starting a new round is left to the game.
  EXPECT_EQ(agains, 1);
  EXPECT_FALSE(Active(kResult));
  // Using "again" closed the card, so it is shown once more to try the other button. This also
  // proves that the card can be reused.
  Kit().ShowResult(1, 2, 3);
  Tap(std::string(kResult) + "/ButtonGames");
  EXPECT_TRUE(ReachScene("LittleGameSelector", 3));
}

TEST_F(KitTest, AGameCanAddResultButtonsAndLeaveItsOwnWay) {
  MiniGameSetup setup;
  int menus = 0, leaves = 0;
  // The button has to be in the setup before OpenGame, which copies it. The fields in order are
  // object name, caption, icon, colour and action.
  setup.resultButtons.push_back({"ButtonMenu", "Menu", "📋", UiKit::Colors::Settings, [&menus] { ++menus; }});
  OpenGame(setup);
  // Setting onGames takes the place of the kit's own exit, so the button only calls the handler.
  Kit().onGames = [&leaves] { ++leaves; };
  Kit().ShowResult(1, 2, 3);
  // Again, Menu, Games from left to right.
  const float again = Find(std::string(kResult) + "/ButtonAgain")->transform().localPosition().x;
  const float menu = Find(std::string(kResult) + "/ButtonMenu")->transform().localPosition().x;
  const float games = Find(std::string(kResult) + "/ButtonGames")->transform().localPosition().x;
  EXPECT_LT(again, menu);
  EXPECT_LT(menu, games);
  Tap(std::string(kResult) + "/ButtonMenu");
  EXPECT_EQ(menus, 1);
  Tap(std::string(kResult) + "/ButtonGames");
  EXPECT_EQ(leaves, 1);
  // The same three frames are enough for the kit's own exit to reach the hub in the test above, so
  // staying put here means that no load was asked for.
  Frames(3);
  EXPECT_EQ(ActiveScene(), "GameTest") << "the game's own leave decides when to go";
}

TEST_F(KitTest, BackOnTheResultCardLeavesWithoutAsking) {
  OpenGame({});
  // The kit's default setup would ask on the back key during play. With the card up the round is
  // over and the key leaves directly.
  Kit().ShowResult(5, 5, 1);
  Key(KeyCode::Escape);
  EXPECT_FALSE(Active(kQuestion));
  EXPECT_TRUE(ReachScene("LittleGameSelector", 30));
}

TEST_F(KitTest, ScoreAndCoinLabelsFollowTheGame) {
  OpenGame({});
  EXPECT_EQ(Text("GameUI/TopBar/Score/Label"), "0");
  Kit().SetScore(42);
  Kit().SetCoins(5);
  EXPECT_EQ(Text("GameUI/TopBar/Score/Label"), "42");
  EXPECT_EQ(Text("GameUI/TopBar/Coins/Label"), "5");
}

// --- coins and best scores -------------------------------------------------------------------------------

TEST_F(KitTest, ARewardIsPaidOnceHoweverOftenItIsAskedFor) {
  GameReward purse;
  purse.Earn(4);
  purse.Earn(3);
  purse.Earn(-5);  // earning never takes away
  // 4 + 3 = 7, with the -5 ignored. Paying out empties what is due, which is why the next call
  // returns 0.
  EXPECT_EQ(purse.PayOut(), 7);
  EXPECT_EQ(purse.PayOut(), 0);  // the game over paid; the leave after it must not
  EXPECT_EQ(GamePrefsKey::GetGameCoins(), GamePrefsKey::kDefaultCoins + 7);
  EXPECT_EQ(purse.paid(), 7);
  purse.Earn(2);  // a restart's new round pays its own
  EXPECT_EQ(purse.PayOut(), 2);
  // The two payments add up to 7 + 2 = 9 above the default.
  EXPECT_EQ(GamePrefsKey::GetGameCoins(), GamePrefsKey::kDefaultCoins + 9);
}

TEST_F(KitTest, ABestScoreOnlyRisesAndStaysUnderItsOwnKey) {
  BestScore best("Memory_Score");
  EXPECT_EQ(best.Get(), 0);
  EXPECT_TRUE(best.Offer(50));
  // An equal score is not a new best: after 50, only 51 or more would be accepted.
  EXPECT_FALSE(best.Offer(50));
  EXPECT_FALSE(best.Offer(20));
  // Read straight from the store, which shows that the name given to BestScore is the key itself,
  // with nothing added.
  EXPECT_EQ(PlayerPrefs::GetInt("Memory_Score"), 50);
  EXPECT_EQ(BestScore("hiscore").Get(), 0);
  EXPECT_EQ(GamePrefsKey::GetGameCoins(), GamePrefsKey::kDefaultCoins);  // a best pays nothing
}

// A full disk under a pay-out: nothing is lost and nothing is paid twice.
class RewardOnAFullDisk : public ::testing::Test {
 protected:
  // The order of these members matters. The engine's config reads dir.path(), so dir must be built
  // first, and as members are destroyed in reverse the engine goes before its folder does.
  testing::FaultVfs vfs{true};
  testing::TempDir dir;
  Engine engine{Config()};
  EngineConfig Config() {
    EngineConfig config;
    config.dataDir = dir.path();
    return config;
  }
  RewardOnAFullDisk() { GamePrefsKey::ResetRunState(); }
};

TEST_F(RewardOnAFullDisk, APaymentThatCannotBeStoredStaysDueAndIsPaidOnceLater) {
  ASSERT_TRUE(PlayerPrefs::SetInt("GameCoins", GamePrefsKey::kDefaultCoins));  // the store is open and writing
  GameReward purse;
  purse.Earn(6);
  vfs.Plan(testing::FaultVfs::Fault::DiskFullFrom, 1);
  // PayOut returns what was really stored, here 0, and the 6 coins stay pending instead of being
  // dropped.
  EXPECT_EQ(purse.PayOut(), 0);
  EXPECT_EQ(purse.pending(), 6);
  // 80 would beat the empty best of 0, so it is refused only because it cannot be written. The
  // same offer succeeds at the end, so the failed one was not remembered as a best.
  EXPECT_FALSE(BestScore("hiscore").Offer(80));
  vfs.Plan(testing::FaultVfs::Fault::None);
  EXPECT_EQ(purse.PayOut(), 6);
  // The late payment settled the debt, so asking again pays nothing and the total stays at 6 above
  // the default.
  EXPECT_EQ(purse.PayOut(), 0);
  EXPECT_EQ(GamePrefsKey::GetGameCoins(), GamePrefsKey::kDefaultCoins + 6);
  EXPECT_TRUE(BestScore("hiscore").Offer(80));
}

}  // namespace
}  // namespace brimble
