// The engine's frame and its scenes; object lifecycle bookkeeping.

#include "platform/core/engine.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/memory.h"
#include "platform/core/resource_cache.h"
#include "platform/store/settings_store.h"

namespace brimble {

namespace {
Engine* g_current = nullptr;

uint64_t RandomSeed() {
  uint64_t seed = 0;
  SecureRandom::Fill(std::as_writable_bytes(std::span(&seed, 1)));
  return seed;
}
}  // namespace

// --- construction ---------------------------------------------------------------------------------------

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      previous_(g_current),
      active_(std::make_unique<Scene>("Untitled")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
  // The newest engine is the current one and the destructor puts `previous_` back, so nested
  // engines must be destroyed in reverse order of creation.
  g_current = this;
  ReturnLargeFreedBlocksToSystem();
  random_.Seed(config_.seed ? *config_.seed : RandomSeed());
  if (config_.seed) UseSeededSecureBytes(*config_.seed);
  app_.SetScreenSize(config_.screenWidth, config_.screenHeight);
  app_.persistentDataPath = config_.dataDir;
  AddSystem<ResourceCache>();  // from the start, so a loading worker never has to add it
}

void Engine::UseSeededSecureBytes(uint64_t seed) {
  // A stream apart from the game's own numbers, so drawing from one does not shift the other.
  seededSecureBytes_.emplace(seed ^ 0x5EC0'4E5E'ED00'B17Eull);
  Log::Info("SecureRandom: seeded stand-in (seed {}): its bytes replay and are not secret", seed);
}

Engine::~Engine() {
  // Objects first (their OnDisable/OnDestroy may still use systems and settings), then the services.
  for (Scene* scene : {active_.get(), persistent_.get()})
    for (GameObject* root : scene->GetRootGameObjects()) DestroyObjectTree(*root);
  // A scene still being prepared on the worker uses the systems: let it finish first.
  for (auto& op : asyncLoads_)
    if (op->prepared_.valid()) op->prepared_.wait();
  // These scenes were built but not activated, so their components were not woken and no OnDisable
  // or OnDestroy is due.
  for (auto& op : asyncLoads_)
    if (op->staged_) op->staged_.reset();
  // Frees the trees destroyed above while the systems and settings are still there.
  FlushGraveyard();
  active_.reset();
  persistent_.reset();
  systems_.clear();  // no loading worker is left to look them up
  settings_.reset();
  g_current = previous_;
}

// Aborts when there is no engine, so code that may run without one asks TryCurrent, which gives
// null.
Engine& Engine::Current() {
  if (!g_current) {
    Log::Error("no engine is running");
    std::abort();
  }
  return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

// Created on first use; an engine that is not asked for settings makes no store.
SettingsStore& Engine::settings() {
  if (!settings_)
    settings_ = std::make_unique<SettingsStore>(config_.dataDir.empty() ? std::filesystem::path{}
                                                                        : config_.dataDir / "settings.db");
  return *settings_;
}

// The one order for sorting and merging the update list: order -10 with ID 9 comes before order 0
// with ID 3. An order that changed while its component is listed would break the sorted input that
// std::merge needs.
static bool UpdatesBefore(const Component* a, const Component* b) {
  if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
  return a->GetInstanceID() < b->GetInstanceID();
}

// --- the frame ---------------------------------------------------------------------------------------------

void Engine::Frame(float realDeltaSeconds) {
  phase_ = FramePhase::Input;
  input_.BeginFrame(realDeltaSeconds);

  time_.BeginFrame(realDeltaSeconds);

  phase_ = FramePhase::FixedStep;
  // Components woken since the last merge join the list here, yet get no FixedUpdate until
  // RunStarts has started them.
  MergeNewBehaviours();
  RunFixedSteps();

  phase_ = FramePhase::Start;
  RunStarts();

  phase_ = FramePhase::Update;
  // Merged again because a Start may have created components, which RunStarts started in the same
  // pass and which are due an Update this frame.
  MergeNewBehaviours();
  RunUpdate();

  phase_ = FramePhase::Sequences;
  MergeNewBehaviours();
  TickSequences(detail::SequencePhase::Update);
  ForEachSystem([&](EngineSystem& s) { s.Animate(time_.deltaTime); });

  phase_ = FramePhase::LateUpdate;
  RunLateUpdate();

  phase_ = FramePhase::Render;
  ForEachSystem([](EngineSystem& s) { s.Render(); });

  phase_ = FramePhase::EndOfFrame;
  RunEndOfFrame();
  phase_ = FramePhase::Idle;
}

void Engine::RunFrames(int count, float realDeltaSeconds) {
  for (int i = 0; i < count; ++i) Frame(realDeltaSeconds);
}

// Asks before each frame and once more after the last, so a limit of 3 frames asks up to four
// times and a limit of 0 still asks once.
bool Engine::RunUntil(const std::function<bool()>& done, int maxFrames, float realDeltaSeconds) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Frame(realDeltaSeconds);
  }
  return done();
}

void Engine::RunFixedSteps() {
  // With a step of 0.02 and 0.05 accumulated, two steps run and about 0.01 is carried over. The
  // slack lets a sum that rounding left a hair short still make its step.
  while (time_.fixedAccumulator + kClockSlack >= time_.fixedDeltaTime) {
    time_.fixedAccumulator -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    ++time_.fixedStepCount;
    time_.inFixedStep = true;
    // Walked by index with a null test, since a callback may destroy a component and so null its
    // slot. New components wait in newBehaviours_, so the list does not grow during the walk.
    for (size_t i = 0; i < behaviours_.size(); ++i)
      if (Component* c = behaviours_[i]; c && c->live_ && c->started_) c->FixedUpdate();
    ForEachSystem([&](EngineSystem& s) { s.FixedStep(time_.fixedDeltaTime); });
    // Brings in components made during this step, so that their sequences are ticked in it too.
    MergeNewBehaviours();
    TickSequences(detail::SequencePhase::Fixed);
    time_.inFixedStep = false;
  }
  // A step taken on the slack leaves a tiny negative rest, which is dropped here.
  time_.fixedAccumulator = std::max(0.0, time_.fixedAccumulator);
}

void Engine::RunStarts() {
  // In update order; starts may create components that start in this same pass, before any update.
  while (!pendingStart_.empty()) {
    std::vector<Ref<Component>> batch;
    // Taken out by swap, as a Start may append to pendingStart_; those additions form the next
    // batch.
    batch.swap(pendingStart_);
    std::erase_if(batch, [](const Ref<Component>& c) { return !c; });
    std::stable_sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
      return UpdatesBefore(a.Get(), b.Get());
    });
    for (const auto& ref : batch) {
      Component* c = ref.Get();
      // Asked again for each one, because an earlier Start may have destroyed or disabled it;
      // re-enabling queues it anew. One switched off and on before its start is queued twice, and
      // started_ makes the second entry do nothing.
      if (!c || !c->live_ || c->started_) continue;
      // Set before the call, so a component that disables and re-enables itself inside Start is
      // not queued again.
      c->started_ = true;
      c->Start();
    }
  }
}

