#pragma once
// Moves and turns its object along a BezierSpline from start to end in `travelTime` seconds, at a
// steady speed, facing the direction of travel; raises `onCompleted` once on arrival.
//
// The walker starts on its own when it has a spline (a newly set spline starts it from the
// beginning); Stop halts it where it is, Play resumes (or restarts after the end). It advances
// in Update by the frame's real step when `useRealTime` (the default: an approach flown while
// the game is frozen still arrives), otherwise by the game step.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/spline/BezierSpline.h"

#include <functional>
#include <vector>

namespace sky {

// Listeners of one walker event. A listener may add or remove listeners while it runs.
class WalkerEvent {
 public:
  void AddListener(std::function<void()> fn) {
    if (fn) listeners_.push_back(std::move(fn));
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  void Invoke() const {
    const auto snapshot = listeners_;
    for (auto& fn : snapshot) fn();
  }

 private:
  std::vector<std::function<void()>> listeners_;
};

class SplineWalker : public Component {
  SKY_COMPONENT(SplineWalker)

  Ref<BezierSpline> spline;
  float travelTime = 10.0f;  // seconds from start to end
  bool useRealTime = true;
  bool lookForward = true;  // turn the object to face the direction of travel
  WalkerEvent onCompleted;

  SplineWalker() = default;

  // Sets the spline and starts from its beginning (null stops the walker).
  void SetSpline(BezierSpline* s);
  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  bool completed() const { return completed_; }
  // Fraction of the path done, 0..1.
  float progress() const { return progress_; }

  void Update() override;

  static void Reflect(Reflector<SplineWalker>& r);

 private:
  void Restart();
  void Place();

  Ref<BezierSpline> started_;  // the spline the current run was started on
  float progress_ = 0.0f;
  double elapsed_ = 0.0;  // seconds of travel so far
  bool playing_ = false;
  bool completed_ = false;
  bool stopped_ = false;  // Stop was called: do not start on our own
};

}  // namespace sky
