#pragma once
// Puts a popup back on its first recorded place (shifted by offsetX) each time it opens.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

namespace sky {

class PositionReseter : public Component {
  SKY_COMPONENT(PositionReseter)

  Ref<RectTransform> popup;
  float offsetX = -120.0f;
  // Class-wide: the first instance created records it.
  static inline Vec3 initialPos{0.0f};

  void Awake() override;
  void OnEnable() override;

  static void Reflect(Reflector<PositionReseter>& r);
};

}  // namespace sky
