/*
 * Steps a scene's tween manager through time and checks the values, callback order and lifetime of
 * tweens, sequences, rotations and shakes. The fixture holds one scene, and its helpers start
 * linear tweens on plain floats, advance the clock and log callback names in the order they fire.
 * A test starts its tweens first and then alternates runs and checks, so an expected number
 * follows from the total time run so far. Cases that need a fresh clock, time scale or seed build
 * a Scene of their own.
 */
#include "engine/Tween.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace sky {
namespace {

// Steps of 1/8 s add up exactly, so the expected values below need no rounding slack.
constexpr float kStep = 0.125f;

// GoogleTest builds a new fixture for each TEST_F, so clocks, floats and the event log start
// afresh. The scene must stay declared first, because the members after it are initialised from it
// and point into it.
class TweenTest : public ::testing::Test {
 protected:
  Scene scene{7};
  TweenManager& tweens = scene.tweens();
  GameObject* box = scene.CreateGameObject("Box");
  Transform& t = box->transform();
  float x = 0.0f, y = 0.0f, z = 0.0f;
  std::vector<std::string> events;

  // The lambdas hold a copy of the address, not the reference parameter, so they stay usable after
  // this returns; v itself must outlive the tween. Linear ease makes the value follow the elapsed
  // share of the duration, and a later SetEase on the handle replaces it.
  TweenHandle Tween(float& v, float end, float duration) {
    float* p = &v;
    return tweens.To([p] { return *p; }, [p](float n) { *p = n; }, end, duration).SetEase(Ease::Linear);
  }
  // Ticks the scene in steps of kStep: Run(0.5) is four ticks, which lets a test count frames as
  // well as seconds.
  void Run(double seconds) { test::RunFor(scene, seconds, kStep); }
  // The name is copied into the callback, while the log is reached through the fixture.
  std::function<void()> Note(std::string what) {
    return [this, what] { events.push_back(what); };
  }
};

// The slack is for positions that pass through a parent's rotation and pick up rounding there.
void ExpectVec(const Vec3& actual, const Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Compares the angle between the two rotations instead of their four components.
void ExpectRotation(const Quat& actual, const Quat& expected) { EXPECT_LT(Math::Angle(actual, expected), 0.05f); }

// ---- values and targets ----

TEST_F(TweenTest, EveryValueKindAndTransformShortcutRunsToItsEnd) {
  GameObject* parent = scene.CreateGameObject("Parent");
  parent->transform().localPosition = {10, 0, 0};
  parent->transform().localRotation = Math::Euler(0, 90, 0);
  // With false the box keeps its local position of zero and so lands on its parent at world (10,
  // 0, 0). The move to 12 must therefore show 11 half way; a tween that wrote local positions
  // would end elsewhere.
  t.SetParent(&parent->transform(), false);

  Vec2 v2{0, 0};
  Color c{0, 0, 0, 0};
  Quat q{1, 0, 0, 0};
  GameObject* other = scene.CreateGameObject("Other");
  Transform& o = other->transform();

  tweens.To([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2(2, 4), 1).SetEase(Ease::Linear);
  tweens.To([&] { return c; }, [&](Color n) { c = n; }, Color{1, 0.5f, 0, 1}, 1).SetEase(Ease::Linear);
  tweens.To([&] { return q; }, [&](Quat n) { q = n; }, Math::Euler(0, 90, 0), 1).SetEase(Ease::Linear);
  tweens.Move(t, {12, 0, 0}, 1).SetEase(Ease::Linear);  // world position, under a turned parent
  tweens.Scale(t, 3.0f, 1).SetEase(Ease::Linear);
  tweens.LocalMove(o, {0, 4, 0}, 1).SetEase(Ease::Linear);
  tweens.Scale(o, Vec3(1, 2, 3), 1).SetEase(Ease::Linear);
  // This one keeps the default ease, so its rotation is checked at the end but not half way.
  tweens.Rotate(o, Math::Euler(0, 0, 90), 1);
  Tween(x, 8, 1);

  Run(0.5);
  EXPECT_FLOAT_EQ(x, 4);
  EXPECT_FLOAT_EQ(v2.x, 1);
  EXPECT_FLOAT_EQ(v2.y, 2);
  // Half of the way from 0 to 0.5.
  EXPECT_FLOAT_EQ(c.g, 0.25f);
  ExpectRotation(q, Math::Euler(0, 45, 0));
  ExpectVec(t.position(), {11, 0, 0});
  ExpectVec(t.localScale, Vec3(2));
  ExpectVec(o.localPosition, {0, 2, 0});

  Run(0.5);
  EXPECT_FLOAT_EQ(x, 8);
  // Compared exactly: the last update has to write the end value itself, not something close to
  // it.
  EXPECT_EQ(c, (Color{1, 0.5f, 0, 1}));
  ExpectRotation(q, Math::Euler(0, 90, 0));
  ExpectVec(t.position(), {12, 0, 0});
  ExpectVec(t.localScale, Vec3(3));
  ExpectVec(o.localPosition, {0, 4, 0});
  ExpectVec(o.localScale, {1, 2, 3});
  ExpectRotation(o.rotation(), Math::Euler(0, 0, 90));
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, DefaultIsOutQuadOnGameTime) {
  // Calls To directly because the fixture's helper would set a linear ease. OutQuad half way gives
  // 1 - (1 - 0.5)^2 = 0.75.
  TweenHandle h = tweens.To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f);
  Run(0.5);
  EXPECT_FLOAT_EQ(x, 0.75f);
  // A stopped game clock is not a pause: the value holds, yet the tween still counts as playing.
  scene.time().timeScale = 0;
  Run(0.5);
  EXPECT_FLOAT_EQ(x, 0.75f);
  EXPECT_TRUE(h.IsPlaying());
}

// ---- clocks ----

TEST_F(TweenTest, GameTimeTweensFollowTheTimeScaleAndRealTimeOnesIgnoreIt) {
  struct Case {
    bool realTime;
    float timeScale;
    float after1s;
  };
  const Case cases[] = {{false, 1.0f, 0.5f}, {false, 0.0f, 0.0f}, {false, 0.5f, 0.25f},
                        {true, 1.0f, 0.5f},  {true, 0.0f, 0.5f},  {true, 0.5f, 0.5f}};
  for (const Case& k : cases) {
    Scene s;
    float v = 0;
    s.time().timeScale = k.timeScale;
    // The tween takes 2 s and the run lasts 1 s, so at full speed it gets to 0.5. Half speed gives
    // 0.25 on game time, while real time still gives 0.5.
    s.tweens().To([&] { return v; }, [&](float n) { v = n; }, 1.0f, 2.0f).SetEase(Ease::Linear).SetUpdate(k.realTime);
    test::RunFor(s, 1.0, kStep);
    EXPECT_FLOAT_EQ(v, k.after1s) << "realTime " << k.realTime << " timeScale " << k.timeScale;
  }
}

TEST_F(TweenTest, FrozenGameTimeTweenResumesWhereItStopped) {
  TweenHandle h = Tween(x, 1, 1).OnComplete(Note("complete"));
  Run(0.25);
  scene.time().timeScale = 0;
  // Five frozen seconds are far more than the tween's 1 s, so time leaking through would finish
  // it. The 0.75 s run after the thaw is exactly what was left.
  Run(5);
  EXPECT_FLOAT_EQ(x, 0.25f);
  scene.time().timeScale = 1;
  Run(0.75);
  EXPECT_FLOAT_EQ(x, 1);
  EXPECT_EQ(events, std::vector<std::string>{"complete"});
}

// ---- delay and loops ----

TEST_F(TweenTest, DelayHoldsTheValueAndTheStartIsReadWhenItEnds) {
  int updates = 0;
  Tween(x, 10, 1).SetDelay(0.5f).OnUpdate([&] { ++updates; });
  Run(0.25);
  EXPECT_EQ(updates, 0);
  x = 4;  // changed during the delay: the tween must start from here
  Run(0.25);
  EXPECT_FLOAT_EQ(x, 4);
  Run(0.5);
  // Half way from the changed start: 4 + (10 - 4) * 0.5 = 7. A start read at creation would have
  // been 0 and given 5.
  EXPECT_FLOAT_EQ(x, 7);
  Run(0.5);
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndCompleteAfterTheLastOne) {
  struct Case {
    int loops;
    LoopType type;
    float at1_25;  // value 1.25 s in
    float atEnd;
  };
  // At 1.25 s the second loop is a quarter through: 0.25 when restarted, 1 - 0.25 = 0.75 when
  // running back. Two yoyo loops end back at 0, three end at 1.
  const Case cases[] = {
      {2, LoopType::Restart, 0.25f, 1.0f}, {2, LoopType::Yoyo, 0.75f, 0.0f}, {3, LoopType::Yoyo, 0.75f, 1.0f}};
  for (const Case& k : cases) {
    x = 0;
    events.clear();
    TweenHandle h = Tween(x, 1, 1).SetLoops(k.loops, k.type).OnComplete(Note("complete"));
    // The duration counts the loops, so a 1 s tween with three loops reports 3.
    EXPECT_FLOAT_EQ(h.Duration(), static_cast<float>(k.loops));
    Run(1.25);
    EXPECT_FLOAT_EQ(x, k.at1_25) << k.loops << " " << EnumToString(k.type);
    // Stops one step short of the end, 1.875 s in for two loops, to show that the inner loop ends
    // do not fire the completion.
    Run(k.loops - 1.25 - kStep);
    EXPECT_TRUE(events.empty());
    Run(kStep);
    EXPECT_FLOAT_EQ(x, k.atEnd) << k.loops << " " << EnumToString(k.type);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
    EXPECT_FALSE(h.IsActive());
  }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  TweenHandle restart = Tween(x, 1, 1).SetLoops(-1, LoopType::Restart).OnComplete(Note("x complete"));
  TweenHandle yoyo = Tween(y, 1, 1).SetLoops(-1, LoopType::Yoyo).OnComplete(Note("y complete"));
  EXPECT_EQ(restart.Duration(), std::numeric_limits<float>::infinity());
  // With false it gives the length of a single loop, which stays finite.
  EXPECT_FLOAT_EQ(restart.Duration(false), 1.0f);
  // Ten whole loops are behind, an even number, so the yoyo runs forward and both show 0.25. One
  // second later its eleventh loop is over and it runs backward, at 0.75.
  Run(10.25);
  EXPECT_FLOAT_EQ(x, 0.25f);
  EXPECT_FLOAT_EQ(y, 0.25f);
  Run(1);
  EXPECT_FLOAT_EQ(x, 0.25f);
  EXPECT_FLOAT_EQ(y, 0.75f);
  EXPECT_TRUE(restart.IsActive());
  EXPECT_TRUE(yoyo.IsActive());
  EXPECT_TRUE(events.empty());
}

// ---- ending ----

TEST_F(TweenTest, KillWithOrWithoutCompletingAndTheCallbackOrder) {
  struct Case {
    const char* name;
    bool complete;
    float value;
    std::vector<std::string> events;
  };
  // A plain kill leaves the value where it was and reports just the kill. A completing kill first
  // jumps to the end and reports the completion, then the kill.
  const Case cases[] = {{"kill", false, 0.5f, {"kill"}}, {"complete", true, 1.0f, {"complete", "kill"}}};
  for (const Case& k : cases) {
    x = 0;
    events.clear();
    TweenHandle h = Tween(x, 1, 1).OnComplete(Note("complete")).OnKill(Note("kill"));
    Run(0.5);
    h.Kill(k.complete);
    EXPECT_FALSE(h.IsActive()) << k.name;
    h.Kill(true);  // a second kill is ignored
    Run(1);
    EXPECT_FLOAT_EQ(x, k.value) << k.name;
    EXPECT_EQ(events, k.events) << k.name;
  }
}

TEST_F(TweenTest, PlayedToTheEndItUpdatesThenCompletesThenDies) {
  // A 0.25 s tween takes two steps, hence two updates; the one that reaches the end still comes
  // before the completion. The rest of the run shows that nothing fires afterwards.
  TweenHandle h = Tween(x, 1, 0.25f).OnUpdate(Note("update")).OnComplete(Note("complete")).OnKill(Note("kill"));
  Run(1);
  EXPECT_EQ(events, (std::vector<std::string>{"update", "update", "complete", "kill"}));
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, CompletingBeforeTheStartOrInAnEndlessLoop) {
  // In its delay: the start is read, then the end is shown.
  x = 2;
  TweenHandle delayed = Tween(x, 5, 1).SetDelay(3).OnComplete(Note("delayed"));
  Run(kStep);
  delayed.Complete();
  EXPECT_FLOAT_EQ(x, 5);
  // Endless: it completes at the end of the loop it is in (a yo-yo's backward loop ends at the start).
  TweenHandle yoyo = Tween(y, 1, 1).SetLoops(-1, LoopType::Yoyo).OnComplete(Note("yoyo"));
  // 1.5 s is half way through the second loop, which runs from 1 back to 0, so completing gives 0.
  Run(1.5);
  yoyo.Complete();
  EXPECT_FLOAT_EQ(y, 0);
  // No loop type is given here, and completing in the third loop shows 1, as a restarting tween
  // does.
  TweenHandle restart = Tween(z, 1, 1).SetLoops(-1).OnComplete(Note("restart"));
  Run(2.25);
  restart.Complete();
  EXPECT_FLOAT_EQ(z, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"delayed", "yoyo", "restart"}));
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstUpdate) {
  TweenHandle h = Tween(x, 3, 0).OnComplete(Note("complete"));
  // Creating the tween writes nothing, even with no duration; the value changes in the next tick.
  EXPECT_FLOAT_EQ(x, 0);
  Run(kStep);
  EXPECT_FLOAT_EQ(x, 3);
  EXPECT_EQ(events, std::vector<std::string>{"complete"});
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, PauseHoldsTheTweenUntilPlay) {
  TweenHandle h = Tween(x, 1, 1);
  Run(0.25);
  h.Pause();
  Run(1);
  EXPECT_FLOAT_EQ(x, 0.25f);
  EXPECT_TRUE(h.IsActive());
  EXPECT_FALSE(h.IsPlaying());
  h.Play();
  Run(0.25);
  EXPECT_FLOAT_EQ(x, 0.5f);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
  // The handles are declared ahead of the tweens because the callbacks capture them by reference.
  // They are filled in before the first Run, which is when the callbacks use them.
  TweenHandle victim, next, self;
  // The first tween's update kills a later one before it moves; its end starts another, which
  // first moves in the next frame.
  Tween(y, 1, 0.25f).OnUpdate([&] { victim.Kill(); }).OnComplete([&] { next = Tween(y, 0, 1); });
  victim = Tween(z, 1, 1).OnKill(Note("victim kill"));
  self = Tween(x, 1, 1).OnKill(Note("self kill")).OnUpdate([&] {
    if (x >= 0.25f) self.Kill();
  });
  // Tweens update in the order they were made, so the first one kills the victim in the same frame
  // before z has moved.
  Run(kStep);
  EXPECT_FLOAT_EQ(z, 0);
  EXPECT_FALSE(victim.IsActive());
  // The second step ends the 0.25 s tween and brings x to 0.25, where the third tween kills itself
  // from its own update. The victim is killed again here, but its kill is logged once.
  Run(kStep);
  EXPECT_FLOAT_EQ(y, 1);
  EXPECT_TRUE(next.IsActive());
  EXPECT_FALSE(self.IsActive());
  Run(kStep);
  // The tween started by the completion has now had one step, from 1 towards 0.
  EXPECT_FLOAT_EQ(y, 1 - kStep);
  EXPECT_FLOAT_EQ(x, 0.25f);
  EXPECT_EQ(events, (std::vector<std::string>{"victim kill", "self kill"}));
}

