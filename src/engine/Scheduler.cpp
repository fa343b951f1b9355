/*
 * Runs delayed calls and coroutine sequences against clock values that SetClocks supplies, so
 * nothing here advances game or real time itself. Each sequence has a heap-held SequenceState
 * recording its outermost frame, the innermost suspended one and what that one waits for. Awaiters
 * fill in the wait, ResumeWhere tests it on a later pass, and Resume continues the innermost
 * frame. Stopping or cancelling just sets a flag. Reap destroys ended sequences once no pass is in
 * progress, which lets callbacks start, stop or cancel work freely while the lists are being
 * walked.
 */
#include "engine/Scheduler.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

#include <algorithm>
#include <cstdlib>

namespace sky {

// A finished sub-sequence hands control straight back to the sequence that awaited it, first
// moving leaf to that parent so the next Resume does not touch a completed frame. With no parent,
// the whole sequence is finished and control returns to whoever called resume.
co::coroutine_handle<> Co::promise_type::FinalAwaiter::await_suspend(co::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    if (p.state) p.state->leaf = p.continuation;
    return p.continuation;
  }
  if (p.state) p.state->finished = true;
  return co::noop_coroutine();
}

void Co::promise_type::unhandled_exception() {
  Log::Error("A timed sequence threw; game code must not throw");
  std::abort();
}

// Links a child into its parent's chain: it shares the parent's state, becomes the leaf and starts
// at once. A chain of any depth therefore occupies one entry in the scheduler.
co::coroutine_handle<> Co::await_suspend(Handle parent) noexcept {
  promise_type& child = handle_.promise();
  child.state = parent.promise().state;
  child.continuation = parent;
  if (child.state) child.state->leaf = handle_;
  return handle_;
}

void WaitAwaiter::await_suspend(Co::Handle h) noexcept {
  SequenceState* s = h.promise().state;
  if (!s) {
    Log::Error("A timed sequence waited without being started by a scheduler");
    return;
  }
  Scheduler& sch = *s->scheduler;
  s->leaf = h;
  s->wait = kind;
  // Fixed waits are stamped with the fixed-step count and all others with the frame number,
  // matching the counter each is later compared with.
  s->frame = kind == WaitKind::FixedStep ? sch.fixedCount_ : sch.frame_;
  s->condition = until;
  switch (kind) {
    case WaitKind::GameSeconds:
      s->until = sch.gameTime_ + seconds;
      break;
    case WaitKind::RealSeconds:
      s->until = sch.realTime_ + seconds;
      break;
    default:
      s->until = 0;
      break;
  }
}

Scheduler::~Scheduler() { Clear(); }

// ---- delayed calls ----

InvokeHandle Scheduler::Invoke(Component* owner, double delay, std::function<void()> fn) {
  // A negative delay counts as zero. Ids are incremented before use, so 0 is never issued first
  // and an empty handle tests false; sequences draw from the same counter.
  Delayed d{++nextId_, gameTime_ + std::max(0.0, delay), false, Ref<Component>(owner), owner != nullptr, std::move(fn)};
  delayed_.push_back(std::move(d));
  return {nextId_};
}

InvokeHandle Scheduler::InvokeRealtime(Component* owner, double delay, std::function<void()> fn) {
  Delayed d{++nextId_, realTime_ + std::max(0.0, delay), true, Ref<Component>(owner), owner != nullptr, std::move(fn)};
  delayed_.push_back(std::move(d));
  return {nextId_};
}

bool Scheduler::Cancel(InvokeHandle h) {
  for (auto& d : delayed_)
    if (d.id == h.id && !d.cancelled) {
      // The entry stays in the list, marked, until RunFrame erases it after its calls have run.
      d.cancelled = true;
      return true;
    }
  return false;
}

void Scheduler::CancelInvoke(const Component* owner) {
  for (auto& d : delayed_)
    if (d.hasOwner && d.owner.Get() == owner) d.cancelled = true;
}

