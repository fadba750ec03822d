// Objects, components and transforms: creation, activation, messages and the hierarchy.

#include <algorithm>
#include <atomic>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace brimble {

// --- Object ------------------------------------------------------------------------------------------

namespace {
// Both counters run for the whole process, starting at 1 and only counting up, so an id is not
// handed out again after its object or sequence is gone.
std::atomic<uint64_t> g_nextInstanceId{1};
std::atomic<uint64_t> g_nextSequenceId{1};
}  // namespace

// The block starts with a count of 1, which is the object's own share. It is allocated separately
// so that it can outlive the object.
Object::Object() : life_(new detail::LifeBlock{this, 1}), instanceId_(g_nextInstanceId++) {}

Object::~Object() {
  // The pointer is cleared before the object's share is dropped, so holders still counting on the
  // block read null instead of a dangling address. Whoever drops the last share deletes it.
  life_->object = nullptr;
  detail::Release(life_);
}

void detail::Release(LifeBlock* block) {
  if (block && --block->refs == 0) delete block;
}

[[noreturn]] void detail::DeadReferenceAccess(const char* type) {
  Log::Error("a destroyed object of type {} was used through a Ref; check the Ref before using it", type);
  std::abort();
}

// --- MessageValue ----------------------------------------------------------------------------------

int MessageValue::AsInt() const {
  // A float is cut toward zero, so 2.9 gives 2 and -2.9 gives -2. A value that is neither int nor
  // float gives 0.
  if (const int* i = std::get_if<int>(&value_)) return *i;
  if (const float* f = std::get_if<float>(&value_)) return static_cast<int>(*f);
  return 0;
}

float MessageValue::AsFloat() const {
  if (const float* f = std::get_if<float>(&value_)) return *f;
  if (const int* i = std::get_if<int>(&value_)) return static_cast<float>(*i);
  return 0.f;
}

// --- Component ---------------------------------------------------------------------------------------

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->tag == tag; }

void Component::SetEnabled(bool enabled) {
  // Setting the same value again returns early, so the engine hears only of real changes. A
  // transform ignores the call altogether and keeps its flag.
  if (enabled_ == enabled || isTransform_) return;
  enabled_ = enabled;
  Engine::Current().OnEnabledChanged(*this);
}

// Runs the first stretch of the sequence before returning, so its opening statements have taken
// effect by the time the caller gets the handle. It may even have finished by then, in which case
// the handle matches no slot.
SequenceHandle Component::StartSequence(Sequence sequence) {
  if (!sequence.valid()) return {};
  if (!IsAlive() || !gameObject_->activeInHierarchy() || !gameObject_->scene() || !gameObject_->scene()->isLoaded()) {
    Log::Warning("a sequence on '{}' was not started: the object is inactive", gameObject_->name);
    return {};
  }
  auto slot = std::make_unique<SequenceSlot>();
  slot->sequence = std::move(sequence);
  slot->id = g_nextSequenceId++;
  const SequenceHandle handle{slot->id};
  // The slot lives on the heap, so this pointer stays good when the running body starts further
  // sequences and the vector reallocates.
  SequenceSlot* raw = slot.get();
  sequences_.push_back(std::move(slot));
  // While this flag is set, the slot is neither ticked again nor erased, which keeps the coroutine
  // frame in place if the body stops itself.
  raw->running = true;
  if (detail::StartRunning(raw->sequence.promise())) raw->stopped = true;
  raw->running = false;
  RemoveFinishedSequences();
  return handle;
}

// Stopping only marks the slot; the cleanup call erases it at once, or later if it is running or a
// tick is under way. An unknown or finished handle matches nothing.
void Component::StopSequence(SequenceHandle handle) {
  for (auto& slot : sequences_)
    if (slot->id == handle.id) slot->stopped = true;
  RemoveFinishedSequences();
}

void Component::StopAllSequences() {
  for (auto& slot : sequences_) slot->stopped = true;
  RemoveFinishedSequences();
}

size_t Component::ActiveSequenceCount() const {
  // Stopped slots can linger in the list until cleanup is allowed, so they are filtered out here
  // instead of trusting the list's size.
  return static_cast<size_t>(std::count_if(sequences_.begin(), sequences_.end(), [](const auto& slot) {
    return !slot->stopped && !slot->sequence.finished();
  }));
}

