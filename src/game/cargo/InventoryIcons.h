#pragma once
// Pairs a cargo kind with the icon its row in the on-screen hold list shows.
#include "engine/Reflect.h"
#include "game/core/Enums.h"

#include <cctype>
#include <string>

namespace sky {

// The sprite every screen draws for a cargo kind ("cargo-medicine"): the order cards, the
// cargo panel, the hold list and the radio show one picture per kind, under one name that
// the driver's `screen` answer lists.
inline std::string CargoIconSprite(ItemName kind) {
  std::string name = "cargo-";
  for (const char ch : ToString(kind)) name += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return name;
}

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
