// Leaving a scene through the loading panel, and the back key of the main scenes.

#include <gtest/gtest.h>

#include "platform/ui/ui_progress_bar.h"
#include "shell/game_control.h"
#include "shell/scene_controller.h"
#include "shell/shell_fixture.h"
#include "shell/ui_shop.h"

namespace brimble {
namespace {

// A scene with the loading panel: a controller with its "Camera" child, a panel and a bar.
void BuildLoadingPanel(Scene& scene) {
  auto& root = scene.CreateObject("SceneController");
  auto& controller = root.AddComponent<SceneController>();
  // Found by its name under the controller, so both the name and the parent matter.
  scene.CreateObject("Camera", &root.transform());
  auto& panel = scene.CreateObject("LoadingPanel", &root.transform());
  panel.SetActive(false);
  controller._panel = panel;
  controller.mLoadingProgressBar = scene.CreateObject("Bar", &panel.transform()).AddComponent<UIProgressBar>();
  scene.CreateObject("GameControl").AddComponent<GameControl>();
}

// The scenes share one builder and differ only in name, so any difference in what the back key
// does comes from the scene's name.
class SceneFlowTest : public testing::ShellTest {
 protected:
  void SetUp() override {
    for (const char* name : {"Loading", "OutDoor", "InDoor", "LittleGameSelector"})
      engine.RegisterScene(name, BuildLoadingPanel);
    engine.RegisterScene("GameMemory", BuildLoadingPanel);
  }
  // Loads directly, without the loading panel. A failed ASSERT here leaves only this helper; the
  // calling test goes on.
  void Enter(const char* scene) {
    SceneManager::LoadScene(scene);
    Frame();
    ASSERT_EQ(ActiveScene(), scene);
  }
  std::string ActiveScene() { return SceneManager::GetActiveScene().name(); }
  bool LoadingCameraShown() {
    const Transform* camera = SceneController::instance->transform().Find("Camera");
    return camera && camera->gameObject().activeSelf();
  }
  // Frames until the active scene changes; -1 if it does not within `limit`.
  int FramesUntilSceneChange(int limit = 400) {
    // A copy of the name, kept to compare against after the scene has been replaced.
    const std::string before = ActiveScene();
    for (int i = 1; i <= limit; ++i) {
      Frame();
      if (ActiveScene() != before) return i;
    }
    // Callers check for a result above 0, so a timeout fails them.
    return -1;
  }
};

TEST_F(SceneFlowTest, TheLoadingCameraShowsForTheFirstHalfSecondOnly) {
  Enter("OutDoor");
  EXPECT_TRUE(LoadingCameraShown());
  Seconds(0.45);
  EXPECT_TRUE(LoadingCameraShown());
  Seconds(0.1);
  EXPECT_FALSE(LoadingCameraShown());
}

TEST_F(SceneFlowTest, ALoadTakesHalfASecondAndAHundredFramesOfBar) {
  Enter("OutDoor");
  // Lets the opening half second pass, so the camera seen below was switched on by LoadingScene.
  Seconds(1);
  SceneController& controller = *SceneController::instance;
  controller.LoadingScene("InDoor");
  // The flag reads the other way round from its name: it is true while idle and false once a load
  // has begun.
  EXPECT_FALSE(controller.Is_Loading);
  EXPECT_TRUE(controller._panel->activeSelf());
  EXPECT_TRUE(LoadingCameraShown());

  // 30 frames of pause, then the bar climbs one hundredth a frame although the scene is ready at once.
  std::vector<float> bar;
  int frames = 0;
  const std::string before = ActiveScene();
  while (ActiveScene() == before && frames < 400) {
    Frame();
    ++frames;
    // The instance is fetched anew on each pass because the controller above belongs to the scene
    // being left.
    if (SceneController::instance) bar.push_back(SceneController::instance->mLoadingProgressBar->value());
  }
  EXPECT_EQ(ActiveScene(), "InDoor");
  // 30 frames of pause and 100 steps of 0.01 make 130; the upper bound allows three frames for the
  // switch itself.
  EXPECT_GE(frames, 30 + 100);
  EXPECT_LE(frames, 30 + 100 + 3);
  // Only rises are limited, so a drop back to an empty bar in the new scene passes.
  for (size_t i = 1; i < bar.size(); ++i) EXPECT_LE(bar[i] - bar[i - 1], 0.0101f) << i;
}

TEST_F(SceneFlowTest, TheBarNeverRunsAheadOfASlowLoad) {
  // Atomic because the scene's preparation waits on it in another thread while the test keeps
  // running frames.
  std::atomic<bool> ready{false};
  engine.RegisterScene("Slow", SceneBuilder{BuildLoadingPanel, [&ready] {
                                              while (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                            }});
  Enter("OutDoor");
  SceneController::instance->LoadingScene("Slow");
  // More than the 130 frames a ready scene needs, so only the unfinished load can be holding the
  // scene back.
  Frames(200);
  EXPECT_EQ(ActiveScene(), "OutDoor");
  EXPECT_LT(SceneController::instance->mLoadingProgressBar->value(), 0.9f);
  // The loader needs real time to notice this, so the loop below sleeps between frames; the frame
  // limit of the next check starts counting only once progress has reached 0.9.
  ready = true;
  while (SceneController::instance->op->progress() < 0.9f) std::this_thread::sleep_for(std::chrono::milliseconds(1)), Frame();
  EXPECT_GT(FramesUntilSceneChange(), 0);
  EXPECT_EQ(ActiveScene(), "Slow");
}

TEST_F(SceneFlowTest, ASecondLoadWhileOneRunsIsIgnored) {
  Enter("OutDoor");
  SceneController::instance->LoadingScene("InDoor");
  // Past the 30-frame pause, so the second request arrives while the bar is moving.
  Frames(40);
  SceneController::instance->LoadingScene("LittleGameSelector");
  EXPECT_GT(FramesUntilSceneChange(), 0);
  EXPECT_EQ(ActiveScene(), "InDoor");
  // Long enough for a queued second load to finish and show itself.
  Frames(200);
  EXPECT_EQ(ActiveScene(), "InDoor");
}

TEST_F(SceneFlowTest, GameControlAsksForThirtyFramesAndNoSleep) {
  Enter("OutDoor");
  EXPECT_EQ(Application::targetFrameRate(), 30);
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
}

TEST_F(SceneFlowTest, BackFromTheHubGoesToTownAndDoesNothingDuringTheLoad) {
  Enter("LittleGameSelector");
  PressKey(KeyCode::Escape);
  Frame();
  EXPECT_FALSE(SceneController::instance->Is_Loading);
  // Released first so that the next press is a new one and not the same key still held.
  ReleaseKey(KeyCode::Escape);
  Frames(10);
  PressKey(KeyCode::Escape);  // pressed again during the same load
  EXPECT_GT(FramesUntilSceneChange(), 0);
  EXPECT_EQ(ActiveScene(), "OutDoor");
}

TEST_F(SceneFlowTest, BackDoesNothingInAMiniGame) {
  Enter("GameMemory");
  PressKey(KeyCode::Escape);
  Frames(5);
  // Still true, so no load was started.
  EXPECT_TRUE(SceneController::instance->Is_Loading);
  EXPECT_FALSE(Application::isQuitRequested());
}

TEST_F(SceneFlowTest, BackOnTheTitleClosesTheShopOnceThenQuitsWhenStillHeld) {
  Enter("Loading");
  // The shared builder makes no shop, so one is added here with just the panel that the back key
  // has to close.
  auto& shopObject = GameObject::Create("Shop");
  auto& shop = shopObject.AddComponent<UIShop>();
  auto& panel = GameObject::Create("PanelShop", &shopObject.transform());
  shop.panelshop = panel;
  panel.SetActive(true);

  PressKey(KeyCode::Escape);  // and hold it
  Seconds(1.0);
  EXPECT_FALSE(panel.activeSelf());  // closed 0.3 s after the press
  // Holding the key must not count as a second press before the re-arm, although the panel is
  // already closed.
  EXPECT_FALSE(Application::isQuitRequested());
  Seconds(0.6);  // re-armed at 1.5 s, the key still held: the title quits
  EXPECT_TRUE(Application::isQuitRequested());
}

}  // namespace
}  // namespace brimble
