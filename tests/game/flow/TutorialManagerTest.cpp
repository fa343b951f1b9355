// The tutorial's start decision, its step operations in the order the game calls them, what
// they do outside the tutorial, and its end.
#include "TutorialFixture.h"

#include "game/economy/StoredKeys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace sky {
namespace {

using test::TutorialScene;

// TutorialCompleted isn't in the store, which is what makes the install fresh; the flag set next
// doesn't count against it.
TEST(Tutorial, AFreshInstallStartsItWithEveryWithheldControlLockedOrHidden) {
  TutorialScene t;
  t.store->SetInt("IsBuildPlane", 1);
  t.Wake();
  EXPECT_TRUE(t.tm->isTutorial);
  EXPECT_FALSE(t.back->interactable);
  EXPECT_FALSE(t.order->gameObject().activeSelf());
  EXPECT_FALSE(t.hiddenRunway->activeSelf());
  EXPECT_FALSE(t.withheld->gameObject().activeSelf());
  EXPECT_FALSE(t.withheld->interactable);
  // Set to 1 before the start, so 0 shows a reset. The default of -1 tells a stored 0 from a
  // missing key.
  EXPECT_EQ(t.store->GetInt("IsBuildPlane", -1), 0);
  EXPECT_FALSE(t.list->enabled());
  EXPECT_TRUE(t.collider != nullptr && !t.collider->IsPendingDestroy());
  EXPECT_EQ(t.MarkerOn(), "Plane1");
  EXPECT_TRUE(t.MarkerShown());
  // The second plane stays the claim's gift.
  EXPECT_FALSE(t.gm->allPlanes[1].isUnlock);
}

TEST(Tutorial, DoneBeforeItDoesNotRunAndTheSecondPlaneIsUnlockedAndStored) {
  auto store = std::make_shared<MemoryKeyValueStore>();
  store->SetInt("TutorialCompleted", 1);
  TutorialScene t(store);
  // Taken before Wake, because the raw pointer says nothing once the object is destroyed, while a
  // Ref turns false.
  Ref<GameObject> collider(t.collider);
  t.Wake();
  EXPECT_FALSE(t.tm->isTutorial);
  EXPECT_FALSE(collider);
  EXPECT_TRUE(t.gm->allPlanes[1].isUnlock);
  ASSERT_EQ(t.files->Files().size(), 1u);
  const std::string saved = t.files->Files().begin()->second;
  EXPECT_NE(saved.find("Second"), std::string::npos) << saved;
  EXPECT_TRUE(t.back->interactable);
  EXPECT_TRUE(t.order->gameObject().activeSelf());
  EXPECT_FALSE(t.tm->lastHeighLighter);
}

TEST(Tutorial, TheHintBarShowsAnyTextAndHidesOnAnEmptyOneInAndAfterTheTutorial) {
  // Both start decisions are tried, as ShowInstruction isn't tied to isTutorial, unlike the step
  // operations.
  for (bool done : {false, true}) {
    auto store = std::make_shared<MemoryKeyValueStore>();
    store->SetInt("TutorialCompleted", done ? 1 : 0);
    TutorialScene t(store);
    t.Wake();
    t.tm->ShowInstruction("Fly To Hospital");
    EXPECT_TRUE(t.tm->Instruction->activeSelf()) << done;
    EXPECT_EQ(t.Hint(), "Fly To Hospital") << done;
    t.tm->ShowInstruction("");
    EXPECT_FALSE(t.tm->Instruction->activeSelf()) << done;
    EXPECT_EQ(t.Hint(), "") << done;
  }
}

// HeighLightButton marks the first part, and each OnItemPlaced then marks the next: Part0, Part1,
// Part2, then a hidden marker.
TEST(Tutorial, TheBuildStepsWalkThePartButtonsWithTheirHintsAndThenHideTheMarker) {
  TutorialScene t;
  t.Wake();
  t.tm->HeighLightButton();  // the plane was chosen
  EXPECT_EQ(t.Hint(), "hint 0");
  EXPECT_EQ(t.MarkerOn(), "Part0");
  for (int i = 1; i < 3; ++i) {
    t.tm->OnItemPlaced();
    EXPECT_EQ(t.Hint(), "hint " + std::to_string(i));
    EXPECT_EQ(t.MarkerOn(), "Part" + std::to_string(i));
    // currentButton is one ahead of the part marked: 2 with Part1, 3 with Part2. At 3, the number
    // of buttons, it stops.
    EXPECT_EQ(t.tm->currentButton, i + 1);
  }
  // The last part: the marker is hidden, not moved on.
  t.tm->OnItemPlaced();
  EXPECT_EQ(t.MarkerOn(), "Part2");
  EXPECT_FALSE(t.MarkerShown());
  EXPECT_EQ(t.tm->currentButton, 3);
  // The plane chosen once more past the last button: nothing left to mark, nothing grows.
  t.tm->HeighLightButton();
  // The hidden marker of the last part is dropped here and no new one takes its place, as index 3
  // has no button.
  EXPECT_FALSE(t.tm->lastHeighLighter);
  EXPECT_EQ(t.tm->currentButton, 3);
}

TEST(Tutorial, AListMarkerWaitsForTheListToSettleWithTapsHeld) {
  TutorialScene t;
  t.Wake();
  // Held to show that the earlier marker goes first, before the new one is made, so for a while
  // there is none.
  Ref<GameObject> old = t.tm->lastHeighLighter;
  t.tm->HeighLightScrol(&t.parts[1]->transform());
  t.Frames(1);
  EXPECT_FALSE(old);
  EXPECT_FALSE(t.tm->lastHeighLighter);
  EXPECT_FALSE(t.events->activeSelf());
  // The wait is bracketed: taps are still held after 0.2 s and free again by 0.35 s, when the
  // marker is there too.
  t.Seconds(0.2);
  EXPECT_FALSE(t.events->activeSelf());
  t.Seconds(0.15);
  EXPECT_TRUE(t.events->activeSelf());
  EXPECT_EQ(t.MarkerOn(), "Part1");
  // Made from the list template.
  EXPECT_NE(t.tm->lastHeighLighter->name.find("ListMarker"), std::string::npos);
}

TEST(Tutorial, TheJoystickLessonComesOnceWithFullThrottle) {
  TutorialScene t;
  t.Wake();
  t.tm->ShowHeighLighterOnSlider();
  EXPECT_EQ(t.MarkerOn(), "Throttle");
  int changes = 0;
  // Counts change events from here on, so the check below sees the lesson's own move to full
  // throttle, announced once.
  t.throttle->onValueChanged.AddListener([&](float) { ++changes; });
  t.tm->ShowHeighlighterOnJoystick();
  EXPECT_EQ(t.Hint(), "Move joystick Up to lift the plane");
  EXPECT_EQ(t.MarkerOn(), "Joystick");
  EXPECT_FLOAT_EQ(t.throttle->value(), 1.0f);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(t.tm->isjoystickTutorialRuning);
  EXPECT_TRUE(t.tm->oneTime);
  // Take-off ends the lesson; a second call (the throttle moved again) does nothing.
  t.tm->HideHeighlighter();
  EXPECT_FALSE(t.tm->isjoystickTutorialRuning);
  EXPECT_FALSE(t.MarkerShown());
  // This hint and the throttle value below are what the lesson would overwrite: had it run again,
  // they would read "Move joystick Up to lift the plane" and 1.
  t.tm->ShowInstruction("Fly To Hospital");
  t.throttle->SetValue(0.4f);
  t.tm->ShowHeighlighterOnJoystick();
  EXPECT_EQ(t.Hint(), "Fly To Hospital");
  EXPECT_FALSE(t.tm->isjoystickTutorialRuning);
  EXPECT_FALSE(t.MarkerShown());
  EXPECT_FLOAT_EQ(t.throttle->value(), 0.4f);
}

// The steps depend on each other: each starts from the marker, locks and camera state the ones
// before it left, so the calls can't be reordered.
TEST(Tutorial, TheOrderAndCargoStepsMoveTheMarkerFromAcceptToTheRefuelAndThrottle) {
  TutorialScene t;
  t.Wake();
  Transform* accept = &t.MakeButton("Accept", t.canvas, Vec2(0.0f))->transform();
  t.tm->OnOrderPanelDisplay(accept);
  EXPECT_EQ(t.MarkerOn(), "Accept");
  EXPECT_FALSE(t.brain->enabled());

  // Locked by hand, so that the accept has something to unlock.
  t.throttle->interactable = false;
  t.tm->OnOrderAccept();
  EXPECT_FALSE(t.tm->lastHeighLighter);
  EXPECT_TRUE(t.brain->enabled());
  EXPECT_TRUE(t.throttle->interactable);
  EXPECT_EQ(t.brain->defaultBlend.style, CameraBlendStyle::Linear);
  // By 1.1 s after the accept the brain has its own blend back, both style and time.
  t.Seconds(1.1);
  EXPECT_EQ(t.brain->defaultBlend.style, CameraBlendStyle::EaseInOut);
  EXPECT_FLOAT_EQ(t.brain->defaultBlend.time, 2.0f);

  // The cargo button out of order (no marker on it yet): only the throttle lock.
  t.cargo->interactable = false;
  t.tm->OnClickCargoButton();
  EXPECT_FALSE(t.throttle->interactable);
  // heighlightSteps keeps the order: 0 means the cargo button hasn't been marked yet, and a click
  // at 0 must not advance it.
  EXPECT_EQ(t.tm->heighlightSteps, 0);
  EXPECT_FALSE(t.tm->lastHeighLighter);

  t.throttle->interactable = true;
  t.tm->HeighlightCargoBtn();  // landed at the pick-up
  EXPECT_EQ(t.tm->heighlightSteps, 1);
  EXPECT_TRUE(t.tm->isCargo_heighlighted);
  EXPECT_TRUE(t.cargo->interactable);
  EXPECT_FALSE(t.throttle->interactable);
  EXPECT_EQ(t.MarkerOn(), "CargoBtn");
  // Kept to compare the object itself: a fresh marker on the same button would give the same name.
  Ref<GameObject> cargoMarker = t.tm->lastHeighLighter;
  t.tm->HeighlightCargoBtn();  // a second call changes nothing
  EXPECT_EQ(t.tm->lastHeighLighter.Get(), cargoMarker.Get());
  EXPECT_EQ(t.tm->heighlightSteps, 1);

  t.tm->OnClickCargoButton();
  EXPECT_EQ(t.tm->heighlightSteps, 2);
  EXPECT_FALSE(t.cargo->interactable);
  EXPECT_EQ(t.MarkerOn(), "PickBatteries");
  t.tm->OnClickCargoButton();  // again: steps never go back or on
  EXPECT_EQ(t.tm->heighlightSteps, 2);
  EXPECT_EQ(t.MarkerOn(), "PickBatteries");

  t.tm->OnclickBatteryButton();
  EXPECT_EQ(t.MarkerOn(), "TakeBtn");
  EXPECT_FALSE(t.brain->enabled());
  const Vec3 e = t.airplane->localEulerAngles();
  // Angles are brought into 0 to 360 first, so -5 and 355 read alike: -5 + 360 = 355. The
  // fixture's model started at pitch 0 and yaw 30.
  EXPECT_NEAR(std::fmod(e.x + 360.0f, 360.0f), 355.0f, 1e-3f);
  EXPECT_NEAR(std::fmod(e.y + 360.0f, 360.0f), 210.0f, 1e-3f);

  t.fuel->interactable = false;
  t.tm->OnclickTakeButton(&t.battery->gameObject());
  EXPECT_EQ(t.MarkerOn(), "FuelBtn");
  EXPECT_TRUE(t.fuel->interactable);
  EXPECT_FALSE(t.battery->gameObject().activeSelf());
  EXPECT_TRUE(t.brain->enabled());
  EXPECT_TRUE(t.gm->UI->activeSelf());
  EXPECT_FALSE(t.gm->inventory->activeSelf());
  t.Seconds(1.1);
  EXPECT_EQ(t.brain->defaultBlend.style, CameraBlendStyle::EaseInOut);

  t.tm->OnClickRefuel();
  EXPECT_FALSE(t.fuel->interactable);
  // The throttle was locked when the cargo button was marked; after refuelling it must be free for
  // the take-off.
  EXPECT_TRUE(t.throttle->interactable);
  EXPECT_EQ(t.MarkerOn(), "Throttle");
}

TEST(Tutorial, StepOperationsDoNothingOutsideTheTutorial) {
  auto store = std::make_shared<MemoryKeyValueStore>();
  store->SetInt("TutorialCompleted", 1);
  TutorialScene t(store);
  t.Wake();
  Transform* some = &t.parts[0]->transform();
  // One table of calls on one scene: effects would pile up, so the state is checked after each
  // call, and the first name printed is the call that broke it.
  const std::pair<const char*, std::function<void(TutorialManager&)>> ops[] = {
      {"HeighLightitem", [&](TutorialManager& m) { m.HeighLightitem(some); }},
      {"HeighLightScrol", [&](TutorialManager& m) { m.HeighLightScrol(some); }},
      {"HeighLightButton", [](TutorialManager& m) { m.HeighLightButton(); }},
      {"OnItemPlaced", [](TutorialManager& m) { m.OnItemPlaced(); }},
      {"ShowHeighLighterOnSlider", [](TutorialManager& m) { m.ShowHeighLighterOnSlider(); }},
      {"ShowHeighlighterOnJoystick", [](TutorialManager& m) { m.ShowHeighlighterOnJoystick(); }},
      {"OnOrderPanelDisplay", [&](TutorialManager& m) { m.OnOrderPanelDisplay(some); }},
      {"OnOrderAccept", [](TutorialManager& m) { m.OnOrderAccept(); }},
      {"HeighlightCargoBtn", [](TutorialManager& m) { m.HeighlightCargoBtn(); }},
      {"OnClickCargoButton", [](TutorialManager& m) { m.OnClickCargoButton(); }},
      {"OnclickBatteryButton", [](TutorialManager& m) { m.OnclickBatteryButton(); }},
      {"OnClickRefuel", [](TutorialManager& m) { m.OnClickRefuel(); }},
      {"TutorialEnd", [](TutorialManager& m) { m.TutorialEnd(); }},
  };
  // Both open, so a step that locks one would be caught.
  t.throttle->interactable = true;
  t.fuel->interactable = true;
  for (const auto& [name, op] : ops) {
    op(*t.tm);
    // Long enough for a delayed effect to show: inside the tutorial the list marker appears within
    // 0.35 s of its call.
    t.Seconds(0.4);
    EXPECT_FALSE(t.tm->lastHeighLighter) << name;
    EXPECT_TRUE(t.events->activeSelf()) << name;
    EXPECT_TRUE(t.brain->enabled()) << name;
    EXPECT_TRUE(t.throttle->interactable) << name;
    EXPECT_TRUE(t.fuel->interactable) << name;
    // The joystick lesson would have set it to 1.
    EXPECT_FLOAT_EQ(t.throttle->value(), 0.0f) << name;
    EXPECT_EQ(t.tm->currentButton, 0) << name;
    EXPECT_EQ(t.tm->heighlightSteps, 0) << name;
    EXPECT_FALSE(t.baseIsland->activeSelf()) << name;
  }
  // Kept out of the table for its own check: the object passed in must stay shown.
  t.tm->OnclickTakeButton(&t.battery->gameObject());
  EXPECT_TRUE(t.battery->gameObject().activeSelf());
  // The blend swap of the plane's resets works in and out of the tutorial.
  t.tm->SetBlend();
  EXPECT_EQ(t.brain->defaultBlend.style, CameraBlendStyle::Linear);
  // The second call finds Linear in place. Taking that for the brain's own blend would make the
  // reset give back Linear, not EaseInOut.
  t.tm->SetBlend();  // twice before the reset keeps the brain's own blend
  t.tm->ResetBlendToDefault();
  EXPECT_EQ(t.brain->defaultBlend.style, CameraBlendStyle::EaseInOut);
}

TEST(Tutorial, ItsEndGivesEveryControlBackAndIsStoredForGood) {
  // The store outlives the inner scene, so the second scene starts as the game does after being
  // closed.
  auto store = std::make_shared<MemoryKeyValueStore>();
  {
    TutorialScene t(store);
    t.Wake();
    t.tm->TutorialEnd();
    EXPECT_FALSE(t.tm->isTutorial);
    EXPECT_TRUE(t.back->interactable);
    EXPECT_TRUE(t.list->enabled());
    EXPECT_TRUE(t.withheld->interactable);
    EXPECT_FALSE(t.withheld->gameObject().activeSelf());  // shown by its own screen when due
    EXPECT_TRUE(t.order->gameObject().activeSelf());
    EXPECT_TRUE(t.order->interactable);
    // The fixture left this runway and the base island off; the hidden runway was put off by the
    // tutorial's start.
    EXPECT_TRUE(t.gm->AllRunways[0]->gameObject().activeSelf());
    EXPECT_TRUE(t.hiddenRunway->activeSelf());
    EXPECT_TRUE(t.baseIsland->activeSelf());
    EXPECT_EQ(store->GetInt("TutorialCompleted"), 1);
  }
  TutorialScene again(store);
  again.Wake();
  EXPECT_FALSE(again.tm->isTutorial);
}

// Step progress isn't kept in the store: the second scene shares it and still begins at 0.
TEST(Tutorial, QuittingMidwayStartsItAgainFromTheFirstStep) {
  auto store = std::make_shared<MemoryKeyValueStore>();
  {
    TutorialScene t(store);
    t.Wake();
    t.tm->HeighLightButton();
    t.tm->OnItemPlaced();
    t.tm->HeighlightCargoBtn();
    store->SetInt("IsBuildPlane", 1);  // a plane was launched on the way
  }
  TutorialScene t(store);
  t.Wake();
  EXPECT_TRUE(t.tm->isTutorial);
  EXPECT_EQ(t.tm->currentButton, 0);
  EXPECT_EQ(t.tm->heighlightSteps, 0);
  EXPECT_FALSE(t.tm->oneTime);
  EXPECT_EQ(t.MarkerOn(), "Plane1");
  EXPECT_EQ(store->GetInt("IsBuildPlane"), 0);
}

}  // namespace
}  // namespace sky
