// The frame order of the engine, seen through a small scene that records every callback.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace brimble {
namespace {

using Journal = std::vector<std::string>;

class Recorder : public Component {
 public:
  Recorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    Note("Start");
    if (startsSequences) {
      StartSequence(AfterFixedStep());
      StartSequence(AfterFrame());
      StartSequence(AtEndOfFrame());
    }
  }
  void FixedUpdate() override {
    if (recordsFixedSteps) Note("FixedUpdate");
  }
  void Update() override {
    Note("Update");
    if (spawn) {
      spawn = false;
      GameObject::Create("Spawned").AddComponent<Recorder>(journal_, "C");
    }
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  bool startsSequences = false;
  bool recordsFixedSteps = false;
  bool spawn = false;

 protected:
  void Note(const std::string& what) { journal_.push_back(label_ + "." + what); }

 private:
  Sequence AfterFixedStep() {
    co_await NextFixedStep{};
    Note("seq fixed");
  }
  Sequence AfterFrame() {
    co_await NextFrame{};
    Note("seq frame");
  }
  Sequence AtEndOfFrame() {
    co_await EndOfFrame{};
    Note("seq eof");
  }
  Journal& journal_;
  std::string label_;
};

class EarlyRecorder : public Recorder {
 public:
  static constexpr int kExecutionOrder = -10;
  using Recorder::Recorder;
};

class RecordingSystem : public EngineSystem {
 public:
  explicit RecordingSystem(Journal& journal) : journal_(journal) {}
  void FixedStep(float) override { journal_.push_back("physics"); }
  void Animate(float) override { journal_.push_back("animate"); }
  void Render() override { journal_.push_back("render"); }
  void EndFrame() override { journal_.push_back("endframe"); }
  void SceneActivated(Scene& scene) override { journal_.push_back("activated " + scene.name()); }

