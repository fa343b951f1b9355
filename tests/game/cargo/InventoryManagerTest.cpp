/*
 * Checks the hold's arithmetic and its on-screen rows, then the pick-up buttons that feed it.
 * Cargo normally enters through AddItem, which enforces one limit over all kinds, and some tests
 * write to the inventory list directly to reach states that AddItem would refuse. Accepted and
 * refused changes are told apart by the counts and by the log. The button tests go on to follow a
 * selection through the shared frame and the Take button into the hold.
 */
#include "CargoFixture.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <climits>

namespace sky {
namespace {

using test::CargoScene;

// Units already held, units to add, and whether the add goes through. There is no partial result.
struct CapacityCase {
  int held;
  int add;
  bool accepted;
};

class HoldCapacity : public ::testing::TestWithParam<CapacityCase> {};

TEST_P(HoldCapacity, AcceptsUpToTenUnitsInAllAndRefusesAWholeAddThatWouldNotFit) {
  CargoScene cs({});
  const CapacityCase c = GetParam();
  // The first load is Tools and the tested add is Medicine, so the limit is shown to apply to the
  // sum over kinds and not to each line.
  if (c.held > 0) cs.hold->AddItem(ItemName::Tools, c.held);
  // Capture starts after the set-up add, so its message cannot be mistaken for the one under test.
  LogCapture log;
  cs.hold->AddItem(ItemName::Medicine, c.add);
  EXPECT_EQ(cs.hold->GetTotalInventoryCount(), c.accepted ? c.held + c.add : c.held);
  EXPECT_EQ(cs.hold->GetCount(ItemName::Medicine), c.accepted ? c.add : 0);
  EXPECT_EQ(log.Contains("Cannot add items. Inventory limit reached."), !c.accepted);
  EXPECT_EQ(log.Contains("Added " + std::to_string(c.add) + " Medicine(s) to inventory."), c.accepted);
}

// 9 + 1 reaches the limit exactly, while 8 + 3 = 11 is refused outright and not topped up to 10.
// In the last case 1 + 2147483647 does not fit in an int, so the check must not wrap to a negative
// total and accept it.
INSTANTIATE_TEST_SUITE_P(Cases, HoldCapacity,
                         ::testing::Values(CapacityCase{9, 1, true}, CapacityCase{10, 1, false},
                                           CapacityCase{8, 3, false}, CapacityCase{0, 10, true},
                                           CapacityCase{0, 11, false}, CapacityCase{1, 2147483647, false}));

// Taking 5 from a line of 2 erases the line and leaves no zero or negative count behind. The log
// reports the 5 asked for, not the 2 that were there.
TEST(InventoryManager, RemovingMoreThanHeldDropsTheLineAndUnknownKindsWarn) {
  CargoScene cs({});
  EXPECT_EQ(cs.hold->GetCount(ItemName::Food), 0);
  cs.hold->AddItem(ItemName::Tools, 2);
  LogCapture log;
  cs.hold->RemoveItem(ItemName::Tools, 5);
  EXPECT_EQ(cs.hold->GetCount(ItemName::Tools), 0);
  EXPECT_TRUE(cs.hold->inventory.empty());
  EXPECT_TRUE(log.Contains("Removed 5 Tools(s) from inventory."));
  cs.hold->RemoveItem(ItemName::Food, 1);
  EXPECT_TRUE(log.Contains("Item not found: Food"));
}

// Quantities come from scripts too; none of them may overflow a line or the total.
TEST(InventoryManager, ExtremeQuantitiesNeverOverflowALineOrTheTotal) {
  CargoScene cs({});
  cs.hold->AddItem(ItemName::Tools, 5);
  // 5 - INT_MIN would be above INT_MAX, so the line is capped there. This path also passes the
  // ten-unit limit, which is applied when adding and not when removing.
  cs.hold->RemoveItem(ItemName::Tools, INT_MIN);  // "removing" a negative count adds it
  EXPECT_EQ(cs.hold->GetCount(ItemName::Tools), INT_MAX);
  cs.hold->RemoveItem(ItemName::Tools, INT_MIN);
  EXPECT_EQ(cs.hold->GetCount(ItemName::Tools), INT_MAX);
  // Pushed straight into the list because AddItem would refuse it. The two lines together exceed
  // an int, so the total has to be capped as well.
  cs.hold->inventory.push_back({ItemName::Food, INT_MAX});
  EXPECT_EQ(cs.hold->GetTotalInventoryCount(), INT_MAX);
  LogCapture log;
  cs.hold->AddItem(ItemName::Food, 1);
  EXPECT_TRUE(log.Contains("Cannot add items. Inventory limit reached."));
  cs.hold->RemoveItem(ItemName::Tools, INT_MAX);
  EXPECT_EQ(cs.hold->GetCount(ItemName::Tools), 0);
}

// The rows on screen, as (icon, count) pairs, skipping the hidden template.
std::vector<std::pair<std::string, std::string>> ShownRows(CargoScene& cs) {
  // Rows dropped by a rebuild are destroyed with a delay, so they are flushed first or they would
  // still be counted among the children.
  cs.scene->FlushDestroyed();
  std::vector<std::pair<std::string, std::string>> out;
  for (Transform* child : cs.rows->transform().children()) {
    GameObject& row = child->gameObject();
    if (&row == cs.rowTemplate || !row.activeSelf()) continue;
    auto* ui = row.GetComponent<InventoryUiTamplate>();
    out.emplace_back(ui->icon->sprite, ui->QuantityText->text);
  }
  return out;
}

TEST(InventoryManager, RowsFollowTheOrderOfFirstAdditionAndAreRebuiltOnEveryChange) {
  CargoScene cs({});
  EXPECT_TRUE(ShownRows(cs).empty());
  cs.hold->AddItem(ItemName::Tools, 1);
  cs.hold->AddItem(ItemName::Medicine, 2);
  cs.hold->AddItem(ItemName::Tools, 3);
  using Rows = std::vector<std::pair<std::string, std::string>>;
  // The second Tools add raises the existing line to 1 + 3 = 4 and keeps its place ahead of
  // Medicine.
  EXPECT_EQ(ShownRows(cs), (Rows{{"icon_Tools", "4"}, {"icon_Medicine", "2"}}));
  EXPECT_EQ(cs.hold->allInventoryObjects.size(), 2u);
  EXPECT_FALSE(cs.rowTemplate->activeSelf());

  cs.hold->RemoveItem(ItemName::Tools, 4);
  EXPECT_EQ(ShownRows(cs), (Rows{{"icon_Medicine", "2"}}));
  cs.hold->ClearInventory();
  EXPECT_TRUE(ShownRows(cs).empty());
}

TEST(MyPurchaseAbleItem1, TheLastSelectedButtonOwnsTheFrameAndTheTakeButton) {
  CargoScene cs({});
  MyPurchaseAbleItem1* a = cs.pick[ItemName::Tools];
  MyPurchaseAbleItem1* b = cs.pick[ItemName::Food];
  // Locked first, so the later check shows that selecting a button is what unlocks it.
  cs.take->interactable = false;
  a->SelectItem();
  b->SelectItem();
  EXPECT_FALSE(a->HeighLighter->activeSelf());
  EXPECT_TRUE(b->HeighLighter->activeSelf());
  EXPECT_TRUE(cs.take->interactable);
  // Selecting replaces the previous listener. With both left in place, one click would take Tools
  // as well as Food.
  EXPECT_EQ(cs.take->onClick.listenerCount(), 1u);

  cs.take->Click();
  EXPECT_EQ(cs.hold->GetCount(ItemName::Food), 1);
  EXPECT_EQ(cs.hold->GetCount(ItemName::Tools), 0);
  EXPECT_EQ(b->ownQuantity->text, "1");

  // Emptying the hold also ends the selection: the frame is hidden and the static reference is
  // cleared, so it cannot outlive the choice.
  cs.hold->ClearInventory();
  EXPECT_FALSE(b->HeighLighter->activeSelf());
  EXPECT_FALSE(MyPurchaseAbleItem1::LastHeighLighter);
}

TEST(MyPurchaseAbleItem1, ATakeOnAFullHoldChangesNothingButStillRefreshesThePanel) {
  CargoScene cs(
      {.orders = {test::MakeOrder(RunWayName::Hospital, {test::Line(ItemName::Food, 3, RunWayName::Island_Hub)})}});
  // Offering Food makes its button visible first, so finding it hidden at the end is the work of
  // the refresh.
  cs.handler->GenerateRequest({ItemName::Food}, RunWayName::Island_Hub);
  cs.hold->AddItem(ItemName::Tools, 10);
  MyPurchaseAbleItem1* food = cs.pick[ItemName::Food];
  LogCapture log;
  food->PurchaseItem();
  EXPECT_TRUE(log.Contains("Cannot add items. Inventory limit reached."));
  EXPECT_EQ(cs.hold->GetTotalInventoryCount(), 10);
  EXPECT_EQ(food->ownQuantity->text, "0");
  // The refresh without a plane finds no runway: every pick-up button is hidden.
  EXPECT_FALSE(food->gameObject().activeSelf());
  EXPECT_FALSE(cs.take->interactable);
}

TEST(MyPurchaseAbleItem1, CountTextFollowsTheHoldEveryPhysicsStep) {
  CargoScene cs({});
  // Writing to the list directly skips the refresh that AddItem brings, which leaves the physics
  // step as the one thing that can update the text.
  cs.hold->inventory.push_back({ItemName::Lumber, 3});
  test::RunFor(*cs.scene, 0.1);
  EXPECT_EQ(cs.pick[ItemName::Lumber]->ownQuantity->text, "3");
}

// The lock depends on the tutorial flag and lasts until the first selection, so the player has to
// choose a kind before taking anything.
TEST(MyPurchaseAbleItem1, InTheTutorialTheTakeButtonStartsLocked) {
  CargoScene tutorial({.tutorial = true});
  EXPECT_FALSE(tutorial.take->interactable);
  tutorial.pick[ItemName::Batteries]->SelectItem();
  EXPECT_TRUE(tutorial.take->interactable);
}

}  // namespace
}  // namespace sky
