// Delayed calls and timed sequences on the game and real clocks.
#include "engine/Scene.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sky {
namespace {

// Has no behaviour of its own; it is what calls and sequences are tied to, so that the tests can
// deactivate or destroy it.
class Owner : public Component {
  SKY_COMPONENT(Owner)
};

struct Clocked {
  Scene scene;
  // Must stay below scene: members are initialised in order of declaration, and this one is
  // created through the scene.
  Owner* owner = scene.CreateGameObject("owner")->AddComponent<Owner>();
};

TEST(DelayedCalls, FireOnGameTimeAndNotWhileFrozen) {
  Clocked f;
  int fired = 0;
  f.scene.scheduler().Invoke(f.owner, 1.0, [&] { ++fired; });
  test::RunFor(f.scene, 0.9);
  EXPECT_EQ(fired, 0);
  f.scene.time().timeScale = 0;
  test::RunFor(f.scene, 3.0);
  EXPECT_EQ(fired, 0);  // game time stands still
  f.scene.time().timeScale = 1;
  // Only unfrozen time counts: 0.9 + 0.2 = 1.1 s passes the 1 s delay. The further 2 s below show
  // that the call does not repeat.
  test::RunFor(f.scene, 0.2);
  EXPECT_EQ(fired, 1);
  test::RunFor(f.scene, 2.0);
  EXPECT_EQ(fired, 1);
}

TEST(DelayedCalls, RealTimeCallsRunWhileFrozen) {
  Clocked f;
  bool fired = false;
  f.scene.time().timeScale = 0;
  f.scene.scheduler().InvokeRealtime(f.owner, 0.1, [&] { fired = true; });
  test::RunFor(f.scene, 0.15);
  EXPECT_TRUE(fired);
}

TEST(DelayedCalls, CancelOneOrAllOfAnOwnerAndOrderOfFiring) {
  Clocked f;
  std::vector<std::string> log;
  auto& s = f.scene.scheduler();
  // Requested first but due last, so the log shows that calls fire by due time. The two calls due
  // at 0.2 s fire in the order they were requested.
  const InvokeHandle late = s.Invoke(f.owner, 0.5, [&] { log.push_back("late"); });
  s.Invoke(f.owner, 0.2, [&] { log.push_back("early"); });
  // A call may have no owner; it then runs without being tied to any component.
  s.Invoke(nullptr, 0.2, [&] { log.push_back("early-unowned"); });
  const InvokeHandle cancelled = s.Invoke(nullptr, 0.3, [&] { log.push_back("cancelled"); });
  EXPECT_TRUE(s.Cancel(cancelled));
  // A second cancel reports false, because the call is no longer pending.
  EXPECT_FALSE(s.Cancel(cancelled));
  test::RunFor(f.scene, 0.6);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "early-unowned", "late"}));
  EXPECT_FALSE(s.IsPending(late));

  log.clear();
  s.Invoke(f.owner, 0.1, [&] { log.push_back("a"); });
  s.Invoke(f.owner, 0.2, [&] { log.push_back("b"); });
  EXPECT_TRUE(s.IsInvoking(f.owner));
  s.CancelInvoke(f.owner);
  EXPECT_FALSE(s.IsInvoking(f.owner));
  test::RunFor(f.scene, 0.5);
  EXPECT_TRUE(log.empty());
}

TEST(DelayedCalls, SurviveDeactivationButNotDestruction) {
  Clocked f;
  int fired = 0;
  f.scene.scheduler().Invoke(f.owner, 0.2, [&] { ++fired; });
  f.owner->gameObject().SetActive(false);
  test::RunFor(f.scene, 0.3);
  EXPECT_EQ(fired, 1);

  f.owner->gameObject().SetActive(true);
  f.scene.scheduler().Invoke(f.owner, 0.2, [&] { ++fired; });
  // Outside a frame this takes effect at once and drops the pending call with its owner. The owner
  // pointer must not be used after it.
  f.scene.Destroy(&f.owner->gameObject());
  test::RunFor(f.scene, 0.3);
  EXPECT_EQ(fired, 1);
}

// The coroutine keeps references, not copies, across its waits, so the log and the clock must live
// until it last resumes.
Co Steps(std::vector<std::string>& log, const Time& t) {
  log.push_back("begin");
  co_await WaitSeconds(1.0);
  // Game time in tenths of a second, rounded to the nearest: 1.02 s gives 10.2 + 0.5, cut to 10.
  // The small overshoot of a frame therefore does not change the text.
  log.push_back("after 1s game at " + std::to_string(static_cast<int>(t.time * 10 + 0.5)));
  co_await WaitRealSeconds(0.5);
  log.push_back("after real");
  co_await NextFrame();
  log.push_back("next frame");
}

