#pragma once
// One line of the cargo hold: a cargo kind and how many units of it are carried.
#include "engine/Reflect.h"
#include "game/core/Enums.h"

namespace sky {

struct InventoryItem {
  SKY_RECORD(InventoryItem)
  ItemName itemName = ItemName::Medicine;
  int32_t quantity = 0;

  InventoryItem() = default;
  InventoryItem(ItemName name, int32_t count) : itemName(name), quantity(count) {}

  static void Reflect(Reflector<InventoryItem>& r) {
    r.Field("itemName", &InventoryItem::itemName);
    r.Field("quantity", &InventoryItem::quantity);
  }
};

}  // namespace sky
