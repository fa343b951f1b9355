#pragma once
// Pairs a cargo kind with the icon its row in the on-screen hold list shows.
#include "engine/Reflect.h"
#include "game/core/Enums.h"

#include <string>

namespace sky {

struct InventoryIcons {
  SKY_RECORD(InventoryIcons)
  ItemName itemName = ItemName::Medicine;
  std::string icon;  // sprite name

  static void Reflect(Reflector<InventoryIcons>& r) {
    r.Field("itemName", &InventoryIcons::itemName);
    r.Field("icon", &InventoryIcons::icon);
  }
};

}  // namespace sky
