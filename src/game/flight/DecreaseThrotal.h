#pragma once
// The approach guide in front of a runway: offers the landing-type popup when the plane
// enters, and flies the automatic landing: fade to black, carry the plane along the authored
// path, fade again, park it on the runway and let the runway complete the landing.
#include "engine/Component.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "game/flight/custScenePoint.h"

#include <functional>
#include <vector>

namespace sky {

class SimpleAirPlaneController;
class Runway;
class SplineWalker;

class DecreaseThrotal : public Component {
  SKY_COMPONENT(DecreaseThrotal)

  std::vector<custScenePoint> animationPoints;
  custScenePoint currentPoint;
  bool enter = false;
  Ref<SimpleAirPlaneController> s;
  bool Default = false;
  Ref<Transform> targetPos;
  // The plane that entered a guide last; shared by every guide.
  static inline Ref<SimpleAirPlaneController> EnterPlan;
  std::vector<TweenHandle> propellerTweens;
  Ref<Runway> myRunway;
  Ref<SplineWalker> walker;

  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void AutoLand();
  // Fades the black screen in, calls onHoldStart at full black, holds, and fades out, all in
  // real time so that a frozen game still sees the fade.
  void FadeInOut(std::function<void()> onHoldStart, float holdAdditional);
  // The same fade with nothing to call at full black (scripts and UI wiring).
  void FadeInOut(float holdAdditional);
  // The skip button of an automatic landing: the plane goes straight to the parking fade and
  // lands as at the path's end.
  void SkipLanding();

  static void Reflect(Reflector<DecreaseThrotal>& r);

 private:
  void OnFadeComplete();
  void OnPathEnd();
  void Park();
  void Landed();
  void StopPropellers();
  void WithdrawOffer();
  void ShowSkip(bool shown);

  TweenHandle fade_;        // the fade that runs now, so a skip can stop it
  bool pathEnded_ = false;  // the parking fade has begun: nothing left to skip
};

}  // namespace sky