void Component::RemoveFinishedSequences() {
  // Erasing would shift the entries under the index loop in TickSequences, so cleanup waits until
  // the outermost tick has brought the depth back to 0.
  if (sequenceTickDepth_ > 0) return;
  // A sequence that stops itself (or its owner) keeps its frame until it returns to the scheduler.
  std::erase_if(sequences_, [](const auto& slot) { return !slot->running && (slot->stopped || slot->sequence.finished()); });
}

void Component::TickSequences(detail::SequencePhase phase) {
  ++sequenceTickDepth_;
  // Walks by index and rereads the size, because a body may append sequences while it runs; those
  // are reached later in this same pass. Iterators would be invalidated by the append.
  for (size_t i = 0; i < sequences_.size(); ++i) {
    SequenceSlot* slot = sequences_[i].get();
    if (slot->stopped || slot->running) continue;
    slot->running = true;
    if (detail::Tick(slot->sequence.promise(), phase)) slot->stopped = true;
    slot->running = false;
  }
  --sequenceTickDepth_;
  RemoveFinishedSequences();
}

void Component::OnMessage(std::string name, std::function<void(MessageValue)> handler) {
  messageHandlers_.push_back({std::move(name), std::move(handler)});
}

// Runs each handler registered under the name, in order of registration, and returns true if at
// least one matched.
bool Component::ReceiveMessage(std::string_view name, MessageValue value) {
  bool handled = false;
  for (size_t i = 0; i < messageHandlers_.size(); ++i) {
    if (messageHandlers_[i].name != name) continue;
    // Calling a copy matters because a registration inside the handler can reallocate the vector
    // and destroy the function being executed.
    auto handler = messageHandlers_[i].handler;  // the handler may register others
    handler(value);
    handled = true;
  }
  return handled;
}

// --- GameObject --------------------------------------------------------------------------------------

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {
  // The transform is wired up by hand instead of through Attach, so it is always the first
  // component and OnComponentAdded is not called for it.
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = this;
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
  Engine& engine = Engine::Current();
  // A child is created in its parent's scene; without a parent, or with one that has no scene, the
  // engine's creation scene is used.
  Scene& scene = parent && parent->gameObject().scene() ? *parent->gameObject().scene() : engine.creationScene();
  return scene.CreateObject(std::move(name), parent);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Engine::Current().OnActiveChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component, int executionOrder) {
  // The reference is taken before the pointer is moved away. The owner and the order are set
  // before the engine is told, so its callback sees an attached component.
  Component& c = *component;
  c.gameObject_ = this;
  c.executionOrder_ = executionOrder;
  components_.push_back(std::move(component));
  Engine::Current().OnComponentAdded(c);
}

bool GameObject::SendMessage(std::string_view message, MessageValue value) {
  // Handlers may add or destroy components, so the loop works on a snapshot of Refs and skips the
  // ones that have died since.
  std::vector<Ref<Component>> receivers;
  for (const auto& c : components_) receivers.emplace_back(c.get());
  bool handled = false;
  // The call stands to the left of the || on purpose: with the operands swapped, the first
  // receiver to handle the message would keep the later ones from getting it.
  for (const auto& receiver : receivers)
    if (Component* c = receiver.Get()) handled = c->ReceiveMessage(message, value) || handled;
  return handled;
}

// Without a slash, matches an active object at any depth. With one, as in "Base/Text", "Base" must
// be an active root and "Text" is looked up beneath it.
GameObject* GameObject::Find(std::string_view name) {
  Engine& engine = Engine::Current();
  const size_t slash = name.find('/');
  if (slash != std::string_view::npos) {
    const std::string_view rootName = name.substr(0, slash);
    for (GameObject* go : engine.LoadedObjects()) {
      if (go->transform().parent() || go->name != rootName || !go->activeInHierarchy()) continue;
      Transform* found = go->transform().Find(name.substr(slash + 1));
      // Transform::Find also returns inactive children, so the result is tested again. If it is
      // inactive, the search goes on with the next root of the same name.
      if (found && found->gameObject().activeInHierarchy()) return &found->gameObject();
    }
    return nullptr;
  }
  for (GameObject* go : engine.LoadedObjects())
    if (go->activeInHierarchy() && go->name == name) return go;
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* go : Engine::Current().LoadedObjects())
    if (go->activeInHierarchy() && go->tag == tag) return go;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> result;
  for (GameObject* go : Engine::Current().LoadedObjects())
    if (go->activeInHierarchy() && go->tag == tag) result.push_back(go);
  return result;
}

