/*
 * Exposes the group's four fields to the reflector under their own names; no behaviour is computed
 * here.
 */
#include "engine/ui/CanvasGroup.h"

namespace sky {

void CanvasGroup::Reflect(Reflector<CanvasGroup>& r) {
  r.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace sky
