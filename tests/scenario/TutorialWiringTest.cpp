// The scene objects the tutorial's steps act on are there and are acted on: the plane
// chooser's close button is locked and the plane list held still while the tutorial runs, the
// home island (put away by the runway stops) comes back at its end, and the radio panel is the
// call's hint panel the markers keep above them.
#include "TutorialFixture.h"

namespace sky {
namespace {

using test::TutorialRun;

TEST(TutorialWiring, TheChooserIsLockedAndTheHomeIslandComesBackAtTheEnd) {
  TutorialRun r;
  r.Advance("start", 0.3);
  // The close button of the open chooser refuses the tap: the marked plane must be picked.
  ASSERT_TRUE(r.Get("start", "TutorialManager.BackBtn").is_object());
  EXPECT_EQ(r.Get("start", "TutorialManager.BackBtn")["active"], true);
  EXPECT_EQ(r.driver->Execute(R"({"cmd":"press","path":"Canvas/EditPanel/PlaneSelection/CloseBtn"})")["error"],
            "not interactable");
  EXPECT_EQ(r.Get("start", "TutorialManager.PlaneReact.enabled"), false);
  EXPECT_EQ(r.Get("start", "TutorialManager.PlaneReact.gameObject.name"), "PlaneSelection");
  EXPECT_EQ(r.Get("start", "TutorialManager.baseIsland")["name"], "Island_Hub Base");
  // It stands for the home island's land and what stands on it.
  const Json members = r.Get("start", "ShownTogether.members");
  ASSERT_TRUE(members.is_array());
  EXPECT_GT(members.size(), 2u);
  bool land = false;
  for (const Json& m : members) land = land || m.value("name", std::string()) == "Island_Hub Island";
  EXPECT_TRUE(land) << members.dump();
  EXPECT_EQ(r.Get("start", "GameManager.callInstruction")["name"], r.Get("start", "callUiHandler.gameObject.name"));

  r.PlayToTheDelivery();
  // Stopped away from home, the home island is put away until the end.
  EXPECT_EQ(r.Get("delivered", "TutorialManager.baseIsland")["active"], false);
  EXPECT_EQ(r.Get("delivered", "ShownTogether.members[0]")["active"], false);
  r.PressField("claim", "OrderCompleteScreen.claimButton");
  ASSERT_EQ(r.Get("claimed", "TutorialManager.isTutorial"), false);
  EXPECT_EQ(r.Get("claimed", "TutorialManager.baseIsland")["active"], true);
  EXPECT_EQ(r.Get("claimed", "ShownTogether.members[0]")["active"], true);
  EXPECT_EQ(r.Get("claimed", "TutorialManager.BackBtn")["interactable"], true);
  EXPECT_EQ(r.Get("claimed", "TutorialManager.PlaneReact.enabled"), true);
}

}  // namespace
}  // namespace sky
