#pragma once
// Something a canvas draws (a picture or a label): its colour and whether it takes taps.
#include "engine/Component.h"
#include "engine/Math.h"

namespace sky {

class Graphic : public Component {
 public:
  static constexpr const char* TypeName = "Graphic";

  Color color{1, 1, 1, 1};
  bool raycastTarget = true;  // taps that land on it stop here

  // Known to the scene's UI walk while alive (see UiRegistry.h).
  void Awake() override;
  void OnDestroy() override;

  static void Reflect(Reflector<Graphic>& r) {
    r.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
  }
};

}  // namespace sky
