/*
 * Exercises how planes are chosen, unlocked and remembered, using a scene with one unlocked and
 * two locked planes. Selecting a plane goes through the game manager, which must keep the editor,
 * the aircraft and the buttons in step, or leave the current plane alone when the request is
 * refused. Unlocks arrive by several roads, and the tests check the flag in the roster and, for
 * most of them, the JSON file that carries it to the next start. A table of damaged files shows
 * which records survive loading.
 */
#include "BuildingFixture.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "game/economy/FileHandler.h"
#include "game/services/AnalyticsManager.h"
#include "platform/Analytics.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

using test::BuildingScene;
using test::PlaneEntry;

// Index 0 is open from the start while 1 and 2 are locked. Tests rely on these positions and on
// the hyphen in "Sea-Hawk", which stays in the saved file but becomes an underscore in the
// reported event.
BuildingScene::Options ThreePlanes(bool tutorial = false) {
  BuildingScene::Options o;
  o.tutorial = tutorial;
  PlaneEntry a{"Skipper"}, b{"Gull"}, c{"Sea-Hawk"};
  b.unlocked = false;
  c.unlocked = false;
  c.icon = "plane_Sea_Hawk";
  o.planes = {a, b, c};
  return o;
}

// Reads the saved unlocks through the scene's own file system. A failed read gives an empty
// string, so the caller's text comparison fails instead of the helper breaking off.
std::string UnlockFile(BuildingScene& h) {
  auto text = h.scene->services().Get<FileSystem>()->ReadWholeFile(
      FileHandler::GetPat1h(*h.scene->services().Get<FileSystem>(), "PlanesUnlockData") + ".json");
  return text ? text.Value() : std::string();
}

// ASSERT_TRUE returns from the enclosing function, which therefore has to return void. A failure
// ends this helper only, not the test that called it.
void WriteUnlockFile(BuildingScene& h, const std::string& text) {
  FileSystem& files = *h.scene->services().Get<FileSystem>();
  ASSERT_TRUE(files.ReplaceWholeFile(FileHandler::GetPat1h(files, "PlanesUnlockData") + ".json", text));
}

// A plane that was built stays built: selecting it again (or another) keeps its parts.
TEST(Roster, SelectingTheSelectedPlaneKeepsItsParts) {
  BuildingScene h(ThreePlanes());
  // Fills each slot with its first entry by hand, which makes the plane ready without running the
  // purchase and mount steps.
  for (PlanParts& p : h.Plane(0)._parts) {
    p.lastmodle = p.item[0]._partModle;
    p.myPartSet = true;
  }
  h.gm->SelectAPlane(0);
  for (PlanParts& p : h.Plane(0)._parts) {
    EXPECT_TRUE(p.myPartSet);
    EXPECT_EQ(p.lastmodle.Get(), p.item[0]._partModle.Get());
  }
  EXPECT_TRUE(h.Plane(0).IsPlaneReady());
  EXPECT_TRUE(h.Plane(0).gameObject().activeSelf());
  EXPECT_EQ(h.gm->currentPlane.Get(), &h.Plane(0));
}

