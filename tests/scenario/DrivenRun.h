#pragma once
// A headless run of the game driven line by line through the automation driver, for the
// scenarios that play it as a player or a QA script would. Every command must succeed, or the
// test fails naming the command and its checkpoint (a few words on where the script is; ""
// for none). Presses go through `press`, so only active, interactable buttons count.
#include "PastTutorial.h"
#include "app/HeadlessHost.h"
#include "app/Session.h"
#include "app/automation/ScriptDriver.h"
#include "game/cargo/MyPurchaseAbleItem1.h"
#include "game/flight/DecreaseThrotal.h"
#include "game/flight/LandingArea.h"
#include "game/scene/RunState.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace sky::test {

// Class-wide state lives for a run of the game; each test is a fresh run.
inline void ResetClassWideState() { ResetRunState(); }

struct DrivenRun {
  TempDir data;  // the data folder; empty at the start: a first install
  std::unique_ptr<Session> session;
  std::unique_ptr<HeadlessHost> host;
  std::unique_ptr<ScriptDriver> driver;

  // Starts the game headless on `data` with the rest of `options`.
  explicit DrivenRun(AppOptions options = {}) { Start(std::move(options)); }

  // One command; its value, or the whole answer when it has none (`state`).
  Json Do(const std::string& checkpoint, const std::string& line) {
    const Json answer = driver->Execute(line);
    EXPECT_TRUE(answer.value("ok", false))
        << checkpoint << (checkpoint.empty() ? "" : ": ") << line << " -> " << answer.dump();
    return answer.contains("value") ? answer["value"] : answer;
  }
  Json Do(const std::string& line) { return Do("", line); }
  Json Get(const std::string& checkpoint, const std::string& target) {
    return Do(checkpoint, R"({"cmd":"get","target":")" + target + R"("})");
  }
  Json Get(const std::string& target) { return Get("", target); }
  // A stored setting.
  Json Pref(const std::string& checkpoint, const std::string& key) {
    return Do(checkpoint, R"({"cmd":"prefs","key":")" + key + R"("})");
  }
  // `value` is JSON text: "10", "false", "\"Hospital\"".
  void Set(const std::string& checkpoint, const std::string& target, const std::string& value) {
    Do(checkpoint, R"({"cmd":"set","target":")" + target + R"(","value":)" + value + "}");
  }
  void Advance(const std::string& checkpoint, double seconds) {
    Do(checkpoint, R"({"cmd":"advance","seconds":)" + std::to_string(seconds) + "}");
  }
  void Frames(const std::string& checkpoint, int n) {
    Do(checkpoint, R"({"cmd":"frames","n":)" + std::to_string(n) + "}");
  }
  // A button by its object path ("Canvas/Flight/OrderBtn").
  void Press(const std::string& checkpoint, const std::string& path) {
    Do(checkpoint, R"({"cmd":"press","path":")" + path + R"("})");
  }
  // A button by the field that holds it ("PlanEditManager.DoneBtn").
  void PressField(const std::string& checkpoint, const std::string& target) {
    Do(checkpoint, R"({"cmd":"press","target":")" + target + R"("})");
  }
  void Slider(const std::string& checkpoint, const std::string& target, float v) {
    Do(checkpoint, R"({"cmd":"slider","target":")" + target + R"(","value":)" + std::to_string(v) + "}");
  }
  void Throttle(const std::string& checkpoint, float v) {
    Slider(checkpoint, "SimpleAirPlaneController.throttleSlider", v);
  }
  // Whether the object `target` names is shown; it must name an object.
  bool Shown(const std::string& checkpoint, const std::string& target) {
    const Json v = Get(checkpoint, target);
    EXPECT_TRUE(v.is_object() && v.contains("active")) << checkpoint << ": " << target << " -> " << v.dump();
    return v.is_object() && v.value("active", false);
  }
  // The names of the analytics events sent so far, oldest first.
  std::vector<std::string> Events(const std::string& checkpoint) {
    std::vector<std::string> out;
    for (const Json& e : Do(checkpoint, R"({"cmd":"events"})")) out.push_back(e["name"].get<std::string>());
    return out;
  }
  int CountEvent(const std::string& checkpoint, const std::string& name) {
    const std::vector<std::string> e = Events(checkpoint);
    return static_cast<int>(std::count(e.begin(), e.end(), name));
  }
  bool Sent(const std::string& checkpoint, const std::string& name) { return CountEvent(checkpoint, name) > 0; }

  // Off the runway with the throttle open; in the air `roll` seconds later.
  void TakeOff(const std::string& checkpoint, double roll = 2.5) {
    Throttle(checkpoint, 1.0f);
    Advance(checkpoint, roll);
    EXPECT_EQ(Get(checkpoint, "SimpleAirPlaneController.airplaneState"), "Flying") << checkpoint;
  }
  // The plane at a place and heading, flying at 10 units a second.
  void Place(const std::string& checkpoint, float x, float y, float z, float yaw) {
    Do(checkpoint, R"({"cmd":"place","target":"SimpleAirPlaneController","position":[)" + std::to_string(x) + "," +
                       std::to_string(y) + "," + std::to_string(z) + R"(],"euler":[0,)" + std::to_string(yaw) + ",0]}");
    Do(checkpoint, R"({"cmd":"set","target":"SimpleAirPlaneController.currentSpeed","value":10})");
  }
  // In the air on an airport's approach, 160 past the runway's centre, flying -x. The landing
  // area begins a little before the threshold, some 7 s on; a landing by hand is complete
  // some 6 s after that.
  void OnApproach(const std::string& checkpoint, float runwayX, float runwayZ) {
    Place(checkpoint, runwayX + 160.0f, 15.0f, runwayZ, -90.0f);
  }

  // Runs a whole script as `--script` does: its exit status, and one parsed answer a command.
  int Script(const std::string& script, std::vector<Json>& answers) {
    std::istringstream in(script);
    std::ostringstream out;
    const int status = driver->Run(in, out);
    answers.clear();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
      if (!line.empty()) answers.push_back(Json::parse(line));
    return status;
  }

  // Past the first run, as PastTutorial.h plays it: the tutorial's own road is played in the
  // tutorial's scenarios.
  void LeaveTheFirstRun() {
    test::LeaveTheFirstRun([this](const std::string& line) { return Do("past the first run", line); });
  }

 protected:
  // For runs that prepare something (a settings file) before they start.
  struct StartLater {};
  explicit DrivenRun(StartLater) {}
  void Start(AppOptions options) {
    std::string error;
    EXPECT_TRUE(Open(std::move(options), error)) << error;
    Drive();
  }
  // For runs that may not start (a bad data file): false, with why, and nothing to drive.
  bool TryStart(AppOptions options, std::string& error) {
    if (!Open(std::move(options), error)) return false;
    Drive();
    return true;
  }

 private:
  bool Open(AppOptions options, std::string& error) {
    ResetClassWideState();
    options.headless = true;
    options.dataDir = data.str();
    session = std::make_unique<Session>(options);
    return session->Start(error);
  }
  void Drive() {
    host = std::make_unique<HeadlessHost>(*session, 1.0f / 60);
    driver = std::make_unique<ScriptDriver>(*session, *host);
  }
};

}  // namespace sky::test
