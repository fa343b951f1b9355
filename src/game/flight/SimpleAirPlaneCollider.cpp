/*
 * Latches a flag when this trigger meets something that counts as a crash;
 * SimpleAirPlaneController polls the flags of its sensors and clears them.
 */
#include "game/flight/SimpleAirPlaneCollider.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/flight/DecreaseThrotal.h"
#include "game/flight/FlightServices.h"
#include "game/flight/LandingArea.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flow/GameManager.h"

namespace sky {

void SimpleAirPlaneCollider::Awake() {
  // A preset controller is kept. If the root has none either, the grace test in OnTriggerEnter is
  // skipped.
  if (controller) return;
  Transform* root = transform().root();
  if (root) controller = Ref<SimpleAirPlaneController>(root->gameObject().GetComponent<SimpleAirPlaneController>());
}

void SimpleAirPlaneCollider::OnTriggerEnter(Collider& other) {
  GameManager* gm = GameManager::Instance();
  if (gm && gm->IsAutoLanding) return;
  // ResetPlane raises crashTimer, so a revived plane ignores whatever it touches at first.
  if (controller && controller->crashTimer > 0) return;
  const GameObject& go = other.gameObject();
  if (IsCargoHold(go) || go.GetComponent<SimpleAirPlaneCollider>() || go.GetComponent<LandingArea>() ||
      go.GetComponent<DecreaseThrotal>())
    return;
  collideSometing = true;
}

void SimpleAirPlaneCollider::Reflect(Reflector<SimpleAirPlaneCollider>& r) {
  r.Field("collideSometing", &SimpleAirPlaneCollider::collideSometing);
  r.Field("controller", &SimpleAirPlaneCollider::controller);
}

}  // namespace sky
