// The islands as a new player meets them, through the automation driver: the landing hint
// says "Lower the plane onto the runway" only while the plane is in the air over a landing
// area (not while it stands on the hub's runway at the start, not after it has landed); a
// landing by hand at every airport ends with the plane on the asphalt of its runway; and a
// plane crossing a runway sideways is not parked on the grass beside it; a crash shows a burst
// of fire and smoke, and the plane's own parts are hidden.
#include "app/HeadlessHost.h"
#include "app/Session.h"
#include "app/automation/ScriptDriver.h"
#include "game/cargo/MyPurchaseAbleItem1.h"
#include "game/flight/DecreaseThrotal.h"
#include "game/flight/LandingArea.h"
#include "past_tutorial.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace sky {
namespace {

struct Driven {
  test::TempDir dir;
  std::unique_ptr<Session> session;
  std::unique_ptr<HeadlessHost> host;
  std::unique_ptr<ScriptDriver> driver;

  Driven() {
    LandingArea::oldRunway = RunWayName::None;
    DecreaseThrotal::EnterPlan = nullptr;
    MyPurchaseAbleItem1::LastHeighLighter = nullptr;
    AppOptions o;
    o.headless = true;
    o.dataDir = dir.str();
    session = std::make_unique<Session>(o);
    std::string error;
    EXPECT_TRUE(session->Start(error)) << error;
    host = std::make_unique<HeadlessHost>(*session, 1.0f / 60);
    driver = std::make_unique<ScriptDriver>(*session, *host);
    // Past the first run: the tutorial's own road is played in the tutorial's scenarios.
    test::LeaveTheFirstRun([this](const std::string& line) { return driver->Execute(line); });
  }
  Json Do(const std::string& line) {
    const Json answer = driver->Execute(line);
    EXPECT_TRUE(answer.value("ok", false)) << line << " -> " << answer.dump();
    return answer.contains("value") ? answer["value"] : answer;
  }
  Json Get(const std::string& target) { return Do(R"({"cmd":"get","target":")" + target + R"("})"); }
  bool HintShown() { return Get("GameManager.airpotLandUi[0]")["active"].get<bool>(); }
  void Place(float x, float y, float z, float yaw) {
    Do(R"({"cmd":"place","target":"SimpleAirPlaneController","position":[)" + std::to_string(x) + "," +
       std::to_string(y) + "," + std::to_string(z) + R"(],"euler":[0,)" + std::to_string(yaw) + ",0]}");
    Do(R"({"cmd":"set","target":"SimpleAirPlaneController.currentSpeed","value":10})");
  }
  void TakeOff() {
    Do(R"({"cmd":"slider","target":"SimpleAirPlaneController.throttleSlider","value":1})");
    Do(R"({"cmd":"advance","seconds":2.5})");
    EXPECT_EQ(Get("SimpleAirPlaneController.airplaneState"), "Flying");
  }
};

struct Airport {
  const char* runway;
  float x, z;  // the runway's centre; its length runs along x, 160 long and 20 wide
};
const Airport kAirports[] = {{"Wind_Turbine", -380.0f, -200.0f},
                             {"Hospital", 180.0f, -200.0f},
                             {"Foggy_Island", -100.0f, 100.0f},
                             {"Island_Hub", -105.8f, -480.0f}};

bool OnAsphalt(const Json& p, const Airport& a) {
  return std::fabs(p[0].get<float>() - a.x) <= 80.0f && std::fabs(p[2].get<float>() - a.z) <= 10.0f;
}

TEST(IslandsScreen, TheLandingHintShowsOnlyWhileTheLandingIsStillToFly) {
  Driven d;
  d.Do(R"({"cmd":"frames","n":1})");
  EXPECT_FALSE(d.HintShown()) << "on the first frame, standing on the hub's runway";
  d.Do(R"({"cmd":"advance","seconds":2})");
  EXPECT_FALSE(d.HintShown()) << "standing still on the hub's runway";

  d.TakeOff();
  // Over the wind farm's landing area, low, coming in to land.
  d.Place(kAirports[0].x + 160.0f, 15.0f, kAirports[0].z, -90.0f);
  d.Do(R"({"cmd":"advance","seconds":7.5})");
  EXPECT_EQ(d.Get("SimpleAirPlaneController.airplaneState"), "Flying");
  EXPECT_TRUE(d.HintShown()) << "in the air over the landing area";
  d.Do(R"({"cmd":"advance","seconds":6.5})");
  EXPECT_EQ(d.Get("Runway[runwayName=Wind_Turbine].landingCompleted"), true);
  EXPECT_FALSE(d.HintShown()) << "landed";
}

TEST(IslandsScreen, AHandLandingEndsOnTheAsphaltAtEveryAirport) {
  Driven d;
  d.Do(R"({"cmd":"frames","n":2})");
  for (const Airport& a : kAirports) {
    d.TakeOff();
    d.Place(a.x + 160.0f, 15.0f, a.z, -90.0f);
    d.Do(R"({"cmd":"advance","seconds":14})");
    EXPECT_EQ(d.Get(std::string("Runway[runwayName=") + a.runway + "].landingCompleted"), true) << a.runway;
    const Json p = d.Get("SimpleAirPlaneController.transform.position");
    EXPECT_TRUE(OnAsphalt(p, a)) << a.runway << " parked at " << p.dump();
    EXPECT_NEAR(p[1].get<float>(), 6.5f, 0.6f) << a.runway << ": standing on the runway";
  }
}

TEST(IslandsScreen, CrossingARunwaySidewaysDoesNotParkThePlaneOnTheGrass) {
  Driven d;
  d.Do(R"({"cmd":"frames","n":2})");
  d.TakeOff();
  // Low across the hospital's runway, at right angles to it, over its middle.
  const Airport& a = kAirports[1];
  d.Place(a.x - 20.0f, 12.0f, a.z - 60.0f, 0.0f);
  d.Do(R"({"cmd":"advance","seconds":14})");
  // Either it was taken in and stands on the asphalt, or it flew on.
  const Json p = d.Get("SimpleAirPlaneController.transform.position");
  if (d.Get("Runway[runwayName=Hospital].landingCompleted").get<bool>())
    EXPECT_TRUE(OnAsphalt(p, a)) << "parked at " << p.dump();
  else
    EXPECT_EQ(d.Get("SimpleAirPlaneController.airplaneState"), "Flying") << "stopped at " << p.dump();
}

TEST(IslandsScreen, ACrashShowsABurstWhereThePlaneWas) {
  Driven d;
  d.TakeOff();
  const size_t parts = d.Get("SimpleAirPlaneController.planeRendrer").size();
  EXPECT_GE(parts, 5u) << "the model's parts are known to the crash";
  d.Do(R"({"cmd":"call","target":"SimpleAirPlaneController.Crash"})");
  d.Do(R"({"cmd":"frames","n":2})");
  EXPECT_EQ(d.Get("SimpleAirPlaneController.ExplosionEffect")["active"], true);
  EXPECT_EQ(d.Get("ParticleEffect.isPlaying"), true);
  for (size_t i = 0; i < parts; ++i)
    EXPECT_EQ(d.Get("SimpleAirPlaneController.planeRendrer[" + std::to_string(i) + "].enabled"), false) << i;
}

}  // namespace
}  // namespace sky