 private:
  Journal& journal_;
};

// The journal outlives the engine, which still reports OnDisable/OnDestroy when it shuts down.
struct WithJournal {
  Journal journal;
};

class LifecycleTest : public WithJournal, public testing::EngineTest {
 protected:
  Journal NextFrame(float dt = 0.02f) {
    journal.clear();
    engine.Frame(dt);
    return journal;
  }
};

TEST_F(LifecycleTest, FrameOrderMatchesTheDesign) {
  engine.AddSystem<RecordingSystem>(journal);
  engine.RegisterScene("Fixture", [this](Scene& scene) {
    auto& a = scene.CreateObject("A").AddComponent<Recorder>(journal, "A");
    a.startsSequences = true;
    a.recordsFixedSteps = true;
    a.spawn = true;
    scene.CreateObject("B").AddComponent<EarlyRecorder>(journal, "B").recordsFixedSteps = true;
  });
  engine.LoadScene("Fixture");

  // Frame 1: the scene replaces the empty one at the end of the frame and its components wake.
  EXPECT_EQ(NextFrame(), (Journal{"physics", "animate", "render", "A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable",
                                  "activated Fixture", "endframe"}));

  // Frame 2: nothing has started at the fixed step; Start runs in execution order before the first Update;
  // a component created during Update wakes at once; an end-of-frame wait made in Start ends this frame.
  EXPECT_EQ(NextFrame(), (Journal{"physics", "B.Start", "A.Start", "B.Update", "A.Update", "C.Awake", "C.OnEnable",
                                  "animate", "B.LateUpdate", "A.LateUpdate", "render", "A.seq eof", "endframe"}));

  // Frame 3: the component created during Update starts now; fixed-step and next-frame waits end.
  EXPECT_EQ(NextFrame(), (Journal{"B.FixedUpdate", "A.FixedUpdate", "physics", "A.seq fixed", "C.Start", "B.Update",
                                  "A.Update", "C.Update", "A.seq frame", "animate", "B.LateUpdate", "A.LateUpdate",
                                  "C.LateUpdate", "render", "endframe"}));
}

TEST_F(LifecycleTest, FixedStepsFollowTheAccumulator) {
  GameObject::Create("A").AddComponent<Recorder>(journal, "A").recordsFixedSteps = true;
  auto fixedUpdates = [&](float dt) {
    journal.clear();
    engine.Frame(dt);
    return std::count(journal.begin(), journal.end(), "A.FixedUpdate");
  };
  fixedUpdates(0.f);                      // Start
  EXPECT_EQ(fixedUpdates(0.01f), 0);      // 0.01 banked
  EXPECT_EQ(fixedUpdates(0.01f), 1);      // 0.02 reached
  EXPECT_EQ(fixedUpdates(0.05f), 2);      // 0.05: two steps, 0.01 left
  EXPECT_EQ(fixedUpdates(10.f), 17);      // clamped to a third of a second: 0.343 / 0.02
  engine.time().timeScale = 0;
  EXPECT_EQ(fixedUpdates(0.1f), 0);       // paused game time takes no steps
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenFirstActivated) {
  auto& go = GameObject::Create("Sleeper");
  go.SetActive(false);
  go.AddComponent<Recorder>(journal, "S");
  Frames(2);
  EXPECT_TRUE(journal.empty());

  go.SetActive(true);
  EXPECT_EQ(journal, (Journal{"S.Awake", "S.OnEnable"}));
  EXPECT_EQ(NextFrame(), (Journal{"S.Start", "S.Update", "S.LateUpdate"}));

  go.SetActive(false);
  EXPECT_EQ(NextFrame(), Journal{});
  EXPECT_TRUE(std::find(journal.begin(), journal.end(), "S.OnDisable") == journal.end());
}

TEST_F(LifecycleTest, DisablingAComponentStopsItsUpdatesButNotItsObject) {
  auto& go = GameObject::Create("A");
  auto& rec = go.AddComponent<Recorder>(journal, "A");
  Frame();
  rec.SetEnabled(false);
  EXPECT_EQ(journal.back(), "A.OnDisable");
  EXPECT_EQ(NextFrame(), Journal{});
  rec.SetEnabled(true);
  EXPECT_EQ(journal, (Journal{"A.OnEnable"}));
  EXPECT_EQ(NextFrame(), (Journal{"A.Update", "A.LateUpdate"}));  // Start ran once, already
}

TEST_F(LifecycleTest, ADisabledComponentStartsOnlyOnceEnabled) {
  auto& go = GameObject::Create("A");
  Recorder* rec;
  {
    DeferAwake defer;
    rec = &go.AddComponent<Recorder>(journal, "A");
    rec->SetEnabled(false);
  }
  EXPECT_EQ(journal, (Journal{"A.Awake"}));  // Awake runs for a disabled component, OnEnable does not
  EXPECT_EQ(NextFrame(), Journal{});
  rec->SetEnabled(true);
  EXPECT_EQ(NextFrame(), (Journal{"A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyRunsDisableThenDestroyForTheWholeTreeAtTheEndOfTheFrame) {
  auto& parent = GameObject::Create("Parent");
  parent.AddComponent<Recorder>(journal, "P");
  GameObject::Create("Child", &parent.transform()).AddComponent<Recorder>(journal, "K");
  Frame();
  journal.clear();

  Destroy(&parent);
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(parent.IsAlive());
  Frame();
  EXPECT_EQ(journal, (Journal{"P.Update", "K.Update", "P.LateUpdate", "K.LateUpdate", "P.OnDisable", "K.OnDisable",
                              "P.OnDestroy", "K.OnDestroy"}));
  EXPECT_EQ(GameObject::Find("Child"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  Ref<GameObject> go = GameObject::Create("Later");
  Destroy(go.Get(), 0.5f);
  Frames(29);
  EXPECT_TRUE(go);
  Frames(2);
  EXPECT_FALSE(go);
}

}  // namespace
}  // namespace brimble
