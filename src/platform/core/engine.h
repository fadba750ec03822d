#pragma once
// The engine: owns the scenes, the update lists and every service, and runs the frame.
//
// Frame order (Frame()):
//   1. platform events -> input state          6. due sequences (Update phase); systems animate
//   2. time                                    7. LateUpdate
//   3. fixed steps: FixedUpdate, physics,      8. systems render (visibility, drawing, GUI)
//      contacts, fixed-step sequences          9. end-of-frame sequences, deferred Destroy,
//   4. Start for components not yet started       scene activation, systems' end of frame
//   5. Update
// Components created during a frame start in the next frame's step 4 (or this frame's, when created
// before it). One engine is current at a time; the static facades (Time, Input, PlayerPrefs...) use it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <thread>
#include <typeindex>
#include <vector>

#include "platform/app/application.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

namespace brimble {

class SettingsStore;

enum class FramePhase : uint8_t { Idle, Input, FixedStep, Start, Update, Sequences, LateUpdate, Render, EndOfFrame };

struct EngineConfig {
  std::filesystem::path dataDir;  // settings and persistent data; empty keeps settings in memory
  std::optional<uint64_t> seed;   // game randomness; from the kernel when not given
  int screenWidth = 1280;
  int screenHeight = 720;
};

// A service that takes part in the frame: physics, animation, rendering, audio. Systems run in the order
// of `priority` (lower first) at each point they take part in.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual int priority() const { return 0; }
  virtual void FixedStep(float /*fixedDeltaTime*/) {}  // step 3, after FixedUpdate
  virtual void Animate(float /*deltaTime*/) {}         // step 6, after sequences
  virtual void Render() {}                             // step 8
  virtual void EndFrame() {}                           // step 9, last
  virtual void SceneActivated(Scene& /*scene*/) {}     // a new scene has replaced the active one
};

