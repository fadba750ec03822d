// The automation driver: scripts that read or do not, and a real run that taps a button and checks a label.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "platform/app/automation.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "platform/ui/ui_label.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui_factory.h"
#include "support/engine_fixture.h"

namespace brimble {
namespace {

TEST(AutomationScript, ReadsCommentsBlankLinesAndFreeText) {
  std::string error;
  const auto script = AutomationScript::Parse("# tour\n\nwait 0.5\n  tap UI/Play  \nexpect-text UI/Count Taps: 2\nquit\n", "t", error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->lines().size(), 4u);
  EXPECT_EQ(script->lines()[1].args[0], "UI/Play");
  EXPECT_EQ(script->lines()[1].number, 4);
  EXPECT_EQ(script->lines()[2].rest, "Taps: 2");
  EXPECT_FALSE(script->takesScreenshots());
}

TEST(AutomationScript, ABadLineIsNamedByItsNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"wait 1\njump 3\n", "t:2: unknown command 'jump'"},
      {"tap\n", "t:1: 'tap' takes 1 argument(s), not 0"},
      {"frames ten\n", "t:1: 'ten' is not a whole number from 0 to 1000000"},
      {"wait -1\n", "t:1: '-1' is not a number from 0 to 3600"},
      {"drag 1 2 3 4 4000\n", "t:1: '4000' is not a number from 0 to 3600"},
      {"tap-at 1 1e9\n", "t:1: '1e9' is not a number from 0 to 16384"},
      {"set-setting GameCoins\n", "t:1: 'set-setting' needs a key and the text"},
      {"start-scene A\nstart-scene B\n", "t:2: the script names its start scene twice"},
      {"\n\nkey hyperspace\n", "t:3: unknown key 'hyperspace'"},
      {"drag 1 2 3\n", "t:1: 'drag' takes 4 to 5 arguments, not 3"},
      {"move 1 2 -3\n", "t:1: '-3' is not a number from 0 to 3600"},
      {"press 1 20000\n", "t:1: '20000' is not a number from 0 to 16384"},
      {"release now\n", "t:1: 'release' takes 0 argument(s), not 1"},
      {"expect-text UI/Label\n", "t:1: 'expect-text' needs a path and the text"},
  };
  for (const auto& [text, message] : cases) {
    std::string error;
    EXPECT_FALSE(AutomationScript::Parse(text, "t", error)) << text;
    EXPECT_TRUE(error.starts_with(message)) << error;
  }
}

// A tiny game: a button that counts its taps on a label and stores them.
class Counter : public Component {
 public:
  Ref<UILabel> label;
  int taps = 0;
  void Add() {
    ++taps;
    if (label) label->text = "Taps: " + std::to_string(taps);
    PlayerPrefs::SetInt("Taps", taps);
  }
};

// Writes what the first finger does: "down", "moved N" (pixels travelled while held), "lifted X Y".
class Trail : public Component {
 public:
  Ref<UILabel> label;
  float travelled = 0;
  void Update() override {
    if (Input::touchCount() == 0) return;
    const Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began) travelled = 0;
    travelled += glm::length(touch.deltaPosition);
    if (touch.phase == TouchPhase::Ended)
      label->text = fmt::format("lifted {} {}", touch.position.x, touch.position.y);
    else
      label->text = travelled > 0 ? fmt::format("moved {}", std::lround(travelled)) : "down";
  }
};

// Moves on to "Other" once a worker has taken its time on the wall clock, as a scene built on a worker or
// an ad network's answer does, however fast the frames run.
class SlowWorker : public Component {
 public:
  void Start() override {
    worker_ = std::thread([this] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      done_ = true;
    });
  }
  void Update() override {
    if (done_.exchange(false)) SceneManager::LoadScene("Other");
  }
  void OnDestroy() override {
    if (worker_.joinable()) worker_.join();
  }

 private:
  std::thread worker_;
  std::atomic<bool> done_{false};
};

// Shows how many frames the renderer has drawn so far.
class DrawnFrames : public Component {
 public:
  Ref<UILabel> label;
  void Update() override {
    if (const RenderSystem* render = RenderSystem::Current()) label->text = std::to_string(render->framesDrawn());
  }
};

GameEntry CounterGame() {
  GameEntry game;
  game.firstScene = "Counter";
  game.setup = [](Engine& engine, const AppOptions&) {
    engine.RegisterScene("Counter", [](Scene&) {
      GameObject& ui = UIFactory::Root("UI");
      UILabel& count = UIFactory::Label(ui.transform(), "Count", "Taps: 0", 30, Color::Black(), {0, -100});
      UIButton& button = UIFactory::Button(ui.transform(), "Plus", "+", {0, 0}, {120, 120}, Color::White(), Color::Black());
      Counter& counter = button.gameObject().AddComponent<Counter>();
      counter.label = &count;
      button.AddOnClick([&counter] { counter.Add(); });
    });
    engine.RegisterScene("Other", [](Scene&) {});
    engine.RegisterScene("Drawn", [](Scene&) {
      GameObject& ui = UIFactory::Root("UI");
      ui.AddComponent<DrawnFrames>().label = &UIFactory::Label(ui.transform(), "Drawn", "", 30, Color::Black(), {0, 0});
    });
    engine.RegisterScene("Slow", [](Scene&) { GameObject::Create("Worker").AddComponent<SlowWorker>(); });
    engine.RegisterScene("Trail", [](Scene&) {
      GameObject& ui = UIFactory::Root("UI");
      ui.AddComponent<Trail>().label = &UIFactory::Label(ui.transform(), "Trail", "", 30, Color::Black(), {0, 0});
    });
    // Shows the stored "Start" as the scene is built.
    engine.RegisterScene("Reader", [](Scene&) {
      GameObject& ui = UIFactory::Root("UI");
      UIFactory::Label(ui.transform(), "Value", std::to_string(PlayerPrefs::GetInt("Start", -1)), 30, Color::Black(), {0, 0});
    });
  };
  return game;
}

