#include "engine/Tween.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sky {
namespace detail {

// Steps are summed in double; this slack absorbs the rounding of many small frame steps, so a
// 1 s tween run for 60 frames of 1/60 s ends on the 60th frame.
constexpr double kEps = 1e-6;

// One tween's clock: delay, loops and direction. What a point of a loop shows is up to the
// subclass (a value, a shake path, a whole timeline).
class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // ---- settings ----
  float duration = 0.0f;
  float delay = 0.0f;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  bool realTime = false;
  Object* target = nullptr;
  std::weak_ptr<char> targetAlive;
  // Held through a shared pointer so a callback may replace itself while it runs.
  std::shared_ptr<const std::function<void()>> onUpdate;
  std::function<void()> onComplete, onKill;

  // ---- state ----
  double local = 0.0;     // time since the tween was made, delay included
  int loop = 0;           // index of the loop being played
  bool started = false;   // past the delay in the current play
  bool captured = false;  // start value read (once: later loops and rewinds reuse it)
  bool atEnd = false;     // the last loop has been played to its end
  bool paused = false;
  bool killed = false;             // over: completed, killed or its target went away
  bool jumping = false;            // being moved to its end by Kill(true)
  SequenceCore* parent = nullptr;  // the sequence that owns it, if any
  bool calm = false;               // made while the player asked for calm motion

  bool Finite() const { return loops >= 0; }
  double Span() const {
    return Finite() ? delay + static_cast<double>(duration) * loops : std::numeric_limits<double>::infinity();
  }
  bool TargetGone() const { return target && (targetAlive.expired() || target->IsPendingDestroy()); }
  bool Halted() const { return killed && !jumping; }

  // Plays forward to local time t. True once the last loop has ended (with stopAtLoopEnd:
  // once the current loop has ended).
  bool Forward(double t, bool stopAtLoopEnd = false) {
    if (atEnd) return true;
    if (!started) {
      if (t + kEps < delay) {
        local = t;
        return false;
      }
      started = true;
      loop = 0;
      if (!captured) {
        Capture();
        captured = true;
      }
    }
    for (;;) {
      const double loopStart = delay + static_cast<double>(loop) * duration;
      const double loopEnd = loopStart + duration;
      const bool backwards = IsBackwards(loop);
      if (t + kEps < loopEnd) {
        local = t;
        Show(std::max(0.0, t - loopStart), backwards);
        return false;
      }
      local = loopEnd;
      Show(duration, backwards);
      if (Halted()) return false;
      if ((Finite() && loop + 1 >= loops) || stopAtLoopEnd) {
        atEnd = true;
        return true;
      }
      ++loop;
      if (loopType == LoopType::Restart) RestartLoop();
      // A loop of no length takes one step; endless ones would otherwise never return.
      if (duration <= kEps) return false;
    }
  }

  // Plays back to local time t (a sequence running backwards).
  void Backward(double t) {
    atEnd = false;
    if (!started) {
      local = t;
      return;
    }
    if (t + kEps < delay) {
      Show(0.0, false);
      started = false;
      loop = 0;
      local = t;
      return;
    }
    const double inLoops = t - delay;
    int idx = duration > kEps ? static_cast<int>(std::floor(inLoops / duration)) : 0;
    if (Finite()) idx = std::min(idx, loops - 1);
    idx = std::max(idx, 0);
    const double pos = std::clamp(inLoops - static_cast<double>(idx) * duration, 0.0, static_cast<double>(duration));
    loop = idx;
    local = t;
    Show(pos, IsBackwards(idx));
  }

  // Back to before the start, showing the start value again if it was read.
  virtual void Rewind() {
    if (captured && (started || atEnd)) Render(0.0, false);
    started = false;
    atEnd = false;
    loop = 0;
    local = 0.0;
  }

  // Ends the tween: completing (jump to the end, OnComplete, OnKill), killed (OnKill) or
  // silently (its target is gone: no callbacks).
  void End(bool complete, bool silent = false) {
    if (killed) return;
    killed = true;
    if (silent) {
      EndChildren(true);
      return;
    }
    if (complete) {
      jumping = true;
      const double to = Finite() ? Span() : delay + static_cast<double>(loop + 1) * duration;
      Forward(to, !Finite());
      jumping = false;
    }
    EndChildren(false);
    if (complete) Call(std::move(onComplete));
    Call(std::move(onKill));
  }