void Engine::RunUpdate() {
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (Component* c = behaviours_[i]; c && c->live_ && c->started_) c->Update();
}

void Engine::RunLateUpdate() {
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (Component* c = behaviours_[i]; c && c->live_ && c->started_) c->LateUpdate();
}

void Engine::TickSequences(detail::SequencePhase phase) {
  // live_ is not asked: disabling a component leaves its sequences running, while deactivating its
  // object stops them through Deactivate.
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (Component* c = behaviours_[i]; c && !c->sequences_.empty()) c->TickSequences(phase);
}

void Engine::RunEndOfFrame() {
  // Lets components woken since the Update phase take part in the end-of-frame sequences.
  MergeNewBehaviours();
  TickSequences(detail::SequencePhase::EndOfFrame);
  // Due destroys go before scene loads, so their callbacks still see the old scene. The memory is
  // freed further down, after the systems' EndFrame, so pointers to objects destroyed here stay
  // usable until then.
  ProcessDestroyQueue();
  ProcessSceneLoads();
  ForEachSystem([](EngineSystem& s) { s.EndFrame(); });
  FlushGraveyard();
  CompactBehaviours();
  active_->Compact();
  persistent_->Compact();
}

void Engine::ForEachLiveBehaviour(const std::function<void(Component&)>& fn) {
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (Component* c = behaviours_[i]; c && c->live_ && c->started_) fn(*c);
}

