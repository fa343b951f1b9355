#pragma once
// Deferred work on the scene's clocks: delayed calls (one operation after N seconds of game
// time, cancellable) and timed sequences (C++20 coroutines that wait for game seconds, real
// seconds, the next frame, the end of the frame or the next fixed step).
//
// A sequence belongs to a component: it stops when that component's object is deactivated or
// the component is destroyed. A delayed call survives deactivation but not destruction.
#include "engine/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include "engine/Compat.h"

namespace sky {

class Component;
class Scheduler;

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, FixedStep, Until };

struct SequenceState;

// The return type of a timed sequence: `Co Fly() { co_await WaitSeconds(2); ... }`.
// Sequences may await other sequences, which run to their end before the caller goes on.
class [[nodiscard]] Co {
 public:
  struct promise_type {
    SequenceState* state = nullptr;
    co::coroutine_handle<> continuation;

    Co get_return_object() { return Co(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      co::coroutine_handle<> await_suspend(co::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = co::coroutine_handle<promise_type>;

  Co() = default;
  explicit Co(Handle h) : handle_(h) {}
  Co(Co&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Co& operator=(Co&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Co(const Co&) = delete;
  Co& operator=(const Co&) = delete;
  ~Co() { Destroy(); }

  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a sequence runs it as a sub-step of the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  co::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() noexcept {}

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> until;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Co::Handle h) noexcept;
  void await_resume() noexcept {}
};

inline WaitAwaiter WaitSeconds(double s) { return {WaitKind::GameSeconds, s, nullptr}; }
inline WaitAwaiter WaitRealSeconds(double s) { return {WaitKind::RealSeconds, s, nullptr}; }
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, nullptr}; }
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, nullptr}; }
inline WaitAwaiter NextFixedStep() { return {WaitKind::FixedStep, 0, nullptr}; }
// Checked once per frame, after the updates.
inline WaitAwaiter WaitUntil(std::function<bool()> condition) { return {WaitKind::Until, 0, std::move(condition)}; }

struct SequenceHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};
struct InvokeHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

struct SequenceState {
  uint64_t id = 0;
  Scheduler* scheduler = nullptr;
  Co::Handle root;
  co::coroutine_handle<> leaf;
  Ref<Component> owner;
  bool hasOwner = false;
  WaitKind wait = WaitKind::None;
  double until = 0;
  long long frame = 0;  // frame in which it suspended
  std::function<bool()> condition;
  bool running = false;
  bool stopped = false;
  bool finished = false;
};

class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  // ---- delayed calls (game time) ----
  InvokeHandle Invoke(Component* owner, double delay, std::function<void()> fn);
  InvokeHandle InvokeRealtime(Component* owner, double delay, std::function<void()> fn);
  bool Cancel(InvokeHandle h);
  void CancelInvoke(const Component* owner);
  bool IsInvoking(const Component* owner) const;
  bool IsPending(InvokeHandle h) const;

  // ---- timed sequences ----
  // Runs the sequence at once up to its first wait.
  SequenceHandle Start(Component* owner, Co sequence);
  bool Stop(SequenceHandle h);
  void StopAll(const Component* owner);
  bool IsRunning(SequenceHandle h) const;
  size_t RunningCount() const;

  // ---- driven by the scene ----
  void SetClocks(double gameTime, double realTime, long long frame) {
    gameTime_ = gameTime;
    realTime_ = realTime;
    frame_ = frame;
  }
  void RunFixedStep();
  void RunFrame();  // due delayed calls, then sequences waiting on time, frames and conditions
  void RunEndOfFrame();
  void Clear();  // stops and drops everything (scene teardown)

  double gameTime() const { return gameTime_; }
  double realTime() const { return realTime_; }
  long long frame() const { return frame_; }

 private:
  friend struct WaitAwaiter;
  friend class Co;
  struct Delayed {
    uint64_t id;
    double due;
    bool realTime;
    Ref<Component> owner;
    bool hasOwner;
    std::function<void()> fn;
    bool cancelled = false;
  };
  void Resume(SequenceState& s);
  void ResumeWhere(const std::function<bool(const SequenceState&)>& ready);
  void Reap();
  bool OwnerGone(const SequenceState& s) const;

  std::vector<std::unique_ptr<SequenceState>> sequences_;
  std::vector<Delayed> delayed_;
  uint64_t nextId_ = 0;
  double gameTime_ = 0, realTime_ = 0;
  long long frame_ = 0;
  long long fixedCount_ = 0;
  int depth_ = 0;  // nesting of resume passes, so reaping waits for the outermost
};

}  // namespace sky