  // Reached the end by playing.
  void Finish() {
    if (killed) return;
    killed = true;
    EndChildren(false);
    Call(std::move(onComplete));
    Call(std::move(onKill));
  }

  static void Call(std::function<void()> fn) {
    if (fn) fn();
  }

 protected:
  bool IsBackwards(int loopIndex) const { return loopType == LoopType::Yoyo && loopIndex % 2 == 1; }
  // Linear progress through the loop, reversed on a backwards loop.
  double Progress(double pos, bool backwards) const {
    double p = duration > kEps ? std::clamp(pos / duration, 0.0, 1.0) : 1.0;
    return backwards ? 1.0 - p : p;
  }
  void Show(double pos, bool backwards) {
    Render(pos, backwards);
    if (onUpdate && !Halted()) {
      const auto keep = onUpdate;
      (*keep)();
    }
  }

  virtual void Capture() {}
  // What the tween shows at `pos` seconds into a loop.
  virtual void Render(double pos, bool backwards) = 0;
  // A restarting loop is about to begin again.
  virtual void RestartLoop() {}
  virtual void EndChildren(bool /*silent*/) {}
};

// Lerps that may overshoot (the back curves leave [0, 1]).
inline float Mix(float a, float b, float e) { return a + (b - a) * e; }
inline Vec2 Mix(const Vec2& a, const Vec2& b, float e) { return a + (b - a) * e; }
inline Vec3 Mix(const Vec3& a, const Vec3& b, float e) { return a + (b - a) * e; }
inline Color Mix(const Color& a, const Color& b, float e) {
  return {Mix(a.r, b.r, e), Mix(a.g, b.g, e), Mix(a.b, b.b, e), Mix(a.a, b.a, e)};
}
inline Quat Mix(const Quat& a, const Quat& b, float e) { return Math::SlerpUnclamped(a, b, e); }

