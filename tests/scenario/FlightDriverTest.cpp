// The flight-test scene played through the automation driver: take-off from the hub and
// landings, automatically at Hospital or by hand back at the hub.
#include "DrivenRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sky {
namespace {

AppOptions FlightTest() {
  AppOptions o;
  o.sceneName = "flight-test";
  return o;
}

struct FlightTestRun : test::DrivenRun {
  FlightTestRun() : DrivenRun(FlightTest()) {}
  void Stick(const std::string& checkpoint, float x, float y) {
    Do(checkpoint, R"({"cmd":"stick","x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) + "}");
  }
  Json Call(const std::string& checkpoint, const std::string& target) {
    return Do(checkpoint, R"({"cmd":"call","target":")" + target + R"("})");
  }
  // Holds the stick over for `frames`, then levels out for half a second.
  void Turn(const std::string& checkpoint, float x, int frames) {
    Stick(checkpoint, x, 0.0f);
    Frames(checkpoint, frames);
    Stick(checkpoint, 0.0f, 0.0f);
    Advance(checkpoint, 0.5);
  }
};

constexpr const char* kPlane = "SimpleAirPlaneController";

// A circuit flown by hand: take-off, a full turn to the right, a burst of turbo, a half turn
// back toward the hub, and a hand-flown landing there (the approach popup is declined), then
// the take-off again.
TEST(FlightDriver, ScriptedCircuitWithTurnTurboAndHandLanding) {
  FlightTestRun run;
  const std::string plane = kPlane;
  run.TakeOff("take-off", 3.0);
  run.Stick("climb", 0.0f, 0.8f);
  run.Advance("climb", 1.0);

  // A full turn to the right brings the heading round to +z, level.
  run.Turn("full turn", 1.0f, 431);
  const Json afterTurn = run.Get("full turn", plane + ".transform.eulerAngles");
  EXPECT_NEAR(Math::DeltaAngle(afterTurn[1].get<float>(), 0.0f), 0.0f, 1.0f);
  EXPECT_NEAR(afterTurn[2].get<float>(), 0.0f, 1e-3f);

  // Turbo: top speed 20 while on; off again afterwards.
  run.Press("turbo on", "Canvas/Flight/TurboBtn");
  run.Advance("turbo on", 2);
  EXPECT_EQ(run.Call("turbo on", plane + ".UsingTurbo"), true);
  EXPECT_FLOAT_EQ(run.Get("turbo on", plane + ".currentSpeed").get<float>(), 20.0f);
  run.Press("turbo off", "Canvas/Flight/TurboBtn");
  run.Advance("turbo off", 8);
  EXPECT_EQ(run.Call("turbo off", plane + ".UsingTurbo"), false);
  const Json far = run.Get("turbo off", plane + ".transform.position");
  EXPECT_GT(far[2].get<float>(), 150.0f);  // beyond the hub's approach guide

  run.Turn("half turn back", 1.0f, 215);
  const Json back = run.Get("half turn back", plane + ".transform.eulerAngles");
  EXPECT_NEAR(Math::DeltaAngle(back[1].get<float>(), 180.0f), 0.0f, 1.0f);

  // Back into the hub's guide: the popup is offered and declined.
  run.Advance("to the hub's guide", 9);
  EXPECT_EQ(run.Get("hub's guide", "GameManager.landingPOpUp.gameObject.activeSelf"), true);
  run.Press("declined", "Canvas/LandingPopUp/Manual");
  EXPECT_EQ(run.Get("declined", "GameManager.landingPOpUp.gameObject.activeSelf"), false);

  // Landed by hand on the hub runway: eased to its height + 1.5 and standing on it.
  run.Advance("hand landing", 11);
  EXPECT_EQ(run.Get("landed", "Runway[runwayName=Island_Hub].landingCompleted"), true);
  EXPECT_EQ(run.Get("landed", plane + ".airplaneState"), "Landing");
  EXPECT_EQ(run.Get("landed", plane + ".planeIsDead"), false);
  const Json landed = run.Get("landed", plane + ".transform.position");
  EXPECT_FLOAT_EQ(landed[1].get<float>(), 6.5f);
  EXPECT_LT(std::fabs(landed[0].get<float>()), 30.0f);
  EXPECT_LT(std::fabs(landed[2].get<float>() + 42.5f), 87.5f);  // inside the landing area

  // The throttle starts the roll; the runway lets the plane go when it ends.
  run.TakeOff("take-off again", 5.0);
  EXPECT_TRUE(run.Get("take-off again", "Runway[runwayName=Island_Hub].landingAirplaneController").is_null());

  // The guide's fade is reachable on its own: black at once, clear after 2.5 s.
  run.Do("fade", R"({"cmd":"call","target":"DecreaseThrotal[myRunway.runwayName=Hospital].FadeInOut","args":[0]})");
  EXPECT_TRUE(run.Shown("fade", "GameManager.blackScreen"));
  run.Advance("fade", 2.6);
  EXPECT_FALSE(run.Shown("faded", "GameManager.blackScreen"));
}

