// Components: enabling, timed sequences and name-based messages.

#include "platform/core/component.h"

#include <algorithm>
#include <atomic>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace brimble {

namespace {
// One counter for all components, so a handle from one matches no sequence of another. 0, the id
// of an unnumbered slot, is not handed out at the start.
std::atomic<uint64_t> g_nextSequenceId{1};
}  // namespace

// A float is cut towards zero: 2.7 gives 2 and -2.7 gives -2. An empty value gives 0.
int MessageValue::AsInt() const {
  if (const int* i = std::get_if<int>(&value_)) return *i;
  if (const float* f = std::get_if<float>(&value_)) return static_cast<int>(*f);
  return 0;
}

float MessageValue::AsFloat() const {
  if (const float* f = std::get_if<float>(&value_)) return *f;
  if (const int* i = std::get_if<int>(&value_)) return static_cast<float>(*i);
  return 0.f;
}

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->tag == tag; }

void Component::SetEnabled(bool enabled) {
  // A Transform cannot be switched off, and setting the present value again triggers no callback.
  if (enabled_ == enabled || isTransform_) return;
  enabled_ = enabled;
  Engine::Current().OnEnabledChanged(*this);
}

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
  // Sequences started from within this one may make the vector reallocate, but the slot itself
  // stays put on the heap. `running` keeps it from being erased until StartRunning returns.
  SequenceSlot* raw = slot.get();
  sequences_.push_back(std::move(slot));
  raw->running = true;
  if (detail::StartRunning(raw->sequence.promise())) raw->stopped = true;
  raw->running = false;
  RemoveFinishedSequences();
  return handle;
}

void Component::StopSequence(SequenceHandle handle) {
  // Marks first and erases afterwards, so a sequence may stop itself from its own body. An unknown
  // handle changes nothing.
  for (auto& slot : sequences_)
    if (slot->id == handle.id) slot->stopped = true;
  RemoveFinishedSequences();
}

void Component::StopAllSequences() {
  for (auto& slot : sequences_) slot->stopped = true;
  RemoveFinishedSequences();
}

size_t Component::ActiveSequenceCount() const {
  return static_cast<size_t>(std::count_if(sequences_.begin(), sequences_.end(), [](const auto& slot) {
    return !slot->stopped && !slot->sequence.finished();
  }));
}

void Component::RemoveFinishedSequences() {
  // TickSequences walks the list by index, so nothing is erased under it; the outermost tick
  // sweeps once the depth is back at 0.
  if (sequenceTickDepth_ > 0) return;
  // A sequence that stops itself (or its owner) keeps its frame until it returns to the scheduler.
  std::erase_if(sequences_, [](const auto& slot) { return !slot->running && (slot->stopped || slot->sequence.finished()); });
}

void Component::TickSequences(detail::SequencePhase phase) {
  ++sequenceTickDepth_;
  // The size is read again each round, so a sequence started during the tick is appended and still
  // ticked in this pass.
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

bool Component::ReceiveMessage(std::string_view name, MessageValue value) {
  bool handled = false;
  // Every handler under the name runs, in order of registration, including one added by a handler
  // during this call. The index survives the vector growing, where an iterator would not.
  for (size_t i = 0; i < messageHandlers_.size(); ++i) {
    if (messageHandlers_[i].name != name) continue;
    auto handler = messageHandlers_[i].handler;  // the handler may register others
    handler(value);
    handled = true;
  }
  return handled;
}

}  // namespace brimble