// A value read through a getter at the start and written through a setter.
template <typename T>
class ValueCore final : public TweenCore {
 public:
  ValueCore(std::function<T()> getter, std::function<void(T)> setter, T end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

 protected:
  void Capture() override { start_ = getter_ ? getter_() : end_; }
  void Render(double pos, bool backwards) override {
    if (!setter_) return;
    const float e = EaseValue(ease, static_cast<float>(Progress(pos, backwards)));
    setter_(Mix(start_, end_, e));
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T start_{};
  T end_;
};

// Rotation through Euler angles: literal angles (FastBeyond360) or angles added about the
// object's own axes (LocalAxisAdd).
class EulerCore final : public TweenCore {
 public:
  EulerCore(std::function<Quat()> getter, std::function<void(Quat)> setter, Vec3 angles, bool additive)
      : getter_(std::move(getter)), setter_(std::move(setter)), angles_(angles), additive_(additive) {}

 protected:
  void Capture() override {
    start_ = getter_();
    startEuler_ = Math::ToEuler(start_);
  }
  void Render(double pos, bool backwards) override {
    const float e = EaseValue(ease, static_cast<float>(Progress(pos, backwards)));
    if (additive_)
      setter_(glm::normalize(start_ * Math::Euler(angles_ * e)));
    else
      setter_(Math::Euler(Mix(startEuler_, angles_, e)));
  }

 private:
  std::function<Quat()> getter_;
  std::function<void(Quat)> setter_;
  Vec3 angles_;
  bool additive_;
  Quat start_{1, 0, 0, 0};
  Vec3 startEuler_{0.0f};
};

// A shake about the start value along a path drawn when the shake is made.
class ShakeCore final : public TweenCore {
 public:
  ShakeCore(std::function<Vec3()> getter, std::function<void(Vec3)> setter, std::vector<Vec3> offsets)
      : getter_(std::move(getter)), setter_(std::move(setter)), points_(std::move(offsets)) {
    // The path leaves from the start and comes back to it.
    points_.insert(points_.begin(), Vec3(0.0f));
    points_.push_back(Vec3(0.0f));
  }

 protected:
  void Capture() override { start_ = getter_(); }
  void Render(double pos, bool backwards) override {
    const float e = Math::Clamp01(EaseValue(ease, static_cast<float>(Progress(pos, backwards))));
    const size_t segments = points_.size() - 1;
    const float x = e * static_cast<float>(segments);
    const size_t k = std::min(static_cast<size_t>(x), segments - 1);
    const float f = x - static_cast<float>(k);
    setter_(start_ + Mix(points_[k], points_[k + 1], f));
  }

 private:
  std::function<Vec3()> getter_;
  std::function<void(Vec3)> setter_;
  std::vector<Vec3> points_;
  Vec3 start_{0.0f};
};

// A timeline of child tweens and callbacks; its `duration` is the timeline's length.
class SequenceCore final : public TweenCore {
 public:
  struct Item {
    double at;
    std::shared_ptr<TweenCore> tween;
    std::function<void()> callback;
  };

  SequenceCore() { ease = Ease::Linear; }

  bool Locked() const { return started || local > 0.0 || killed || parent; }

  void Place(double at, std::shared_ptr<TweenCore> child) {
    child->parent = this;
    const double end = at + child->Span();
    lastPlaced = at;
    Insert({at, std::move(child), nullptr});
    duration = static_cast<float>(std::max(static_cast<double>(duration), end));
  }
  void PlaceCallback(double at, std::function<void()> fn) {
    Insert({at, nullptr, std::move(fn)});
    duration = static_cast<float>(std::max(static_cast<double>(duration), at));
  }
  void Shift(double by) {
    for (Item& i : items_) i.at += by;
    lastPlaced += by;
    duration = static_cast<float>(duration + by);
  }

  void Rewind() override {
    RewindChildren();
    started = false;
    atEnd = false;
    loop = 0;
    local = 0.0;
  }

  double lastPlaced = 0.0;  // where Join puts its tween

 protected:
  void Render(double pos, bool backwards) override {
    const double p = Progress(pos, backwards);
    const double t = std::clamp(static_cast<double>(EaseValue(ease, static_cast<float>(p))) * duration, 0.0,
                                static_cast<double>(duration));
    MoveTo(t);
  }
  void RestartLoop() override { RewindChildren(); }
  void EndChildren(bool silent) override {
    for (Item& i : items_)
      if (i.tween) {
        if (silent || i.tween->killed) {
          i.tween->killed = true;
          continue;
        }
        i.tween->killed = true;
        Call(std::move(i.tween->onKill));
      }
  }

 private:
  void Insert(Item item) {
    // Stable by time: things placed at the same time run in the order they were placed.
    auto pos =
        std::upper_bound(items_.begin(), items_.end(), item.at, [](double at, const Item& i) { return at < i.at; });
    items_.insert(pos, std::move(item));
  }

  void RewindChildren() {
    for (auto i = items_.rbegin(); i != items_.rend(); ++i)
      if (i->tween && !i->tween->killed) i->tween->Rewind();
    last_ = -1.0;
  }

  // Moves the timeline from where it last was to t, in time order (reverse order backwards), so
  // that tweens of the same value placed one after another hand over cleanly even when one step
  // jumps over several of them.
  void MoveTo(double t) {
    if (t >= last_) {
      const double from = last_ < 0.0 ? -std::numeric_limits<double>::infinity() : last_ + kEps;
      for (size_t n = 0; n < items_.size(); ++n) {
        if (Halted()) return;
        Item& i = items_[n];
        if (i.callback) {
          if (i.at > from && i.at <= t + kEps) {
            last_ = std::max(last_, i.at - kEps);  // a callback that rewinds us is not refired
            const auto fn = i.callback;
            fn();
          }
          continue;
        }
        TweenCore& c = *i.tween;
        if (c.killed || t + kEps < i.at) continue;
        if (c.TargetGone()) {
          c.End(false, true);
          continue;
        }
        const bool wasAtEnd = c.atEnd;
        c.Forward(std::min(t - i.at, c.Span()));
        if (!wasAtEnd && c.atEnd && c.onComplete) {
          const auto fn = c.onComplete;  // may fire again on a later loop of the sequence
          fn();
        }
      }
    } else {
      const double from = last_ - kEps;
      for (size_t n = items_.size(); n-- > 0;) {
        if (Halted()) return;
        Item& i = items_[n];
        if (i.callback) {
          if (i.at < from && i.at >= t - kEps) {
            const auto fn = i.callback;
            fn();
          }
          continue;
        }
        TweenCore& c = *i.tween;
        if (c.killed || !(c.started || c.atEnd)) continue;
        if (c.TargetGone()) {
          c.End(false, true);
          continue;
        }
        c.Backward(std::max(t - i.at, 0.0));
      }
    }
    last_ = t;
  }

  std::vector<Item> items_;
  double last_ = -1.0;  // timeline position last shown; negative before the first
};

}  // namespace detail

using detail::SequenceCore;
using detail::TweenCore;

// ---- TweenHandle ----

namespace {

// The same curve without the overshoot of a spring or a bounce.
Ease WithoutOvershoot(Ease ease) {
  switch (ease) {
    case Ease::InBack:
      return Ease::InQuad;
    case Ease::OutBack:
      return Ease::OutQuad;
    case Ease::InOutBack:
      return Ease::InOutQuad;
    default:
      return ease;
  }
}

}  // namespace

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto c = Lock()) {
    c->ease = ease;
    if (c->calm && WithoutOvershoot(ease) != ease) {
      // Calm motion: a bouncing tween goes straight to its end. An endless one keeps its pace
      // with a plain curve, as a loop of no length would flicker between its ends every frame.
      c->ease = WithoutOvershoot(ease);
      if (c->Finite()) c->duration = 0.0f;
    }
  }
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto c = Lock()) c->delay = std::max(0.0f, seconds);
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
  if (auto c = Lock()) {
    c->loops = count < 0 ? -1 : std::max(1, count);
    c->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool realTime) {
  if (auto c = Lock()) c->realTime = realTime;
  return *this;
}

