#pragma once
// The flight-test scene, built for one test, with handles on its main parts.
#include "DrivenRun.h"
#include "engine/Scene.h"
#include "engine/ui/Slider.h"
#include "game/flight/DecreaseThrotal.h"
#include "game/flight/LandingArea.h"
#include "game/flight/Runway.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flow/GameManager.h"
#include "game/scene/SceneCatalog.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace sky::test {

struct FlightScene {
  std::unique_ptr<Scene> scene = std::make_unique<Scene>(1);
  SimpleAirPlaneController* plane = nullptr;
  Runway* hub = nullptr;
  Runway* hospital = nullptr;
  GameManager* gm = nullptr;
  static constexpr float kDt = 1.0f / 60.0f;

  FlightScene() {
    ResetClassWideState();
    std::string error;
    SceneContext ctx{AssetDir()};
    EXPECT_TRUE(BuildScene("flight-test", *scene, ctx, error)) << error;
    plane = scene->FindObjectOfType<SimpleAirPlaneController>();
    gm = scene->FindObjectOfType<GameManager>();
    for (Runway* r : scene->FindObjectsOfType<Runway>()) {
      if (r->runwayName == RunWayName::Island_Hub) hub = r;
      if (r->runwayName == RunWayName::Hospital) hospital = r;
    }
  }

  void Frames(int n) { RunFrames(*scene, n, kDt); }
  void Seconds(double s) { RunFor(*scene, s, kDt); }
  // Runs frames until `done` holds or `limit` seconds have passed; the time it took.
  double Until(const std::function<bool()>& done, double limit) {
    double t = 0.0;
    while (!done() && t < limit) {
      scene->Tick(kDt);
      t += kDt;
    }
    return t;
  }
  void Throttle(float v) { plane->throttleSlider->SetValue(v); }
  // Puts the plane in the air, level, heading +z, at a world position.
  void FlyAt(const Vec3& pos, float speed, float throttle) {
    plane->transform().SetPosition(pos);
    plane->transform().SetEulerAngles(Vec3(0.0f));
    plane->airplaneState = AirplaneState::Flying;
    plane->currentRunway = nullptr;
    plane->currentSpeed = speed;
    Throttle(throttle);
  }
};

// One frame of the flight-test scene, the unit the timing checks allow as slack.
inline constexpr float kFrame = FlightScene::kDt;

}  // namespace sky::test
