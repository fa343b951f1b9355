/*
 * Runs one catalogue tile from display through purchase to mounting. The set-up methods fill the
 * tile from a slot entry and the settings store, and PurchaseItem either buys the entry or, once
 * bought, starts a mount. A mount passes through OnBeginDrag, OffCamera, OnEndDrag and OffNow,
 * with scheduler delays between the stages, and ends by refreshing the tiles. The copy in flight,
 * the close-up camera and its follow target are static, so the tiles share them and only one mount
 * can use them at a time. Entries are looked up again by id at each stage, because a mount
 * replaces the model an entry points to.
 */
#include "game/building/TemplateObject.h"

#include "game/core/Strings.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/building/GlowingMaterial_Setting.h"
#include "game/building/PlanBuilderManager.h"
#include "game/building/PlanEditManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/StoredKeys.h"
#include "game/flight/FreeLookMouseControl.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialManager.h"
#include "platform/Haptics.h"

#include <algorithm>

namespace sky {
namespace {

// The model hides by an empty material list, on itself or on the meshes it is made of.
void HideModel(item& entry) {
  GameObject* model = entry._partModle.Get();
  if (!model) return;
  // A renderer on the model itself wins, and the dependent list is then left alone. Only a model
  // without one is hidden through its listed meshes.
  if (MeshRenderer* own = model->GetComponent<MeshRenderer>()) {
    own->sharedMaterials.clear();
    return;
  }
  for (Ref<MeshRenderer>& dep : entry.Depandent_rendrer)
    if (MeshRenderer* r = dep.Get()) r->sharedMaterials.clear();
}

}  // namespace

// Null when the plane is gone or has no slot of this kind, so callers test the result before using
// it.
PlanParts* TemplateObject::Slot() const {
  PlanBuilderManager* plane = planBuilder.Get();
  return plane ? plane->FindSlot(PartName) : nullptr;
}

item* TemplateObject::Entry() const {
  PlanParts* slot = Slot();
  if (!slot) return nullptr;
  // The first entry with the id wins, so ids need to be unique within a slot. The pointer leads
  // into the slot's own list and should not be kept across changes to that list.
  for (item& e : slot->item)
    if (e.Id == entryId_) return &e;
  return nullptr;
}

// ---- set-up ----

void TemplateObject::SetUp(const item& entry, sky::PartName kind, const CameraValues& value) {
  // Slot() below reads planBuilder and PartName, so both are assigned before it is called.
  valueForthis = value;
  if (GameObject* t = tick.Get()) t->SetActive(false);
  planBuilder = scene().FindObjectOfType<PlanBuilderManager>();
  PartName = kind;
  isLocked = entry.isLocked;
  Id = entry.Id;
  entryId_ = entry.Id;
  PlanParts* slot = Slot();
  // The tick marks the entry whose model is the one mounted in the slot. The test for a set
  // `lastmodle` keeps an empty slot from matching an entry that has no model.
  if (slot && slot->lastmodle && slot->lastmodle == entry._partModle.Get())
    if (GameObject* t = tick.Get()) t->SetActive(true);
  KeyValueStore* store = scene().services().Get<KeyValueStore>();
  PlanBuilderManager* plane = planBuilder.Get();
  // Ownership comes from the store, keyed by plane, part kind and id, and not from the entry.
  // Without a store or a plane the tile counts as not bought.
  isPurchased = store && plane && StoredKeys::PartPurchased(plane->PlaneName, ToString(kind), Id).IsSet(*store);
}

// Fills the tile as OnInitialized1 does and also drives the tutorial, which points at the entry
// with id 0 only. Use it when the catalogue is opened, not to refresh it.
void TemplateObject::OnInitialized(const item& _item, sky::PartName partName, const CameraValues& value) {
  SetUp(_item, partName, value);
  GameManager* gm = GameManager::Instance();
  const bool tutorial = TutorialManager::IsRunning();
  if (gm && gm->showInstructionBuild && !tutorial && Id == 0)
    TutorialManager::Hint(isPurchased ? Strings::Text("tutorial.desktop0") : Strings::Text("tutorial.purchased"));
  itemPrice = _item.price;
  Model = _item._partModle;
  if (Text* label = price.Get()) label->text = Strings::Number(itemPrice);
  if (Image* img = icon.Get()) {
    img->sprite = _item._iconSprite;
    img->SetNativeSize();
  }
  UpdateTile();
  // The highlight depends on ownership: a bought first part gets the scroll highlight, an unbought
  // one the item highlight. The hint text is sent only while the tutorial runs.
  if (Id == 0) {
    TutorialManager* t = TutorialManager::Instance();
    std::string hint;
    if (isPurchased) {
      if (t) t->HeighLightScrol(&transform());
      hint = Strings::Text("tutorial.desktop0");
    } else {
      if (t) t->HeighLightitem(&transform());
      hint = Strings::Text("tutorial.purchase");
    }
    if (tutorial) TutorialManager::Hint(hint);
  }
}

// The quiet variant: the same tile contents without hints or highlights, which lets OffNow refresh
// the tiles after a mount.
void TemplateObject::OnInitialized1(const item& _item, sky::PartName partName, const CameraValues& value) {
  SetUp(_item, partName, value);
  itemPrice = _item.price;
  Model = _item._partModle;
  if (Text* label = price.Get()) label->text = Strings::Number(itemPrice);
  if (Image* img = icon.Get()) {
    img->sprite = _item._iconSprite;
    img->SetNativeSize();
  }
  UpdateTile();
}

// A locked tile shows just the lock, with icon and price hidden. An unlocked one shows its icon,
// and its price only until it is bought.
void TemplateObject::UpdateTile() {
  if (GameObject* l = Lock.Get()) l->SetActive(isLocked);
  if (Image* img = icon.Get()) img->gameObject().SetActive(!isLocked);
  if (GameObject* p = priceParent.Get()) p->SetActive(!isLocked && !isPurchased);
  ShowAffordable();
}

void TemplateObject::ShowAffordable() {
  // A balance equal to the price is enough: at a price of 500, a balance of 499 dims the tile and
  // 500 does not. Locked and bought tiles are never dimmed.
  cantAfford = !isLocked && !isPurchased && CurrencyManager::currentCash < static_cast<float>(itemPrice);
  // This runs every frame, so the object is switched only when its state really changes.
  if (GameObject* d = shortOfCash.Get(); d && d->activeSelf() != cantAfford) d->SetActive(cantAfford);
  if (Text* label = price.Get()) label->color = cantAfford ? shortPriceColor : priceColor;
}

void TemplateObject::LateUpdate() { ShowAffordable(); }

// ---- tap ----

void TemplateObject::PurchaseItem() {
  // While the tutorial runs, only the tile with id 0 reacts to taps.
  if (TutorialManager::IsRunning() && Id != 0) return;
  if (isPurchased) {
    OnBeginDrag();
    // OnBeginDrag may refuse, for example because this part is already mounted. With no copy there
    // is nothing to film or to finish, so no chain is started.
    if (!dragInstance) return;
    // The camera of the previous mount had its targets cleared by OffCamera. They are given back
    // here, before the shared reference moves on to the new copy's camera.
    if (VirtualCamera* cam = lastOnCamera.Get()) {
      cam->follow = follow;
      cam->lookAt = follow;
      lastOnCamera = nullptr;
    }
    // Inactive children are searched too, since the close-up camera may be switched off inside the
    // copied model.
    lastOnCamera = dragInstance->GetComponentInChildren<VirtualCamera>(/*includeInactive=*/true);
    if (VirtualCamera* cam = lastOnCamera.Get()) cam->gameObject().SetActive(true);
    chainOwner_ = this;
    scene().scheduler().Invoke(this, 1.0, [this] { OffCamera(); });
    return;
  }
  GameManager* gm = GameManager::Instance();
  // Ownership is tested first, so a bought part can still be mounted even if its entry is marked
  // locked.
  if (isLocked) {
    if (gm) gm->LockPanelShow(icon ? icon->sprite : std::string());
    return;
  }
  CurrencyManager* cash = CurrencyManager::Instance();
  KeyValueStore* store = scene().services().Get<KeyValueStore>();
  PlanBuilderManager* plane = planBuilder.Get();
  // Tested before anything is written, so a refusal leaves both balance and store as they were.
  if (!cash || !store || !plane) {
    Log::Warning("TemplateObject: no cash manager, settings store or plane; the purchase is refused");
    return;
  }
  // The purchase key is written before the balance, so the balance's flush commits both in
  // one transaction: killed at any moment, the next start sees both or neither.
  const FlagKey key = StoredKeys::PartPurchased(plane->PlaneName, ToString(PartName), Id);
  // The earlier value is remembered so that a refused payment can restore it exactly, or delete
  // the key if there was none.
  const std::optional<StoredValue> before = store->Find(key.name);
  if (CurrencyManager::currentCash >= static_cast<float>(itemPrice)) key.Set(*store, true);
  if (!cash->TrySpend(itemPrice)) {
    if (before)
      store->Put(key.name, *before);
    else
      store->DeleteKey(key.name);
    return;
  }
  isPurchased = true;
  // Set once more because the write above is skipped when its own balance test fails; after a
  // successful payment the key must be present in either case.
  key.Set(*store, true);
  if (Status s = store->Flush(); !s.IsOk())
    Log::Error("TemplateObject: the purchase could not be flushed: {}", s.Error());
  if (GameObject* p = priceParent.Get()) p->SetActive(false);
  if (TutorialManager* t = TutorialManager::Instance()) {
    t->HeighLightScrol(&transform());
    if (t->isTutorial || (gm && gm->showInstructionBuild)) t->ShowInstruction(Strings::Text("tutorial.desktop0"));
  }
  UpdateTile();
}

// ---- mounting ----

void TemplateObject::OnBeginDrag() {
  PlanParts* slot = Slot();
  item* entry = Entry();
  GameObject* model = Model.Get();
  // Refuses a part that is not bought, has lost its slot, entry or model, or is the one already
  // mounted.
  if (!slot || !entry || !isPurchased || !model || model == slot->lastmodle.Get()) return;
  // Every model of the slot is emptied, this entry's included, so that two variants of a part
  // never show together.
  for (item& other : slot->item) HideModel(other);

  GameObject* copy = scene().Instantiate(*model, model->transform().parent());
  copy->name = model->name + " Clone";
  dragInstance = copy;
  FreeLookMouseControl::DontMove = true;  // the edit camera ignores drags until the mount
  if (auto* glow = copy->GetComponent<GlowingMaterial_Setting>()) glow->Remove_Glowing();
  // The copy was cloned from a model whose materials have just been cleared, so it takes them from
  // the entry. Its renderers stay off until OnEndDrag, which hides it during the camera's first
  // second.
  if (MeshRenderer* own = copy->GetComponent<MeshRenderer>()) {
    own->SetEnabled(false);
    own->sharedMaterials = entry->mat;
  } else {
    for (MeshRenderer* r : copy->GetComponentsInChildren<MeshRenderer>(true)) {
      r->SetEnabled(false);
      r->sharedMaterials = entry->mat;
    }
  }
  copy->transform().SetPosition(model->transform().position());
  initialRotation = copy->transform().rotation();
  targetObject = &model->transform();
  alignDistanceThreshold_ = glm::length(copy->transform().position() - model->transform().position());
  // The catalogue stays hidden for the whole chain; the last callback scheduled by OffNow shows it
  // again.
  if (GameManager* gm = GameManager::Instance())
    if (GameObject* panel = gm->partParent.Get()) panel->SetActive(false);
  if (TutorialManager* t = TutorialManager::Instance()) t->HideHeighlighter();
}

// Moves the copy under the pointer, on a plane through the target that faces the camera, and turns
// it towards the target's rotation as it gets near.
void TemplateObject::OnDrag() {
  GameObject* copy = dragInstance.Get();
  Transform* target = targetObject.Get();
  Camera* cam = Camera::main(scene());
  if (!copy || !target || !cam) return;
  Vec3 normal = -cam->transform().forward();
  const float len = glm::length(normal);
  normal = len > 0.00001f ? normal / len : Vec3(0.0f);
  const Ray ray = cam->ScreenPointToRay(scene().System<Input>().mousePosition());
  const float denom = glm::dot(normal, ray.direction);
  // A ray almost parallel to the plane has no usable crossing point, and dividing by such a small
  // value would throw the part far away.
  if (std::abs(denom) < 1e-6f) return;
  // Distance along the ray to the plane. For a target 12 units straight ahead and a ray through
  // the view centre, the dot product is -12 and `denom` is -1, which gives 12.
  const float dist = glm::dot(target->position() - ray.origin, normal) / denom;
  if (dist < 0.0f) return;
  const Vec3 hit = ray.GetPoint(dist);
  Transform& t = copy->transform();
  // The share of the remaining gap closed in this frame: with a damping of 10, a frame of 0.02 s
  // closes 0.2 of it. The clamp keeps a long frame from overshooting the pointer.
  const float follow01 = std::clamp(time().unscaledDeltaTime * positionDamping, 0.0f, 1.0f);
  t.SetPosition(t.position() + (hit - t.position()) * follow01);
  // Grows from 0 at the threshold distance to 1 on the target. A zero threshold would divide by
  // zero, so it gives 0 and the initial rotation is kept.
  const float align =
      alignDistanceThreshold_ == 0.0f
          ? 0.0f
          : std::clamp(1.0f - glm::length(hit - target->position()) / alignDistanceThreshold_, 0.0f, 1.0f);
  t.SetRotation(glm::slerp(initialRotation, target->rotation(), align));
}

void TemplateObject::OffCamera() {
  // The camera is a child of the copy, which OnEndDrag is about to move. Detaching it and clearing
  // its targets holds the shot still while the part flies in; the old parent and target are saved
  // first for later restoring.
  if (VirtualCamera* cam = lastOnCamera.Get()) {
    follow = cam->follow;
    lastParent = cam->transform().parent();
    cam->transform().SetParent(nullptr, /*keepWorld=*/true);
    cam->follow = nullptr;
    cam->lookAt = nullptr;
  }
  OnEndDrag();
  scene().scheduler().Invoke(this, 1.0, [this] { OffNow(); });
}

// Completes the mount: the copy takes the old model's place in the scene, the entry and the slot,
// then flies in. Without a copy it does nothing, so a repeated call is harmless.
void TemplateObject::OnEndDrag() {
  GameObject* copy = dragInstance.Get();
  if (!copy) return;
  if (MeshRenderer* own = copy->GetComponent<MeshRenderer>()) {
    own->SetEnabled(true);
  } else {
    for (MeshRenderer* r : copy->GetComponentsInChildren<MeshRenderer>(true)) r->SetEnabled(true);
  }
  if (Haptics* h = scene().services().Get<Haptics>()) h->SoftImpact();
  FreeLookMouseControl::DontMove = false;

  PlanParts* slot = Slot();
  item* entry = Entry();
  GameObject* model = Model.Get();
  if (model)
    if (auto* glow = model->GetComponent<GlowingMaterial_Setting>()) glow->Remove_Glowing();
  if (model) {
    Transform& t = copy->transform();
    // The end position and angles below are local to the model's parent, so the copy must share
    // that parent for them to mean the same place.
    t.SetParent(model->transform().parent(), /*keepWorld=*/true);
    const Vec3 endPos = model->transform().localPosition;
    const Vec3 endAngles = model->transform().localEulerAngles();
    // The flight starts at the main camera, so the part appears to come from the viewer.
    if (Camera* cam = Camera::main(scene())) t.SetPosition(cam->transform().position());
    scene().tweens().LocalMove(t, endPos, 0.3f).SetUpdate(true);
    scene().tweens().LocalRotate(t, endAngles, 0.3f, RotateMode::Fast).SetUpdate(true);
    // Destroyed only after its parent, position and angles have been read for the flight.
    scene().Destroy(model);
  }
  // The tile, slot and entry must all move to the copy, as the old model is being destroyed. The
  // tick test, the next clone and HideModel all depend on these references.
  Model = copy;
  if (slot) slot->lastmodle = copy;
  if (entry) {
    entry->_partModle = copy;
    // For a part made of several meshes the list still names the old model's renderers, so it is
    // rebuilt from the copy.
    if (!copy->GetComponent<MeshRenderer>()) {
      entry->Depandent_rendrer.clear();
      for (MeshRenderer* r : copy->GetComponentsInChildren<MeshRenderer>(true))
        entry->Depandent_rendrer.emplace_back(r);
    }
  }
  if (!copy->GetComponent<GlowingMaterial_Setting>()) {
    auto* glow = copy->AddComponent<GlowingMaterial_Setting>();
    if (MeshRenderer* own = copy->GetComponent<MeshRenderer>()) {
      glow->all_Renders.emplace_back(own);
    } else {
      // Only direct children are collected here, unlike the searches above that go through the
      // whole hierarchy.
      for (Transform* child : copy->transform().children())
        if (MeshRenderer* r = child->gameObject().GetComponent<MeshRenderer>()) glow->all_Renders.emplace_back(r);
    }
  }
  TutorialManager* tutorial = TutorialManager::Instance();
  if (tutorial && tutorial->isTutorial && tutorial->lastHeighLighter) {
    scene().Destroy(tutorial->lastHeighLighter.Get());
    tutorial->lastHeighLighter = nullptr;
  }
  if (tutorial) tutorial->OnItemPlaced();
  if (GameObject* t = tick.Get()) t->SetActive(true);
  // Set before the hint search below, which would otherwise name the part that was just mounted.
  if (slot) slot->myPartSet = true;
  dragInstance = nullptr;
  if (PlanBuilderManager* plane = planBuilder.Get()) {
    plane->ApplyPartStats();
    // The mount is kept, so the plane comes back built at the next start.
    if (KeyValueStore* store = scene().services().Get<KeyValueStore>(); store && entry) {
      // One key per plane and part kind, holding the entry id, so a new mount replaces the earlier
      // one in that slot.
      StoredKeys::PartMounted(plane->PlaneName, ToString(PartName)).Set(*store, entry->Id);
      if (Status s = store->Flush(); !s.IsOk())
        Log::Error("TemplateObject: the mount could not be stored: {}", s.Error());
    }
  }

  GameManager* gm = GameManager::Instance();
  if (!TutorialManager::IsRunning() && gm && gm->showInstructionBuild) {
    std::string hint = Strings::Text("tutorial.readyToFly");
    // The hint is the instruction of the first part still missing, in list order. If none is
    // missing, the ready-to-fly text stays.
    if (PlanBuilderManager* current = gm->currentPlane.Get())
      for (const PlanParts& p : current->_parts)
        if (!p.myPartSet) {
          hint = p.Instruction;
          break;
        }
    TutorialManager::Hint(hint);
  }
}

void TemplateObject::OffNow() {
  // The camera goes back under its old parent and is switched off. `lastOnCamera` stays set,
  // because the next mount still has to restore its targets.
  if (VirtualCamera* cam = lastOnCamera.Get()) {
    cam->transform().SetParent(lastParent.Get(), /*keepWorld=*/true);
    cam->gameObject().SetActive(false);
  }
  GameManager* gm = GameManager::Instance();
  Ref<TemplateObject> self(this);
  // Owned by the edit manager, which outlives the tiles refreshed (or replaced) below.
  Component* owner = PlanEditManager::Instance() ? static_cast<Component*>(PlanEditManager::Instance()) : this;
  scene().scheduler().Invoke(owner, 1.0, [self] {
    if (GameManager* g = GameManager::Instance())
      if (GameObject* panel = g->partParent.Get()) panel->SetActive(true);
    // Clears the mark only if it still belongs to this tile, so a chain begun by another tile is
    // not reported as finished.
    if (chainOwner_ == self.Get()) chainOwner_ = nullptr;
  });
  if (gm) {
    if (PlanBuilderManager* current = gm->currentPlane.Get()) gm->SetTickOnSelected(current->_parts);
    gm->ShowHangarHint();
  }
  PlanEditManager* edit = PlanEditManager::Instance();
  if (!edit) return;
  edit->unSelect();
  // A copy, because the refresh below overwrites `valueForthis` on the tiles, this one among them.
  const CameraValues values = valueForthis;
  // A snapshot: refreshing must not trip over a list that changes under it.
  const std::vector<Ref<GameObject>> tiles = edit->PanelObjects;
  for (const Ref<GameObject>& ref : tiles) {
    GameObject* go = ref.Get();
    TemplateObject* tile = go ? go->GetComponent<TemplateObject>() : nullptr;
    if (!tile) continue;
    if (const item* e = tile->Entry()) {
      // The entry is copied so the refresh does not read from the slot's list while it runs. A
      // tile whose entry is gone is skipped and keeps its old look.
      const item shown = *e;
      tile->OnInitialized1(shown, tile->PartName, values);
    }
  }
}

void TemplateObject::Reflect(Reflector<TemplateObject>& r) {
  r.Field("tick", &TemplateObject::tick);
  r.Field("PartName", &TemplateObject::PartName);
  r.Field("price", &TemplateObject::price);
  r.Field("icon", &TemplateObject::icon);
  r.Field("Model", &TemplateObject::Model);
  r.Field("Id", &TemplateObject::Id);
  r.Field("isPurchased", &TemplateObject::isPurchased);
  r.Field("isLocked", &TemplateObject::isLocked);
  r.Field("itemPrice", &TemplateObject::itemPrice);
  r.Field("Lock", &TemplateObject::Lock);
  r.Field("priceParent", &TemplateObject::priceParent);
  r.Field("valueForthis", &TemplateObject::valueForthis);
  r.Field("positionDamping", &TemplateObject::positionDamping);
  r.Field("lastParent", &TemplateObject::lastParent);
  r.Field("shortOfCash", &TemplateObject::shortOfCash);
  r.Field("priceColor", &TemplateObject::priceColor);
  r.Field("shortPriceColor", &TemplateObject::shortPriceColor);
  r.Field("cantAfford", &TemplateObject::cantAfford);
  r.Property<float>("alignDistanceThreshold", [](TemplateObject& t) { return t.alignDistanceThreshold(); });
  // The property reads static state, so the tile it is asked on makes no difference.
  r.Property<bool>("MountInProgress", [](TemplateObject&) { return TemplateObject::MountInProgress(); });
  r.Op("PurchaseItem", &TemplateObject::PurchaseItem);
  r.Op("OnBeginDrag", &TemplateObject::OnBeginDrag);
  r.Op("OnDrag", &TemplateObject::OnDrag);
  r.Op("OnEndDrag", &TemplateObject::OnEndDrag);
  r.Op("OffCamera", &TemplateObject::OffCamera);
}

}  // namespace sky