TEST_F(TweenTest, ClearFromACallbackDropsEverythingSafely) {
  TweenHandle fresh;
  TweenHandle clearing = Tween(x, 1, 1).OnUpdate([&] {
    tweens.Clear();
    fresh = Tween(z, 1, 1);  // made after the clear: first moves next frame
  });
  // Its turn would come later in the same frame, so y staying 0 shows that the clear also stops
  // tweens not yet reached.
  TweenHandle later = Tween(y, 1, 1).OnKill(Note("kill"));
  Run(kStep);
  EXPECT_FALSE(clearing.IsActive());
  EXPECT_FALSE(later.IsActive());
  EXPECT_FLOAT_EQ(y, 0);
  EXPECT_FLOAT_EQ(z, 0);
  EXPECT_TRUE(events.empty());  // dropped without callbacks
  EXPECT_EQ(tweens.ActiveCount(), 1u);
  Run(kStep);
  EXPECT_FLOAT_EQ(z, kStep);
}

// ---- targets ----

TEST_F(TweenTest, ATweenDiesSilentlyWithItsTarget) {
  TweenHandle h =
      tweens.Move(t, {5, 0, 0}, 1).OnUpdate(Note("update")).OnComplete(Note("complete")).OnKill(Note("kill"));
  Run(0.25);
  // Drops the updates logged so far, so an empty log at the end means the destroyed target caused
  // no update, completion or kill callback.
  events.clear();
  scene.Destroy(box);
  Run(1);
  EXPECT_FALSE(h.IsActive());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, ATargetDestroyedDuringTheFrameStopsItsTweenThatFrame) {
  // The tween writes a fixture float that has no tie to the box, so SetTarget is what links its
  // life to the object.
  Tween(x, 1, 1).SetTarget(box).OnUpdate(Note("update"));
  Run(kStep);
  scene.scheduler().Invoke(nullptr, 0.0, [&] { scene.Destroy(box); });  // stage 4, before the tweens
  Run(kStep);
  EXPECT_EQ(events, std::vector<std::string>{"update"});
  EXPECT_FLOAT_EQ(x, kStep);
}

TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweens) {
  GameObject* other = scene.CreateGameObject("Other");
  tweens.LocalMove(t, {1, 0, 0}, 1).OnKill(Note("move"));
  tweens.Scale(t, 2.0f, 1).OnComplete(Note("scale complete"));
  TweenHandle kept = tweens.LocalMove(other->transform(), {1, 0, 0}, 1);
  EXPECT_TRUE(tweens.IsTweening(&t));
  // Returns how many tweens it ended. The move logs its kill and the scale its completion, in the
  // order they were made, and both values are at their ends.
  EXPECT_EQ(tweens.Kill(&t, true), 2);
  EXPECT_FALSE(tweens.IsTweening(&t));
  ExpectVec(t.localPosition, {1, 0, 0});
  ExpectVec(t.localScale, Vec3(2));
  EXPECT_TRUE(kept.IsActive());
  EXPECT_EQ(events, (std::vector<std::string>{"move", "scale complete"}));
}

// ---- sequences ----

TEST_F(TweenTest, SequenceLaysItsPartsOutOnOneTimeline) {
  float cbTime = -1;
  SequenceTween seq = tweens.Sequence();
  // The layout is x from 0 to 1 s, y beside it, a gap up to 1.5 s, the callback there, then x
  // again up to 2.5 s. The inserted z runs from 0.25 to 0.75 s and adds no length.
  seq.Append(Tween(x, 1, 1))
      .Join(Tween(y, 1, 1))
      .AppendInterval(0.5f)
      .AppendCallback([&] { cbTime = scene.time().time; })
      .Append(Tween(x, 2, 1))  // starts from where the first tween left x
      .Insert(0.25f, Tween(z, 1, 0.5f))
      .OnComplete(Note("complete"));
  EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);

  Run(0.5);
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_FLOAT_EQ(y, 0.5f);
  // Half way through z's own span: (0.5 - 0.25) / 0.5.
  EXPECT_FLOAT_EQ(z, 0.5f);
  Run(0.875);  // 1.375: in the interval
  EXPECT_FLOAT_EQ(x, 1);
  EXPECT_FLOAT_EQ(z, 1);
  EXPECT_FLOAT_EQ(cbTime, -1);
  Run(kStep);
  EXPECT_FLOAT_EQ(cbTime, 1.5f);
  Run(0.5);
  EXPECT_FLOAT_EQ(x, 1.5f);
  EXPECT_TRUE(events.empty());
  Run(0.5);
  EXPECT_FLOAT_EQ(x, 2);
  EXPECT_EQ(events, std::vector<std::string>{"complete"});
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, PrependIntervalShiftsEverythingLaidOut) {
  SequenceTween seq = tweens.Sequence();
  // The interval goes in front of parts already added, so the callback moves from 0 to 0.5 s and
  // the tween now spans 0.5 to 1.5 s.
  seq.AppendCallback(Note("start")).Append(Tween(x, 1, 1)).PrependInterval(0.5f);
  EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
  Run(0.375);
  EXPECT_TRUE(events.empty());
  Run(kStep);
  EXPECT_EQ(events, std::vector<std::string>{"start"});
  Run(0.5);
  EXPECT_FLOAT_EQ(x, 0.5f);
}

