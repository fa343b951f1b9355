#include "engine/spline/SplineWalker.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace sky {

void SplineWalker::SetSpline(BezierSpline* s) {
  spline.Reset(s);
  stopped_ = false;
  Restart();
}

void SplineWalker::Play() {
  stopped_ = false;
  if (!spline) return;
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
  completed_ = false;
  playing_ = spline && !stopped_;
  if (playing_) Place();
}

void SplineWalker::Place() {
  const BezierSpline* s = spline.Get();
  if (!s) return;
  transform().SetPosition(s->Evaluate(progress_));
  if (lookForward && s->segmentCount() > 0) transform().SetRotation(Math::LookRotation(s->EvaluateTangent(progress_)));
}

void SplineWalker::Update() {
  // A spline set straight into the field (or a removed one) is noticed here.
  if (started_ != spline) {
    if (!spline) {
      started_ = nullptr;
      playing_ = false;
      return;
    }
    if (!stopped_) Restart();
  }
  if (!playing_ || !spline) return;
  const float step = useRealTime ? time().unscaledDeltaTime : time().deltaTime;
  if (step <= 0.0f) return;
  progress_ = travelTime > 0.0f ? Math::Clamp01(progress_ + step / travelTime) : 1.0f;
  Place();
  if (progress_ >= 1.0f) {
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
