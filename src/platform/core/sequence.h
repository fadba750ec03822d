#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   Sequence UIShop::CloseLater() {
//     co_await WaitSeconds(0.3f);
//     panelshop->SetActive(false);
//   }
//   ...
//   StartSequence(CloseLater());
//
// A sequence runs at once up to its first wait, then resumes between frames at the point of the frame
// order its wait belongs to: scaled and real seconds, the next frame and predicates after Update; the end
// of the frame after drawing; the next fixed step after physics. Awaiting another sequence starts it at
// once and resumes when it finishes, with its result for SequenceOf<T>.
//
// Sequences never resume in the same frame in which they waited (except end-of-frame waits made before the
// end of the frame). Deactivating the owner's object stops them; destroying the owner frees them.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace brimble {

namespace detail {

enum class WaitKind : uint8_t { None, NextFrame, Seconds, RealSeconds, EndOfFrame, FixedStep, Until, Child };
enum class SequencePhase : uint8_t { Fixed, Update, EndOfFrame };

struct SequencePromiseBase {
  WaitKind wait = WaitKind::None;
  bool finished = false;
  bool waitedDuringEndOfFrame = false;
  int64_t suspendFrame = 0;
  int64_t suspendFixedStep = 0;
  double until = 0;
  std::function<bool()> predicate;
  bool predicateValue = true;  // WaitUntil resumes on true, WaitWhile on false
  SequencePromiseBase* child = nullptr;
  std::coroutine_handle<> handle;

  std::suspend_always initial_suspend() noexcept { return {}; }
  auto final_suspend() noexcept {
    finished = true;
    return std::suspend_always{};
  }
  void unhandled_exception() noexcept;
};

// Records a wait on the promise, stamped with the engine's current frame and clocks.
void BeginWait(SequencePromiseBase& promise, WaitKind kind, double seconds = 0);
// Runs the sequence's first part; true when it has already finished.
bool StartRunning(SequencePromiseBase& promise);
// Resumes the sequence if its wait is over in this phase; true when it has finished.
bool Tick(SequencePromiseBase& promise, SequencePhase phase);

template <class T>
struct SequenceResult {
  std::optional<T> value;
  void return_value(T v) { value = std::move(v); }
  T Take() { return std::move(*value); }
};
template <>
struct SequenceResult<void> {
  void return_void() {}
  void Take() {}
};

}  // namespace detail

template <class T>
class [[nodiscard]] SequenceOf {
 public:
  struct promise_type : detail::SequencePromiseBase, detail::SequenceResult<T> {
    SequenceOf get_return_object() {
      auto h = std::coroutine_handle<promise_type>::from_promise(*this);
      handle = h;
      return SequenceOf(h);
    }
  };

  SequenceOf() = default;
  SequenceOf(SequenceOf&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  SequenceOf& operator=(SequenceOf&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  SequenceOf(const SequenceOf&) = delete;
  SequenceOf& operator=(const SequenceOf&) = delete;
  ~SequenceOf() { Destroy(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool finished() const { return !handle_ || handle_.promise().finished; }
  detail::SequencePromiseBase& promise() const { return handle_.promise(); }

  // Awaiting a sequence from another sequence.
  bool await_ready() { return !handle_ || detail::StartRunning(handle_.promise()); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> parent) {
    auto& p = parent.promise();
    p.wait = detail::WaitKind::Child;
    p.child = &handle_.promise();
  }
  T await_resume() {
    if constexpr (!std::is_void_v<T>) return handle_.promise().Take();
  }

 private:
  explicit SequenceOf(std::coroutine_handle<promise_type> h) : handle_(h) {}
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

using Sequence = SequenceOf<void>;

// Identifies a started sequence, for StopSequence.
struct SequenceHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(SequenceHandle, SequenceHandle) = default;
};

namespace detail {
template <WaitKind Kind>
struct SimpleWait {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    BeginWait(h.promise(), Kind, seconds);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits game seconds (scaled by the time scale; a time scale of 0 holds it).
struct WaitSeconds : detail::SimpleWait<detail::WaitKind::Seconds> {
  explicit WaitSeconds(double s) { seconds = s; }
};
// Waits real seconds, whatever the time scale.
struct WaitSecondsRealtime : detail::SimpleWait<detail::WaitKind::RealSeconds> {
  explicit WaitSecondsRealtime(double s) { seconds = s; }
};
struct NextFrame : detail::SimpleWait<detail::WaitKind::NextFrame> {};
struct EndOfFrame : detail::SimpleWait<detail::WaitKind::EndOfFrame> {};
struct NextFixedStep : detail::SimpleWait<detail::WaitKind::FixedStep> {};

// Waits until the predicate holds (checked once per frame, after Update).
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    auto& p = h.promise();
    p.predicate = std::move(predicate);
    p.predicateValue = true;
    detail::BeginWait(p, detail::WaitKind::Until);
  }
  void await_resume() const noexcept {}
};
// Waits while the predicate holds.
struct WaitWhile {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    auto& p = h.promise();
    p.predicate = std::move(predicate);
    p.predicateValue = false;
    detail::BeginWait(p, detail::WaitKind::Until);
  }
  void await_resume() const noexcept {}
};

}  // namespace brimble
