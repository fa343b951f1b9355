#pragma once
// The islands scene built in-process for one test, over a memory settings store, with handles
// on its main parts.
#include "DrivenRun.h"
#include "engine/Scene.h"
#include "game/building/PlanBuilderManager.h"
#include "game/building/PlanEditManager.h"
#include "game/cargo/AirportRequestHandler.h"
#include "game/economy/DailyRewardManager.h"
#include "game/flight/Runway.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flow/GameManager.h"
#include "game/scene/SceneCatalog.h"
#include "platform/KeyValueStore.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace sky::test {

struct IslandsScene {
  std::shared_ptr<MemoryKeyValueStore> store;
  std::unique_ptr<Scene> scene = std::make_unique<Scene>(1);
  SimpleAirPlaneController* plane = nullptr;
  GameManager* gm = nullptr;
  AirportRequestHandler* handler = nullptr;
  std::map<RunWayName, Runway*> runways;
  bool built = false;

  // `pastTutorial`: "TutorialCompleted" is stored as 1 unless the store says otherwise, so the
  // scene starts as every run after the first does.
  explicit IslandsScene(std::shared_ptr<MemoryKeyValueStore> s = nullptr, bool pastTutorial = true)
      : store(s ? std::move(s) : std::make_shared<MemoryKeyValueStore>()) {
    if (pastTutorial && !store->HasKey("TutorialCompleted")) store->SetInt("TutorialCompleted", 1);
    ResetClassWideState();
    scene->services().Set<KeyValueStore>(store);
    std::string error;
    built = BuildScene("islands", *scene, SceneContext{AssetDir()}, error);
    EXPECT_TRUE(built) << error;
    plane = scene->FindObjectOfType<SimpleAirPlaneController>();
    gm = scene->FindObjectOfType<GameManager>();
    handler = scene->FindObjectOfType<AirportRequestHandler>();
    for (Runway* r : scene->FindObjectsOfType<Runway>()) runways[r->runwayName] = r;
  }

  // The start of a run past the tutorial as a player goes through it (like LeaveTheFirstRun in
  // PastTutorial.h, in-process): the day's reward collected and closed where it greets the
  // run, then the starter's first parts fitted in the hangar and the plane launched by the
  // ready-to-fly button.
  void LeaveTheHangar() {
    Frames(2);
    if (DailyRewardManager* reward = DailyRewardManager::Instance();
        reward && reward->PopUp && reward->PopUp->activeSelf()) {
      Seconds(1.5);  // it grows in
      ASSERT_TRUE(reward->collectButton);
      reward->collectButton->Click();
      Seconds(1.5);
      Button* close = reward->CloseBtn ? reward->CloseBtn->GetComponent<Button>() : nullptr;
      ASSERT_NE(close, nullptr);
      ASSERT_TRUE(close->gameObject().activeInHierarchy()) << "the reward's close button is hidden";
      close->Click();
      Seconds(1.0);
      ASSERT_FALSE(reward->PopUp->activeInHierarchy()) << "the day's reward did not close";
    }
    if (gm && gm->EditCamera && gm->EditCamera->activeSelf()) {
      PlanBuilderManager* model = gm->currentPlane.Get();
      PlanEditManager* edit = PlanEditManager::Instance();
      ASSERT_NE(model, nullptr);
      ASSERT_TRUE(edit && edit->DoneBtn);
      model->StartEdit1();
      edit->DoneBtn->Click();
      Seconds(1.0);
      ASSERT_FALSE(gm->EditCamera->activeSelf()) << "the plane did not leave the hangar";
    }
  }

  void Frames(int n) { RunFrames(*scene, n); }
  void Seconds(double s) { RunFor(*scene, s); }
};

}  // namespace sky::test