TEST(Sequences, RunUpToFirstWaitAtOnceThenFollowTheirClocks) {
  Clocked f;
  std::vector<std::string> log;
  const SequenceHandle h = f.scene.scheduler().Start(f.owner, Steps(log, f.scene.time()));
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  EXPECT_TRUE(f.scene.scheduler().IsRunning(h));
  f.scene.time().timeScale = 0;
  test::RunFor(f.scene, 5.0);
  EXPECT_EQ(log.size(), 1u);  // waits for game seconds: frozen
  f.scene.time().timeScale = 1;
  test::RunFor(f.scene, 1.0);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], "after 1s game at 10");
  f.scene.time().timeScale = 0;  // the real-time wait runs on while frozen
  test::RunFor(f.scene, 0.45);
  EXPECT_EQ(log.size(), 2u);
  // The total of 0.55 s passes the 0.5 s wait. The one-frame wait after it also ends within this
  // run, so the log grows by two entries.
  test::RunFor(f.scene, 0.1);
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[3], "next frame");
  EXPECT_FALSE(f.scene.scheduler().IsRunning(h));
}

// Counts once when started and once for each frame after that, until it is stopped.
Co Forever(int& ticks) {
  for (;;) {
    ++ticks;
    co_await NextFrame();
  }
}

TEST(Sequences, StopByHandleOwnerDeactivationAndDestruction) {
  Clocked f;
  auto& s = f.scene.scheduler();
  int a = 0, b = 0;
  const SequenceHandle ha = s.Start(f.owner, Forever(a));
  s.Start(f.owner, Forever(b));
  test::RunFrames(f.scene, 3);
  // One run at the start plus three frames.
  EXPECT_EQ(a, 4);
  EXPECT_TRUE(s.Stop(ha));
  test::RunFrames(f.scene, 3);
  EXPECT_EQ(a, 4);
  // The other sequence of the same owner is not affected by the stop: 1 + 3 + 3 = 7.
  EXPECT_EQ(b, 7);

  f.owner->gameObject().SetActive(false);  // deactivation stops its sequences for good
  f.owner->gameObject().SetActive(true);
  test::RunFrames(f.scene, 3);
  EXPECT_EQ(b, 7);
  EXPECT_EQ(s.RunningCount(), 0u);

  int c = 0;
  s.Start(f.owner, Forever(c));
  f.scene.Destroy(f.owner);
  test::RunFrames(f.scene, 3);
  // The single count comes from the start itself; after its owner is gone the sequence is not
  // resumed.
  EXPECT_EQ(c, 1);
  EXPECT_EQ(s.RunningCount(), 0u);

  // An inactive object cannot start one.
  Owner* sleeper = f.scene.CreateGameObject("sleeper")->AddComponent<Owner>();
  sleeper->gameObject().SetActive(false);
  int d = 0;
  // The handle converts to false and the body never begins, so calling the coroutine function does
  // not by itself run any of it.
  EXPECT_FALSE(s.Start(sleeper, Forever(d)));
  EXPECT_EQ(d, 0);
}

Co Inner(std::vector<std::string>& log) {
  log.push_back("inner begin");
  co_await WaitSeconds(0.1);
  log.push_back("inner end");
}

Co Outer(std::vector<std::string>& log) {
  log.push_back("outer begin");
  // The inner sequence begins within the same call and runs to its first wait; the outer one goes
  // on only when the inner has finished.
  co_await Inner(log);
  log.push_back("outer end");
  co_await EndOfFrame();
  log.push_back("end of frame");
}

TEST(Sequences, AwaitingAnotherSequenceRunsItToTheEnd) {
  Clocked f;
  std::vector<std::string> log;
  f.scene.scheduler().Start(f.owner, Outer(log));
  EXPECT_EQ(log, (std::vector<std::string>{"outer begin", "inner begin"}));
  test::RunFor(f.scene, 0.15);
  EXPECT_EQ(log, (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end", "end of frame"}));
}

Co FixedWaiter(std::vector<double>& at, const Time& t) {
  for (int i = 0; i < 3; ++i) {
    co_await NextFixedStep();
    at.push_back(t.fixedTime);
  }
}

TEST(Sequences, FixedStepWaitsResumeOncePerStep) {
  Clocked f;
  std::vector<double> at;
  f.scene.scheduler().Start(f.owner, FixedWaiter(at, f.scene.time()));
  // 0.05 / 0.02 is 2.5, so two steps run and the third pass of the loop stays waiting.
  f.scene.Tick(0.05f);  // two fixed steps in one frame
  ASSERT_EQ(at.size(), 2u);
  EXPECT_NEAR(at[0], 0.02, 1e-6);
  EXPECT_NEAR(at[1], 0.04, 1e-6);
}

Co StopsItself(Owner* self, int& after) {
  co_await NextFrame();
  self->gameObject().SetActive(false);  // stops this very sequence; it ends at its next wait
  // Still runs, since a stop takes hold only when the coroutine next gives up control. The
  // increment after the following wait is never reached.
  ++after;
  co_await NextFrame();
  ++after;
}

TEST(Sequences, ASequenceMayDeactivateItsOwnObject) {
  Clocked f;
  int after = 0;
  f.scene.scheduler().Start(f.owner, StopsItself(f.owner, after));
  // More frames than the sequence would need to reach its second increment, so a count of 1 shows
  // that it was stopped.
  test::RunFrames(f.scene, 4);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(f.scene.scheduler().RunningCount(), 0u);
}

}  // namespace
}  // namespace sky