TEST_F(TweenTest, ABigStepThroughASequenceHandsOverInOrder) {
  // Two fades of one value in a 0.1 s sequence, passed in a single frame: the second starts from
  // the first one's end.
  SequenceTween seq = tweens.Sequence();
  // The 0.125 s step passes the whole sequence at once. The callback must still see x at exactly
  // 1, so the first fade has to be finished before the callback runs and the second fade begins.
  seq.Append(Tween(x, 1, 0.05f)).AppendCallback([&] { events.push_back("mid " + std::to_string(x)); });
  seq.Append(Tween(x, 0.5f, 0.05f));
  Run(kStep);
  EXPECT_EQ(events, std::vector<std::string>{"mid 1.000000"});
  EXPECT_FLOAT_EQ(x, 0.5f);
}

TEST_F(TweenTest, RealTimeFadeSequenceRunsWhileTheGameIsFrozen) {
  float alpha = 0;
  float heldAt = -1;
  scene.time().timeScale = 0;
  SequenceTween seq = tweens.Sequence();
  // The clock is set on the sequence alone, and its children follow it. They fade in until 1 s,
  // hold until 2.5 s and fade out until 3.5 s.
  seq.SetUpdate(true)
      .Append(Tween(alpha, 1, 1))
      .AppendCallback([&] { heldAt = scene.time().unscaledTime; })
      .AppendInterval(1.5f)
      .Append(Tween(alpha, 0, 1))
      .OnComplete(Note("hidden"));
  Run(1);
  EXPECT_FLOAT_EQ(alpha, 1);
  EXPECT_FLOAT_EQ(heldAt, 1);
  Run(1.5);
  EXPECT_FLOAT_EQ(alpha, 1);
  Run(0.5);
  EXPECT_FLOAT_EQ(alpha, 0.5f);
  Run(0.5);
  EXPECT_FLOAT_EQ(alpha, 0);
  EXPECT_EQ(events, std::vector<std::string>{"hidden"});
  // Game time has not moved, so the fades ran on the unscaled clock alone.
  EXPECT_FLOAT_EQ(scene.time().time, 0);
}