TweenHandle& TweenHandle::SetTarget(Object* target) {
  if (auto c = Lock()) {
    c->target = target;
    c->targetAlive = target ? std::weak_ptr<char>(target->AliveToken()) : std::weak_ptr<char>();
  }
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
  if (auto c = Lock()) c->onUpdate = fn ? std::make_shared<const std::function<void()>>(std::move(fn)) : nullptr;
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
  if (auto c = Lock()) c->onComplete = std::move(fn);
  return *this;
}

TweenHandle& TweenHandle::OnKill(std::function<void()> fn) {
  if (auto c = Lock()) c->onKill = std::move(fn);
  return *this;
}

void TweenHandle::Kill(bool complete) {
  auto c = Lock();
  if (!c || c->killed) return;
  if (c->parent) {
    Log::Warning("A tween inside a sequence cannot be killed on its own; kill the sequence");
    return;
  }
  if (c->TargetGone())
    c->End(false, true);
  else
    c->End(complete);
}

void TweenHandle::Pause() {
  if (auto c = Lock()) c->paused = true;
}

void TweenHandle::Play() {
  if (auto c = Lock()) c->paused = false;
}

bool TweenHandle::IsActive() const {
  auto c = Lock();
  return c && !c->killed;
}

bool TweenHandle::IsPlaying() const {
  auto c = Lock();
  return c && !c->killed && !c->paused;
}

float TweenHandle::Duration(bool includeLoops) const {
  auto c = Lock();
  if (!c) return 0.0f;
  if (!includeLoops) return c->duration;
  if (!c->Finite()) return std::numeric_limits<float>::infinity();
  return c->duration * static_cast<float>(c->loops);
}

float TweenHandle::Elapsed() const {
  auto c = Lock();
  if (!c || !c->started) return 0.0f;
  return static_cast<float>(std::max(0.0, c->local - c->delay));
}

bool TweenHandle::operator==(const TweenHandle& other) const {
  return !core_.owner_before(other.core_) && !other.core_.owner_before(core_);
}

// ---- SequenceTween ----