// Appends depth first, each parent ahead of its children. Unless inactive objects are wanted, an
// inactive one cuts off its whole subtree.
void detail::CollectChildren(const GameObject& root, bool includeInactive, std::vector<const GameObject*>& out) {
  if (!includeInactive && !root.activeInHierarchy()) return;
  out.push_back(&root);
  for (const Transform* child : root.transform().children()) CollectChildren(child->gameObject(), includeInactive, out);
}

std::vector<Component*> detail::LiveComponents() {
  std::vector<Component*> result;
  for (GameObject* go : Engine::Current().LoadedObjects()) {
    if (!go->activeInHierarchy()) continue;
    for (const auto& c : go->components())
      if (c->IsAlive()) result.push_back(c.get());
  }
  return result;
}

// --- free functions ------------------------------------------------------------------------------------

void Destroy(Object* target, float delaySeconds) {
  if (target) Engine::Current().RequestDestroy(target, delaySeconds);
}

void DestroyImmediate(Object* target) {
  if (target) Engine::Current().DestroyNow(target);
}

void DontDestroyOnLoad(GameObject& object) { Engine::Current().MoveToPersistent(object); }

GameObject* Instantiate(std::string_view templateName, Transform* parent) {
  return Engine::Current().InstantiateTemplate(templateName, parent);
}

GameObject* Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  return Engine::Current().InstantiateTemplate(templateName, parent, &position, &rotation);
}

// Constructor and destructor form a begin/end pair, so the deferral ends when the scope is left,
// even by an early return or an exception.
DeferAwake::DeferAwake() { Engine::Current().BeginDeferAwake(); }
DeferAwake::~DeferAwake() { Engine::Current().EndDeferAwake(); }

// --- Scene ---------------------------------------------------------------------------------------------

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
  GameObject& ref = *object;
  // The object joins the scene before it is parented, because SetParent reads its scene. The
  // reference stays valid since only the owning pointer moves.
  Adopt(std::move(object));
  // Passing false keeps the default local values, so the new object starts at its parent's origin
  // with the parent's rotation and scale.
  if (parent) ref.transform().SetParent(parent, false);
  return ref;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& go : objects_)
    if (go && go->IsAlive() && !go->transform().parent()) roots.push_back(go.get());
  return roots;
}

std::vector<GameObject*> Scene::GetAllGameObjects() const {
  std::vector<GameObject*> all;
  all.reserve(objects_.size());
  for (const auto& go : objects_)
    if (go && go->IsAlive()) all.push_back(go.get());
  return all;
}

size_t Scene::objectCount() const {
  return static_cast<size_t>(
      std::count_if(objects_.begin(), objects_.end(), [](const auto& go) { return go && go->IsAlive(); }));
}

// Hands ownership to the caller and leaves a null slot, so the other objects' indices stay right.
// With A, B, C at 0, 1, 2, releasing B leaves C at 2 until Compact moves it to 1. The object must
// belong to this scene, as its index is used unchecked.
std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
  std::unique_ptr<GameObject> owned = std::move(objects_[object.sceneIndex_]);
  object.scene_ = nullptr;
  return owned;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
  object->scene_ = this;
  object->sceneIndex_ = objects_.size();
  objects_.push_back(std::move(object));
}

void Scene::Compact() {
  // Erasing shifts the later entries down, so the stored indices must be rewritten straight after,
  // or Release would take the wrong object.
  std::erase_if(objects_, [](const auto& go) { return !go; });
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneIndex_ = i;
}

// --- Transform -----------------------------------------------------------------------------------------

Transform::Transform() { isTransform_ = true; }

// Clears the way for a lazy rebuild: nothing is computed here, and the matrix is redone on the
// next read. The early return holds because reading a child's matrix first refreshes its
// ancestors, so a clean child never sits under a dirty parent.
void Transform::MarkDirty() {
  ++version_;
  if (worldDirty_) return;  // descendants of a dirty transform are dirty already
  worldDirty_ = true;
  for (Transform* child : children_) child->MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  // Normalizing on each write stops rounding errors from building up over repeated small
  // rotations.
  localRotation_ = glm::normalize(q);
  MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
}

Vector3 Transform::localEulerAngles() const { return Rot::ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Rot::Euler(degrees)); }