bool Scheduler::IsInvoking(const Component* owner) const {
  return std::any_of(delayed_.begin(), delayed_.end(),
                     [&](const Delayed& d) { return !d.cancelled && d.hasOwner && d.owner.Get() == owner; });
}

bool Scheduler::IsPending(InvokeHandle h) const {
  return std::any_of(delayed_.begin(), delayed_.end(), [&](const Delayed& d) { return d.id == h.id && !d.cancelled; });
}

// ---- sequences ----

SequenceHandle Scheduler::Start(Component* owner, Co sequence) {
  // From here the scheduler owns the coroutine frame, so the inactive-owner path below has to
  // destroy it by hand.
  Co::Handle h = sequence.Release();
  if (!h) return {};
  if (owner && !owner->gameObject().activeInHierarchy()) {
    Log::Warning("A timed sequence of {} was not started: its object '{}' is inactive", owner->Type().name,
                 owner->gameObject().name);
    h.destroy();
    return {};
  }
  auto state = std::make_unique<SequenceState>();
  state->id = ++nextId_;
  state->scheduler = this;
  state->root = h;
  state->leaf = h;
  state->owner = Ref<Component>(owner);
  state->hasOwner = owner != nullptr;
  // Must be set before the first resume, because the awaiters find the scheduler through the
  // promise.
  h.promise().state = state.get();
  SequenceState& s = *state;
  sequences_.push_back(std::move(state));
  // The id is copied now because a sequence that ends without waiting is reaped below, taking its
  // state with it.
  const SequenceHandle handle{s.id};
  ++depth_;
  Resume(s);
  --depth_;
  Reap();
  return handle;
}

void Scheduler::Resume(SequenceState& s) {
  // The old wait is cleared before resuming, since the coroutine may record its next wait before
  // resume returns.
  s.wait = WaitKind::None;
  s.condition = nullptr;
  s.running = true;
  s.leaf.resume();
  s.running = false;
  if (s.root.done()) s.finished = true;
}

bool Scheduler::Stop(SequenceHandle h) {
  for (auto& s : sequences_)
    if (s->id == h.id && !s->finished && !s->stopped) {
      s->stopped = true;
      Reap();
      return true;
    }
  return false;
}

void Scheduler::StopAll(const Component* owner) {
  bool any = false;
  for (auto& s : sequences_)
    if (s->hasOwner && s->owner.Get() == owner && !s->finished) {
      s->stopped = true;
      any = true;
    }
  if (any) Reap();
}

bool Scheduler::IsRunning(SequenceHandle h) const {
  return std::any_of(sequences_.begin(), sequences_.end(),
                     [&](const auto& s) { return s->id == h.id && !s->finished && !s->stopped; });
}

size_t Scheduler::RunningCount() const {
  return static_cast<size_t>(
      std::count_if(sequences_.begin(), sequences_.end(), [](const auto& s) { return !s->finished && !s->stopped; }));
}

// Separates "never had an owner", which may run on, from "owner was lost".
bool Scheduler::OwnerGone(const SequenceState& s) const {
  if (!s.hasOwner) return false;
  Component* c = s.owner.Get();
  return !c || c->IsPendingDestroy() || !c->gameObject().activeInHierarchy();
}

void Scheduler::ResumeWhere(const std::function<bool(const SequenceState&)>& ready) {
  ++depth_;
  // New sequences started during this pass have already run up to their first wait.
  const size_t n = sequences_.size();
  // Resuming may append to the list, so the loop uses indexes. Growth moves the pointers but not
  // the states, and the raised depth prevents removal, so both s and n stay valid.
  for (size_t i = 0; i < n; ++i) {
    SequenceState& s = *sequences_[i];
    if (s.finished || s.stopped || s.running) continue;
    // Tested before ready, so a wait condition is not called once its owner is gone.
    if (OwnerGone(s)) {
      s.stopped = true;
      continue;
    }
    if (ready(s)) Resume(s);
  }
  --depth_;
  Reap();
}