std::shared_ptr<SequenceCore> SequenceTween::LockSequence() const {
  auto c = std::static_pointer_cast<SequenceCore>(Lock());
  if (c && c->Locked()) {
    Log::Warning("A sequence cannot be changed once it has started");
    return nullptr;
  }
  return c;
}

namespace {
// The child may join a sequence: alive, not yet playing, not already placed.
std::shared_ptr<TweenCore> Adoptable(const std::shared_ptr<TweenCore>& child, const SequenceCore* seq) {
  if (!child || child->killed) {
    Log::Warning("A tween that is no longer active cannot be placed in a sequence");
    return nullptr;
  }
  if (child->parent || child.get() == seq) {
    Log::Warning("A tween can be placed in only one sequence, once");
    return nullptr;
  }
  if (child->started || child->local > 0.0) {
    Log::Warning("A tween that has started playing cannot be placed in a sequence");
    return nullptr;
  }
  if (!child->Finite()) {
    Log::Warning("A tween looping forever cannot be placed in a sequence; it plays once");
    child->loops = 1;
  }
  return child;
}
}  // namespace

SequenceTween& SequenceTween::Append(TweenHandle tween) {
  if (auto seq = LockSequence())
    if (auto child = Adoptable(tween.Lock(), seq.get())) seq->Place(seq->duration, std::move(child));
  return *this;
}

SequenceTween& SequenceTween::Join(TweenHandle tween) {
  if (auto seq = LockSequence())
    if (auto child = Adoptable(tween.Lock(), seq.get())) seq->Place(seq->lastPlaced, std::move(child));
  return *this;
}

SequenceTween& SequenceTween::Insert(float atTime, TweenHandle tween) {
  if (auto seq = LockSequence())
    if (auto child = Adoptable(tween.Lock(), seq.get())) seq->Place(std::max(0.0f, atTime), std::move(child));
  return *this;
}

SequenceTween& SequenceTween::AppendInterval(float seconds) {
  if (auto seq = LockSequence()) seq->duration += std::max(0.0f, seconds);
  return *this;
}

SequenceTween& SequenceTween::AppendCallback(std::function<void()> fn) {
  if (auto seq = LockSequence())
    if (fn) seq->PlaceCallback(seq->duration, std::move(fn));
  return *this;
}

SequenceTween& SequenceTween::InsertCallback(float atTime, std::function<void()> fn) {
  if (auto seq = LockSequence())
    if (fn) seq->PlaceCallback(std::max(0.0f, atTime), std::move(fn));
  return *this;
}

SequenceTween& SequenceTween::PrependInterval(float seconds) {
  if (auto seq = LockSequence()) seq->Shift(std::max(0.0f, seconds));
  return *this;
}

// ---- TweenManager ----

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() { Clear(); }

TweenHandle TweenManager::Add(std::shared_ptr<TweenCore> core) {
  core->calm = calm_;
  std::weak_ptr<TweenCore> weak = core;
  tweens_.push_back(std::move(core));
  return TweenHandle(std::move(weak));
}

namespace {
template <typename T>
std::shared_ptr<TweenCore> MakeValue(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
  auto c = std::make_shared<detail::ValueCore<T>>(std::move(getter), std::move(setter), end);
  c->duration = std::max(0.0f, duration);
  return c;
}

std::shared_ptr<TweenCore> Targeted(std::shared_ptr<TweenCore> c, Object* target) {
  c->target = target;
  c->targetAlive = target->AliveToken();
  return c;
}

std::vector<Vec3> ShakePath(Random& random, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  const int n = std::max(1, vibrato);
  randomness = Math::Clamp(randomness, 0.0f, 180.0f);
  // A shake with no depth stays in its plane (UI elements).
  const bool planar = strength.z == 0.0f;
  Vec3 dir;
  if (planar) {
    const float a = random.Range(0.0f, 360.0f) * Math::Deg2Rad;
    dir = {std::cos(a), std::sin(a), 0.0f};
  } else {
    const float z = random.Range(-1.0f, 1.0f);
    const float a = random.Range(0.0f, 360.0f) * Math::Deg2Rad;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    dir = {r * std::cos(a), r * std::sin(a), z};
  }
  std::vector<Vec3> offsets;
  offsets.reserve(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    const float amplitude = fadeOut ? static_cast<float>(n - k) / static_cast<float>(n) : 1.0f;
    offsets.push_back(dir * strength * amplitude);
    // Each swing turns back from the last, off by up to `randomness` degrees.
    const Vec3 back = -dir;
    const float turn = random.Range(-randomness, randomness);
    if (planar) {
      dir = Math::AngleAxis(turn, Math::Forward) * back;
    } else {
      const Vec3 helper = std::fabs(back.y) < 0.9f ? Math::Up : Math::Right;
      const Vec3 u = glm::normalize(glm::cross(back, helper));
      const Vec3 v = glm::cross(back, u);
      const float spin = random.Range(0.0f, 360.0f) * Math::Deg2Rad;
      dir = Math::AngleAxis(turn, u * std::cos(spin) + v * std::sin(spin)) * back;
    }
  }
  return offsets;
}
}  // namespace