TEST(Roster, SelectingAnUnlockedPlaneMakesItTheCurrentPlane) {
  BuildingScene h(ThreePlanes());
  // Setting the flag directly keeps the unlock file and the popup out of this test.
  h.gm->allPlanes[1].isUnlock = true;
  // Entry 1 is used rather than entry 0, so that a slot reset to its first entry would be noticed
  // below.
  h.Plane(0)._parts[0].lastmodle = h.Plane(0)._parts[0].item[1]._partModle;
  h.Plane(0)._parts[0].myPartSet = true;
  h.gm->SelectAPlane(1);
  // The manager, the editor, the aircraft and the remembered selection each hold their own
  // reference to the plane, and all four must move together.
  EXPECT_EQ(h.gm->currentPlane.Get(), &h.Plane(1));
  EXPECT_EQ(h.edit->planBuilderManager.Get(), &h.Plane(1));
  EXPECT_EQ(h.aircraft->airplanModle.Get(), &h.Plane(1).gameObject());
  EXPECT_EQ(h.gm->lastSlectedPlane.planeName, "Gull");
  EXPECT_FALSE(h.Plane(0).gameObject().activeSelf());
  EXPECT_TRUE(h.Plane(1).gameObject().activeSelf());
  EXPECT_TRUE(h.Plane(0)._parts[0].myPartSet);  // the old plane keeps its mounted part
  EXPECT_EQ(h.Plane(0)._parts[0].lastmodle.Get(), h.Plane(0)._parts[0].item[1]._partModle.Get());
  EXPECT_FALSE(h.gm->allPlanes[0].button->heighlight->activeSelf());
  EXPECT_TRUE(h.gm->allPlanes[1].button->heighlight->activeSelf());
  EXPECT_TRUE(h.partParent->activeSelf());
  EXPECT_FALSE(h.planeSelection->activeSelf());
  EXPECT_FLOAT_EQ(h.aircraft->defaultSpeed, h.Plane(1).maxSpeed);
  // The part-kind buttons are the kinds this plane has; no ticks on an empty plane.
  EXPECT_TRUE(h.kindButton[PartName::body]->activeSelf());
  EXPECT_TRUE(h.kindButton[PartName::Wing]->activeSelf());
  // The planes of this scene have no tires slot, so that button must be hidden.
  EXPECT_FALSE(h.kindButton[PartName::Tires]->activeSelf());
  EXPECT_FALSE(h.kindTick[PartName::body]->activeSelf());
}

TEST(Roster, ALockedPlaneOffersItsUnlockOutsideTheTutorialOnly) {
  {
    BuildingScene h(ThreePlanes(/*tutorial=*/true));
    h.gm->SelectAPlane(2);
    // In the tutorial a locked plane is refused quietly: no popup opens, the parts panel stays and
    // the current plane does not change.
    EXPECT_FALSE(h.unlockByAd->gameObject().activeSelf());
    EXPECT_TRUE(h.partParent->activeSelf());
    EXPECT_EQ(h.gm->currentPlane.Get(), &h.Plane(0));
    h.gm->SelectABrokenPlane(2);  // the broken-plane road offers it even in the tutorial
    EXPECT_TRUE(h.unlockByAd->gameObject().activeSelf());
  }
  // The tutorial scene has been destroyed at the end of its block, so this one starts from its own
  // state.
  BuildingScene h(ThreePlanes());
  h.gm->SelectAPlane(2);
  EXPECT_TRUE(h.unlockByAd->gameObject().activeSelf());
  EXPECT_EQ(h.unlockByAd->planIcon->sprite, "plane_Sea_Hawk");
  EXPECT_EQ(h.unlockByAd->airplaneToUnlock.planeName, "Sea-Hawk");
  EXPECT_FALSE(h.partParent->activeSelf());
  EXPECT_EQ(h.gm->currentPlane.Get(), &h.Plane(0));
  // Without the ad pacing component the watch-ad button does nothing.
  h.unlockByAd->UnlockAirPlane1();
  // Gives a delayed unlock time to show up before the flag is checked.
  h.Run(0.5);
  EXPECT_FALSE(h.gm->allPlanes[2].isUnlock);
}

TEST(Roster, TwoFingerTouchesAndBadIdsAreIgnored) {
  BuildingScene h(ThreePlanes());
  // Plane 1 is unlocked so that the two touches are the only thing that can stop the selection.
  h.gm->allPlanes[1].isUnlock = true;
  Input& in = h.scene->System<Input>();
  in.BeginTouch(0, {1, 1});
  in.BeginTouch(1, {2, 2});
  h.gm->SelectAPlane(1);
  EXPECT_EQ(h.gm->currentPlane.Get(), &h.Plane(0));
  // With the fingers lifted, the calls below can be refused only because of their ids.
  in.ReleaseAll();
  LogCapture log;
  // Valid ids run from 0 to 2 here, so 7 lies past the end and -1 before the start.
  h.gm->SelectAPlane(7);
  h.gm->SelectAPlane(-1);
  EXPECT_EQ(h.gm->currentPlane.Get(), &h.Plane(0));
}

