/*
 * Keeps one plane's slots, the key-value store and the aircraft's flight figures in step. Awake
 * first drops malformed purchase values and then restores stored mounts, which need a valid
 * purchase flag to go back on. Restoring and the edit entry points work on two fields of a slot:
 * `lastmodle`, the model it holds, and `myPartSet`, the flag IsPlaneReady counts. ApplyPartStats
 * turns slots with both set into speed, tank and turn rates. A model is hidden by emptying its
 * renderers' material lists, not by deactivating it.
 */
#include "game/building/PlanBuilderManager.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/building/GlowingMaterial_Setting.h"
#include "game/economy/StoredKeys.h"
#include "game/flight/SimpleAirPlaneController.h"

#include <algorithm>

namespace sky {
namespace {

// Adds the component at most once per object, so the passes below can run repeatedly without
// stacking glows.
void EnsureGlow(GameObject& go) {
  if (!go.GetComponent<GlowingMaterial_Setting>()) go.AddComponent<GlowingMaterial_Setting>();
}

}  // namespace

void PlanBuilderManager::Awake() {
  KeyValueStore* store = scene().services().Get<KeyValueStore>();
  if (!store) return;
  for (const PlanParts& slot : _parts)
    for (const sky::item& entry : slot.item) {
      // The key is made of the plane's name, the part kind and the entry's Id. Changing one of
      // these leaves an existing purchase stored under a key that is no longer looked up.
      const FlagKey key = StoredKeys::PartPurchased(PlaneName, ToString(slot.partName), entry.Id);
      const std::optional<StoredValue> v = store->Find(key.name);
      if (!v) continue;
      // `n` is null when the value is of another type, so a text "1" is dropped just like the
      // number 2; only the integers 0 and 1 stay.
      const int* n = std::get_if<int>(&*v);
      if (n && (*n == 0 || *n == 1)) continue;
      Log::Warning("PlanBuilderManager: the stored purchase \"{}\" holds {}, not 0 or 1; dropped (not bought)",
                   key.name, n ? std::to_string(*n) : std::string("a value of another type"));
      store->DeleteKey(key.name);
    }
  // The tutorial builds its plane from nothing each time it starts over.
  if (StoredKeys::TutorialCompleted.IsSet(*store)) RestoreMountedParts(*store);
}

void PlanBuilderManager::RestoreMountedParts(const KeyValueStore& store) {
  for (PlanParts& slot : _parts) {
    // A negative id means that no part is to be put back, and the slot stays as it was loaded.
    const IntKey key = StoredKeys::PartMounted(PlaneName, ToString(slot.partName));
    const int id = key.Get(store);
    if (id < 0) continue;
    // The pointer refers into `slot.item`, which must not grow or shrink while it is in use. If
    // two entries share an Id, the later one wins.
    sky::item* mounted = nullptr;
    for (sky::item& entry : slot.item)
      if (entry.Id == id) mounted = &entry;
    GameObject* model = mounted ? mounted->_partModle.Get() : nullptr;
    // Only a part still bought goes back on: a stored mount of a part that is not (a crash
    // that was not stored to the end, a hand edit) leaves the slot empty.
    if (!model || mounted->isLocked ||
        !StoredKeys::PartPurchased(PlaneName, ToString(slot.partName), id).IsSet(store)) {
      Log::Info("PlanBuilderManager: {} {} cannot take back part {}; the slot stays empty", PlaneName,
                ToString(slot.partName), id);
      continue;
    }
    // Walks the whole catalogue of the slot, not just the restored entry: that one gets its `mat`
    // list and the others an empty list, so one alternative shows. A renderer on the model itself
    // takes precedence; the dependent renderers are touched only when there is none.
    for (sky::item& entry : slot.item) {
      const bool on = &entry == mounted;
      if (GameObject* m = entry._partModle.Get())
        if (MeshRenderer* own = m->GetComponent<MeshRenderer>()) {
          own->sharedMaterials = on ? entry.mat : std::vector<MaterialPtr>{};
          continue;
        }
      for (Ref<MeshRenderer>& dep : entry.Depandent_rendrer)
        if (MeshRenderer* r = dep.Get()) r->sharedMaterials = on ? entry.mat : std::vector<MaterialPtr>{};
    }
    // Both fields are set together, because ApplyPartStats skips a slot that lacks either of them.
    slot.lastmodle = model;
    slot.myPartSet = true;
  }
}

void PlanBuilderManager::OnEnable() {
  if (airplaneController) airplaneController->defaultSpeed = maxSpeed;
  ApplyPartStats();
}

bool PlanBuilderManager::IsPlaneReady() const {
  return std::all_of(_parts.begin(), _parts.end(), [](const PlanParts& p) { return p.myPartSet; });
}

void PlanBuilderManager::HighlightComponentPass() {
  for (PlanParts& slot : _parts)
    for (sky::item& entry : slot.item)
      if (GameObject* model = entry._partModle.Get()) EnsureGlow(*model);
}

void PlanBuilderManager::StartEdit() {
  HighlightComponentPass();
  // A slot keeps the part it holds: the part on it cannot be mounted again, so emptying the
  // slot while the part stays would leave a plane that can never be flown.
  for (PlanParts& slot : _parts) slot.myPartSet = static_cast<bool>(slot.lastmodle);
}

// Marks every slot as mounted, so IsPlaneReady holds right afterwards, even for a slot whose
// catalogue is empty and which therefore gets no model.
void PlanBuilderManager::StartEdit1() {
  HighlightComponentPass();
  for (PlanParts& slot : _parts) {
    slot.myPartSet = true;
    if (!slot.lastmodle && !slot.item.empty()) slot.lastmodle = slot.item.front()._partModle;
  }
}

void PlanBuilderManager::StartBuilding() {
  for (PlanParts& slot : _parts) {
    GameObject* mounted = slot.lastmodle.Get();
    for (sky::item& entry : slot.item) {
      if (entry.isLocked) continue;
      GameObject* model = entry._partModle.Get();
      if (!model) continue;
      // With an empty slot this is true for each unlocked entry, so all their models are hidden;
      // otherwise the one the slot holds keeps its materials.
      const bool notMounted = !mounted || model != mounted;
      if (MeshRenderer* own = model->GetComponent<MeshRenderer>()) {
        if (notMounted) {
          own->sharedMaterials.clear();
          EnsureGlow(*model);
        }
        // Also reached for the mounted model: once a model has its own renderer, its dependent
        // renderers are left alone.
        continue;
      }
      for (Ref<MeshRenderer>& dep : entry.Depandent_rendrer) {
        MeshRenderer* r = dep.Get();
        if (!r || !notMounted) continue;
        r->sharedMaterials.clear();
        // The glow goes on the object that carries the renderer, which need not be the model
        // itself.
        EnsureGlow(r->gameObject());
      }
    }
  }
}

// Copies framing values from this plane to the others, matched by part kind. The first place of
// `_build` and this plane are not written, and a kind this plane lacks leaves the other plane's
// values unchanged.
void PlanBuilderManager::AutoSet() {
  for (size_t i = 1; i < _build.size(); ++i) {
    PlanBuilderManager* other = _build[i].Get();
    if (!other || other == this) continue;
    for (PlanParts& theirs : other->_parts)
      if (PlanParts* mine = FindSlot(theirs.partName)) theirs.CameraValues = mine->CameraValues;
  }
}

// Returns the first match. The pointer refers into `_parts` and holds only until that vector is
// resized.
PlanParts* PlanBuilderManager::FindSlot(PartName kind) {
  for (PlanParts& slot : _parts)
    if (slot.partName == kind) return &slot;
  return nullptr;
}

// Starts from this plane's own base figures on each call instead of adding to what the aircraft
// has, so repeated calls do not pile bonuses up.
void PlanBuilderManager::ApplyPartStats() {
  SimpleAirPlaneController* plane = airplaneController.Get();
  if (!plane) return;
  float speed = 0.0f, fuel = 0.0f, handling = 0.0f;
  for (const PlanParts& slot : _parts) {
    if (!slot.myPartSet || !slot.lastmodle) continue;
    // The mounted entry is recognised by its model, not its Id, and the break lets a slot count
    // once even if two entries share a model.
    for (const sky::item& entry : slot.item)
      if (entry._partModle == slot.lastmodle.Get()) {
        speed += entry.speedBonus;
        fuel += entry.fuelBonus;
        handling += entry.handlingBonus;
        break;
      }
  }
  plane->defaultSpeed = maxSpeed + speed;
  // The floor keeps the tank above zero: a base of 100 with bonuses of -50 and -60 would give -10
  // and becomes 1.
  plane->maxFuel = std::max(1.0f, maxFuel + fuel);
  // Fuel is only ever lowered here: 100 units in a tank cut to 80 become 80, while a larger tank
  // is not filled up.
  plane->currentFuel = std::min(plane->currentFuel, plane->maxFuel);
  // Bonuses add up before they multiply: 0.1 and 0.2 give a factor of 1.3, so a yaw rate of 50
  // becomes 65. The floor of 0.1 stops large penalties from freezing or reversing the controls.
  const float turn = std::max(0.1f, 1.0f + handling);
  plane->yawSpeed = yawSpeed * turn;
  plane->pitchSpeed = pitchSpeed * turn;
  plane->rollSpeed = rollSpeed * turn;
}

void PlanBuilderManager::Reflect(Reflector<PlanBuilderManager>& r) {
  r.Field("airplaneController", &PlanBuilderManager::airplaneController);
  r.Field("maxSpeed", &PlanBuilderManager::maxSpeed);
  r.Field("PlaneName", &PlanBuilderManager::PlaneName);
  r.Field("trails", &PlanBuilderManager::trails);
  r.Field("_parts", &PlanBuilderManager::_parts);
  r.Field("_build", &PlanBuilderManager::_build);
  r.Field("maxFuel", &PlanBuilderManager::maxFuel);
  r.Field("yawSpeed", &PlanBuilderManager::yawSpeed);
  r.Field("pitchSpeed", &PlanBuilderManager::pitchSpeed);
  r.Field("rollSpeed", &PlanBuilderManager::rollSpeed);
  r.Op("IsPlaneReady", &PlanBuilderManager::IsPlaneReady);
  r.Op("StartBuilding", &PlanBuilderManager::StartBuilding);
  r.Op("StartEdit", &PlanBuilderManager::StartEdit);
  r.Op("StartEdit1", &PlanBuilderManager::StartEdit1);
  r.Op("AutoSet", &PlanBuilderManager::AutoSet);
  r.Op("ApplyPartStats", &PlanBuilderManager::ApplyPartStats);
}

}  // namespace sky
