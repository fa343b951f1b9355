#pragma once
// The landing-type choice offered by an approach guide: land by hand or automatically.
#include "engine/Component.h"
#include "engine/ui/Button.h"

namespace sky {

class landingTypePopUp : public Component {
  SKY_COMPONENT(landingTypePopUp)

  Ref<Button> Manual;
  Ref<Button> Auto;

  static void Reflect(Reflector<landingTypePopUp>& r) {
    r.Field("Manual", &landingTypePopUp::Manual);
    r.Field("Auto", &landingTypePopUp::Auto);
  }
};

}  // namespace sky
