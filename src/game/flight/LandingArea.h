#pragma once
// The trigger volume over a runway's end: registers a hand-flown plane with its runway, flies
// the airport's name banner across the screen and shows the landing hints.
#include "engine/Component.h"
#include "game/core/Enums.h"

namespace sky {

class Runway;
class DecreaseThrotal;

class LandingArea : public Component {
  SKY_COMPONENT(LandingArea)

  Ref<Runway> runway;
  Ref<DecreaseThrotal> decreaseThrotal;
  // The airport whose banner played last; lives for the whole run.
  static inline RunWayName oldRunway = RunWayName::None;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  static void Reflect(Reflector<LandingArea>& r);
};

}  // namespace sky
