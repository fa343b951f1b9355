/*
 * Records a popup's anchored position once for the class and reapplies it, shifted sideways, at
 * each enable.
 */
#include "game/flight/PositionReseter.h"

namespace sky {

void PositionReseter::Awake() {
  // Zero stands for nothing recorded yet, so a later instance does not overwrite the first nonzero
  // position.
  if (initialPos != Vec3(0.0f) || !popup) return;
  initialPos = Vec3(popup->anchoredPosition, 0.0f);
}

void PositionReseter::OnEnable() {
  if (popup) popup->anchoredPosition = Vec2(initialPos.x + offsetX, initialPos.y);
}

void PositionReseter::Reflect(Reflector<PositionReseter>& r) {
  r.Field("popup", &PositionReseter::popup);
  r.Field("offsetX", &PositionReseter::offsetX);
  r.Property<Vec3>(
      "initialPos", [](PositionReseter&) { return initialPos; },
      [](PositionReseter&, const Vec3& v) { initialPos = v; });
}

}  // namespace sky