// A template makes a new object (with children and components) under `parent`, or at the root.
using TemplateFactory = std::function<GameObject&(Transform* parent)>;

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* TryCurrent();

  // --- the frame ------------------------------------------------------------------------------------
  void Frame(float realDeltaSeconds);
  // Runs frames of a fixed real step (tests and the headless loop).
  void RunFrames(int count, float realDeltaSeconds = 1.f / 60.f);
  // Runs frames until `done` holds or `maxFrames` have run; returns whether it held.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 10000, float realDeltaSeconds = 1.f / 60.f);
  FramePhase phase() const { return phase_; }

  // --- services ---------------------------------------------------------------------------------------
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  InputState& input() { return input_; }
  ApplicationState& app() { return app_; }
  RandomSource& random() { return random_; }
  // Replaces the kernel's bytes behind SecureRandom with a seeded stream for this engine's life, and logs
  // that it did: runs with a seed then replay what they shuffle. Engines made with a seed do this at once.
  void UseSeededSecureBytes(uint64_t seed);
  RandomSource* seededSecureBytes() { return seededSecureBytes_ ? &*seededSecureBytes_ : nullptr; }
  SettingsStore& settings();
  const EngineConfig& config() const { return config_; }

  // Systems are added on the main thread only. Looking one up is safe from any thread (a scene's prepare
  // on the loading worker finds the resource cache and the fonts); what a system lets other threads do
  // with it is for that system to say.
  template <class T, class... Args>
  T& AddSystem(Args&&... args);
  template <class T>
  T* GetSystem() const;
  // The system of type T, added first if the engine has none (components that need one install it).
  template <class T>
  T& GetOrAddSystem() {
    if (T* system = GetSystem<T>()) return *system;
    return AddSystem<T>();
  }
  // The running engine's system of type T, or nullptr (no engine, or none installed).
  template <class T>
  static T* CurrentSystem() {
    Engine* engine = TryCurrent();
    return engine ? engine->GetSystem<T>() : nullptr;
  }

  // --- scenes -----------------------------------------------------------------------------------------
  void RegisterScene(std::string name, SceneBuilder builder);
  void RegisterScene(std::string name, std::function<void(Scene&)> build);
  bool HasScene(std::string_view name) const;
  std::vector<std::string> SceneNames() const;  // every registered scene, by name
  // Replaces the active scene at the end of this frame.
  void LoadScene(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  // Where new objects go: the scene being built, else the active scene.
  Scene& creationScene() { return buildTarget_ ? *buildTarget_ : *active_; }

  // --- templates --------------------------------------------------------------------------------------
  void RegisterTemplate(std::string name, TemplateFactory factory);
  bool HasTemplate(std::string_view name) const;
  // Makes an instance with awake deferred until it is placed, so Awake sees its pose.
  GameObject* InstantiateTemplate(std::string_view name, Transform* parent, const Vector3* position = nullptr,
                                  const Quaternion* rotation = nullptr);

  // --- for systems --------------------------------------------------------------------------------------
  // Calls fn for every started, enabled component on an active object, in update order.
  void ForEachLiveBehaviour(const std::function<void(Component&)>& fn);
  std::vector<GameObject*> LoadedObjects();  // active scene, then persistent scene
  // Bumped by everything that can change which live components lie below an object, and in what order:
  // a new parent or sibling order, activation, a component added, enabled, disabled or destroyed. Caches
  // built by walking the hierarchy (the UI's widget lists) compare it instead of walking again.
  uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  void HierarchyChanged() { ++hierarchyVersion_; }

  // --- object lifecycle (used by GameObject, Component and the free functions) -----------------------
  void RequestDestroy(Object* target, float delaySeconds);
  void DestroyNow(Object* target);
  void MoveToPersistent(GameObject& object);
  void MoveSubtree(GameObject& root, Scene& target);
  void OnComponentAdded(Component& component);
  void OnActiveChanged(GameObject& object);
  void OnEnabledChanged(Component& component);
  void BeginDeferAwake() { ++deferAwakeDepth_; }
  void EndDeferAwake();

 private:
  struct PendingDestroy {
    Ref<Object> target;
    double dueTime;
  };
  struct SystemEntry {
    std::type_index type;
    std::unique_ptr<EngineSystem> system;
  };

  void RunFixedSteps();
  void RunStarts();
  void RunUpdate();
  void RunLateUpdate();
  void TickSequences(detail::SequencePhase phase);
  void RunEndOfFrame();
  void ProcessDestroyQueue();
  void ProcessSceneLoads();
  std::unique_ptr<Scene> BuildScene(std::string_view name);
  void ActivateScene(std::unique_ptr<Scene> scene);
  void MergeNewBehaviours();
  void CompactBehaviours();
  // A component's first use may install a system while the others run, so walk a snapshot.
  template <class Fn>
  void ForEachSystem(Fn&& fn) {
    std::vector<EngineSystem*> snapshot;
    snapshot.reserve(systems_.size());
    for (const auto& entry : systems_) snapshot.push_back(entry.system.get());
    for (EngineSystem* system : snapshot) fn(*system);
  }
  void FlushGraveyard();

  void Activate(Component& c);    // Awake when due, then OnEnable
  void Deactivate(Component& c);  // OnDisable, stop sequences
  void SetActiveRecursive(GameObject& object, bool parentActive);
  void DestroyObjectTree(GameObject& object);
  void DestroyComponent(Component& component);
  bool AwakeDeferred(const GameObject& object) const;
  void ActivateOrDefer(Component& c);
  void Unregister(Component& c);
  static void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);

  EngineConfig config_;
  Engine* previous_ = nullptr;
  FramePhase phase_ = FramePhase::Idle;
  TimeState time_;
  InputState input_;
  ApplicationState app_;
  RandomSource random_;
  std::optional<RandomSource> seededSecureBytes_;
  std::unique_ptr<SettingsStore> settings_;
  std::vector<SystemEntry> systems_;
  mutable std::shared_mutex systemsLock_;  // held to change systems_, and to read it off the main thread
  std::thread::id mainThread_ = std::this_thread::get_id();

  std::map<std::string, SceneBuilder, std::less<>> sceneBuilders_;
  std::map<std::string, TemplateFactory, std::less<>> templates_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  Scene* buildTarget_ = nullptr;
  std::optional<std::string> pendingLoad_;
  std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;

  std::vector<Component*> behaviours_;     // sorted by (execution order, creation); null when destroyed
  std::vector<Component*> newBehaviours_;  // awoken this frame, merged at safe points
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Component>> deferredAwake_;
  int deferAwakeDepth_ = 0;
  bool behavioursHaveHoles_ = false;
  std::vector<PendingDestroy> destroyQueue_;
  std::vector<std::unique_ptr<Object>> graveyard_;  // destroyed, freed at the end of the frame
  uint64_t hierarchyVersion_ = 0;
};

template <class T, class... Args>
T& Engine::AddSystem(Args&&... args) {
  auto system = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *system;
  auto at = systems_.begin();
  while (at != systems_.end() && at->system->priority() <= ref.priority()) ++at;
  std::unique_lock lock(systemsLock_);
  systems_.insert(at, SystemEntry{typeid(T), std::move(system)});
  return ref;
}

template <class T>
T* Engine::GetSystem() const {
  // The main thread is the only one that changes the list, so its own reads need no lock.
  std::shared_lock lock(systemsLock_, std::defer_lock);
  if (std::this_thread::get_id() != mainThread_) lock.lock();
  for (const auto& entry : systems_)
    if (entry.type == typeid(T)) return static_cast<T*>(entry.system.get());
  for (const auto& entry : systems_)
    if (auto* typed = dynamic_cast<T*>(entry.system.get())) return typed;
  return nullptr;
}

}  // namespace brimble
