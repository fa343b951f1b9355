// The flight-test scene played through the automation driver: JSON-lines scripts that take
// off from the hub and land, automatically at Hospital or by hand back at the hub.
#include "driven_run.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sky {
namespace {

// Runs a script on a fresh flight-test run; one parsed answer per command.
std::vector<Json> RunScript(const std::string& script, int& status) {
  AppOptions o;
  o.sceneName = "flight-test";
  test::DrivenRun run(o);
  std::vector<Json> answers;
  status = run.Script(script, answers);
  return answers;
}

// A circuit flown by hand: take-off, a full turn to the right, a burst of turbo, a half turn
// back toward the hub, and a hand-flown landing there (the approach popup is declined), then
// the take-off again.
TEST(FlightDriver, ScriptedCircuitWithTurnTurboAndHandLanding) {
  const std::string script = R"(
{"cmd":"slider","target":"SimpleAirPlaneController.throttleSlider","value":1}
{"cmd":"advance","seconds":3}
{"cmd":"get","target":"SimpleAirPlaneController.airplaneState"}
{"cmd":"stick","x":0,"y":0.8}
{"cmd":"advance","seconds":1.0}
{"cmd":"stick","x":1,"y":0}
{"cmd":"frames","n":431}
{"cmd":"stick","x":0,"y":0}
{"cmd":"advance","seconds":0.5}
{"cmd":"get","target":"SimpleAirPlaneController.transform.eulerAngles"}
{"cmd":"press","path":"Canvas/Flight/TurboBtn"}
{"cmd":"advance","seconds":2}
{"cmd":"call","target":"SimpleAirPlaneController.UsingTurbo"}
{"cmd":"get","target":"SimpleAirPlaneController.currentSpeed"}
{"cmd":"press","path":"Canvas/Flight/TurboBtn"}
{"cmd":"advance","seconds":8}
{"cmd":"call","target":"SimpleAirPlaneController.UsingTurbo"}
{"cmd":"get","target":"SimpleAirPlaneController.transform.position"}
{"cmd":"stick","x":1,"y":0}
{"cmd":"frames","n":215}
{"cmd":"stick","x":0,"y":0}
{"cmd":"advance","seconds":0.5}
{"cmd":"get","target":"SimpleAirPlaneController.transform.eulerAngles"}
{"cmd":"advance","seconds":9}
{"cmd":"get","target":"GameManager.landingPOpUp.gameObject.activeSelf"}
{"cmd":"press","path":"Canvas/LandingPopUp/Manual"}
{"cmd":"get","target":"GameManager.landingPOpUp.gameObject.activeSelf"}
{"cmd":"advance","seconds":11}
{"cmd":"get","target":"Runway[runwayName=Island_Hub].landingCompleted"}
{"cmd":"get","target":"SimpleAirPlaneController.airplaneState"}
{"cmd":"get","target":"SimpleAirPlaneController.planeIsDead"}
{"cmd":"get","target":"SimpleAirPlaneController.transform.position"}
{"cmd":"slider","target":"SimpleAirPlaneController.throttleSlider","value":1}
{"cmd":"advance","seconds":5}
{"cmd":"get","target":"SimpleAirPlaneController.airplaneState"}
{"cmd":"get","target":"Runway[runwayName=Island_Hub].landingAirplaneController"}
{"cmd":"call","target":"DecreaseThrotal[myRunway.runwayName=Hospital].FadeInOut","args":[0]}
{"cmd":"get","target":"GameManager.blackScreen"}
{"cmd":"advance","seconds":2.6}
{"cmd":"get","target":"GameManager.blackScreen"}
)";
  int status = -1;
  const std::vector<Json> a = RunScript(script, status);
  ASSERT_EQ(a.size(), 40u);
  for (const Json& answer : a) EXPECT_TRUE(answer.value("ok", false)) << answer.dump();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(a[2]["value"], "Flying");
  // A full turn to the right brings the heading round to +z, level.
  const float heading = a[9]["value"][1].get<float>();
  EXPECT_NEAR(Math::DeltaAngle(heading, 0.0f), 0.0f, 1.0f);
  EXPECT_NEAR(a[9]["value"][2].get<float>(), 0.0f, 1e-3f);
  // Turbo: top speed 20 while on; off again afterwards.
  EXPECT_EQ(a[12]["value"], true);
  EXPECT_FLOAT_EQ(a[13]["value"].get<float>(), 20.0f);
  EXPECT_EQ(a[16]["value"], false);
  EXPECT_GT(a[17]["value"][2].get<float>(), 150.0f);  // beyond the hub's approach guide
  EXPECT_NEAR(Math::DeltaAngle(a[22]["value"][1].get<float>(), 180.0f), 0.0f, 1.0f);
  // Back into the hub's guide: the popup is offered and declined.
  EXPECT_EQ(a[24]["value"], true);
  EXPECT_EQ(a[26]["value"], false);
  // Landed by hand on the hub runway: eased to its height + 1.5 and standing on it.
  EXPECT_EQ(a[28]["value"], true);
  EXPECT_EQ(a[29]["value"], "Landing");
  EXPECT_EQ(a[30]["value"], false);
  EXPECT_FLOAT_EQ(a[31]["value"][1].get<float>(), 6.5f);
  EXPECT_LT(std::fabs(a[31]["value"][0].get<float>()), 30.0f);
  EXPECT_LT(std::fabs(a[31]["value"][2].get<float>() + 42.5f), 87.5f);  // inside the landing area
  // The throttle starts the roll; the runway lets the plane go when it ends.
  EXPECT_EQ(a[34]["value"], "Flying");
  EXPECT_TRUE(a[35]["value"].is_null());
  // The guide's fade is reachable on its own: black at once, clear after 2.5 s.
  EXPECT_EQ(a[37]["value"]["active"], true);
  EXPECT_EQ(a[39]["value"]["active"], false);
}

TEST(FlightDriver, ScriptedTakeoffAndAutomaticLanding) {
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
  int status = -1;
  const std::vector<Json> answers = RunScript(script, status);
  ASSERT_EQ(answers.size(), 19u);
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
