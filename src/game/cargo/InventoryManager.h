#pragma once
// The plane's cargo hold: units held per cargo kind, at most ten in all, and the on-screen list
// of rows that shows them. The hold is not saved; every run starts empty.
#include "engine/GameObject.h"
#include "game/cargo/InventoryIcons.h"
#include "game/cargo/InventoryItem.h"
#include "game/core/Singleton.h"

#include <vector>

namespace sky {

class InventoryManager : public Singleton<InventoryManager> {
  SKY_COMPONENT(InventoryManager)

  static constexpr int kMaxTotalItems = 10;

  std::vector<InventoryIcons> allItemicons;
  std::vector<InventoryItem> inventory;  // in order of the first addition of each kind
  Ref<GameObject> inventoryText;         // row template; its parent is the list container
  std::vector<Ref<GameObject>> allInventoryObjects;

  void OnEnable() override;

  // Refused as a whole, with an error line, when the units would not fit.
  void AddItem(ItemName itemName, int quantity);
  void RemoveItem(ItemName itemName, int quantity);
  int GetCount(ItemName itemName) const;
  int GetTotalInventoryCount() const;
  void UpdateInventoryDisplay();
  void ClearInventory();
  int maxTotalItems() const { return kMaxTotalItems; }

  static void Reflect(Reflector<InventoryManager>& r);

 private:
  bool displayedOnce_ = false;
};

}  // namespace sky