std::vector<GameObject*> Engine::LoadedObjects() {
  std::vector<GameObject*> objects = active_->GetAllGameObjects();
  const std::vector<GameObject*> kept = persistent_->GetAllGameObjects();
  objects.insert(objects.end(), kept.begin(), kept.end());
  return objects;
}

// --- update list --------------------------------------------------------------------------------------------

void Engine::MergeNewBehaviours() {
  // Unregister leaves nulls here for components destroyed before they were merged.
  std::erase(newBehaviours_, nullptr);
  if (newBehaviours_.empty()) return;
  // Holes must go before the merge, because UpdatesBefore dereferences both of its arguments.
  if (behavioursHaveHoles_) std::erase(behaviours_, nullptr);
  std::sort(newBehaviours_.begin(), newBehaviours_.end(), UpdatesBefore);
  std::vector<Component*> merged;
  merged.reserve(behaviours_.size() + newBehaviours_.size());
  std::merge(behaviours_.begin(), behaviours_.end(), newBehaviours_.begin(), newBehaviours_.end(),
             std::back_inserter(merged), UpdatesBefore);
  behaviours_.swap(merged);
  newBehaviours_.clear();
  behavioursHaveHoles_ = false;
  // A merge can shift any slot, and Unregister finds a component by this index, so all of them are
  // numbered again.
  for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->behaviourIndex_ = static_cast<int64_t>(i);
}

void Engine::CompactBehaviours() {
  if (!behavioursHaveHoles_) return;
  std::erase(behaviours_, nullptr);
  behavioursHaveHoles_ = false;
  for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->behaviourIndex_ = static_cast<int64_t>(i);
}

// Nulls the slot instead of erasing it, since an update loop may be walking the list; the next
// merge or compaction closes the hole.
void Engine::Unregister(Component& c) {
  if (c.behaviourIndex_ >= 0) {
    behaviours_[static_cast<size_t>(c.behaviourIndex_)] = nullptr;
    c.behaviourIndex_ = -1;
    behavioursHaveHoles_ = true;
  } else {
    // Index -1 means not merged yet. For a component that was not woken the search finds nothing
    // and changes nothing.
    std::replace(newBehaviours_.begin(), newBehaviours_.end(), &c, static_cast<Component*>(nullptr));
  }
}

// --- activation -------------------------------------------------------------------------------------------------

bool Engine::AwakeDeferred(const GameObject& object) const {
  // Waking waits in three cases: the object has no scene, its scene is still being built, or a
  // deferral is open.
  return !object.scene() || !object.scene()->isLoaded() || deferAwakeDepth_ > 0;
}

void Engine::OnComponentAdded(Component& c) {
  HierarchyChanged();
  if (c.gameObject().activeInHierarchy()) ActivateOrDefer(c);
}

void Engine::ActivateOrDefer(Component& c) {
  const GameObject& go = c.gameObject();
  if (!AwakeDeferred(go)) {
    Activate(c);
  } else if (go.scene() && go.scene()->isLoaded()) {
    deferredAwake_.emplace_back(&c);
  }
  // In a scene still being built nothing is queued: activating the scene wakes every object.
}