// The driver's whole-script path, as `--script` plays a file: one answer a line, in order, and
// a zero exit status when every command succeeded. Each line is named by what its answer
// shows ("" where only its success counts).
TEST(FlightDriver, ScriptedTakeoffAndAutomaticLanding) {
  const std::vector<std::pair<std::string, std::string>> steps = {
      {"at rest", R"({"cmd":"get","target":"SimpleAirPlaneController.airplaneState"})"},
      {"", R"({"cmd":"slider","target":"SimpleAirPlaneController.throttleSlider","value":1})"},
      {"", R"({"cmd":"advance","seconds":2.5})"},
      {"after the roll", R"({"cmd":"get","target":"SimpleAirPlaneController.airplaneState"})"},
      {"", R"({"cmd":"stick","x":0,"y":0.8})"},
      {"", R"({"cmd":"advance","seconds":0.5})"},
      {"", R"({"cmd":"stick","x":0,"y":0})"},
      {"", R"({"cmd":"advance","seconds":0.5})"},
      {"dead after the climb", R"({"cmd":"get","target":"SimpleAirPlaneController.planeIsDead"})"},
      {"", R"({"cmd":"place","target":"SimpleAirPlaneController","position":[0,60,1000],"euler":[0,0,0]})"},
      {"", R"({"cmd":"advance","seconds":0.5})"},
      {"in Hospital's guide", R"({"cmd":"get","target":"DecreaseThrotal[myRunway.runwayName=Hospital].enter"})"},
      {"", R"({"cmd":"press","path":"Canvas/LandingPopUp/Auto"})"},
      {"auto landing chosen", R"({"cmd":"get","target":"GameManager.IsAutoLanding"})"},
      {"", R"({"cmd":"advance","seconds":13})"},
      {"landed at Hospital", R"({"cmd":"get","target":"Runway[runwayName=Hospital].landingCompleted"})"},
      {"state when landed", R"({"cmd":"get","target":"SimpleAirPlaneController.airplaneState"})"},
      {"auto landing when landed", R"({"cmd":"get","target":"GameManager.IsAutoLanding"})"},
      {"speed mapped from 100", R"({"cmd":"call","target":"SimpleAirPlaneController.MapValue","args":[100]})"},
  };
  std::string script;
  for (const auto& [name, line] : steps) script += line + "\n";

  test::DrivenRun run(FlightTest());
  std::vector<Json> answers;
  EXPECT_EQ(run.Script(script, answers), 0);
  ASSERT_EQ(answers.size(), steps.size());
  std::map<std::string, Json> shown;
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_TRUE(answers[i].value("ok", false)) << steps[i].second << " -> " << answers[i].dump();
    if (!steps[i].first.empty()) shown[steps[i].first] = answers[i]["value"];
  }
  EXPECT_EQ(shown.at("at rest"), "Takeoff");
  EXPECT_EQ(shown.at("after the roll"), "Flying");
  EXPECT_EQ(shown.at("dead after the climb"), false);
  EXPECT_EQ(shown.at("in Hospital's guide"), true);
  EXPECT_EQ(shown.at("auto landing chosen"), true);
  EXPECT_EQ(shown.at("landed at Hospital"), true);
  EXPECT_EQ(shown.at("state when landed"), "Landing");
  EXPECT_EQ(shown.at("auto landing when landed"), false);
  EXPECT_EQ(shown.at("speed mapped from 100"), -145.0);
}

}  // namespace
}  // namespace sky
