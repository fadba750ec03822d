#pragma once
// A kit scene built headless and played as a child plays it: taps on named objects, drags across the
// screen and keys, a frame of 1/60 s at a time. Register the scenes a test needs, then Open one.
//
//   class MemoryTest : public testing::KitSceneTest {};
//   TEST_F(MemoryTest, ...) {
//     engine.RegisterScene("GameMemory", BuildGameMemory);
//     Open("GameMemory");
//     Tap("GameUI/TopBar/ButtonBack");
//     EXPECT_TRUE(Active("GameUI/ExitQuestionHolder/ExitQuestion"));
//   }

#include <string>

#include "minigames/kit/mini_game_kit.h"
#include "platform/app/automation.h"
#include "platform/render/render_system.h"
#include "shell/shell_fixture.h"

namespace brimble::testing {

class KitSceneTest : public ShellTest {
 protected:
  KitSceneTest() {
    RenderSystem::Install(engine);
    Time::SetTimeScale(1);
  }
  ~KitSceneTest() override { Time::SetTimeScale(1); }

  // Loads the scene and runs its first two frames (anchored bars find their place in the second).
  void Open(const std::string& scene) {
    SceneManager::LoadScene(scene);
    Frames(2);
    ASSERT_EQ(ActiveScene(), scene);
  }
  std::string ActiveScene() { return SceneManager::GetActiveScene().name(); }
  MiniGameScene& Kit() { return *MiniGameScene::instance; }

  GameObject* Find(const std::string& path) { return FindObjectByPath(path); }
  bool Active(const std::string& path) {
    const GameObject* found = Find(path);
    return found && found->activeInHierarchy();
  }
  // Taps the object at `path` where it shows on screen; fails the test when it cannot be tapped.
  void Tap(const std::string& path) {
    const GameObject* target = Find(path);
    ASSERT_NE(target, nullptr) << "no object at " << path;
    ASSERT_TRUE(target->activeInHierarchy()) << path << " is not active";
    const auto point = ScreenPointOf(*target);
    ASSERT_TRUE(point) << path << " is not on screen";
    TapAt(*point);
  }
  void TapAt(Vector2 point) {
    Mouse(InputEventType::MouseMove, point);
    Mouse(InputEventType::MouseDown, point);
    Frame();
    Mouse(InputEventType::MouseUp, point);
    Frame();
  }
  // Presses at `from`, slides to `to` over `seconds`, lets go.
  void Drag(Vector2 from, Vector2 to, float seconds = 0.3f) {
    Mouse(InputEventType::MouseMove, from);
    Mouse(InputEventType::MouseDown, from);
    Frame();
    const int steps = std::max(1, static_cast<int>(seconds * 60.f + 0.5f));
    for (int i = 1; i <= steps; ++i) {
      Mouse(InputEventType::MouseMove, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      Frame();
    }
    Mouse(InputEventType::MouseUp, to);
    Frame();
  }
  // Presses and lets go of a key across two frames.
  void Key(KeyCode key) {
    PressKey(key);
    Frame();
    ReleaseKey(key);
    Frame();
  }
  // Frames until the active scene is `scene`; false when it is not within `limit` frames and 30 s.
  bool ReachScene(const std::string& scene, int limit = 600) {
    return FramesUntil([&] { return ActiveScene() == scene; }, limit);
  }

 private:
  void Mouse(InputEventType type, Vector2 at) { engine.input().Queue(InputEvent::Mouse(type, at)); }
};

}  // namespace brimble::testing
