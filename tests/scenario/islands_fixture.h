#pragma once
// The islands scene built in-process for one test, over a memory settings store, with handles
// on its main parts.
#include "engine/Scene.h"
#include "game/cargo/AirportRequestHandler.h"
#include "game/cargo/MyPurchaseAbleItem1.h"
#include "game/flight/DecreaseThrotal.h"
#include "game/flight/LandingArea.h"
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
    // Class-wide state lives for a run of the game; each test is a fresh run.
    LandingArea::oldRunway = RunWayName::None;
    DecreaseThrotal::EnterPlan = nullptr;
    MyPurchaseAbleItem1::LastHeighLighter = nullptr;
    scene->services().Set<KeyValueStore>(store);
    std::string error;
    built = BuildScene("islands", *scene, SceneContext{AssetDir()}, error);
    EXPECT_TRUE(built) << error;
    plane = scene->FindObjectOfType<SimpleAirPlaneController>();
    gm = scene->FindObjectOfType<GameManager>();
    handler = scene->FindObjectOfType<AirportRequestHandler>();
    for (Runway* r : scene->FindObjectsOfType<Runway>()) runways[r->runwayName] = r;
  }

  void Frames(int n) { RunFrames(*scene, n); }
  void Seconds(double s) { RunFor(*scene, s); }
};

}  // namespace sky::test
