#pragma once
// A pick-up button of the cargo panel: selecting it binds the Take button to its cargo kind,
// and each Take puts one unit of that kind into the hold.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/core/Enums.h"

namespace sky {

class Text;

class MyPurchaseAbleItem1 : public Component {
  SKY_COMPONENT(MyPurchaseAbleItem1)

  ItemName itemName = ItemName::Medicine;
  Ref<Text> ownQuantity;         // units of this kind in the hold
  Ref<GameObject> HeighLighter;  // selection frame of this button
  // The selection frame currently shown, shared by every pick-up button.
  static inline Ref<GameObject> LastHeighLighter;

  void Awake() override;
  void FixedUpdate() override;

  void SelectItem();
  void PurchaseItem();

  static void Reflect(Reflector<MyPurchaseAbleItem1>& r);

 private:
  void ShowOwnCount();
};

}  // namespace sky
