// A restart in one process starts the game as the first start did: nothing a run kept class-wide
// (the last runway landed on, the launch spot, the last order) carries over into the next.
#include "DrivenRun.h"

#include <gtest/gtest.h>

namespace sky::test {
namespace {

struct RestartRun : DrivenRun {
  RestartRun() : DrivenRun([] {
          AppOptions o;
          o.sceneName = "islands";
          return o;
        }()) {}
  // What a run's first frame looks like from outside, without the clock.
  Json StartFacts(const std::string& checkpoint) {
    Json s = Do(checkpoint, R"({"cmd":"state"})");
    s.erase("time");
    s.erase("frame");
    s["oldRunway"] = Get(checkpoint, "LandingArea.oldRunway");
    s["planePosition"] = Get(checkpoint, "GameManager.PlaneController.transform.position");
    return s;
  }
};

TEST(RunRestart, EachRestartStartsAsTheFirstStartDid) {
  RestartRun run;
  run.Advance("first start", 0.5);
  const Json first = run.StartFacts("first start");
  for (int i = 1; i <= 2; ++i) {
    const std::string at = "run " + std::to_string(i);
    // What a run leaves behind: a landing at the hospital, and a plane moved off its runway.
    run.Set(at, "LandingArea.oldRunway", "\"Hospital\"");
    run.Place(at, 0.0f, 80.0f, 0.0f, 45.0f);
    run.Advance(at, 0.5);
    run.Do(at, R"({"cmd":"restart"})");
    run.Advance(at + " restarted", 0.5);
    EXPECT_EQ(run.StartFacts(at + " restarted"), first) << at;
  }
}

}  // namespace
}  // namespace sky::test
