#include "game/building/PlanBuilderManager.h"

#include "BuildingFixture.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

using test::BuildingScene;
using test::PlaneEntry;

BuildingScene::Options ThreeKindsOneLocked() {
  BuildingScene::Options o;
  PlaneEntry p;
  p.kinds = {PartName::body, PartName::Wing, PartName::Tires};
  p.entries = 3;
  o.planes = {p};
  return o;
}

TEST(PlanBuilderManager, IsReadyOnlyWhenEverySlotIsMounted) {
  BuildingScene h;
  PlanBuilderManager& plane = h.Plane();
  EXPECT_FALSE(plane.IsPlaneReady());
  plane._parts[0].myPartSet = true;
  EXPECT_FALSE(plane.IsPlaneReady());  // one slot still open
  for (PlanParts& p : plane._parts) p.myPartSet = true;
  EXPECT_TRUE(plane.IsPlaneReady());
  plane._parts.clear();
  // With no slots there is none left open, so an empty plane counts as ready.
  EXPECT_TRUE(plane.IsPlaneReady());  // nothing to mount
}

TEST(PlanBuilderManager, StartBuildingHidesUnlockedModelsAndLeavesLockedAndMountedOnes) {
  BuildingScene h(ThreeKindsOneLocked());
  PlanBuilderManager& plane = h.Plane();
  // A locked entry that still has its model, as authored, keeps it as it is.
  PlanParts& tires = *plane.FindSlot(PartName::Tires);
  tires.item[2].isLocked = true;
  // The wing slot has entry 1 mounted.
  PlanParts& wing = *plane.FindSlot(PartName::Wing);
  wing.lastmodle = wing.item[1]._partModle;
  wing.myPartSet = true;

  plane.StartBuilding();
  for (PlanParts& slot : plane._parts)
    for (item& e : slot.item) {
      auto* r = e._partModle->GetComponent<MeshRenderer>();
      // Of the nine models, only tyre entry 2, which is locked, and wing entry 1, which is
      // mounted, keep their materials. The other seven must end with an empty list, which is how
      // this test recognises a hidden model.
      const bool keep = e.isLocked || e._partModle == slot.lastmodle.Get();
      EXPECT_EQ(r->sharedMaterials.empty(), !keep) << ToString(slot.partName) << " " << e.Id;
      // Hidden models carry the highlight component, so the glow can find them.
      if (!keep) {
        EXPECT_NE(e._partModle->GetComponent<GlowingMaterial_Setting>(), nullptr);
      }
    }
}

TEST(PlanBuilderManager, StartBuildingHidesTheMeshesOfAModelWithoutItsOwnRenderer) {
  BuildingScene h;
  PlanParts& body = h.Slot(PartName::body);
  GameObject* group = h.scene->CreateGameObject("Group", &h.Plane().transform());
  GameObject* a = h.MakeModel("A", &group->transform(), Vec3(0.0f));
  GameObject* b = h.MakeModel("B", &group->transform(), Vec3(1.0f));
  body.item[0]._partModle = group;
  // The group has no MeshRenderer of its own, so the entry lists the renderers of its two child
  // boxes here.
  body.item[0].Depandent_rendrer = {a->GetComponent<MeshRenderer>(), b->GetComponent<MeshRenderer>()};
  h.Plane().StartBuilding();
  EXPECT_TRUE(a->GetComponent<MeshRenderer>()->sharedMaterials.empty());
  EXPECT_TRUE(b->GetComponent<MeshRenderer>()->sharedMaterials.empty());
  EXPECT_NE(a->GetComponent<GlowingMaterial_Setting>(), nullptr);
}