void Scheduler::RunFixedStep() {
  ++fixedCount_;
  // A wait stamped at count 5 resumes when the count reaches 6; one made during this pass is
  // stamped 6 and needs the next step.
  ResumeWhere([this](const SequenceState& s) { return s.wait == WaitKind::FixedStep && s.frame < fixedCount_; });
}

void Scheduler::RunFrame() {
  // Delayed calls first, in the order they fall due.
  const uint64_t newest = nextId_;
  std::vector<size_t> due;
  for (size_t i = 0; i < delayed_.size(); ++i) {
    const Delayed& d = delayed_[i];
    if (d.cancelled || d.id > newest) continue;
    // The tolerance absorbs rounding in the summed clock: a call due at 1.0 still fires at
    // 0.9999999999.
    if ((d.realTime ? realTime_ : gameTime_) + 1e-9 >= d.due) due.push_back(i);
  }
  std::stable_sort(due.begin(), due.end(), [this](size_t a, size_t b) { return delayed_[a].due < delayed_[b].due; });
  std::vector<uint64_t> fired;
  fired.reserve(due.size());
  // Ids replace indexes because a call may append to delayed_ and move its entries. Calls
  // scheduled by these callbacks are not in the list, so even a zero delay waits for the next
  // RunFrame.
  for (size_t idx : due) fired.push_back(delayed_[idx].id);
  for (uint64_t id : fired) {
    auto it = std::find_if(delayed_.begin(), delayed_.end(), [id](const Delayed& d) { return d.id == id; });
    if (it == delayed_.end() || it->cancelled) continue;
    it->cancelled = true;  // marks it done before the call, which may schedule more
    if (it->hasOwner && (!it->owner || it->owner->IsPendingDestroy())) continue;
    // Moved to a local so the function survives if its own call makes delayed_ reallocate.
    std::function<void()> fn = std::move(it->fn);
    fn();
  }
  std::erase_if(delayed_, [](const Delayed& d) { return d.cancelled; });

  ResumeWhere([this](const SequenceState& s) {
    // A wait made in frame 10 cannot end before frame 11, even WaitSeconds(0).
    if (s.frame >= frame_) return false;
    switch (s.wait) {
      case WaitKind::GameSeconds:
        return gameTime_ + 1e-9 >= s.until;
      case WaitKind::RealSeconds:
        return realTime_ + 1e-9 >= s.until;
      case WaitKind::NextFrame:
        return true;
      case WaitKind::Until:
        return !s.condition || s.condition();
      default:
        return false;
    }
  });
}

void Scheduler::RunEndOfFrame() {
  // No frame test here: a sequence that began this wait earlier in the frame resumes in the same
  // frame.
  ResumeWhere([](const SequenceState& s) { return s.wait == WaitKind::EndOfFrame; });
}

void Scheduler::Reap() {
  if (depth_ > 0) return;
  // Most passes end nothing; skip the partition (and its buffer) then.
  if (std::none_of(sequences_.begin(), sequences_.end(),
                   [](const auto& s) { return (s->finished || s->stopped) && !s->running; }))
    return;
  // Destroying a frame can run destructors that stop other sequences; loop until stable.
  for (;;) {
    auto mid = std::stable_partition(sequences_.begin(), sequences_.end(),
                                     [](const auto& s) { return !((s->finished || s->stopped) && !s->running); });
    if (mid == sequences_.end()) break;
    // Dead entries leave sequences_ before their frames are destroyed, so destructors that call
    // back into the scheduler walk a consistent list. Destroying the root also frees awaited
    // children, whose Co objects live in the parent frames.
    std::vector<std::unique_ptr<SequenceState>> dead(std::make_move_iterator(mid),
                                                     std::make_move_iterator(sequences_.end()));
    sequences_.erase(mid, sequences_.end());
    ++depth_;
    for (auto& d : dead)
      if (d->root) d->root.destroy();
    --depth_;
  }
}

void Scheduler::Clear() {
  for (auto& s : sequences_) s->stopped = true;
  // Has to precede clear(): a state holds a bare coroutine handle, and dropping it would not
  // destroy the frame.
  Reap();
  sequences_.clear();
  delayed_.clear();
}

}  // namespace sky
