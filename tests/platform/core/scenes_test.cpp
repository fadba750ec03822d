// Scene loading: at once, in the background with held activation, and objects kept across loads.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "support/engine_fixture.h"

namespace brimble {
namespace {

// Checks how scenes are registered, loaded directly or in the background, and replaced, and which
// objects outlive that. The two scenes from SetUp each build a Keeper with a Singleton, so loading
// one after the other brings in a rival: the first to wake claims the static instance and is kept
// across loads, and a later one destroys its own object. Requests take effect only while frames
// run, and a background load also waits for its preparation and for allowSceneActivation.
class Singleton : public Component {
 public:
  static inline Ref<Singleton> instance;
  void Awake() override {
    if (instance) {
      // Destroy is deferred, so the rival is still there until the end of the frame. Returning
      // right after it keeps instance on the first copy.
      Destroy(&gameObject());
      return;
    }
    instance = *this;
    DontDestroyOnLoad(gameObject());
  }
};

class ScenesTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    // The static handle is shared by the tests of one process, so it is cleared before a scene can
    // wake a new Keeper.
    Singleton::instance.Reset();
    engine.RegisterScene("Title", [](Scene& scene) {
      scene.CreateObject("Logo");
      scene.CreateObject("Keeper").AddComponent<Singleton>();
    });
    engine.RegisterScene("Town", [](Scene& scene) {
      scene.CreateObject("Plot");
      scene.CreateObject("Keeper").AddComponent<Singleton>();
    });
  }
  std::string Active() { return SceneManager::GetActiveScene().name(); }
};

TEST_F(ScenesTest, LoadSceneReplacesTheSceneAtTheEndOfTheFrame) {
  SceneManager::LoadScene("Title");
  // The request alone changes nothing; the old scene stays active until the frame ends.
  EXPECT_EQ(Active(), "Untitled");
  Frame();
  EXPECT_EQ(Active(), "Title");
  EXPECT_NE(GameObject::Find("Logo"), nullptr);

  SceneManager::LoadScene("Town");
  Frame();
  EXPECT_EQ(Active(), "Town");
  EXPECT_EQ(GameObject::Find("Logo"), nullptr);
  EXPECT_NE(GameObject::Find("Plot"), nullptr);
}

TEST_F(ScenesTest, KeptObjectsSurviveAndLaterCopiesRemoveThemselves) {
  SceneManager::LoadScene("Title");
  Frame();
  Ref<Singleton> first = Singleton::instance;
  ASSERT_TRUE(first);
  SceneManager::LoadScene("Town");
  // One frame activates Town and wakes its Keeper, and the next carries out the Destroy which that
  // copy asked for.
  Frames(2);
  EXPECT_TRUE(first);
  EXPECT_EQ(Singleton::instance, first);
  EXPECT_EQ(FindObjectsOfType<Singleton>().size(), 1u);
  // Just the first Keeper is here: the rival returned from Awake before reaching
  // DontDestroyOnLoad.
  EXPECT_EQ(engine.persistentScene().objectCount(), 1u);
}

TEST_F(ScenesTest, BackgroundLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
  SceneManager::LoadScene("Title");
  Frame();
  auto op = SceneManager::LoadSceneAsync("Town");
  // Cleared before a frame runs, so the load has no chance to activate first.
  op->allowSceneActivation = false;
  Frames(20);
  // A progress of 0.9 means that only activation is left, and further frames do not move it.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(Active(), "Title");
  EXPECT_EQ(GameObject::Find("Plot"), nullptr);  // built, but not part of the game yet

  op->allowSceneActivation = true;
  Frame();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.f);
  EXPECT_EQ(Active(), "Town");
}

TEST_F(ScenesTest, PreparationRunsOnAWorkerWhileFramesGoOn) {
  // Both values are shared between the test thread and the worker, hence atomic. The preparation
  // holds them by reference and must end before this test does.
  std::atomic<bool> release{false};
  std::atomic<std::thread::id> preparedOn{};
  // The first function builds the scene and the second prepares it. The preparation loops until
  // release is set, which keeps the load open while frames go on.
  engine.RegisterScene("Heavy", SceneBuilder{[](Scene& s) { s.CreateObject("Built"); },
                                             [&] {
                                               preparedOn = std::this_thread::get_id();
                                               while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                             }});
  auto op = SceneManager::LoadSceneAsync("Heavy");
  Frames(5);
  EXPECT_LT(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  release = true;
  // How many frames the worker needs depends on thread scheduling, so the loop is bounded by real
  // time and not by a frame count.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!op->isDone() && std::chrono::steady_clock::now() < deadline) {
    Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(op->isDone());
  EXPECT_NE(preparedOn.load(), std::this_thread::get_id());
  EXPECT_NE(GameObject::Find("Built"), nullptr);
}

TEST_F(ScenesTest, ComponentsOfABackgroundSceneWakeOnlyWhenItIsActivated) {
  SceneManager::LoadScene("Title");
  Frame();
  Ref<Singleton> title = Singleton::instance;
  auto op = SceneManager::LoadSceneAsync("Town");
  op->allowSceneActivation = false;
  Frames(3);
  EXPECT_EQ(Singleton::instance, title);  // the Town copy has not woken to compete yet
  op->allowSceneActivation = true;
  Frames(2);  // activation, then the copy's own Destroy at the end of the next frame
  EXPECT_EQ(Singleton::instance, title);
  EXPECT_EQ(FindObjectsOfType<Singleton>().size(), 1u);
}

TEST_F(ScenesTest, ASecondBuilderUnderANameIsWarnedOfAndReplacesTheFirst) {
  LogCapture log;
  engine.RegisterScene("Title", [](Scene& scene) { scene.CreateObject("Banner"); });
  // Comparing the whole list also proves that there is exactly one warning; SetUp had already
  // registered Title.
  EXPECT_EQ(log.Warnings(), std::vector<std::string>{"scene 'Title' is registered twice; the later builder replaces the earlier"});
  engine.RegisterScene("Shop", [](Scene&) {});
  EXPECT_EQ(log.Warnings().size(), 1u);  // a new name is no warning
  SceneManager::LoadScene("Title");
  Frame();
  EXPECT_NE(GameObject::Find("Banner"), nullptr);
  EXPECT_EQ(GameObject::Find("Logo"), nullptr);
}

TEST_F(ScenesTest, UnknownScenesAreReportedAndChangeNothing) {
  LogCapture log;
  SceneManager::LoadScene("Nowhere");
  auto op = SceneManager::LoadSceneAsync("Nowhere");
  Frames(3);
  EXPECT_EQ(Active(), "Untitled");
  // The caller still gets an operation it can query; after three frames it has simply not
  // finished.
  EXPECT_FALSE(op->isDone());
  // One line for each of the two requests, and no repeats while the frames run.
  EXPECT_EQ(log.Count("no scene of that name"), 2);
}

}  // namespace
}  // namespace brimble