class AutomationRun : public ::testing::Test {
 protected:
  testing::TempDir dir;
  int Play(const std::string& text) {
    const auto path = dir / "test.script";
    std::ofstream(path) << text;
    AppOptions options;
    options.headless = true;
    options.script = path.string();
    options.dataDir = dir / "data";
    options.seed = 1;
    return RunApplication(options, CounterGame());
  }
};

TEST_F(AutomationRun, TapsAButtonAndChecksTheLabel) {
  EXPECT_EQ(Play("frames 2\ntap UI/Plus\ntap UI/Plus\nexpect-text UI/Count Taps: 2\nexpect-setting Taps 2\n"
                 "expect-active UI/Plus\nload-scene Other\nexpect-scene Other 1\n"),
            0);
}

// Headless frames outrun the wall clock: a second of them passes long before the worker is done, so the
// wait also holds for a second of real time.
TEST_F(AutomationRun, AnExpectedSceneMayWaitOnAWorkerThatKeepsRealTime) {
  EXPECT_EQ(Play("load-scene Slow\nexpect-scene Other 1\n"), 0);
}

// A script draws only the frames its screenshots read: the one before each, whether the screenshot was
// seen coming (after a wait) or not (straight after a check that passed at once). Each picture is a new frame, showing the count
// of frames drawn before it (0, 1, 2): one read from a frame drawn earlier would repeat the picture before.
TEST_F(AutomationRun, ScreenshotsDrawOnlyTheFramesTheyRead) {
  const std::string shot = "screenshot " + dir.path().string() + "/";
  EXPECT_EQ(Play("start-scene Drawn\nwait 1\n" + shot + "a.png\nwait 1\nexpect-text UI/Drawn 1\nwait 0.2\n" + shot +
                 "b.png\nwait 0.5\nexpect-scene Drawn\n" + shot + "c.png\nwait 0.5\nexpect-text UI/Drawn 3\n"),
            0);
  const auto a = Texture::Load(dir / "a.png"), b = Texture::Load(dir / "b.png"), c = Texture::Load(dir / "c.png");
  ASSERT_TRUE(a && b && c);
  EXPECT_FALSE(std::ranges::equal(a->pixels(), b->pixels()));
  EXPECT_FALSE(std::ranges::equal(b->pixels(), c->pixels()));
}

TEST_F(AutomationRun, AFailedExpectationExitsWithOne) {
  LogCapture quiet;
  EXPECT_EQ(Play("tap UI/Plus\nexpect-text UI/Count Taps: 5\ntap UI/Plus\n"), 1);
  EXPECT_EQ(Play("tap UI/Missing\n"), 1);
  EXPECT_EQ(Play("expect-scene Other 0.2\n"), 1);
  EXPECT_EQ(Play("expect-setting Nothing 1\n"), 1);
}

TEST_F(AutomationRun, AScriptPicksItsSceneAndItsStoredSettingsBeforeItStarts) {
  EXPECT_EQ(Play("# a header\nset-setting Start 3\nstart-scene Reader\nset-setting Name Pip the pup\n"
                 "expect-scene Reader\nexpect-text UI/Value 3\nexpect-setting Start 3\nexpect-setting Name Pip\n"),
            1) << "the text is the whole rest of the line";
  EXPECT_EQ(Play("set-setting Start 3\nstart-scene Reader\nset-setting Volume 0.5\nexpect-text UI/Value 3\n"
                 "expect-setting Volume 0.5\nset-setting Start 4\nexpect-setting Start 4\n"),
            0);
}

TEST_F(AutomationRun, ABadScriptDoesNotStartAndExitsWithTwo) { EXPECT_EQ(Play("tap UI/Plus\nfly away\n"), 2); }

TEST_F(AutomationRun, TapAtAndKeysDriveInputWithoutNames) {
  // The button sits mid-screen: 640, 360.
  EXPECT_EQ(Play("tap-at 640 360\nkey escape\ndrag 10 10 200 10 0.1\nexpect-text UI/Count Taps: 1\n"), 0);
}

TEST_F(AutomationRun, PressMoveAndReleaseHoldAFingerDownAcrossLines) {
  EXPECT_EQ(Play("start-scene Trail\npress 100 100\nwait 0.2\nexpect-text UI/Trail down\nmove 300 100 0.5\n"
                 "wait 0.1\nexpect-text UI/Trail moved 200\nmove 300 200\nmove 300 100\nexpect-text UI/Trail moved 400\n"
                 "release\nexpect-text UI/Trail lifted 300 100\n"),
            0);
}

}  // namespace
}  // namespace brimble
