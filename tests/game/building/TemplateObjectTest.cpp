/*
 * Follows a catalogue tile from purchase to mounted part. The first tap on a tile buys its entry
 * and the next one mounts it, starting a timed chain that copies the model, shows it in close-up,
 * flies it into the slot and finally brings the catalogue back. The copy and the close-up camera
 * are shared by all tiles through static references, so one mount has to finish before another
 * kind is opened. Tests advance game time by hand and check the slot, the tiles and the cameras
 * between steps.
 */
#include "game/building/TemplateObject.h"

#include "BuildingFixture.h"
#include "engine/Log.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

using test::BuildingScene;
using test::PlaneEntry;

// Opens the wing catalogue of the first plane, as the wing button does.
void OpenWings(BuildingScene& h) {
  h.edit->ClickWings();
  // The tests index tiles 0 and 1, so both must exist. A failure here leaves this helper but does
  // not stop the calling test.
  ASSERT_EQ(h.Tiles().size(), 2u);
}

// Cash before the tap, whether the purchase goes through, and the cash that must remain.
struct BuyCase {
  const char* name;
  float cash;
  bool bought;
  float left;
};

class Buying : public ::testing::TestWithParam<BuyCase> {};

TEST_P(Buying, SpendsTheExactPriceOrShowsTheOutOfCashPanel) {
  const BuyCase& c = GetParam();
  BuildingScene::Options o;
  o.cash = c.cash;
  BuildingScene h(o);
  OpenWings(h);
  // Only the in-memory store counts its flushes. With another kind of store the cast gives null
  // and the flush check is skipped.
  auto* mem = dynamic_cast<MemoryKeyValueStore*>(h.store.get());
  const int flushesBefore = mem ? mem->FlushCount() : 0;
  h.Tile(0)->PurchaseItem();
  EXPECT_EQ(h.Tile(0)->isPurchased, c.bought);
  // The stored key joins plane name, kind and entry index, as in "Plane1Wing0". The tile's flag,
  // the lookup and the raw key must all agree.
  EXPECT_EQ(h.Bought("Plane1", PartName::Wing, 0), c.bought);
  EXPECT_EQ(h.store->HasKey("Plane1Wing0"), c.bought);  // a refused buy leaves no key behind
  EXPECT_FLOAT_EQ(CurrencyManager::currentCash, c.left);
  EXPECT_EQ(h.outOfCash->activeSelf(), !c.bought);
  EXPECT_EQ(h.Tile(0)->priceParent->activeSelf(), !c.bought);
  if (c.bought && mem) {
    // The purchase has to be flushed within the call itself, since no scene time has passed since
    // the tap.
    EXPECT_GT(mem->FlushCount(), flushesBefore);
  }
  EXPECT_FALSE(h.Slot(PartName::Wing).myPartSet);  // buying does not mount
  EXPECT_EQ(TemplateObject::dragInstance.Get(), nullptr);
}