TweenHandle TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                             float duration) {
  return Add(MakeValue(std::move(getter), std::move(setter), endValue, duration));
}

TweenHandle TweenManager::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue,
                             float duration) {
  return Add(MakeValue(std::move(getter), std::move(setter), endValue, duration));
}

TweenHandle TweenManager::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 endValue,
                             float duration) {
  return Add(MakeValue(std::move(getter), std::move(setter), endValue, duration));
}

TweenHandle TweenManager::To(std::function<Quat()> getter, std::function<void(Quat)> setter, Quat endValue,
                             float duration) {
  return Add(MakeValue(std::move(getter), std::move(setter), endValue, duration));
}

TweenHandle TweenManager::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                             float duration) {
  return Add(MakeValue(std::move(getter), std::move(setter), endValue, duration));
}

TweenHandle TweenManager::Move(Transform& t, Vec3 worldPosition, float duration) {
  Transform* p = &t;
  return Add(Targeted(
      MakeValue<Vec3>([p] { return p->position(); }, [p](Vec3 v) { p->SetPosition(v); }, worldPosition, duration), p));
}

TweenHandle TweenManager::LocalMove(Transform& t, Vec3 localPosition, float duration) {
  Transform* p = &t;
  return Add(Targeted(
      MakeValue<Vec3>([p] { return p->localPosition; }, [p](Vec3 v) { p->localPosition = v; }, localPosition, duration),
      p));
}

TweenHandle TweenManager::Scale(Transform& t, Vec3 localScale, float duration) {
  Transform* p = &t;
  return Add(Targeted(
      MakeValue<Vec3>([p] { return p->localScale; }, [p](Vec3 v) { p->localScale = v; }, localScale, duration), p));
}

TweenHandle TweenManager::Scale(Transform& t, float uniformScale, float duration) {
  return Scale(t, Vec3(uniformScale), duration);
}

namespace {
std::shared_ptr<TweenCore> MakeRotation(std::function<Quat()> getter, std::function<void(Quat)> setter, Vec3 euler,
                                        float duration, RotateMode mode) {
  if (mode == RotateMode::Fast) return MakeValue(std::move(getter), std::move(setter), Math::Euler(euler), duration);
  auto c = std::make_shared<detail::EulerCore>(std::move(getter), std::move(setter), euler,
                                               mode == RotateMode::LocalAxisAdd);
  c->duration = std::max(0.0f, duration);
  return c;
}
}  // namespace

TweenHandle TweenManager::Rotate(Transform& t, Vec3 eulerDegrees, float duration, RotateMode mode) {
  Transform* p = &t;
  return Add(Targeted(
      MakeRotation([p] { return p->rotation(); }, [p](Quat q) { p->SetRotation(q); }, eulerDegrees, duration, mode),
      p));
}

TweenHandle TweenManager::Rotate(Transform& t, Quat worldRotation, float duration) {
  Transform* p = &t;
  return Add(Targeted(
      MakeValue<Quat>([p] { return p->rotation(); }, [p](Quat q) { p->SetRotation(q); }, worldRotation, duration), p));
}