TEST(Roster, TicksFollowTheMountedSlots) {
  BuildingScene h;
  h.Slot(PartName::Wing).myPartSet = true;
  h.gm->SetTickOnSelected(h.Plane()._parts);
  EXPECT_TRUE(h.kindTick[PartName::Wing]->activeSelf());
  EXPECT_FALSE(h.kindTick[PartName::body]->activeSelf());
  EXPECT_FALSE(h.kindTick[PartName::Propeller]->activeSelf());
}

TEST(Roster, UnlocksSurviveARestartThroughTheFile) {
  // Declared outside the block so that the files outlive the first scene and can be handed to the
  // second.
  std::shared_ptr<FileSystem> files;
  {
    BuildingScene h(ThreePlanes());
    files = h.scene->services().Share<FileSystem>();
    h.gm->UnlockPlane2();
    EXPECT_TRUE(h.gm->allPlanes[1].isUnlock);
    // The whole text is compared: every plane is written in roster order, the locked ones
    // included, not just the plane that changed.
    EXPECT_EQ(UnlockFile(h),
              R"({"Items":[{"planeName":"Skipper","isUnlock":true},{"planeName":"Gull","isUnlock":true},)"
              R"({"planeName":"Sea-Hawk","isUnlock":false}]})");
  }
  BuildingScene::Options o = ThreePlanes();
  o.files = files;
  BuildingScene again(o);
  EXPECT_FALSE(again.gm->allPlanes[1].isUnlock);  // scene value until the file is read
  again.gm->LoadPlaneUnlocks();
  EXPECT_TRUE(again.gm->allPlanes[1].isUnlock);
  EXPECT_FALSE(again.gm->allPlanes[2].isUnlock);
}

// One file content with the unlock states it must lead to. Skipper has no field because no case
// locks it.
struct FileCase {
  const char* name;
  const char* text;
  bool gull, hawk;     // states after loading (scene values: false, false)
  const char* logged;  // part of the warning, or empty when nothing is logged
};

class DamagedUnlockFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(DamagedUnlockFile, StartsKeepingWhatItCanAndLogsWhatItDropped) {
  const FileCase& c = GetParam();
  BuildingScene h(ThreePlanes());
  // The file is written after the scene is built and before the log is captured, so the explicit
  // load below is what reads it.
  WriteUnlockFile(h, c.text);
  LogCapture log;
  h.gm->LoadPlaneUnlocks();
  EXPECT_EQ(h.gm->allPlanes[1].isUnlock, c.gull);
  EXPECT_EQ(h.gm->allPlanes[2].isUnlock, c.hawk);
  EXPECT_TRUE(h.gm->allPlanes[0].isUnlock);
  // Tests the first character, so a case with no expected warning skips the check.
  if (*c.logged) {
    EXPECT_TRUE(log.ContainsPart(c.logged)) << c.name;
  }
  // The game goes on: the next save writes a whole file again.
  h.gm->SavePlaneUnlocks();
  // Position 0 makes this a starts-with check. Skipper comes first again because saving writes the
  // roster, not the records that were read.
  EXPECT_EQ(UnlockFile(h).rfind("{\"Items\":[{\"planeName\":\"Skipper\"", 0), 0u);
}

