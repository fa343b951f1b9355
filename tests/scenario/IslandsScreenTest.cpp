// The islands as a new player meets them, through the automation driver: the landing hint
// says "Lower the plane onto the runway" only while the plane is in the air over a landing
// area (not while it stands on the hub's runway at the start, not after it has landed); a
// landing by hand at every airport ends with the plane on the asphalt of its runway; and a
// plane crossing a runway sideways is not parked on the grass beside it; a crash shows a burst
// of fire and smoke, and the plane's own parts are hidden.
#include "DrivenRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace sky {
namespace {

// Past the first run: the tutorial's own road is played in the tutorial's scenarios.
struct ScreenRun : test::DrivenRun {
  ScreenRun() { LeaveTheFirstRun(); }
  bool HintShown() { return Shown("landing hint", "GameManager.airpotLandUi[0]"); }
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
  ScreenRun d;
  d.Do(R"({"cmd":"frames","n":1})");
  EXPECT_FALSE(d.HintShown()) << "on the first frame, standing on the hub's runway";
  d.Do(R"({"cmd":"advance","seconds":2})");
  EXPECT_FALSE(d.HintShown()) << "standing still on the hub's runway";

  d.TakeOff("take-off");
  // Over the wind farm's landing area, low, coming in to land.
  d.OnApproach("wind farm", kAirports[0].x, kAirports[0].z);
  d.Do(R"({"cmd":"advance","seconds":7.5})");
  EXPECT_EQ(d.Get("SimpleAirPlaneController.airplaneState"), "Flying");
  EXPECT_TRUE(d.HintShown()) << "in the air over the landing area";
  d.Do(R"({"cmd":"advance","seconds":6.5})");
  EXPECT_EQ(d.Get("Runway[runwayName=Wind_Turbine].landingCompleted"), true);
  EXPECT_FALSE(d.HintShown()) << "landed";
}

TEST(IslandsScreen, AHandLandingEndsOnTheAsphaltAtEveryAirport) {
  ScreenRun d;
  d.Do(R"({"cmd":"frames","n":2})");
  for (const Airport& a : kAirports) {
    d.TakeOff("take-off");
    d.OnApproach(a.runway, a.x, a.z);
    d.Do(R"({"cmd":"advance","seconds":14})");
    EXPECT_EQ(d.Get(std::string("Runway[runwayName=") + a.runway + "].landingCompleted"), true) << a.runway;
    const Json p = d.Get("SimpleAirPlaneController.transform.position");
    EXPECT_TRUE(OnAsphalt(p, a)) << a.runway << " parked at " << p.dump();
    EXPECT_NEAR(p[1].get<float>(), 6.5f, 0.6f) << a.runway << ": standing on the runway";
  }
}

TEST(IslandsScreen, CrossingARunwaySidewaysDoesNotParkThePlaneOnTheGrass) {
  ScreenRun d;
  d.Do(R"({"cmd":"frames","n":2})");
  d.TakeOff("take-off");
  // Low across the hospital's runway, at right angles to it, over its middle.
  const Airport& a = kAirports[1];
  d.Place("across the hospital's runway", a.x - 20.0f, 12.0f, a.z - 60.0f, 0.0f);
  d.Do(R"({"cmd":"advance","seconds":14})");
  // Either it was taken in and stands on the asphalt, or it flew on.
  const Json p = d.Get("SimpleAirPlaneController.transform.position");
  if (d.Get("Runway[runwayName=Hospital].landingCompleted").get<bool>())
    EXPECT_TRUE(OnAsphalt(p, a)) << "parked at " << p.dump();
  else
    EXPECT_EQ(d.Get("SimpleAirPlaneController.airplaneState"), "Flying") << "stopped at " << p.dump();
}

TEST(IslandsScreen, ACrashShowsABurstWhereThePlaneWas) {
  ScreenRun d;
  d.TakeOff("take-off");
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