TEST_F(TweenTest, SequenceLoopsRewindOrPlayBackwards) {
  SequenceTween restart = tweens.Sequence();
  restart.Append(Tween(x, 1, 1)).Append(Tween(x, 2, 1)).SetLoops(2, LoopType::Restart);
  SequenceTween yoyo = tweens.Sequence();
  // One loop lasts 2 s with its callback at 1 s. Played backwards from 2 s, it first crosses the
  // interval, meets the callback again at 3 s and then takes y down to 0 at 4 s.
  yoyo.Append(Tween(y, 1, 1)).AppendCallback(Note("y end")).AppendInterval(1);
  yoyo.SetLoops(2, LoopType::Yoyo).OnComplete(Note("yoyo done"));
  Run(1.5);
  EXPECT_FLOAT_EQ(x, 1.5f);
  EXPECT_FLOAT_EQ(y, 1);
  EXPECT_EQ(events, std::vector<std::string>{"y end"});
  Run(1);  // 2.5: the restart is half way through its first tween again; the yoyo turned back
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_FLOAT_EQ(y, 1);
  Run(1);  // the yoyo passes its callback again on the way back
  EXPECT_FLOAT_EQ(x, 1.5f);
  EXPECT_FLOAT_EQ(y, 0.5f);
  EXPECT_EQ(events, (std::vector<std::string>{"y end", "y end"}));
  Run(0.5);
  EXPECT_FLOAT_EQ(x, 2);
  EXPECT_FLOAT_EQ(y, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"y end", "y end", "yoyo done"}));
  EXPECT_FALSE(restart.IsActive());
}