TweenHandle TweenManager::LocalRotate(Transform& t, Vec3 eulerDegrees, float duration, RotateMode mode) {
  Transform* p = &t;
  return Add(Targeted(MakeRotation([p] { return p->localRotation; }, [p](Quat q) { p->localRotation = q; },
                                   eulerDegrees, duration, mode),
                      p));
}

TweenHandle TweenManager::LocalRotate(Transform& t, Quat localRotation, float duration) {
  Transform* p = &t;
  return Add(Targeted(
      MakeValue<Quat>([p] { return p->localRotation; }, [p](Quat q) { p->localRotation = q; }, localRotation, duration),
      p));
}

TweenHandle TweenManager::ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato, float randomness,
                                        bool fadeOut) {
  Transform* p = &t;
  TweenHandle h = Shake([p] { return p->localPosition; }, [p](Vec3 v) { p->localPosition = v; },
                        t.gameObject().scene().random(), duration, strength, vibrato, randomness, fadeOut);
  h.SetTarget(p);
  return h;
}

TweenHandle TweenManager::ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                                        bool fadeOut) {
  return ShakePosition(t, duration, Vec3(strength), vibrato, randomness, fadeOut);
}

TweenHandle TweenManager::Shake(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Random& random,
                                float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  // Calm motion: a shake keeps its length and callbacks but does not move anything.
  if (calm_) strength = Vec3(0.0f);
  auto c = std::make_shared<detail::ShakeCore>(std::move(getter), std::move(setter),
                                               ShakePath(random, strength, vibrato, randomness, fadeOut));
  c->duration = std::max(0.0f, duration);
  c->ease = Ease::Linear;
  return Add(std::move(c));
}

SequenceTween TweenManager::Sequence() {
  auto c = std::make_shared<SequenceCore>();
  std::weak_ptr<TweenCore> weak = std::static_pointer_cast<TweenCore>(c);
  tweens_.push_back(std::move(c));
  return SequenceTween(std::move(weak));
}

int TweenManager::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  int count = 0;
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n && i < tweens_.size(); ++i) {
    const std::shared_ptr<TweenCore> c = tweens_[i];  // callbacks may add tweens
    if (c->killed || c->parent || c->target != target) continue;
    ++count;
    c->End(complete && !c->TargetGone(), c->TargetGone());
  }
  return count;
}

void TweenManager::KillAll(bool complete) {
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n && i < tweens_.size(); ++i) {
    const std::shared_ptr<TweenCore> c = tweens_[i];
    if (c->killed || c->parent) continue;
    c->End(complete && !c->TargetGone(), c->TargetGone());
  }
}

bool TweenManager::IsTweening(const Object* target) const {
  return target && std::any_of(tweens_.begin(), tweens_.end(), [target](const auto& c) {
           return !c->killed && !c->parent && c->target == target && !c->TargetGone();
         });
}

size_t TweenManager::ActiveCount() const {
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& c) { return !c->killed && !c->parent; }));
}

void TweenManager::Update(float dt, float realDt) {
  if (tweens_.empty()) return;
  const bool outer = !updating_;
  updating_ = true;
  // Tweens made during this pass wait for the next frame. Nothing is erased from the list until
  // the pass is over, so the entries looked at stay alive (Clear moves them to dropped_).
  const size_t n = tweens_.size();
  const unsigned clears = clears_;
  for (size_t i = 0; i < n && clears == clears_; ++i) {
    TweenCore* c = tweens_[i].get();
    if (c->killed || c->parent) continue;
    if (c->TargetGone()) {
      c->End(false, true);
      continue;
    }
    if (c->paused) continue;
    const double step = c->realTime ? realDt : dt;
    if (step <= 0.0) continue;  // a frozen clock leaves its tweens untouched
    const bool done = c->Forward(c->local + step);
    if (done && !c->killed) c->Finish();
  }
  if (!outer) return;
  updating_ = false;
  std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& c) { return c->killed || c->parent; });
  dropped_.clear();
}

void TweenManager::Clear() {
  ++clears_;
  std::vector<std::shared_ptr<TweenCore>> all;
  all.swap(tweens_);
  for (auto& c : all) c->End(false, true);
  if (updating_)
    for (auto& c : all) dropped_.push_back(std::move(c));
}

}  // namespace sky