const Matrix4& Transform::localToWorldMatrix() const {
  if (worldDirty_) {
    const Matrix4 local = TRS(localPosition_, localRotation_, localScale_);
    // The local matrix is on the right, so it applies first. Unrotated, with a parent at x = 10
    // and scale 2, a local x of 1 lands at 10 + 2 * 1 = 12. The recursion refreshes dirty
    // ancestors on the way.
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

// The matrix is stored by columns, and column 3 holds the translation.
Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

void Transform::SetPosition(const Vector3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

// Multiplies the quaternions up the chain instead of extracting them from the matrix, so scale
// cannot distort the result. This is not cached and costs one step per ancestor.
Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(const Quaternion& q) {
  // Solves parent * local = q for local, which is why the inverse goes on the left.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::eulerAngles() const { return Rot::ToEuler(rotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Rot::Euler(degrees)); }

// Multiplies the scales axis by axis and ignores rotations between the levels, so it cannot
// express the skew that a rotated child of an unevenly scaled parent gets.
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::forward() const { return rotation() * Vec3::forward; }
Vector3 Transform::right() const { return rotation() * Vec3::right; }
Vector3 Transform::up() const { return rotation() * Vec3::up; }

// The fourth component of 1 lets the translation take part; the vector variants pass 0 to leave it
// out.
Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.f)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(worldToLocalMatrix() * Vector4(p, 1.f));
}
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0.f)); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  return Vector3(worldToLocalMatrix() * Vector4(v, 0.f));
}

void Transform::Translate(const Vector3& delta, Space space) {
  // Self turns the delta by the world rotation but does not scale it, so moving 1 along an axis
  // covers 1 world unit even on an object scaled by 5.
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
  const Quaternion q = Rot::Euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes; multiplying the world rotation on
  // the left turns about the world's axes.
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
  const Quaternion q = Rot::AngleAxis(degrees, axis);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  const Quaternion q = Rot::AngleAxis(degrees, axis);
  // The offset from the point is rotated, then added back. Half a turn about the y axis through
  // the origin takes (1, 0, 0) to (-1, 0, 0), and the same turn is then applied to the
  // orientation.
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  const Vector3 direction = target - position();
  // A target at the object's own position gives no direction to face, so the rotation is left as
  // it was.
  if (glm::length(direction) > Mathf::Epsilon) SetRotation(Rot::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) { LookAt(target.position(), worldUp); }

void Transform::RemoveChild(Transform* child) { std::erase(children_, child); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // IsChildOf is true for the transform itself, so this also refuses self-parenting. A cycle would
  // make the walks up the parent chain endless.
  if (newParent && newParent->IsChildOf(*this)) {
    Log::Warning("'{}' cannot become a child of its own descendant '{}'", gameObject().name,
                 newParent->gameObject().name);
    return;
  }
  // The world pose must be read before the links change, since afterwards it would be computed
  // through the new parent.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();

  if (parent_) parent_->RemoveChild(this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);

  GameObject& go = gameObject();
  // An object that is detached stays in its current scene; one given a parent from another scene
  // moves there with its subtree.
  Scene* targetScene = newParent ? newParent->gameObject().scene() : go.scene();
  if (targetScene && targetScene != go.scene()) Engine::Current().MoveSubtree(go, *targetScene);

  if (worldPositionStays) {
    // The fields are written directly, leaving the single MarkDirty below to cover the three
    // changes.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRotation) : worldRotation;
    const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vec3::one;
    // Divides out the parent's scale on each axis: world 2 under a parent of 4 gives 0.5. A zero
    // parent axis cannot be divided out, so the world value is kept.
    localScale_ = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                   parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                   parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z};
  }
  // Needed even when the local values were kept, because the world matrix now depends on another
  // parent.
  MarkDirty();
  // The new ancestors may be active where the old ones were not, so the engine is told although
  // activeSelf_ has not changed.
  Engine::Current().OnActiveChanged(go);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// Descends one name at a time and takes the first child that matches, without backtracking into a
// later sibling of the same name. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* child : current->children_)
      if (child->gameObject().name == part) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  // A root has no sibling list here, so it reports 0, and SetSiblingIndex leaves it alone.
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  std::erase(siblings, this);
  // Clamped after the removal, so the upper bound is the end of the shortened list. For A in [A,
  // B, C], index 3 becomes 2 and gives [B, C, A].
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::DetachChildren() {
  // Iterates over a copy, because each SetParent call removes the child from children_. The
  // children keep their world pose.
  const std::vector<Transform*> children = children_;
  for (Transform* child : children) child->SetParent(nullptr);
}

}  // namespace brimble