void Engine::EndDeferAwake() {
  // Deferrals nest and the outermost one drains the list. The depth is then 0, so components added
  // by an Awake below wake at once.
  if (--deferAwakeDepth_ > 0) return;
  // An Awake may open a deferral of its own, which appends to this list, drains it and clears it.
  // Hence the index and the size read afresh; Activate passes over what is already awake and live.
  for (size_t i = 0; i < deferredAwake_.size(); ++i) {
    Component* c = deferredAwake_[i].Get();
    if (c && c->gameObject().activeInHierarchy()) Activate(*c);
  }
  deferredAwake_.clear();
}

void Engine::Activate(Component& c) {
  if (c.isTransform_) return;
  if (!c.awoken_) {
    // Marked and listed before Awake runs, so a nested Activate does not wake it twice and a
    // destroy from inside Awake finds it in the list to remove.
    c.awoken_ = true;
    newBehaviours_.push_back(&c);
    c.Awake();
    // Awake may have destroyed the component or switched its object off, and then OnEnable must
    // not follow.
    if (!c.IsAlive() || !c.gameObject().activeInHierarchy()) return;
  }
  if (c.enabled_ && !c.live_) {
    // Set before OnEnable, so a component that disables itself there gets its OnDisable. It is
    // queued for Start even so, and RunStarts skips it while it is not live.
    c.live_ = true;
    HierarchyChanged();
    c.OnEnable();
    if (!c.started_) pendingStart_.emplace_back(&c);
  }
}

void Engine::Deactivate(Component& c) {
  if (c.live_) {
    c.live_ = false;
    HierarchyChanged();
    c.OnDisable();
  }
  c.StopAllSequences();
}

void Engine::OnEnabledChanged(Component& c) {
  // Before Awake, or on an inactive object, just the flag changes; Activate reads it when the
  // object comes alive.
  if (!c.awoken_ || !c.gameObject().activeInHierarchy()) return;
  if (c.enabled_ && !c.live_) {
    c.live_ = true;
    HierarchyChanged();
    c.OnEnable();
    if (!c.started_) pendingStart_.emplace_back(&c);
  } else if (!c.enabled_ && c.live_) {
    c.live_ = false;
    HierarchyChanged();
    c.OnDisable();
  }
}

void Engine::OnActiveChanged(GameObject& object) {
  const Transform* parent = object.transform().parent();
  SetActiveRecursive(object, parent ? parent->gameObject().activeInHierarchy() : true);
}

void Engine::SetActiveRecursive(GameObject& object, bool parentActive) {
  const bool active = object.activeSelf_ && parentActive;
  // If this object's state in the hierarchy stays the same, so does its subtree's, and the walk
  // ends here. An object under destruction gets its callbacks from DestroyObjectTree instead.
  if (active == object.activeInHierarchy_ || object.beingDestroyed_) return;
  object.activeInHierarchy_ = active;
  HierarchyChanged();
  if (object.scene() && object.scene()->isLoaded()) {
    // Weak references, because a callback may add or destroy components while the list is walked.
    std::vector<Ref<Component>> components;
    for (const auto& c : object.components_) components.emplace_back(c.get());
    for (const auto& ref : components) {
      Component* c = ref.Get();
      if (!c || c->isTransform_) continue;
      if (active)
        ActivateOrDefer(*c);
      else
        Deactivate(*c);
      // The nested call has already brought the rest of the components and the children to the new
      // state; going on would undo it.
      if (object.activeInHierarchy_ != active) return;  // a callback changed it again
    }
  }
  // Copied, as callbacks further down may move or destroy children. A destroyed child's memory
  // lasts until the graveyard is flushed, so the pointers hold.
  const std::vector<Transform*> children = object.transform().children();
  for (Transform* child : children) SetActiveRecursive(child->gameObject(), object.activeInHierarchy_);
}

// --- destruction ------------------------------------------------------------------------------------------------

void Engine::RequestDestroy(Object* target, float delaySeconds) {
  if (!target || !target->IsAlive()) return;
  // A delay of zero or less still waits for the end of the frame. The weak reference lets the
  // entry lapse if the target is destroyed earlier.
  destroyQueue_.push_back({Ref<Object>(target), time_.time + std::max(0.f, delaySeconds)});
}

