// The flight-test scene played through the automation driver: a JSON-lines script takes off
// from the hub, is placed on the Hospital approach and lands there automatically.
#include "app/HeadlessHost.h"
#include "app/Session.h"
#include "app/automation/ScriptDriver.h"
#include "game/flight/DecreaseThrotal.h"
#include "game/flight/LandingArea.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <sstream>

namespace sky {
namespace {

TEST(FlightDriver, ScriptedTakeoffAndAutomaticLanding) {
  LandingArea::oldRunway = RunWayName::None;
  DecreaseThrotal::EnterPlan = nullptr;
  test::TempDir dir;
  AppOptions o;
  o.headless = true;
  o.dataDir = dir.str();
  o.sceneName = "flight-test";
  Session session(o);
  std::string error;
  ASSERT_TRUE(session.Start(error)) << error;
  HeadlessHost host(session, 1.0f / 60);
  ScriptDriver driver(session, host);

  const std::string script = R"(
{"cmd":"get","target":"SimpleAirPlaneController.airplaneState"}
{"cmd":"slider","target":"SimpleAirPlaneController.throttleSlider","value":1}
{"cmd":"advance","seconds":2.5}
{"cmd":"get","target":"SimpleAirPlaneController.airplaneState"}
{"cmd":"stick","x":0,"y":0.8}
{"cmd":"advance","seconds":0.5}
{"cmd":"stick","x":0,"y":0}
{"cmd":"advance","seconds":0.5}
{"cmd":"get","target":"SimpleAirPlaneController.planeIsDead"}
{"cmd":"place","target":"SimpleAirPlaneController","position":[0,60,1000],"euler":[0,0,0]}
{"cmd":"advance","seconds":0.5}
{"cmd":"get","target":"DecreaseThrotal[myRunway.runwayName=Hospital].enter"}
{"cmd":"press","path":"Canvas/LandingPopUp/Auto"}
{"cmd":"get","target":"GameManager.IsAutoLanding"}
{"cmd":"advance","seconds":13}
{"cmd":"get","target":"Runway[runwayName=Hospital].landingCompleted"}
{"cmd":"get","target":"SimpleAirPlaneController.airplaneState"}
{"cmd":"get","target":"GameManager.IsAutoLanding"}
{"cmd":"call","target":"SimpleAirPlaneController.MapValue","args":[100]}
)";
  std::istringstream in(script);
  std::ostringstream out;
  const int status = driver.Run(in, out);
  std::vector<Json> answers;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) answers.push_back(Json::parse(line));
  ASSERT_EQ(answers.size(), 19u) << out.str();
  for (const Json& a : answers) EXPECT_TRUE(a.value("ok", false)) << a.dump();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(answers[0]["value"], "Takeoff");
  EXPECT_EQ(answers[3]["value"], "Flying");
  EXPECT_EQ(answers[8]["value"], false);
  EXPECT_EQ(answers[11]["value"], true);
  EXPECT_EQ(answers[13]["value"], true);
  EXPECT_EQ(answers[15]["value"], true);
  EXPECT_EQ(answers[16]["value"], "Landing");
  EXPECT_EQ(answers[17]["value"], false);
  EXPECT_EQ(answers[18]["value"], -145.0);
}

}  // namespace
}  // namespace sky