TEST_F(TweenTest, ASequenceOwnsItsChildren) {
  LogCapture log;
  TweenHandle child = Tween(x, 1, 1).OnComplete(Note("child complete")).OnKill(Note("child kill"));
  SequenceTween seq = tweens.Sequence();
  seq.Append(child).Append(Tween(y, 1, 1)).OnKill(Note("seq kill"));
  Run(0.5);
  // Once appended, the child belongs to the sequence: this call logs a message and leaves it
  // running, with no kill callback.
  child.Kill();
  EXPECT_TRUE(log.Contains("A tween inside a sequence cannot be killed on its own; kill the sequence"));
  EXPECT_TRUE(child.IsActive());
  seq.Append(Tween(z, 1, 1));
  EXPECT_TRUE(log.Contains("A sequence cannot be changed once it has started"));
  // Still the two appended seconds, so the late append changed nothing.
  EXPECT_FLOAT_EQ(seq.Duration(), 2);

  // The second tween had not begun, yet y also reaches its end. The child's callbacks fire before
  // the sequence's own kill.
  seq.Kill(true);  // everything jumps to its end
  EXPECT_FLOAT_EQ(x, 1);
  EXPECT_FLOAT_EQ(y, 1);
  EXPECT_FALSE(child.IsActive());
  EXPECT_EQ(events, (std::vector<std::string>{"child complete", "child kill", "seq kill"}));
}

TEST_F(TweenTest, ASequenceChildWhoseTargetDiesIsSkipped) {
  GameObject* other = scene.CreateGameObject("Other");
  SequenceTween seq = tweens.Sequence();
  seq.Append(tweens.LocalMove(t, {1, 0, 0}, 1).SetEase(Ease::Linear))
      .Join(tweens.LocalMove(other->transform(), {2, 0, 0}, 1));
  seq.OnComplete(Note("complete"));
  Run(0.5);
  // The joined tween has no link to the box, so the sequence carries it to its end and still
  // completes.
  scene.Destroy(box);
  Run(0.5);
  ExpectVec(other->transform().localPosition, {2, 0, 0});
  EXPECT_EQ(events, std::vector<std::string>{"complete"});
}