// A slot that holds a part stays mounted (that part cannot be mounted again, so an emptied
// slot with its part still on would never fly); a slot without one counts as empty.
TEST(PlanBuilderManager, StartEditKeepsEverySlotThatHoldsAPart) {
  BuildingScene h;
  std::vector<PlanParts>& parts = h.Plane()._parts;
  ASSERT_GE(parts.size(), 2u);
  for (size_t i = 0; i < parts.size(); ++i) {
    const bool holds = i % 2 == 0;
    parts[i].myPartSet = !holds;  // out of step with what the slot holds, either way
    parts[i].lastmodle = holds ? parts[i].item[1]._partModle : Ref<GameObject>();
  }
  h.Plane().StartEdit();
  for (size_t i = 0; i < parts.size(); ++i) {
    const bool holds = i % 2 == 0;
    EXPECT_EQ(parts[i].myPartSet, holds) << i;
    EXPECT_EQ(parts[i].lastmodle.Get(), holds ? parts[i].item[1]._partModle.Get() : nullptr) << i;
  }
}

TEST(PlanBuilderManager, StartEdit1MountsTheFirstModelInAnEmptySlotAndReportsReady) {
  BuildingScene h;
  PlanParts& wing = h.Slot(PartName::Wing);
  // Entry 1 is used because mounting entry 0 over it would then be noticed. The slot is still open
  // at this point, so the ready result also shows that StartEdit1 closes a slot that already has a
  // model.
  wing.lastmodle = wing.item[1]._partModle;
  h.Plane().StartEdit1();
  EXPECT_TRUE(h.Plane().IsPlaneReady());
  EXPECT_EQ(h.Slot(PartName::body).lastmodle.Get(), h.Slot(PartName::body).item[0]._partModle.Get());
  EXPECT_EQ(wing.lastmodle.Get(), wing.item[1]._partModle.Get());  // a mounted model stays
  for (PlanParts& p : h.Plane()._parts)
    for (item& e : p.item) EXPECT_NE(e._partModle->GetComponent<GlowingMaterial_Setting>(), nullptr);
}

TEST(PlanBuilderManager, ShowingAModelSetsTheCruisingSpeedAndMountedPartsAddTheirs) {
  BuildingScene::Options o;
  o.planes = {PlaneEntry{"One"}, PlaneEntry{"Two"}};
  BuildingScene h(o);
  EXPECT_FLOAT_EQ(h.aircraft->defaultSpeed, h.Plane(0).maxSpeed);
  h.Plane(0).gameObject().SetActive(false);
  h.Plane(1).gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(h.aircraft->defaultSpeed, h.Plane(1).maxSpeed);
  EXPECT_NE(h.Plane(0).maxSpeed, h.Plane(1).maxSpeed);

  // A better propeller and wing: faster, a bigger tank, quicker turns.
  PlanBuilderManager& p = h.Plane(1);
  PlanParts& body = *p.FindSlot(PartName::body);
  body.item[1].speedBonus = 1.5f;
  body.item[1].fuelBonus = 20.0f;
  body.item[1].handlingBonus = 0.2f;
  body.lastmodle = body.item[1]._partModle;
  body.myPartSet = true;
  p.ApplyPartStats();
  EXPECT_FLOAT_EQ(h.aircraft->defaultSpeed, p.maxSpeed + 1.5f);
  EXPECT_FLOAT_EQ(h.aircraft->maxFuel, p.maxFuel + 20.0f);
  EXPECT_FLOAT_EQ(h.aircraft->rollSpeed, p.rollSpeed * 1.2f);
  body.myPartSet = false;  // an open slot adds nothing
  p.ApplyPartStats();
  EXPECT_FLOAT_EQ(h.aircraft->defaultSpeed, p.maxSpeed);
  EXPECT_FLOAT_EQ(h.aircraft->rollSpeed, p.rollSpeed);
}

TEST(PlanBuilderManager, AutoSetSharesFramingValuesByPartKind) {
  BuildingScene::Options o;
  PlaneEntry other{"Two"};
  other.kinds = {PartName::Wing, PartName::Tires};
  o.planes = {PlaneEntry{"One"}, other};
  BuildingScene h(o);
  h.Slot(PartName::Wing, 0).CameraValues.Yvalue = 0.9f;
  h.Slot(PartName::Tires, 1).CameraValues.Yvalue = 0.1f;
  h.Plane(0)._build = {&h.Plane(0), &h.Plane(1)};
  h.Plane(0).AutoSet();
  EXPECT_FLOAT_EQ(h.Slot(PartName::Wing, 1).CameraValues.Yvalue, 0.9f);
  EXPECT_FLOAT_EQ(h.Slot(PartName::Tires, 1).CameraValues.Yvalue, 0.1f);  // no such slot on the first
}

}  // namespace
}  // namespace sky

