/*
 * Presses the part-kind buttons through their handlers and checks the tiles, yellow frames,
 * open-panel name and hint that follow. The manager remembers the kind on show and, separately,
 * the kind asked last. The second outlives StartScreen and makes a repeated click do nothing until
 * unSelect is called or another kind is asked for. The slots' myPartSet flags steer both the ready
 * button's sprite and the next hint.
 */
#include "game/building/PlanEditManager.h"

#include "BuildingFixture.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

using test::BuildingScene;

// Looks at the frames of all six kinds, so a result of 1 together with the clicked kind's frame
// means the others are off.
int ShownFrames(const BuildingScene& h) {
  int n = 0;
  for (auto& [k, y] : h.yellow) n += y->activeSelf() ? 1 : 0;
  return n;
}

TEST(PlanEditManager, OpensOneTilePerEntryWithTheKindsYellowFrame) {
  BuildingScene h;
  h.edit->ClickWings();
  ASSERT_EQ(h.Tiles().size(), 2u);
  EXPECT_EQ(h.edit->lastOpenPanel, "Wing");
  EXPECT_TRUE(h.yellow[PartName::Wing]->activeSelf());
  EXPECT_EQ(ShownFrames(h), 1);
  EXPECT_TRUE(h.mainPanel->activeSelf());
  for (int id : {0, 1}) {
    TemplateObject* t = h.Tile(id);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->PartName, PartName::Wing);
    EXPECT_EQ(t->price->text, "100");
    EXPECT_EQ(t->icon->sprite, "icon_Wing_" + std::to_string(id));
    EXPECT_TRUE(t->gameObject().activeSelf());
  }
  EXPECT_EQ(h.Hint(), "Purchased the item");  // the first tile is for sale, build hints on
}

TEST(PlanEditManager, MenuOpenIgnoreRules) {
  BuildingScene h;
  h.edit->ClickWings();
  // The first tile's address serves as a marker: unchanged means the click was ignored, changed
  // means the catalogue was built anew.
  GameObject* firstTile = h.edit->PanelObjects[0].Get();

  h.edit->ClickWings();  // the kind already open: nothing happens
  EXPECT_EQ(h.edit->PanelObjects[0].Get(), firstTile);

  h.edit->unSelect();  // after unSelect the same kind opens again, with new tiles
  EXPECT_EQ(ShownFrames(h), 0);
  EXPECT_EQ(h.Tiles().size(), 2u);  // unSelect keeps the tiles
  h.edit->ClickWings();
  EXPECT_NE(h.edit->PanelObjects[0].Get(), firstTile);
  EXPECT_TRUE(h.yellow[PartName::Wing]->activeSelf());

  h.edit->StartScreen();  // closes; the kind asked last stays remembered
  EXPECT_TRUE(h.edit->PanelObjects.empty());
  EXPECT_EQ(h.edit->lastOpenPanel, "");
  h.edit->ClickWings();
  EXPECT_TRUE(h.edit->PanelObjects.empty());
  h.edit->OnclickBodyBtn();  // another kind opens
  EXPECT_EQ(h.edit->lastOpenPanel, "body");
  h.edit->ClickWings();
  EXPECT_EQ(h.edit->lastOpenPanel, "Wing");
}

TEST(PlanEditManager, AKindThePlaneLacksClosesTheCatalogue) {
  BuildingScene h;
  h.edit->ClickWings();
  h.edit->OnclickTiersBtn();  // the test plane has no tyres
  EXPECT_TRUE(h.edit->PanelObjects.empty());
  EXPECT_EQ(ShownFrames(h), 0);
  EXPECT_EQ(h.edit->lastOpenPanel, "");
  EXPECT_FALSE(h.mainPanel->activeSelf());
}

TEST(PlanEditManager, ATwoFingerTouchOnAKindButtonDoesNothing) {
  BuildingScene h;
  Input& in = h.scene->System<Input>();
  in.BeginTouch(0, {10, 10});
  in.BeginTouch(1, {20, 20});
  h.edit->ClickWings();
  EXPECT_TRUE(h.edit->PanelObjects.empty());
  // The refused click must not be remembered, or the one-finger click on the same kind below would
  // be taken for a repeat.
  EXPECT_EQ(h.edit->partNameTemp(), PartName::none);
  in.EndTouch(1);
  in.EndFrame();
  h.edit->ClickWings();  // one finger is a tap
  EXPECT_EQ(h.Tiles().size(), 2u);
}

TEST(PlanEditManager, TheReadyButtonFollowsTheCompleteness) {
  BuildingScene h;
  Image* look = h.done->gameObject().GetComponent<Image>();
  h.Run(0.05);
  EXPECT_EQ(look->sprite, "not_ready");
  // The flags are set without telling the manager, so the sprite can only change because the
  // manager looks again in the frames that follow.
  for (PlanParts& p : h.Plane()._parts) p.myPartSet = true;
  h.Run(0.05);
  EXPECT_EQ(look->sprite, "ready");
  h.Plane()._parts[1].myPartSet = false;
  h.Run(0.05);
  EXPECT_EQ(look->sprite, "not_ready");
}

TEST(PlanEditManager, AMountedSlotPointsAtTheNextOpenSlot) {
  BuildingScene h;
  // With the wing mounted, the body is the slot still open, and its own Instruction text becomes
  // the hint. Once both are closed, the hint turns to flying.
  h.Slot(PartName::Wing).myPartSet = true;
  h.edit->ClickWings();
  EXPECT_EQ(h.Hint(), "Add the body");
  h.Slot(PartName::body).myPartSet = true;
  h.edit->OnclickBodyBtn();
  EXPECT_EQ(h.Hint(), "click on ready to fly button");
}

}  // namespace
}  // namespace sky