// Callbacks run before this returns, but the memory goes to the graveyard, so an object may
// destroy itself from its own method.
void Engine::DestroyNow(Object* target) {
  if (!target || !target->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    DestroyObjectTree(*go);
  } else if (auto* c = dynamic_cast<Component*>(target)) {
    if (c->isTransform_) {
      Log::Warning("the Transform of '{}' cannot be destroyed; destroy the object instead", c->name());
      return;
    }
    DestroyComponent(*c);
  }
}

void Engine::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform().children()) CollectSubtree(child->gameObject(), out);
}

void Engine::DestroyObjectTree(GameObject& root) {
  // Stops a second pass when a callback destroys the same tree again.
  if (root.beingDestroyed_ || !root.IsAlive()) return;
  HierarchyChanged();
  std::vector<GameObject*> objects;
  CollectSubtree(root, objects);
  // The whole tree is marked before the first callback, so a callback that destroys or toggles one
  // of these objects has no effect on it.
  for (GameObject* go : objects) go->beingDestroyed_ = true;
  // Just the root is cut loose; links inside the tree stay, so callbacks can still walk it.
  if (Transform* parent = root.transform().parent()) {
    parent->RemoveChild(&root.transform());
    root.transform().parent_ = nullptr;
  }

  // Used for three passes: the tree's OnDisable calls come before its first OnDestroy, and those
  // before anything is marked destroyed, so a callback can still reach the other members.
  auto components = [&](auto&& fn) {
    for (GameObject* go : objects)
      for (const auto& c : go->components_)
        if (!c->isTransform_ && c->IsAlive()) fn(*c);
  };
  components([&](Component& c) {
    if (c.live_) {
      c.live_ = false;
      HierarchyChanged();
      c.OnDisable();
    }
    c.StopAllSequences();
  });
  components([&](Component& c) {
    // OnDestroy pairs with Awake; a component that was not woken gets neither.
    if (c.awoken_) c.OnDestroy();
  });
  components([&](Component& c) {
    Unregister(c);
    c.StopAllSequences();  // OnDestroy may have started one
    c.MarkDestroyed();
  });
  for (GameObject* go : objects) {
    go->transform_->MarkDestroyed();
    go->MarkDestroyed();
    go->activeInHierarchy_ = false;
    if (Scene* scene = go->scene()) graveyard_.push_back(scene->Release(*go));
  }
  HierarchyChanged();  // callbacks above may have rebuilt a cache from the half-destroyed tree
}

void Engine::DestroyComponent(Component& c) {
  if (c.live_) {
    c.live_ = false;
    HierarchyChanged();
    c.OnDisable();
  }
  c.StopAllSequences();
  if (c.awoken_) c.OnDestroy();
  c.StopAllSequences();
  Unregister(c);
  c.MarkDestroyed();
  auto& owned = c.gameObject_->components_;
  const auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == &c; });
  // Ownership moves to the graveyard rather than ending here, because one of the component's own
  // methods may be on the call stack.
  if (it != owned.end()) {
    graveyard_.push_back(std::move(*it));
    owned.erase(it);
  }
  HierarchyChanged();  // after the callbacks, which may have rebuilt a cache with it still in
}

void Engine::ProcessDestroyQueue() {
  std::vector<PendingDestroy> queue;
  // Taken out by swap, so requests made by the callbacks below land in a fresh queue and do not
  // disturb this walk.
  queue.swap(destroyQueue_);
  std::vector<PendingDestroy> later;
  for (auto& entry : queue) {
    if (!entry.target) continue;
    // A request at time 10 with a delay of 0.5 is due at 10.5 and is met at the end of the first
    // frame whose time reaches that; until then it moves to `later`.
    if (entry.dueTime <= time_.time + kClockSlack)
      DestroyNow(entry.target.Get());
    else
      later.push_back(std::move(entry));
  }
  // Destroys requested by OnDestroy callbacks above wait for the next frame, like any other.
  later.insert(later.end(), std::make_move_iterator(destroyQueue_.begin()),
               std::make_move_iterator(destroyQueue_.end()));
  destroyQueue_.swap(later);
}

