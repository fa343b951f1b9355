/*
 * Keeps the travel state of one run and places the object from it. Restart begins a run on the
 * current spline, Update adds time and derives progress_, and Place writes position and rotation.
 * started_ remembers which spline the run belongs to, so a change of the public field is detected
 * by comparison.
 */
#include "engine/spline/SplineWalker.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace sky {

void SplineWalker::SetSpline(BezierSpline* s) {
  spline.Reset(s);
  // Cleared before Restart, which would otherwise leave the new run halted.
  stopped_ = false;
  Restart();
}

void SplineWalker::Play() {
  stopped_ = false;
  if (!spline) return;
  // A spline swapped while stopped is caught here, since Update skips its own restart then.
  if (completed_ || started_ != spline) {
    Restart();
    return;
  }
  playing_ = true;
}

void SplineWalker::Stop() {
  stopped_ = true;
  playing_ = false;
}

void SplineWalker::Restart() {
  started_ = spline;
  progress_ = 0.0f;
  elapsed_ = 0.0;
  completed_ = false;
  playing_ = spline && !stopped_;
  if (playing_) Place();
}

void SplineWalker::Place() {
  const BezierSpline* s = spline.Get();
  if (!s || !gameObject_) return;
  transform().SetPosition(s->Evaluate(progress_));
  // A single point has no direction, so the rotation is left alone.
  if (lookForward && s->segmentCount() > 0) transform().SetRotation(Math::LookRotation(s->EvaluateTangent(progress_)));
}

void SplineWalker::Update() {
  // A spline set straight into the field, cleared, or destroyed is noticed here.
  if (!spline) {
    started_ = nullptr;
    playing_ = false;
    return;
  }
  if (started_ != spline && !stopped_) Restart();
  if (!playing_) return;
  const float step = useRealTime ? time().unscaledDeltaTime : time().deltaTime;
  if (step <= 0.0f) return;
  elapsed_ += step;
  // Time is summed in double so that many small frames add up to exactly the travel time.
  const bool arrived = !(travelTime > 0.0f) || elapsed_ >= static_cast<double>(travelTime) - 1e-6;
  // After 2.5 of 10 seconds this is 0.25; arrival sets exactly 1.
  progress_ = arrived ? 1.0f : static_cast<float>(elapsed_ / travelTime);
  Place();
  if (arrived) {
    // The state is final before listeners run, so one that calls Play starts a new run that is not
    // overwritten afterwards.
    playing_ = false;
    completed_ = true;
    onCompleted.Invoke();
  }
}

void SplineWalker::Reflect(Reflector<SplineWalker>& r) {
  r.Field("spline", &SplineWalker::spline)
      .Field("travelTime", &SplineWalker::travelTime)
      .Field("useRealTime", &SplineWalker::useRealTime)
      .Field("lookForward", &SplineWalker::lookForward)
      .Property<float>("progress", [](SplineWalker& w) { return w.progress(); })
      .Property<bool>("completed", [](SplineWalker& w) { return w.completed(); })
      .Property<bool>("isPlaying", [](SplineWalker& w) { return w.IsPlaying(); })
      .Op("Play", &SplineWalker::Play)
      .Op("Stop", &SplineWalker::Stop);
}

}  // namespace sky
