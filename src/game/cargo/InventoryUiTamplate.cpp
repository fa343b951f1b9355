/*
 * Registers the row's icon and count references by name, so they can be reached through
 * reflection.
 */
#include "game/cargo/InventoryUiTamplate.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace sky {

void InventoryUiTamplate::Reflect(Reflector<InventoryUiTamplate>& r) {
  r.Field("icon", &InventoryUiTamplate::icon);
  r.Field("QuantityText", &InventoryUiTamplate::QuantityText);
}

}  // namespace sky
