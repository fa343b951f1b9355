/*
 * Every late update tests whether a landing by hand is possible and, if not, switches the listed
 * hints off; it never switches one on.
 */
#include "game/scene/HintRules.h"

#include "engine/GameObject.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flow/GameManager.h"

namespace sky {

bool LandingHintTruth::HintTrue() const {
  const SimpleAirPlaneController* p = plane.Get();
  if (!p || p->planeIsDead || p->airplaneState != AirplaneState::Flying) return false;
  // A missing game manager counts as no automatic approach, while a missing plane already made the
  // hint false.
  const GameManager* gm = gameManager.Get();
  return !(gm && gm->IsAutoLanding);
}

void LandingHintTruth::LateUpdate() {
  if (HintTrue()) return;
  for (auto& h : hints)
    if (h && h->activeSelf()) h->SetActive(false);
}

void LandingHintTruth::Reflect(Reflector<LandingHintTruth>& r) {
  r.Field("plane", &LandingHintTruth::plane).Field("gameManager", &LandingHintTruth::gameManager);
  r.Property<bool>("hintTrue", [](LandingHintTruth& t) { return t.HintTrue(); });
}

}  // namespace sky
