// The mini-game hub: launching by index, the line puzzle's fresh start, the way back to the town with or
// without a video, and the hub's own start.

#include <gtest/gtest.h>

#include "ads/ads_manager_fixture.h"
#include "minigames/hub/little_game_controller.h"
#include "minigames/hub/little_game_data.h"
#include "minigames/hub/little_game_hub.h"
#include "minigames/hub/little_game_selector_ui.h"
#include "minigames/hub/little_games.h"
#include "minigames/kit/kit_fixture.h"
#include "minigames/puzzle/draw_line/game_draw_line_data.h"
#include "shell/scene_controller.h"

namespace brimble {
namespace {

// The line puzzle part-way through a visit.
void PlayLinePuzzleForAWhile() {
  // Each value differs from the one LinePuzzleAtStart looks for, so a reset that misses a single
  // field is noticed.
  GameDrawLineData::Current_Big_Level = 2;
  GameDrawLineData::Current_Big_Level_Count = 12;
  GameDrawLineData::Wantlevel_id = 5;
  GameDrawLineData::Current_Cup = 7;
  GameDrawLineData::Current_Coin = 9;
}

bool LinePuzzleAtStart() {
  // The level id starts at 1 and the other four values at 0, so a plain zeroing of all five would
  // not count as a fresh start.
  return GameDrawLineData::Current_Big_Level == 0 && GameDrawLineData::Current_Big_Level_Count == 0 &&
         GameDrawLineData::Wantlevel_id == 1 && GameDrawLineData::Current_Cup == 0 &&
         GameDrawLineData::Current_Coin == 0;
}

class HubTest : public testing::KitSceneTest {
 protected:
  void SetUp() override {
    // The puzzle's values are static and outlive a scene, so they are put back before each test
    // and again in TearDown.
    GameDrawLineData::ResetToStart();
    engine.RegisterScene("OutDoor", [](Scene& scene) { scene.CreateObject("Town"); });
    RegisterLittleGameHub(engine);
    Open("LittleGameSelector");
    hub = FindObjectOfType<LittleGameController>();
    ui = FindObjectOfType<LittleGameSelectorUI>();
    ASSERT_TRUE(hub && ui);
  }
  void TearDown() override { GameDrawLineData::ResetToStart(); }
  // Is_Loading reads false while a load is under way, hence the negation. With no SceneController
  // the answer is false.
  bool Loading() { return SceneController::instance && !SceneController::instance->Is_Loading; }

