#include "game/flight/DeActiveThrotal.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Slider.h"
#include "game/flight/FlightServices.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flow/TutorialManager.h"

namespace sky {

void DeActiveThrotal::OnTriggerExit(Collider& other) {
  TutorialManager* t = TutorialManager::Instance();
  if (!t || !t->isTutorial) return;
  if (!other.gameObject().GetComponent<SimpleAirPlaneController>() || !RequestIsPresent()) return;
  if (t->_throtal) {
    t->_throtal->SetValue(1.0f);
    t->_throtal->interactable = false;
  }
  // Removal waits for the end of the frame, so the trigger dispatch is not disturbed.
  scene().Destroy(&gameObject());
}

}  // namespace sky
