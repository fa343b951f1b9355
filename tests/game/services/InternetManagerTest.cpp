/*
 * Drives the connectivity gate through simulated frames and checks when its panel opens, when the
 * game freezes and how a press resumes it. Each test builds a scene with settable reachability,
 * flips the connection between runs of frames, then reads the panel's objects and the scene's time
 * scale. Opening the panel and freezing are separate steps 0.2 s apart, so the tests sample both
 * sides of that gap.
 */
#include "game/services/InternetManager.h"

#include "support/TestScene.h"

#include <gtest/gtest.h>

#include <memory>

namespace sky {
namespace {

// The gate with its panel (idle message and try-again, busy spinner) over settable reachability.
struct Gate : test::TestScene {
  SettableReachability* reach = nullptr;
  InternetManager* gate = nullptr;
  GameObject* panel = nullptr;
  GameObject* idle = nullptr;
  GameObject* busy = nullptr;

  explicit Gate(bool online) {
    UsePlatformDoubles();
    reach = Double<SettableReachability>();
    reach->Set(online);
    panel = scene->CreateGameObject("NoInternet");
    idle = scene->CreateGameObject("TryAgain", &panel->transform());
    busy = scene->CreateGameObject("Checking", &panel->transform());
    busy->SetActive(false);
    panel->SetActive(false);
    // The references are filled in after AddComponent but before the first Tick, so the gate's
    // first frame already sees its panel.
    gate = scene->CreateGameObject("InternetManager")->AddComponent<InternetManager>();
    gate->loadingPanel = Ref<GameObject>(panel);
    gate->state1 = {Ref<GameObject>(idle)};
    gate->state2 = Ref<GameObject>(busy);
  }
  // Adding 0.5 before the cast rounds to the nearest frame count, so 0.25 s at 0.05 s gives 5
  // ticks even if the division lands just below 5.
  void Run(double seconds, float dt = 0.05f) {
    for (int i = 0; i < static_cast<int>(seconds / dt + 0.5); ++i) scene->Tick(dt);
  }
  float scale() const { return scene->time().timeScale; }
};

TEST(ConnectivityGate, StartingOfflineOpensThePanelAtOnceAndFreezesSoonAfter) {
  Gate g(false);
  g.Run(0.05);
  EXPECT_TRUE(g.panel->activeSelf());
  EXPECT_TRUE(g.idle->activeSelf());
  EXPECT_EQ(g.scale(), 1.0f) << "the freeze waits 0.2 s";
  g.Run(0.25);
  EXPECT_EQ(g.scale(), 0.0f);
}

TEST(ConnectivityGate, ALostConnectionIsNoticedWithinFiveSecondsAndTryAgainResumes) {
  Gate g(true);
  g.Run(1.0);
  EXPECT_FALSE(g.panel->activeSelf());
  g.reach->Set(false);
  // With the first second this makes 5.2 s, just past the look at 5 s.
  g.Run(4.2);
  EXPECT_TRUE(g.panel->activeSelf()) << "the next 5-second look finds it gone";
  g.Run(0.3);
  EXPECT_EQ(g.scale(), 0.0f);

  // The connection comes back, but only the button notices.
  g.reach->Set(true);
  g.Run(6.0);
  EXPECT_TRUE(g.panel->activeSelf());
  g.gate->CheckForInternet();
  EXPECT_FALSE(g.panel->activeSelf());
  EXPECT_EQ(g.scale(), 1.0f);
  // A new watch runs: dropping again closes the gate again.
  g.reach->Set(false);
  g.Run(5.3);
  EXPECT_TRUE(g.panel->activeSelf());
}

TEST(ConnectivityGate, TryAgainOfflineShowsTheBusyStateForFiveRealSecondsTwiceOver) {
  Gate g(false);
  g.Run(0.5);
  ASSERT_EQ(g.scale(), 0.0f);
  g.gate->CheckForInternet();
  EXPECT_TRUE(g.busy->activeSelf());
  EXPECT_FALSE(g.idle->activeSelf());
  g.Run(2.0);
  g.gate->CheckForInternet();  // a second press starts a second recheck
  // The presses came at 0.5 s and 2.5 s, so their rechecks end near 5.5 s and 7.5 s. This run
  // stops at 5.7 s, between the two, and the last one stops at 7.7 s.
  g.Run(3.2);
  EXPECT_FALSE(g.busy->activeSelf()) << "the first recheck ended with the idle panel";
  EXPECT_TRUE(g.idle->activeSelf());
  EXPECT_TRUE(g.gate->Rechecking());
  g.reach->Set(true);
  g.Run(2.0);
  EXPECT_FALSE(g.panel->activeSelf()) << "the second recheck finds the connection back";
  EXPECT_EQ(g.scale(), 1.0f);
}

TEST(ConnectivityGate, ASuccessfulPressCancelsAPendingFreeze) {
  Gate g(true);
  g.Run(0.1);
  g.reach->Set(false);
  g.gate->InternetNotAvaliable();
  // Half of the 0.2 s freeze delay, so the press below arrives while the freeze is still pending.
  // Left pending, it would stop the game behind a closed panel.
  g.Run(0.1);
  g.reach->Set(true);
  g.gate->CheckForInternet();
  g.Run(0.5);
  EXPECT_EQ(g.scale(), 1.0f);
  EXPECT_FALSE(g.panel->activeSelf());
}

TEST(ConnectivityGate, OthersMayUnfreezeBehindThePanelWhichStaysOpen) {
  Gate g(false);
  g.Run(0.5);
  g.scene->time().timeScale = 1.0f;  // e.g. a rewarded ad closed
  g.Run(6.0);
  EXPECT_TRUE(g.panel->activeSelf());
}

}  // namespace
}  // namespace sky
