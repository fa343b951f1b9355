/*
 * Keeps a graphic joined to UiRegistry from Awake until OnDestroy.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/UiRegistry.h"

namespace sky {

void Graphic::Awake() { UiRegistry::Join(*this); }
void Graphic::OnDestroy() { UiRegistry::Leave(*this); }

}  // namespace sky
