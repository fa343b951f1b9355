/*
 * Adds components to their scene's registry and removes them; leaving without a registry does
 * nothing.
 */
#include "engine/ui/UiRegistry.h"

#include "engine/Component.h"

namespace sky {

void UiRegistry::Join(Component& c) { c.scene().System<UiRegistry>().Add(&c); }

void UiRegistry::Leave(Component& c) {
  if (UiRegistry* r = c.scene().FindSystem<UiRegistry>()) r->Remove(&c);
}

}  // namespace sky