// Records are judged one by one. In Truncated the text breaks off inside the Sea-Hawk record, yet
// the complete Gull record before it still counts. In WrongTypes the number 1 is not accepted as
// true, so Gull keeps its scene value while the Sea-Hawk record after it is applied. Names must
// match in case too, which is why "gull" unlocks nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedUnlockFile,
    ::testing::Values(
        FileCase{"Missing", "", false, false, ""},
        FileCase{"UnknownPlane",
                 R"({"Items":[{"planeName":"Concorde","isUnlock":true},{"planeName":"Gull","isUnlock":true}]})", true,
                 false, "not in the roster"},
        FileCase{"NameCaseDiffers", R"({"Items":[{"planeName":"gull","isUnlock":true}]})", false, false,
                 "not in the roster"},
        FileCase{"Truncated", R"({"Items":[{"planeName":"Gull","isUnlock":true},{"planeName":"Sea-Hawk","isUn)", true,
                 false, "is damaged"},
        FileCase{"WrongTypes",
                 R"({"Items":[{"planeName":"Gull","isUnlock":1},{"planeName":"Sea-Hawk","isUnlock":true}]})", false,
                 true, "unreadable record"},
        FileCase{"NotAList", R"({"Items":"all"})", false, false, "unreadable record"},
        FileCase{"Garbage", "\x01\x02 not json at all", false, false, "is damaged"},
        FileCase{"LocksAreCopiedToo",
                 R"({"Items":[{"planeName":"Skipper","isUnlock":true},{"planeName":"Gull","isUnlock":false}]})", false,
                 false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Roster, BuildNewPlanUnlocksAndOpensTheSecondPlane) {
  BuildingScene h(ThreePlanes());
  // Cleared first, so that finding it true afterwards shows that BuildNewPlan set it.
  h.gm->showInstructionBuild = false;
  h.gm->BuildNewPlan();
  EXPECT_TRUE(h.gm->showInstructionBuild);
  EXPECT_TRUE(h.gm->allPlanes[1].isUnlock);
  EXPECT_EQ(h.gm->currentPlane.Get(), &h.Plane(1));
  EXPECT_NE(UnlockFile(h).find(R"({"planeName":"Gull","isUnlock":true})"), std::string::npos);
}

TEST(Roster, TheRewardUnlocksSavesAndReportsTheNameWithUnderscores) {
  BuildingScene h(ThreePlanes());
  h.scene->CreateGameObject("Analytics")->AddComponent<AnalyticsManager>()->MarkAnalyticsReady();
  // Selecting the locked plane opens the popup and records which plane the reward is for, so it
  // must come before GiveReward.
  h.gm->SelectAPlane(2);
  // Called directly, so the reward is tested without showing an ad.
  h.unlockByAd->GiveReward();
  EXPECT_TRUE(h.gm->allPlanes[2].isUnlock);
  EXPECT_FALSE(h.unlockByAd->gameObject().activeSelf());
  EXPECT_NE(UnlockFile(h).find(R"({"planeName":"Sea-Hawk","isUnlock":true})"), std::string::npos);
  // Lets scene time pass before the list of sent events is read.
  h.Run(0.3);
  std::vector<std::string> names;
  for (const auto& e : h.scene->services().Get<Analytics>()->SentEvents()) names.push_back(e.name);
  EXPECT_NE(std::find(names.begin(), names.end(), "plane_unlocked_Sea_Hawk"), names.end());
  h.gm->SelectAPlane(2);  // now it can be chosen
  EXPECT_EQ(h.gm->currentPlane.Get(), &h.Plane(2));
}

TEST(Roster, TheGiftPopupUnlocksTheSecondPlaneForFree) {
  BuildingScene h(ThreePlanes());
  GameObject* go = h.scene->CreateGameObject("Gift");
  go->SetActive(false);
  auto* gift = go->AddComponent<UnlockPopUp>();
  gift->planIcon = h.scene->CreateGameObject("Icon", &go->transform())->AddComponent<Image>();
  // The popup is given no plane beforehand; it has to pick the second one of the roster by itself.
  gift->UnlockAirPlane1();
  EXPECT_TRUE(h.gm->allPlanes[1].isUnlock);
  EXPECT_EQ(gift->airplaneToUnlock.planeName, "Gull");
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(h.gm->currentPlane.Get(), &h.Plane(1));  // selected as a broken plane
}

}  // namespace
}  // namespace sky
