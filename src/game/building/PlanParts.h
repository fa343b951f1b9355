#pragma once
// The part slots of a buildable plane and the catalogue entries each slot offers.
#include "engine/GameObject.h"
#include "engine/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Enums.h"
#include "game/core/SharedTypes.h"

#include <string>
#include <vector>

namespace sky {

// One catalogue entry of a slot.
struct item {
  SKY_RECORD(item)
  std::string _iconSprite;  // sprite name of the catalogue icon
  int price = 0;
  Ref<GameObject> _partModle;                        // the part's model in the plane's hierarchy; none when locked
  std::vector<Ref<MeshRenderer>> Depandent_rendrer;  // for models made of several meshes
  int Id = 0;  // position in the slot's list, from 0; last component of the purchase key
  bool isLocked = true;
  std::vector<MaterialPtr> mat;  // applied to the model when it is mounted
  // What the entry changes in flight once mounted: cruising speed, tank size, and turn rates
  // as a factor (0.1 = 10% quicker turns).
  float speedBonus = 0.0f;
  float fuelBonus = 0.0f;
  float handlingBonus = 0.0f;

  static void Reflect(Reflector<item>& r) {
    r.Field("_iconSprite", &item::_iconSprite);
    r.Field("price", &item::price);
    r.Field("_partModle", &item::_partModle);
    r.Field("Depandent_rendrer", &item::Depandent_rendrer);
    r.Field("Id", &item::Id);
    r.Field("isLocked", &item::isLocked);
    r.Field("mat", &item::mat);
    r.Field("speedBonus", &item::speedBonus);
    r.Field("fuelBonus", &item::fuelBonus);
    r.Field("handlingBonus", &item::handlingBonus);
  }
};

// One part slot of a plane.
struct PlanParts {
  SKY_RECORD(PlanParts)
  sky::PartName partName = sky::PartName::none;
  std::string Instruction;  // build hint while this is the first empty slot
  sky::CameraValues CameraValues;
  std::vector<sky::item> item;
  bool myPartSet = false;
  Ref<GameObject> lastmodle;

  static void Reflect(Reflector<PlanParts>& r) {
    r.Field("partName", &PlanParts::partName);
    r.Field("Instruction", &PlanParts::Instruction);
    r.Field("CameraValues", &PlanParts::CameraValues);
    r.Field("item", &PlanParts::item);
    r.Field("myPartSet", &PlanParts::myPartSet);
    r.Field("lastmodle", &PlanParts::lastmodle);
  }
};

}  // namespace sky
