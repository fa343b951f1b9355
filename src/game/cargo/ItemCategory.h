#pragma once
// The order cards' cargo icons: for each destination airport, the icon of each cargo kind.
#include "engine/Reflect.h"
#include "game/core/Enums.h"

#include <string>
#include <vector>

namespace sky {

struct ItemWithIcon {
  SKY_RECORD(ItemWithIcon)
  ItemName itemsBelongTO = ItemName::Medicine;
  std::string icon;  // sprite name

  static void Reflect(Reflector<ItemWithIcon>& r) {
    r.Field("itemsBelongTO", &ItemWithIcon::itemsBelongTO);
    r.Field("icon", &ItemWithIcon::icon);
  }
};

struct ItemCategory {
  SKY_RECORD(ItemCategory)
  RunWayName catergoryName = RunWayName::None;  // the destination airport
  std::vector<ItemWithIcon> itemsIcon;

  static void Reflect(Reflector<ItemCategory>& r) {
    r.Field("catergoryName", &ItemCategory::catergoryName);
    r.Field("itemsIcon", &ItemCategory::itemsIcon);
  }
};

}  // namespace sky
