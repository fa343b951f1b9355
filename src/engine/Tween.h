#pragma once
// Tweens: values animated over a duration with an easing curve, owned by the scene's
// TweenManager (scene().tweens()) and advanced in stage 5 of the frame: game-time tweens by the
// scaled step (time scale 0 freezes them), real-time tweens by the real step.
//
//   scene().tweens().Move(transform(), target, 1.5f).SetEase(Ease::OutExpo).OnComplete([this] { ... });
//
// Life of a tween: it waits out its delay, then captures its start value (so a value read at
// the start sees what happened during the delay), plays its loops and completes: OnComplete,
// then OnKill. Killed early it fires OnKill only (Kill(true) first jumps to the end and fires
// OnComplete). A tween with a target (set by the transform shortcuts, or SetTarget) dies
// silently, without callbacks, once that target leaves the scene. Endless loops never complete
// by themselves.
//
// Handles are weak: a handle of a tween that is gone reads as inactive and ignores every call.
// Callbacks may start and kill tweens freely; tweens started during the tween stage first move
// in the next frame.
//
// Sequences lay tweens out on one timeline (Append, Join, Insert, intervals and callbacks) and
// own them: a tween placed in a sequence is driven by it, runs on the sequence's clock, and is
// no longer controlled through its own handle. Lay a sequence out before it starts to play.
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <functional>
#include <memory>
#include <vector>

namespace sky {

class Transform;
class Random;
class TweenManager;

enum class LoopType { Restart, Yoyo };

// How a rotation tween reads its Euler angles:
// Fast - the shortest way to the end rotation;
// FastBeyond360 - the Euler angles literally, so 0 -> 720 spins twice;
// LocalAxisAdd - the angles are added to the start rotation about the object's own axes.
enum class RotateMode { Fast, FastBeyond360, LocalAxisAdd };

SKY_ENUM_NAMES(LoopType, {LoopType::Restart, "Restart"}, {LoopType::Yoyo, "Yoyo"});
SKY_ENUM_NAMES(RotateMode, {RotateMode::Fast, "Fast"}, {RotateMode::FastBeyond360, "FastBeyond360"},
               {RotateMode::LocalAxisAdd, "LocalAxisAdd"});

namespace detail {
class TweenCore;
class SequenceCore;
}  // namespace detail

// Weak handle to one tween or sequence; cheap to copy, empty by default.
class TweenHandle {
 public:
  TweenHandle() = default;

  // ---- settings (chainable; meant for before the tween starts) ----
  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetDelay(float seconds);
  // count: the number of plays, -1 forever; Yoyo plays every second loop backwards.
  TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
  // true: real time, running on while the game is frozen; false (the default): game time.
  TweenHandle& SetUpdate(bool realTime);
  // The tween dies silently once the target leaves the scene; Kill(target) finds it.
  TweenHandle& SetTarget(Object* target);
  TweenHandle& OnUpdate(std::function<void()> fn);    // after every step that moved the value
  TweenHandle& OnComplete(std::function<void()> fn);  // reached its end (or Kill(true))
  TweenHandle& OnKill(std::function<void()> fn);      // on every end: complete or killed

  // ---- control ----
  // Ends the tween; complete = true jumps to the end value first (an endless tween to the end
  // of its current loop) and fires OnComplete. Ignored for a tween inside a sequence.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause();
  void Play();

  // ---- state ----
  bool IsActive() const;   // alive: neither completed nor killed
  bool IsPlaying() const;  // alive and not paused
  // One loop's length, or all loops (infinity for endless loops); the delay is not included.
  float Duration(bool includeLoops = true) const;
  // Time played since the delay ended, over all loops.
  float Elapsed() const;

  bool operator==(const TweenHandle& other) const;

 protected:
  friend class TweenManager;
  friend class SequenceTween;
  explicit TweenHandle(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
  std::shared_ptr<detail::TweenCore> Lock() const { return core_.lock(); }
  std::weak_ptr<detail::TweenCore> core_;
};

// Handle to a sequence: a timeline of tweens, intervals and callbacks. Its default ease is
// Linear (the children keep their own curves).
class SequenceTween : public TweenHandle {
 public:
  SequenceTween() = default;

  // Places the tween after everything laid out so far.
  SequenceTween& Append(TweenHandle tween);
  // Starts the tween together with the one appended (or inserted) last.
  SequenceTween& Join(TweenHandle tween);
  // Places the tween at a time of the timeline; the length grows if it ends later.
  SequenceTween& Insert(float atTime, TweenHandle tween);
  SequenceTween& AppendInterval(float seconds);
  SequenceTween& AppendCallback(std::function<void()> fn);
  SequenceTween& InsertCallback(float atTime, std::function<void()> fn);
  // Shifts everything laid out so far later by `seconds`.
  SequenceTween& PrependInterval(float seconds);

