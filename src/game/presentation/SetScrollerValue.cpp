/*
 * Clamps valueToSet to 0..1 and writes it as the scroll position on each enable, so 1.5 lands at
 * 1; an object without a ScrollRect gets a warning.
 */
#include "game/presentation/SetScrollerValue.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/ScrollRect.h"

namespace sky {

void SetScrollerValue::OnEnable() {
  if (ScrollRect* scroll = gameObject().GetComponent<ScrollRect>())
    scroll->SetHorizontalNormalizedPosition(Math::Clamp01(valueToSet));
  else
    Log::Warning("SetScrollerValue on {}: no scroll view on the object", gameObject().name);
}

void SetScrollerValue::Reflect(Reflector<SetScrollerValue>& r) { r.Field("valueToSet", &SetScrollerValue::valueToSet); }

}  // namespace sky
