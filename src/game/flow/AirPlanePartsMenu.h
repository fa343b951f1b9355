#pragma once
// One part-kind button of the edit panel, with the tick shown once that kind is mounted.
#include "engine/GameObject.h"
#include "engine/Reflect.h"
#include "game/core/Enums.h"

namespace sky {

struct AirPlanePartsMenu {
  SKY_RECORD(AirPlanePartsMenu)
  Ref<GameObject> Button;
  PartName name = PartName::none;
  Ref<GameObject> Tick;

  static void Reflect(Reflector<AirPlanePartsMenu>& r) {
    r.Field("Button", &AirPlanePartsMenu::Button);
    r.Field("name", &AirPlanePartsMenu::name);
    r.Field("Tick", &AirPlanePartsMenu::Tick);
  }
};

}  // namespace sky