  // The settings again, returning the sequence so that chains go on.
  SequenceTween& SetEase(Ease ease) { return Self(TweenHandle::SetEase(ease)); }
  SequenceTween& SetDelay(float seconds) { return Self(TweenHandle::SetDelay(seconds)); }
  SequenceTween& SetLoops(int count, LoopType type = LoopType::Restart) {
    return Self(TweenHandle::SetLoops(count, type));
  }
  SequenceTween& SetUpdate(bool realTime) { return Self(TweenHandle::SetUpdate(realTime)); }
  SequenceTween& SetTarget(Object* target) { return Self(TweenHandle::SetTarget(target)); }
  SequenceTween& OnUpdate(std::function<void()> fn) { return Self(TweenHandle::OnUpdate(std::move(fn))); }
  SequenceTween& OnComplete(std::function<void()> fn) { return Self(TweenHandle::OnComplete(std::move(fn))); }
  SequenceTween& OnKill(std::function<void()> fn) { return Self(TweenHandle::OnKill(std::move(fn))); }

 private:
  friend class TweenManager;
  explicit SequenceTween(std::weak_ptr<detail::TweenCore> core) : TweenHandle(std::move(core)) {}
  SequenceTween& Self(TweenHandle&) { return *this; }
  std::shared_ptr<detail::SequenceCore> LockSequence() const;
};

// All tweens of one scene.
class TweenManager {
 public:
  TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;
  ~TweenManager();

  // ---- any value through a getter and a setter (the getter is read when the tween starts) ----
  TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
  TweenHandle To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue, float duration);
  TweenHandle To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 endValue, float duration);
  // Rotations take the shortest way.
  TweenHandle To(std::function<Quat()> getter, std::function<void(Quat)> setter, Quat endValue, float duration);
  TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration);

  // ---- transform shortcuts; the transform is the target ----
  TweenHandle Move(Transform& t, Vec3 worldPosition, float duration);
  TweenHandle LocalMove(Transform& t, Vec3 localPosition, float duration);
  TweenHandle Scale(Transform& t, Vec3 localScale, float duration);
  TweenHandle Scale(Transform& t, float uniformScale, float duration);
  TweenHandle Rotate(Transform& t, Vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
  TweenHandle Rotate(Transform& t, Quat worldRotation, float duration);
  TweenHandle LocalRotate(Transform& t, Vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
  TweenHandle LocalRotate(Transform& t, Quat localRotation, float duration);

  // Shakes the local position about its start: `vibrato` oscillations over the duration, each
  // turning back from the last by up to `randomness` degrees at random, up to `strength` per
  // axis (an axis of strength 0 keeps still), shrinking to nothing when fadeOut is set. It
  // always ends at the start position. The randomness comes from the scene's seeded generator.
  TweenHandle ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90.0f,
                            bool fadeOut = true);
  TweenHandle ShakePosition(Transform& t, float duration, float strength, int vibrato = 10, float randomness = 90.0f,
                            bool fadeOut = true);
  // The same shake for any vector value (e.g. a UI element's anchored position).
  TweenHandle Shake(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Random& random, float duration,
                    Vec3 strength, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

  SequenceTween Sequence();

  // Calm motion, for players whom movement on screen troubles: tweens made from now on with a
  // bouncing ease (Back) go straight to their end (an endless one loses the overshoot), and
  // shakes move nothing. Tweens already running play on as they were made.
  void SetCalmMotion(bool calm) { calm_ = calm; }
  bool calmMotion() const { return calm_; }

  // Kills every tween whose target is `target`; returns how many.
  int Kill(const Object* target, bool complete = false);
  void KillAll(bool complete = false);
  bool IsTweening(const Object* target) const;
  // Live tweens and sequences (not counting those inside sequences).
  size_t ActiveCount() const;

  // ---- driven by the scene ----
  void Update(float dt, float realDt);
  // Drops every tween without callbacks (scene teardown).
  void Clear();

 private:
  friend class SequenceTween;
  TweenHandle Add(std::shared_ptr<detail::TweenCore> core);

  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
  // Tweens dropped by Clear during an update pass stay alive until the pass is over.
  std::vector<std::shared_ptr<detail::TweenCore>> dropped_;
  bool updating_ = false;
  unsigned clears_ = 0;  // lets an update pass notice a Clear made by one of its callbacks
  bool calm_ = false;
};

}  // namespace sky
