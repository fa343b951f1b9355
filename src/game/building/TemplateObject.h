#pragma once
// One tile of the part catalogue: shows an entry's icon, price, lock and mounted tick; a tap
// buys the entry, and a tap on a bought entry mounts it. Mounting is a chain on game time:
// close-up camera on, 1 s, the part flies in (0.3 s, real time), 1 s, tiles refreshed, 1 s,
// catalogue back.
#include "engine/GameObject.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/building/PlanParts.h"

#include <string>

namespace sky {

class PlanBuilderManager;

class TemplateObject : public Component {
  SKY_COMPONENT(TemplateObject)

  Ref<GameObject> tick;
  sky::PartName PartName = sky::PartName::none;
  Ref<Text> price;
  Ref<Image> icon;
  Ref<GameObject> Model;
  int Id = 0;
  bool isPurchased = false;
  bool isLocked = false;
  int itemPrice = 0;
  Ref<GameObject> Lock;
  Ref<GameObject> priceParent;
  CameraValues valueForthis;
  float positionDamping = 10.0f;
  Ref<Transform> lastParent;
  // A part the balance cannot pay for looks it: `shortOfCash` shows the dimming over the tile
  // and the price label takes `shortPriceColor` instead of `priceColor`.
  Ref<GameObject> shortOfCash;
  Color priceColor = Color::Hex(0x1F2A44);
  Color shortPriceColor = Color::Hex(0xE23B3B);
  bool cantAfford = false;  // for sale, not bought, and dearer than the balance

  // Shared by every tile: the copy being mounted, the close-up camera left on by a mount and
  // the follow target that camera had before it was detached.
  static inline Ref<GameObject> dragInstance;
  static inline Ref<VirtualCamera> lastOnCamera;
  static inline Ref<Transform> follow;

  // Keeps the affordable look in step with the balance, which changes under an open catalogue.
  void LateUpdate() override;

  void OnInitialized(const item& _item, sky::PartName partName, const CameraValues& value);
  void OnInitialized1(const item& _item, sky::PartName partName, const CameraValues& value);
  void PurchaseItem();
  void OnBeginDrag();
  void OnDrag();
  void OnEndDrag();
  void OffCamera();

  // A mount chain has started and not yet shown the catalogue again.
  static bool MountInProgress() { return static_cast<bool>(chainOwner_); }
  // The entry this tile shows, inside the plane's slot (null once it is gone).
  item* Entry() const;
  float alignDistanceThreshold() const { return alignDistanceThreshold_; }

  static void Reflect(Reflector<TemplateObject>& r);

 private:
  void SetUp(const item& entry, sky::PartName kind, const CameraValues& value);
  void UpdateTile();
  void ShowAffordable();
  void OffNow();
  PlanParts* Slot() const;

  Ref<PlanBuilderManager> planBuilder;
  int entryId_ = -1;  // Myitems: the entry is found again by its id within the slot
  Ref<Transform> targetObject;
  float alignDistanceThreshold_ = 5.0f;
  Quat initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
  // The tile whose mount chain runs; empties by itself if that tile is removed.
  static inline Ref<TemplateObject> chainOwner_;
};

}  // namespace sky