// ---- rotations ----

TEST_F(TweenTest, RotateModesTurnTheShortWayTheLongWayOrAboutTheLocalAxes) {
  struct Sample {
    double at;
    float roll;  // Euler z read back
  };
  struct Case {
    RotateMode mode;
    Vec3 angles;
    std::vector<Sample> samples;
  };
  // Samples sit where a wrong mode would show: 720 literally is at 720 * 0.125 = 90 after one
  // step, and at 0.625 s it is at 450, which reads as 90. Adding -360 gives -90 at a quarter, read
  // as 270.
  const Case cases[] = {
      // 720 literally: two whole rolls.
      {RotateMode::FastBeyond360, {0, 0, 720}, {{0.125, 90}, {0.25, 180}, {0.375, 270}, {0.625, 90}, {1.0, 0}}},
      // The same end the short way is no turn at all.
      {RotateMode::Fast, {0, 0, 720}, {{0.25, 0}, {0.5, 0}}},
      // 270 the short way is -90.
      {RotateMode::Fast, {0, 0, 270}, {{0.5, 315}, {1.0, 270}}},
      {RotateMode::LocalAxisAdd, {0, 0, -360}, {{0.25, 270}, {0.5, 180}, {1.0, 0}}},
  };
  for (const Case& k : cases) {
    Scene s;
    Transform& r = s.CreateGameObject("R")->transform();
    s.tweens().LocalRotate(r, k.angles, 1, k.mode).SetEase(Ease::Linear);
    double now = 0;
    for (const Sample& p : k.samples) {
      // Sample times count from the start, so each run covers just the gap since the one before.
      test::RunFor(s, p.at - now, kStep);
      now = p.at;
      // Takes the wrapped difference, so a reading just under 360 counts as close to 0.
      EXPECT_NEAR(Math::DeltaAngle(r.localEulerAngles().z, p.roll), 0.0f, 0.05f)
          << EnumToString(k.mode) << " at " << p.at;
    }
  }
}

TEST_F(TweenTest, LocalAxisAddTurnsAboutTheObjectsOwnAxes) {
  const Quat start = Math::Euler(0, 90, 0);
  t.localRotation = start;
  tweens.LocalRotate(t, {90, 0, 0}, 1, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
  Run(0.5);
  // The added turn is multiplied on the right, which applies it about the object's own axis; on
  // the left it would turn about the parent's axis.
  ExpectRotation(t.localRotation, start * Math::AngleAxis(45, Math::Right));
  Run(0.5);
  ExpectRotation(t.localRotation, start * Math::AngleAxis(90, Math::Right));
}

TEST_F(TweenTest, PropellerSpinRunsForeverInRealTime) {
  scene.time().timeScale = 0;
  TweenHandle spin = tweens.LocalRotate(t, {0, 0, -360}, 1, RotateMode::LocalAxisAdd)
                         .SetEase(Ease::Linear)
                         .SetLoops(-1, LoopType::Restart)
                         .SetUpdate(true);
  // Twenty whole turns and a quarter: -90 degrees, read back as 270. After the kill the angle must
  // stay there.
  Run(20.25);
  EXPECT_NEAR(Math::DeltaAngle(t.localEulerAngles().z, 270), 0.0f, 0.05f);
  EXPECT_TRUE(spin.IsActive());
  spin.Kill();
  Run(0.25);
  EXPECT_NEAR(Math::DeltaAngle(t.localEulerAngles().z, 270), 0.0f, 0.05f);
}

TEST_F(TweenTest, RotateToAWorldRotationUnderATurnedParent) {
  GameObject* parent = scene.CreateGameObject("Parent");
  parent->transform().localRotation = Math::Euler(0, 90, 0);
  t.SetParent(&parent->transform(), false);
  const Quat look = Math::LookRotation({1, 0, 1});
  // The end is a world rotation. Written straight to the local one, it would have the parent's
  // quarter turn added and miss the target.
  tweens.Rotate(t, look, 0.5f);
  Run(0.5);
  ExpectRotation(t.rotation(), look);
}

// ---- shake ----

std::vector<Vec3> ShakePath(uint64_t seed, Vec3 strength, bool burnOne = false) {
  Scene s(seed);
  // Uses up one random number, so a shake that draws from the scene's generator gets different
  // numbers although the seed is the same.
  if (burnOne) s.random().Value();
  Transform& r = s.CreateGameObject("Shaken")->transform();
  r.localPosition = {1, 2, 3};
  s.tweens().ShakePosition(r, 1.0f, strength, 10, 90, true);
  std::vector<Vec3> path;
  // Sixty ticks of 1/60 s span the 1 s shake, so the last entry is its end.
  for (int i = 0; i < 60; ++i) {
    s.Tick(1.0f / 60.0f);
    path.push_back(r.localPosition);
  }
  return path;
}

TEST(TweenShakeTest, ShakeStaysWithinItsStrengthFadesAndEndsAtTheStart) {
  const Vec3 start{1, 2, 3};
  const Vec3 strength{2, 1, 0.5f};
  const std::vector<Vec3> path = ShakePath(42, strength);
  float early = 0, late = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    const Vec3 d = glm::abs(path[i] - start);
    EXPECT_LE(d.x, strength.x + 1e-4f);
    EXPECT_LE(d.y, strength.y + 1e-4f);
    EXPECT_LE(d.z, strength.z + 1e-4f);
    // Dividing by the strength weighs the three axes alike, though their limits differ.
    const float size = glm::length(d / strength);
    // Compares the largest offset in the first third with that in the last quarter, since a single
    // frame may be small by chance.
    if (i < 20) early = std::max(early, size);
    if (i >= 45) late = std::max(late, size);
  }
  EXPECT_GT(early, 0.5f);
  EXPECT_LT(late, early * 0.5f);
  ExpectVec(path.back(), start);
}

