#pragma once
// A plane of the roster and its button on the selection panel.
#include "engine/Component.h"
#include "engine/GameObject.h"

#include <string>

namespace sky {

// The parts of one roster button; it has no behaviour of its own.
class Buttonstates : public Component {
  SKY_COMPONENT(Buttonstates)
  Ref<GameObject> heighlight;  // the selection highlight
  Ref<GameObject> _iocn;       // the plane's icon
  Ref<GameObject> Overlay;     // the lock overlay

  static void Reflect(Reflector<Buttonstates>& r) {
    r.Field("heighlight", &Buttonstates::heighlight);
    r.Field("_iocn", &Buttonstates::_iocn);
    r.Field("Overlay", &Buttonstates::Overlay);
  }
};

// One roster entry.
struct PlanesInventory {
  SKY_RECORD(PlanesInventory)
  std::string planeName;  // in the save file and in analytics
  Ref<GameObject> model;  // carries the plane's PlanBuilderManager
  Ref<Buttonstates> button;
  bool isUnlock = false;
  std::string planeIcon;  // sprite shown by the unlock popups

  static void Reflect(Reflector<PlanesInventory>& r) {
    r.Field("planeName", &PlanesInventory::planeName);
    r.Field("model", &PlanesInventory::model);
    r.Field("button", &PlanesInventory::button);
    r.Field("isUnlock", &PlanesInventory::isUnlock);
    r.Field("planeIcon", &PlanesInventory::planeIcon);
  }
};

}  // namespace sky