void Engine::FlushGraveyard() {
  // Freeing an object may free sequences whose frames release handles; nothing here calls game code.
  while (!graveyard_.empty()) {
    // Swapped out before freeing, since a destructor may put more into the graveyard; the loop
    // runs until none is left.
    std::vector<std::unique_ptr<Object>> dead;
    dead.swap(graveyard_);
    for (auto& object : dead)
      if (auto* c = dynamic_cast<Component*>(object.get())) c->StopAllSequences();
    dead.clear();
  }
}

void Engine::MoveSubtree(GameObject& root, Scene& target) {
  HierarchyChanged();
  std::vector<GameObject*> objects;
  CollectSubtree(root, objects);
  for (GameObject* go : objects) {
    Scene* from = go->scene();
    // Objects already in the target stay where they are. The others change owner without any
    // callback.
    if (from == &target || !from) continue;
    target.Adopt(from->Release(*go));
  }
}

void Engine::MoveToPersistent(GameObject& object) {
  // Moves the whole tree even when asked for a child, so that parent and children stay in one
  // scene.
  GameObject& root = object.transform().root().gameObject();
  MoveSubtree(root, *persistent_);
}

// --- scenes -------------------------------------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
  // One name, one scene: a second builder under a name is almost always a stand-in left behind.
  if (HasScene(name)) Log::Warning("scene '{}' is registered twice; the later builder replaces the earlier", name);
  sceneBuilders_[std::move(name)] = std::move(builder);
}

void Engine::RegisterScene(std::string name, std::function<void(Scene&)> build) {
  RegisterScene(std::move(name), SceneBuilder{std::move(build), {}});
}

bool Engine::HasScene(std::string_view name) const { return sceneBuilders_.find(name) != sceneBuilders_.end(); }

std::vector<std::string> Engine::SceneNames() const {
  std::vector<std::string> names;
  for (const auto& entry : sceneBuilders_) names.push_back(entry.first);
  return names;
}

void Engine::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("scene '{}' cannot be loaded: no scene of that name is registered", name);
    return;
  }
  // Just noted here and carried out at the end of the frame, so the caller's scene lives on until
  // then. A second call in the same frame replaces the first.
  pendingLoad_ = std::string(name);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName_ = std::string(name);
  const auto it = sceneBuilders_.find(name);
  if (it == sceneBuilders_.end()) {
    Log::Error("scene '{}' cannot be loaded: no scene of that name is registered", name);
    op->stage_ = AsyncOperation::Stage::Failed;
    return op;
  }
  // `prepare` runs on a thread of its own beside the frames, whereas the scene is built later on
  // the thread that runs them. Without a `prepare` the future stays invalid, which counts as
  // ready.
  if (it->second.prepare) op->prepared_ = std::async(std::launch::async, it->second.prepare);
  asyncLoads_.push_back(op);
  return op;
}

std::unique_ptr<Scene> Engine::BuildScene(std::string_view name) {
  const auto it = sceneBuilders_.find(name);
  if (it == sceneBuilders_.end()) return nullptr;
  auto scene = std::make_unique<Scene>(std::string(name));
  // Keeps the components added by the builder asleep until ActivateScene wakes them.
  scene->loaded_ = false;
  // Saved and put back, so a build started inside another returns to the outer scene.
  Scene* previousTarget = buildTarget_;
  buildTarget_ = scene.get();
  it->second.build(*scene);
  buildTarget_ = previousTarget;
  return scene;
}