TEST(TweenShakeTest, SameSeedSamePathAndTheDrawsComeFromTheScenesGenerator) {
  const Vec3 strength{1, 1, 1};
  const std::vector<Vec3> a = ShakePath(42, strength);
  EXPECT_EQ(a, ShakePath(42, strength));
  EXPECT_NE(a, ShakePath(43, strength));
  // With the same seed, one extra draw beforehand must change the path; a shake with a generator
  // of its own would repeat it.
  EXPECT_NE(a, ShakePath(42, strength, /*burnOne=*/true));
}

TEST(TweenShakeTest, AFlatShakeKeepsItsDepth) {
  // No strength on z means z stays at its start of 3.
  for (const Vec3& p : ShakePath(5, {10, 10, 0})) EXPECT_FLOAT_EQ(p.z, 3);
}

// ---- calm motion ----

TEST_F(TweenTest, CalmMotionTakesTheBounceOutOfTweensMadeWhileItIsOn) {
  struct Case {
    const char* what;
    Ease ease;
    int loops;
    float afterOneStep;  // x after the first step of a 0 -> 1 tween of 1 s
  };
  // A bouncing tween jumps to its end; an endless one keeps its pace on a plain curve (OutQuad at
  // 1/8 s: 1 - (7/8)^2); a tween without a bounce is left as it was (Linear).
  const Case cases[] = {{"OutBack", Ease::OutBack, 1, 1.0f},
                        {"InBack", Ease::InBack, 1, 1.0f},
                        {"endless OutBack", Ease::OutBack, -1, 1.0f - 0.875f * 0.875f},
                        {"Linear", Ease::Linear, 1, kStep}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before the tween is made, since the mode applies to tweens created while it is on.
    tweens.SetCalmMotion(true);
    x = 0.0f;
    float* p = &x;
    TweenHandle h =
        tweens.To([p] { return *p; }, [p](float n) { *p = n; }, 1.0f, 1.0f).SetLoops(c.loops).SetEase(c.ease);
    Run(kStep);
    EXPECT_NEAR(x, c.afterOneStep, 1e-4f);
    // Without this the endless tween would go on writing x during the next case.
    h.Kill();
  }
  // Switched off, a bouncing tween made afterwards overshoots again.
  tweens.SetCalmMotion(false);
  x = 0.0f;
  float top = 0.0f;
  // Records the highest x seen, because the end value of 1 cannot show the overshoot on the way.
  Tween(x, 1.0f, 1.0f).SetEase(Ease::OutBack).OnUpdate([&] { top = std::max(top, x); });
  Run(1.0);
  EXPECT_GT(top, 1.01f);
  EXPECT_FLOAT_EQ(x, 1.0f);
}

TEST_F(TweenTest, CalmMotionShakesMoveNothingButStillComplete) {
  t.localPosition = {1, 2, 3};
  tweens.SetCalmMotion(true);
  bool done = false;
  tweens.ShakePosition(t, 0.5f, 4.0f).OnComplete([&] { done = true; });
  for (int i = 0; i < 8; ++i) {
    Run(kStep / 2);
    // Checked after each short run, so an offset in the middle of the shake would show, not just
    // one left at the end.
    ExpectVec(t.localPosition, {1, 2, 3});
  }
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace sky
