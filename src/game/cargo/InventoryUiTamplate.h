#pragma once
// The row template of the on-screen hold list: the cargo kind's icon and the units held.
#include "engine/Component.h"
#include "engine/Object.h"

namespace sky {

class Image;
class Text;

class InventoryUiTamplate : public Component {
  SKY_COMPONENT(InventoryUiTamplate)

  Ref<Image> icon;
  Ref<Text> QuantityText;

  static void Reflect(Reflector<InventoryUiTamplate>& r);
};

}  // namespace sky