namespace sky {
namespace {

TEST(PlanBuilderManager, StoredPurchasesThatAreNotZeroOrOneAreDroppedAndLogged) {
  auto store = std::make_shared<MemoryKeyValueStore>();
  // The store has to be filled before the scene exists, because the bad values are expected to be
  // found while it starts up.
  store->SetInt("Plane1Wing0", -5);
  store->SetInt("Plane1Wing1", 99999);
  store->SetString("Plane1body0", "yes");
  store->SetInt("Plane1body1", 1);
  store->SetInt("Plane9Wing0", 1);    // a plane the roster no longer has: never read
  store->SetInt("Plane1Rudder0", 1);  // a part kind no plane has: never read
  // Must be alive before the scene is built, or the messages from its start-up would be missed.
  LogCapture log;
  test::BuildingScene::Options o;
  o.store = store;
  test::BuildingScene h(o);
  EXPECT_TRUE(log.ContainsPart("\"Plane1Wing0\" holds -5"));
  EXPECT_TRUE(log.ContainsPart("\"Plane1Wing1\" holds 99999"));
  EXPECT_TRUE(log.ContainsPart("\"Plane1body0\" holds a value of another type"));
  EXPECT_FALSE(store->HasKey("Plane1Wing0"));
  EXPECT_EQ(store->GetInt("Plane1body1"), 1);  // a good purchase is kept
  h.edit->ClickWings();
  // Neither -5 nor 99999 may pass for a purchase, so both wing tiles are still for sale.
  for (TemplateObject* t : h.Tiles()) EXPECT_FALSE(t->isPurchased);
  h.edit->OnclickBodyBtn();
  EXPECT_FALSE(h.Tile(0)->isPurchased);
  EXPECT_TRUE(h.Tile(1)->isPurchased);
}

}  // namespace
}  // namespace sky

namespace sky {
namespace {

// A stored mount goes back on at creation only when the tutorial is done and the part is
// still bought; the slot without one stays empty.
TEST(PlanBuilderManager, StoredMountsGoBackOnAtCreation) {
  struct Case {
    const char* name;
    bool tutorial;
    bool bought;
    bool mounted;
  };
  for (const Case& c : {Case{"built", false, true, true}, Case{"part no longer bought", false, false, false},
                        Case{"in the tutorial", true, true, false}}) {
    auto store = std::make_shared<MemoryKeyValueStore>();
    store->SetInt("Plane1bodyMounted", 1);
    store->SetInt("Plane1body1", c.bought ? 1 : 0);
    BuildingScene::Options o;
    o.tutorial = c.tutorial;
    o.store = store;
    BuildingScene h(o);
    PlanParts* body = h.Plane().FindSlot(PartName::body);
    PlanParts* wing = h.Plane().FindSlot(PartName::Wing);
    ASSERT_TRUE(body && wing) << c.name;
    EXPECT_EQ(body->myPartSet, c.mounted) << c.name;
    EXPECT_EQ(body->lastmodle.Get(), c.mounted ? body->item[1]._partModle.Get() : nullptr) << c.name;
    EXPECT_FALSE(wing->myPartSet) << c.name;
    if (c.mounted) {
      EXPECT_FALSE(body->item[1]._partModle->GetComponent<MeshRenderer>()->sharedMaterials.empty()) << c.name;
      EXPECT_TRUE(body->item[0]._partModle->GetComponent<MeshRenderer>()->sharedMaterials.empty()) << c.name;
    }
  }
}

}  // namespace
}  // namespace sky
