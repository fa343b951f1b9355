#pragma once
// The landing-type choice offered by an approach guide: land by hand or automatically.
#include "engine/Component.h"
#include "engine/ui/Button.h"

namespace sky {

class DecreaseThrotal;

class landingTypePopUp : public Component {
  SKY_COMPONENT(landingTypePopUp)

  Ref<Button> Manual;
  Ref<Button> Auto;
  // The approach guide the popup is open for: the choice belongs to that approach and closes
  // when the plane leaves it.
  Ref<DecreaseThrotal> offeredFor;

  static void Reflect(Reflector<landingTypePopUp>& r) {
    r.Field("Manual", &landingTypePopUp::Manual);
    r.Field("Auto", &landingTypePopUp::Auto);
  }
};

}  // namespace sky
