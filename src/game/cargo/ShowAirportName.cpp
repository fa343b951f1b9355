/*
 * Climbs from the marked target's parent towards the scene root on enable and copies the airport
 * name of the nearest runway found; the target's own object is not checked.
 */
#include "game/cargo/ShowAirportName.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "game/flight/Runway.h"

namespace sky {

void ShowAirportName::OnEnable() {
  OffScreenIndicatorTarget* target = scene().FindObjectOfType<OffScreenIndicatorTarget>();
  if (!target) return;
  for (Transform* p = target->transform().parent(); p; p = p->parent())
    if (Runway* runway = p->gameObject().GetComponent<Runway>()) {
      if (Text* t = _SampleText.Get()) t->text = runway->nameOfAirport;
      return;
    }
}

}  // namespace sky