  // Both pointers belong to the hub opened in SetUp. A test that opens the hub again has to look
  // its objects up afresh.
  LittleGameController* hub = nullptr;
  LittleGameSelectorUI* ui = nullptr;
};

TEST_F(HubTest, NineButtonsLaunchTheirOwnGamesAndOnlyTheLinePuzzleStartsOver) {
  for (int index = 0; index < 9; ++index) {
    SCOPED_TRACE(kLittleGames[static_cast<size_t>(index)].scene);
    // The launch before this one left the hub, so each round opens it again and puts the puzzle
    // back in mid-visit.
    Open("LittleGameSelector");
    PlayLinePuzzleForAWhile();
    Tap("UIRoot/ButtonGame" + std::to_string(index));
    EXPECT_EQ(FindObjectOfType<LittleGameController>()->CurrentGameIndex, index);
    // Only index 3 may find the start values. For the other eight the 2, 12, 5, 7 and 9 set above
    // must still be there.
    EXPECT_EQ(LinePuzzleAtStart(), index == 3);
    EXPECT_TRUE(ReachScene(kLittleGames[static_cast<size_t>(index)].scene));
  }
}

TEST_F(HubTest, TheLinePuzzleIsTheFourthGame) {
  EXPECT_STREQ(kLittleGames[3].scene, "GameDrawLine");
  EXPECT_EQ(hub->SceneNames.size(), 9u);
  EXPECT_EQ(hub->SceneNames[4], "GameMusic");
}

TEST_F(HubTest, ALaunchPastTheListOrWithoutALoadingPanelChangesNothing) {
  // 5 is none of the indexes tried below, so a launch that wrongly went ahead would show as a
  // changed CurrentGameIndex.
  hub->CurrentGameIndex = 5;
  // With nine games the last valid index is 8: 9 is the first past the end, 12 lies further out
  // and -1 lies below the start.
  for (const int index : {9, 12, -1}) {
    hub->StartLittleGame(index);
    EXPECT_EQ(hub->CurrentGameIndex, 5) << index;
    EXPECT_FALSE(Loading()) << index;
  }
  hub->SceneNames.resize(2);  // a scene with fewer games than buttons
  ui->StartLittleGame_6();
  EXPECT_FALSE(Loading());

  // The frame lets the destroy take effect. The assert then makes sure the controller is really
  // gone before the launch is tried.
  Destroy(&SceneController::instance->gameObject());
  Frame();
  ASSERT_FALSE(SceneController::instance);
  // Index 1 is still valid in the list of two names, so the missing controller alone must stop
  // this launch.
  hub->StartLittleGame(1);
  EXPECT_EQ(hub->CurrentGameIndex, 5);
  // Two seconds give a load that had started after all the time to change the scene.
  Seconds(2);
  EXPECT_EQ(ActiveScene(), "LittleGameSelector");
}

TEST_F(HubTest, BackWithoutAVideoGoesStraightToTheTown) {
  Tap("UIRoot/TopBar/ButtonBack");
  EXPECT_TRUE(Loading());
  EXPECT_TRUE(ReachScene("OutDoor"));
}

TEST_F(HubTest, TheBackKeyGoesToTheTown) {
  Key(KeyCode::Escape);
  EXPECT_TRUE(ReachScene("OutDoor"));
}

TEST_F(HubTest, TheHubStartsWithTimeRunningAgain) {
  Time::SetTimeScale(0);  // the zigzag runner left time stopped
  // SetUp has already opened the hub once, so time is stopped after that and the hub is opened a
  // second time to see its start at work.
  Open("LittleGameSelector");
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

TEST_F(HubTest, TheHubLeavesTheMiniGamesCountersAlone) {
  LittleGameData::Game_Car_Ads_Num = 4;
  Open("LittleGameSelector");
  Tap("UIRoot/ButtonGame7");
  EXPECT_EQ(LittleGameData::Game_Car_Ads_Num, 4);
  // The counter is static, so it is cleared for the tests that follow. A failed EXPECT above does
  // not skip this line.
  LittleGameData::ResetRunState();
}

// --- with the ad manager ------------------------------------------------------------------------------

class HubAdsTest : public testing::AdsManagerTest {
 protected:
  HubAdsTest() {
    // Scenes are registered in the constructor so that they are known before OpenHub boots and
    // loads the hub.
    engine.RegisterScene("OutDoor", [](Scene& scene) { scene.CreateObject("Town"); });
    RegisterLittleGameHub(engine);
  }
  void OpenHub() {
    Boot();
    engine.LoadScene("LittleGameSelector");
    // The load needs a frame to take place; before it there would be no controller to find.
    Frame();
    hub = FindObjectOfType<LittleGameController>();
    ASSERT_TRUE(hub);
  }
  // Filled by OpenHub and valid only until another scene replaces the hub.
  LittleGameController* hub = nullptr;
};

TEST_F(HubAdsTest, BackWithAVideoReadyStartsTheVideoAndTheWayHomeTogether) {
  OpenHub();
  // Without this wait the way back could take the path with no video and the test would check the
  // wrong case.
  ASSERT_TRUE(WaitFor([&] { return manager->IsVideoReady(); }));
  hub->BackToMainGame();
  const FullScreenAd* ad = presenter.currentFullScreen();
  ASSERT_NE(ad, nullptr);
  EXPECT_EQ(ad->kind, FullScreenKind::Video);
  EXPECT_FALSE(SceneController::instance->Is_Loading);  // the load is under way beside the video
  ASSERT_TRUE(WaitFor([&] { return Active("OutDoor"); }));
  // The video's end reaches no hub any more; the manager still gets a fresh video loaded.
  ASSERT_TRUE(WaitFor([&] { return !presenter.fullScreenShowing(); }));
  ASSERT_TRUE(WaitFor([&] { return manager->IsVideoReady(); }));
}

TEST_F(HubAdsTest, ShowEventsAreLoggedAndTheVideoReloaded) {
  OpenHub();
  // Opening the hub may have logged loads already, so the count is taken here and only the
  // increase is compared below.
  const int loads = Logged("LoadNonRewardedAd");
  hub->OnVidnetAdsShowStart("video");
  hub->OnVidnetAdsShowClick("video");
  hub->OnVidnetAdsShowComplete("video", vidnet::ShowCompletionState::Skipped);
  hub->OnVidnetAdsShowFailure("video", vidnet::ShowError::NotReady, "not loaded");
  EXPECT_EQ(Logged("OnVidnetAdsShowStart: video"), 1);
  EXPECT_EQ(Logged("OnVidnetAdsShowClick: video"), 1);
  EXPECT_EQ(Logged("Vidnet Ads Rewarded Ad Skipped"), 1);
  EXPECT_EQ(Logged("OnVidnetAdsShowFailure: [NOT_READY]: not loaded"), 1);
  // The four callbacks together add exactly two loads, so a reload on all of them would fail here
  // as surely as none.
  EXPECT_EQ(Logged("LoadNonRewardedAd"), loads + 2);
  EXPECT_EQ(GamePrefsKey::GetGameCoins(), GamePrefsKey::kDefaultCoins);  // no coins for a video here
}

}  // namespace
}  // namespace brimble