void Engine::ProcessSceneLoads() {
  for (size_t i = 0; i < asyncLoads_.size(); ++i) {
    // A copy of the pointer, because callbacks run by an activation may start further loads and
    // make the list reallocate.
    auto op = asyncLoads_[i];
    using Stage = AsyncOperation::Stage;
    if (op->stage_ == Stage::Preparing) {
      const bool ready = !op->prepared_.valid() ||
                         op->prepared_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
      if (!ready) {
        // No real measure: it creeps up by 0.02 a frame and stops at 0.5 until the preparation
        // ends.
        op->progress_ = std::min(0.5f, op->progress_ + 0.02f);
        continue;
      }
      if (op->prepared_.valid()) {
        try {
          // Rethrows what the worker threw, so a failed preparation ends this load and leaves the
          // active scene alone.
          op->prepared_.get();
        } catch (const std::exception& e) {
          Log::Error("scene '{}' failed to prepare: {}", op->sceneName_, e.what());
          op->stage_ = Stage::Failed;
          continue;
        }
      }
      op->staged_ = BuildScene(op->sceneName_);
      op->stage_ = Stage::Built;
      op->progress_ = 0.9f;
    } else if (op->stage_ == Stage::Built && op->allowSceneActivation) {
      ActivateScene(std::move(op->staged_));
      op->stage_ = Stage::Done;
      op->progress_ = 1.f;
      op->done_ = true;
    }
  }
  std::erase_if(asyncLoads_, [](const auto& op) {
    return op->stage_ == AsyncOperation::Stage::Done || op->stage_ == AsyncOperation::Stage::Failed;
  });

  if (pendingLoad_) {
    // Name taken and request cleared first, so a LoadScene called during the build or activation
    // is kept for the next frame.
    const std::string name = std::move(*pendingLoad_);
    pendingLoad_.reset();
    const auto it = sceneBuilders_.find(name);
    // A plain load prepares on this thread, and the frame waits for it.
    if (it != sceneBuilders_.end() && it->second.prepare) it->second.prepare();
    if (auto scene = BuildScene(name)) ActivateScene(std::move(scene));
  }
}

void Engine::ActivateScene(std::unique_ptr<Scene> scene) {
  if (!scene) return;
  // The old scene's objects get their last callbacks before any new component wakes. Persistent
  // objects are not touched.
  for (GameObject* root : active_->GetRootGameObjects()) DestroyObjectTree(*root);
  active_ = std::move(scene);
  // Set before waking, so components that an Awake adds are woken at once instead of being taken
  // for part of a scene under construction.
  active_->loaded_ = true;
  for (GameObject* go : active_->GetAllGameObjects()) {
    if (!go->IsAlive() || !go->activeInHierarchy()) continue;
    std::vector<Ref<Component>> components;
    for (const auto& c : go->components_) components.emplace_back(c.get());
    for (const auto& ref : components)
      if (Component* c = ref.Get(); c && go->activeInHierarchy()) Activate(*c);
  }
  ForEachSystem([&](EngineSystem& s) { s.SceneActivated(*active_); });
  Log::Info("scene '{}' is active", active_->name());
}

// --- templates ----------------------------------------------------------------------------------------------------

void Engine::RegisterTemplate(std::string name, TemplateFactory factory) { templates_[std::move(name)] = std::move(factory); }

bool Engine::HasTemplate(std::string_view name) const { return templates_.find(name) != templates_.end(); }

GameObject* Engine::InstantiateTemplate(std::string_view name, Transform* parent, const Vector3* position,
                                        const Quaternion* rotation) {
  const auto it = templates_.find(name);
  if (it == templates_.end()) {
    Log::Error("no template named '{}' is registered", name);
    return nullptr;
  }
  // Holds back Awake until this function returns, so the components wake with the position and
  // rotation set below.
  DeferAwake defer;
  GameObject& object = it->second(parent);
  if (position) object.transform().SetPosition(*position);
  if (rotation) object.transform().SetRotation(*rotation);
  return &object;
}

// --- SceneManager facade ---------------------------------------------------------------------------------------------

void SceneManager::LoadScene(std::string_view name) { Engine::Current().LoadScene(name); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  return Engine::Current().LoadSceneAsync(name);
}
Scene& SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }
bool SceneManager::HasScene(std::string_view name) { return Engine::Current().HasScene(name); }

}  // namespace brimble