// The entry costs 100. Exactly 100 is enough and leaves 0, 99.5 is refused and stays untouched,
// and 1000 leaves 900.
INSTANTIATE_TEST_SUITE_P(Cases, Buying,
                         ::testing::Values(BuyCase{"ExactlyThePrice", 100.0f, true, 0.0f},
                                           BuyCase{"HalfAUnitBelow", 99.5f, false, 99.5f},
                                           BuyCase{"Plenty", 1000.0f, true, 900.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TemplateObject, ABoughtEntryStaysBoughtButNotMountedAfterARestart) {
  std::shared_ptr<KeyValueStore> store;
  {
    BuildingScene h;
    // Sharing the store keeps the saved purchase alive after the first scene is destroyed.
    store = h.store;
    OpenWings(h);
    // Buying the second entry, not the first, shows that the purchase is restored to the right
    // index.
    h.Tile(1)->PurchaseItem();
  }
  BuildingScene::Options o;
  o.store = store;
  BuildingScene again(o);
  OpenWings(again);
  EXPECT_TRUE(again.Tile(1)->isPurchased);
  EXPECT_FALSE(again.Tile(0)->isPurchased);
  EXPECT_FALSE(again.Tile(1)->priceParent->activeSelf());
  EXPECT_FALSE(again.Tile(1)->tick->activeSelf());
  EXPECT_FALSE(again.Slot(PartName::Wing).myPartSet);
}

TEST(TemplateObject, ALockedEntryOpensTheLockPopupAndCostsNothing) {
  BuildingScene::Options o;
  // The list holds entry indices, so this locks the second entry and leaves the first one open.
  o.planes[0].locked = {1};
  BuildingScene h(o);
  OpenWings(h);
  TemplateObject* locked = h.Tile(1);
  EXPECT_TRUE(locked->Lock->activeSelf());
  EXPECT_FALSE(locked->icon->gameObject().activeSelf());
  EXPECT_FALSE(locked->priceParent->activeSelf());
  locked->PurchaseItem();
  EXPECT_TRUE(h.lockItem->activeSelf());
  EXPECT_FALSE(locked->isPurchased);
  EXPECT_FLOAT_EQ(CurrencyManager::currentCash, 1000.0f);
}

TEST(TemplateObject, InTheTutorialOnlyTheFirstEntryReacts) {
  BuildingScene::Options o;
  o.tutorial = true;
  BuildingScene h(o);
  OpenWings(h);
  EXPECT_EQ(h.Hint(), "Tap to purchase.");
  // The second tile is tapped first, while nothing is bought, so its refusal cannot be due to an
  // earlier purchase.
  h.Tile(1)->PurchaseItem();
  EXPECT_FALSE(h.Tile(1)->isPurchased);
  EXPECT_FLOAT_EQ(CurrencyManager::currentCash, 1000.0f);
  h.Tile(0)->PurchaseItem();
  EXPECT_TRUE(h.Tile(0)->isPurchased);
  EXPECT_EQ(h.Hint(), "click to select the part");
}

// The timed chain of one mount, checked at each of its steps.
TEST(TemplateObject, MountingRunsTheCloseUpChainOnGameTime) {
  BuildingScene h;
  OpenWings(h);
  TemplateObject* tile = h.Tile(0);
  tile->PurchaseItem();
  GameObject* original = h.Slot(PartName::Wing).item[0]._partModle.Get();
  // The reference turns false once the object is destroyed, while the raw pointer would dangle.
  // The target position below is therefore read while the model still exists.
  const Ref<GameObject> originalRef(original);
  const Vec3 endLocal = original->transform().localPosition;
  const int pulses = h.haptics->Pulses();

  tile->PurchaseItem();  // bought: mount
  GameObject* copy = TemplateObject::dragInstance.Get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, original->name + " Clone");
  VirtualCamera* closeUp = TemplateObject::lastOnCamera.Get();
  ASSERT_NE(closeUp, nullptr);
  EXPECT_TRUE(closeUp->gameObject().activeInHierarchy());
  EXPECT_TRUE(closeUp->transform().IsChildOf(&copy->transform()));
  EXPECT_FALSE(h.partParent->activeSelf());
  // The copy exists from the tap on but stays invisible until it starts to fly in.
  EXPECT_FALSE(copy->GetComponent<MeshRenderer>()->enabled());
  EXPECT_TRUE(TemplateObject::MountInProgress());

  // The checks fall at 0.9, 1.05, 1.4, 2.1 and 3.1 seconds after the tap. The whole chain is over
  // by the last one, which is why other tests run 3.2 seconds to complete a mount.
  h.Run(0.9);  // before the first second: nothing mounted yet
  EXPECT_FALSE(h.Slot(PartName::Wing).myPartSet);

  h.Run(0.15);  // OffCamera: camera frozen and detached, the copy flies in
  EXPECT_TRUE(h.Slot(PartName::Wing).myPartSet);
  EXPECT_EQ(h.Slot(PartName::Wing).lastmodle.Get(), copy);
  // The copy takes the place of the entry's model, so code that held the former model must fetch
  // it again from the slot.
  EXPECT_EQ(h.Slot(PartName::Wing).item[0]._partModle.Get(), copy);
  // The shared reference is released as soon as the slot owns the copy, although the chain itself
  // is still running.
  EXPECT_EQ(TemplateObject::dragInstance.Get(), nullptr);
  EXPECT_EQ(h.haptics->Pulses(), pulses + 1);
  EXPECT_TRUE(copy->GetComponent<MeshRenderer>()->enabled());
  EXPECT_EQ(closeUp->transform().parent(), nullptr);
  EXPECT_EQ(closeUp->follow.Get(), nullptr);
  EXPECT_NE(copy->GetComponent<GlowingMaterial_Setting>(), nullptr);

  h.Run(0.35);  // the flight takes 0.3 s of real time
  EXPECT_NEAR(glm::length(copy->transform().localPosition - endLocal), 0.0f, 1e-3f);
  EXPECT_FALSE(originalRef);  // the entry's former model is gone

  h.Run(0.7);  // OffNow: the camera goes back under the copy and hides; tiles refreshed
  EXPECT_TRUE(closeUp->transform().IsChildOf(&copy->transform()));
  EXPECT_FALSE(closeUp->gameObject().activeSelf());
  EXPECT_TRUE(h.Tile(0)->tick->activeSelf());
  EXPECT_FALSE(h.Tile(1)->tick->activeSelf());
  EXPECT_TRUE(h.kindTick[PartName::Wing]->activeSelf());
  EXPECT_FALSE(h.kindTick[PartName::body]->activeSelf());
  EXPECT_FALSE(h.yellow[PartName::Wing]->activeSelf());  // unSelect
  EXPECT_FALSE(h.partParent->activeSelf());

  h.Run(1.0);  // the catalogue comes back
  EXPECT_TRUE(h.partParent->activeSelf());
  EXPECT_FALSE(TemplateObject::MountInProgress());

  // The mounted entry ignores further taps.
  h.Tile(0)->PurchaseItem();
  EXPECT_EQ(TemplateObject::dragInstance.Get(), nullptr);
}

TEST(TemplateObject, RemountingInAMountedSlotHidesTheOldPartAndKeepsTheSlotMounted) {
  BuildingScene h;
  OpenWings(h);
  // Both entries are bought up front, so each later tap on either tile is a mount.
  for (int id : {0, 1}) h.Tile(id)->PurchaseItem();
  h.Tile(0)->PurchaseItem();
  h.Run(3.2);
  GameObject* first = h.Slot(PartName::Wing).lastmodle.Get();
  ASSERT_NE(first, nullptr);
  // The part must have materials now, or finding none after the next tap would prove nothing.
  EXPECT_FALSE(first->GetComponent<MeshRenderer>()->sharedMaterials.empty());

  h.Tile(1)->PurchaseItem();
  // The old part is hidden by emptying its material list; the object itself still exists and can
  // be inspected.
  EXPECT_TRUE(first->GetComponent<MeshRenderer>()->sharedMaterials.empty());  // hidden at once
  h.Run(3.2);
  PlanParts& wing = h.Slot(PartName::Wing);
  EXPECT_TRUE(wing.myPartSet);
  EXPECT_EQ(wing.lastmodle.Get(), wing.item[1]._partModle.Get());
  EXPECT_NE(wing.lastmodle.Get(), first);
  EXPECT_TRUE(first->GetComponent<MeshRenderer>()->sharedMaterials.empty());
  EXPECT_TRUE(h.Tile(1)->tick->activeSelf());
  EXPECT_FALSE(h.Tile(0)->tick->activeSelf());
}

TEST(TemplateObject, TheLastMountAsksForTheReadyToFlyButton) {
  BuildingScene h;
  // The hints checked below are expected with building instructions switched on.
  ASSERT_TRUE(h.gm->showInstructionBuild);
  h.edit->ClickWings();
  h.Tile(0)->PurchaseItem();
  h.Tile(0)->PurchaseItem();
  // The chain has to end before the body button is pressed, because kind buttons are ignored
  // during a mount.
  h.Run(3.2);
  EXPECT_EQ(h.Hint(), "Add the body");  // the first open slot's hint
  h.edit->OnclickBodyBtn();
  h.Tile(0)->PurchaseItem();
  h.Tile(0)->PurchaseItem();
  h.Run(3.2);
  EXPECT_EQ(h.Hint(), "Click on ready for fly button");
  EXPECT_TRUE(h.Plane().IsPlaneReady());
  // The button's picture is checked only after a little more scene time.
  h.Run(0.1);
  EXPECT_EQ(h.done->gameObject().GetComponent<Image>()->sprite, "ready");
}

TEST(TemplateObject, ADragFromTheTargetKeepsItsStartRotation) {
  BuildingScene h;
  OpenWings(h);
  TemplateObject* tile = h.Tile(0);
  tile->PurchaseItem();
  tile->OnBeginDrag();
  GameObject* copy = TemplateObject::dragInstance.Get();
  ASSERT_NE(copy, nullptr);
  EXPECT_FLOAT_EQ(tile->alignDistanceThreshold(), 0.0f);  // the copy starts on the model
  const Quat start = copy->transform().rotation();
  const Vec3 startPos = copy->transform().position();
  // Turns the copy a quarter turn away so that dragging has something to undo. If the turn
  // remained, the dot product with the start rotation would be cos 45°, about 0.71, and not close
  // to 1. The absolute value is taken because a quaternion and its negative describe the same
  // rotation.
  copy->transform().SetRotation(Math::Euler(Vec3(0, 90, 0)));
  h.scene->System<Input>().SetPointerPosition({300, 200});
  for (int i = 0; i < 5; ++i) {
    h.Run(0.02);
    tile->OnDrag();
  }
  // With no distance to align over, the factor stays 0: the recorded start rotation holds,
  // while the copy follows the pointer.
  EXPECT_NEAR(std::abs(glm::dot(copy->transform().rotation(), start)), 1.0f, 1e-4f);
  EXPECT_GT(glm::length(copy->transform().position() - startPos), 0.01f);
  tile->OnEndDrag();
  // Ending the drag fills the slot at once, with no scene time run in between.
  EXPECT_TRUE(h.Slot(PartName::Wing).myPartSet);
}

TEST(TemplateObject, KindButtonsWaitWhileAMountIsInFlight) {
  BuildingScene h;
  OpenWings(h);
  h.Tile(0)->PurchaseItem();
  h.Tile(0)->PurchaseItem();
  h.edit->OnclickBodyBtn();  // the chain owns the tiles until it ends
  EXPECT_EQ(h.edit->lastOpenPanel, "Wing");
  h.Run(3.2);
  EXPECT_TRUE(h.Slot(PartName::Wing).myPartSet);
  // The same click is made again after the chain has ended, and now it opens the body panel.
  h.edit->OnclickBodyBtn();
  EXPECT_EQ(h.edit->lastOpenPanel, "body");
}

}  // namespace
}  // namespace sky
