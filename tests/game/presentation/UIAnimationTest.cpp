/*
 * Steps small scenes through time and reads back scale, position, opacity or sprite name at chosen
 * moments of each UI effect. Every component under test is added to an inactive object and set up
 * there, because showing the object is what starts it. Setting timeScale to 0 tells the two clocks
 * apart: an effect that still moves counts real seconds, one that stands still counts game time.
 * Two fixtures, one for the animator and one for popups, hold the shared set-up.
 */
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprites.h"
#include "game/presentation/PopOnEnable.h"
#include "game/presentation/PopupUI.h"
#include "game/presentation/SetScrollerValue.h"
#include "game/presentation/UIAnimator.h"
#include "game/presentation/UIImageAnimator.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

// Frame length in seconds. The checks land a frame or so away from the ideal moment, which their
// tolerances allow for.
constexpr float kDt = 0.01f;

// An animator on one element of recorded scale 2, built inactive and then shown.
struct Animated {
  Scene scene;
  RectTransform* element = nullptr;
  UIAnimator* animator = nullptr;
  GameObject* holder = nullptr;

  // The fields must be set before the holder is shown on the last line, since the animator starts
  // from them then.
  explicit Animated(UIAnimationType type, bool loop = false, float startDelay = 0.0f) {
    GameObject* e = scene.CreateGameObject("Element");
    element = e->AddComponent<RectTransform>();
    // A scale other than 1 shows whether an effect returns to the element's own size or merely
    // resets it to 1.
    e->transform().localScale = Vec3(2.0f);
    holder = scene.CreateGameObject("Animator");
    holder->SetActive(false);
    animator = holder->AddComponent<UIAnimator>();
    animator->targets.emplace_back(element);
    animator->animationType = type;
    animator->loop = loop;
    animator->StartDelay = startDelay;
    holder->SetActive(true);
  }
  float Scale() const { return element->transform().localScale.x; }
  // Reads through the CanvasGroup without a null check, so call it only where a fade has added
  // one.
  float Alpha() const { return element->gameObject().GetComponent<CanvasGroup>()->alpha; }
  // Real seconds pass; the game may be frozen meanwhile.
  void Run(double seconds) { test::RunFor(scene, seconds, kDt); }
};

TEST(UIAnimator, PulseGrowsToItsPeakAndComesBackToTheRecordedSize) {
  Animated a(UIAnimationType::Pulse);
  a.scene.time().timeScale = 0.0f;  // real time: runs over a frozen game
  a.Run(0.01);                      // the play starts on the next frame
  a.Run(0.25);
  // The recorded 2 times 1.2 is 2.4, reached halfway through a half-second pulse.
  EXPECT_NEAR(a.Scale(), 2.4f, 0.02f) << "1.2 times the size after a quarter second";
  a.Run(0.125);
  EXPECT_GT(a.Scale(), 2.0f);
  EXPECT_LT(a.Scale(), 2.4f);
  // About 0.585 s have now passed, beyond the pulse's end, so the size must be back exactly.
  a.Run(0.2);
  EXPECT_FLOAT_EQ(a.Scale(), 2.0f);
  EXPECT_FALSE(a.animator->IsAnimating(a.element));
}

TEST(UIAnimator, PopGrowsFromNothingWithAnOvershoot) {
  Animated a(UIAnimationType::Pop);
  a.Run(0.01);
  EXPECT_LT(a.Scale(), 0.2f);
  float peak = 0.0f;
  // Sampled every frame, because the overshoot is brief and a single reading could miss it. The 60
  // steps cover 0.6 s, enough for the pop to finish.
  for (int i = 0; i < 60; ++i) {
    a.Run(kDt);
    peak = std::max(peak, a.Scale());
  }
  EXPECT_GT(peak, 2.0f) << "out-back overshoots the recorded size";
  EXPECT_FLOAT_EQ(a.Scale(), 2.0f);
}

TEST(UIAnimator, ShakeMovesTheElementAndEndsWhereItStarted) {
  Animated a(UIAnimationType::Shake);
  // Set after the holder is shown but before the first frame. The shake must still treat this as
  // its resting place, since the play starts on that frame.
  a.element->anchoredPosition = {5.0f, 5.0f};
  a.Run(0.01);
  float furthest = 0.0f;
  for (int i = 0; i < 45; ++i) {
    a.Run(kDt);
    furthest = std::max(furthest, glm::length(a.element->anchoredPosition - Vec2(5.0f)));
    // The offset may reach 15 units at most, checked on each frame and not just at the end.
    EXPECT_LE(glm::length(a.element->anchoredPosition - Vec2(5.0f)), 10.0f * 1.5f);
  }
  EXPECT_GT(furthest, 1.0f);
  a.Run(0.2);
  EXPECT_NEAR(a.element->anchoredPosition.x, 5.0f, 1e-4f);
  EXPECT_NEAR(a.element->anchoredPosition.y, 5.0f, 1e-4f);
}

TEST(UIAnimator, FadesAddAnOpacityGroupAndRunTheirWay) {
  Animated in(UIAnimationType::FadeIn);
  // The group is there before any frame has run, so the opacity can be read from the start.
  ASSERT_NE(in.element->gameObject().GetComponent<CanvasGroup>(), nullptr);
  in.Run(0.01);
  EXPECT_LT(in.Alpha(), 0.1f);
  in.Run(0.25);
  // Out-quad at t = 0.5 gives 1 - 0.5 * 0.5 = 0.75.
  EXPECT_NEAR(in.Alpha(), 0.75f, 0.05f) << "out-quad: three quarters at half time";
  in.Run(0.3);
  EXPECT_FLOAT_EQ(in.Alpha(), 1.0f);

  Animated out(UIAnimationType::FadeOut);
  out.Run(0.01);
  EXPECT_GT(out.Alpha(), 0.9f);
  out.Run(0.25);
  // In-quad at t = 0.5 has covered 0.25 of the way, leaving 1 - 0.25 = 0.75, the same figure as
  // the fade-in by the opposite curve.
  EXPECT_NEAR(out.Alpha(), 0.75f, 0.05f) << "in-quad: a quarter gone at half time";
  out.Run(0.3);
  EXPECT_FLOAT_EQ(out.Alpha(), 0.0f) << "a fade leaves the element where it ended";
}

TEST(UIAnimator, ScaleRunsFromStartToTargetAndSnapsBack) {
  Animated a(UIAnimationType::Scale);
  a.Run(0.01);
  EXPECT_LT(a.Scale(), 0.05f);
  a.Run(0.25);
  // Start and target are plain scales, not multiples of the recorded one: halfway from 0 to 1 is
  // 0.5, where a multiple of 2 would give 1.
  EXPECT_NEAR(a.Scale(), 0.5f, 0.05f) << "in-out-sine: halfway at half time";
  a.Run(0.3);
  EXPECT_FLOAT_EQ(a.Scale(), 2.0f) << "ends by returning to the recorded scale";
}

TEST(UIAnimator, ALoopingPulseKeepsGoingUntilStopped) {
  Animated a(UIAnimationType::Pulse, /*loop=*/true);
  // Long enough for four half-second pulses, so a single play would be over by now.
  a.Run(2.0);
  EXPECT_TRUE(a.animator->IsAnimating(a.element));
  a.animator->StopAnimation();
  // No frame runs after the stop, so the call itself must restore the size.
  EXPECT_FLOAT_EQ(a.Scale(), 2.0f);
  EXPECT_FALSE(a.animator->IsAnimating(a.element));
}

TEST(UIAnimator, ADelayHidesTheElementsAndCountsInRealTime) {
  Animated a(UIAnimationType::FadeIn, false, /*startDelay=*/1.0f);
  a.scene.time().timeScale = 0.0f;
  a.Run(0.5);
  // Halfway through the delay the element is already transparent though nothing is animating yet,
  // so it does not flash up before its fade.
  EXPECT_FLOAT_EQ(a.Alpha(), 0.0f);
  EXPECT_FALSE(a.animator->IsAnimating(a.element));
  // 1.1 s in total: past the 1 s delay, and well short of the end of the half-second fade.
  a.Run(0.6);
  EXPECT_TRUE(a.animator->IsAnimating(a.element));
}

TEST(UIAnimator, ShownAgainItReplaysFromTheRecordedScale) {
  Animated a(UIAnimationType::Pulse);
  a.Run(0.15);  // mid-pulse
  // Hidden while the element is larger than 2. If showing it again recorded the current scale, the
  // element would grow a little with every interrupted pulse.
  a.holder->SetActive(false);
  a.holder->SetActive(true);
  a.Run(0.01);
  EXPECT_EQ(*a.animator->RecordedScale(a.element), Vec3(2.0f)) << "the first-seen scale is kept";
  a.Run(0.6);
  EXPECT_FLOAT_EQ(a.Scale(), 2.0f);
}

// ---- flip-book ----

TEST(UIImageAnimator, ShowsNumberedFramesAndWrapsOrStops) {
  // Registers frames 100 to 171. They go into a registry outside the scene, so the test takes them
  // out again at the end.
  for (int i = 0; i < 72; ++i) Sprites::Register({"Sprites/MyAnimation/" + std::to_string(100 + i), 8 + i, 8, {}});
  for (bool loop : {true, false}) {
    Scene scene;
    GameObject* go = scene.CreateGameObject("Flip");
    go->SetActive(false);
    Image* img = go->AddComponent<Image>();
    UIImageAnimator* flip = go->AddComponent<UIImageAnimator>();
    flip->loop = loop;
    go->SetActive(true);
    EXPECT_EQ(img->sprite, "Sprites/MyAnimation/100");
    scene.time().timeScale = 0.0f;  // real time
    test::RunFor(scene, 0.95, 0.05f);
    // At a tenth of a second per frame, 0.95 s is index 9, which is name 109.
    EXPECT_EQ(img->sprite, "Sprites/MyAnimation/109");
    test::RunFor(scene, 6.2, 0.05f);  // 7.15 s: frame 71 shows from 7.1 s
    EXPECT_EQ(img->sprite, "Sprites/MyAnimation/171");
    test::RunFor(scene, 0.1, 0.05f);
    // 7.25 s would be index 72, one past the last frame: looping returns to 100, otherwise 171
    // stays.
    EXPECT_EQ(img->sprite, loop ? "Sprites/MyAnimation/100" : "Sprites/MyAnimation/171") << "loop " << loop;
  }
  for (int i = 0; i < 72; ++i) Sprites::Remove("Sprites/MyAnimation/" + std::to_string(100 + i));
}

TEST(UIImageAnimator, AMissingFrameKeepsThePicture) {
  Sprites::Register({"Anim/100", 4, 4, {}});
  Scene scene;
  GameObject* go = scene.CreateGameObject("Flip");
  go->SetActive(false);
  Image* img = go->AddComponent<Image>();
  UIImageAnimator* flip = go->AddComponent<UIImageAnimator>();
  flip->spriteFolderPath = "Anim";
  go->SetActive(true);
  test::RunFor(scene, 0.15, 0.05f);
  // The index moves on to 1 although no Anim/101 is registered; only the picture stays behind.
  EXPECT_EQ(flip->currentSpriteIndex, 1);
  EXPECT_EQ(img->sprite, "Anim/100");
  Sprites::Remove("Anim/100");
}

// ---- popups ----

struct PopupScene {
  Scene scene;
  GameObject* events = nullptr;
  GameObject* popup = nullptr;
  RectTransform* panel = nullptr;
  PopupUI* ui = nullptr;
  PopupScene() {
    events = scene.CreateGameObject("EventSystem");
    events->AddComponent<EventSystem>();
    popup = scene.CreateGameObject("Popup");
    popup->SetActive(false);
    panel = scene.CreateGameObject("Panel", &popup->transform())->AddComponent<RectTransform>();
    panel->transform().localScale = Vec3(1.5f);
    ui = popup->AddComponent<PopupUI>();
    ui->popupPanel = Ref<RectTransform>(panel);
  }
  float Scale() const { return panel->transform().localScale.x; }
};

TEST(PopupUI, GrowsInWhileInputIsHeldAndShrinksOutOnHide) {
  PopupScene p;
  p.scene.time().timeScale = 0.0f;  // opened over a frozen game
  p.popup->SetActive(true);
  EXPECT_FALSE(p.events->activeSelf()) << "no taps while it grows";
  EXPECT_FLOAT_EQ(p.Scale(), 0.0f);
  // Stops just short of the end of the delay. The next two runs reach 0.44 s, partly grown, and
  // 0.64 s, finished.
  test::RunFor(p.scene, 0.29, kDt);
  EXPECT_FLOAT_EQ(p.Scale(), 0.0f) << "waits its delay first";
  test::RunFor(p.scene, 0.15, kDt);
  EXPECT_GT(p.Scale(), 0.5f);
  test::RunFor(p.scene, 0.2, kDt);
  EXPECT_FLOAT_EQ(p.Scale(), 1.5f);
  EXPECT_TRUE(p.events->activeSelf());

  p.ui->HidePopup();
  test::RunFor(p.scene, 0.35, kDt);
  // The popup switches its own object off once it has shrunk; the test only asked it to hide.
  EXPECT_FALSE(p.popup->activeSelf());
  // Opened again it grows to its full size, not to the nothing it shrank to.
  p.popup->SetActive(true);
  test::RunFor(p.scene, 0.7, kDt);
  EXPECT_FLOAT_EQ(p.Scale(), 1.5f);
  EXPECT_TRUE(p.events->activeSelf());
}

TEST(PopupUI, ShownAgainWhileShrinkingStaysOpenAndGivesInputBack) {
  PopupScene p;
  p.popup->SetActive(true);
  test::RunFor(p.scene, 0.1, kDt);
  p.popup->SetActive(false);  // closed mid-growth
  // No frame passes between closing and opening. What the first opening left unfinished must
  // neither close the popup nor leave the event system off.
  p.popup->SetActive(true);
  test::RunFor(p.scene, 0.7, kDt);
  EXPECT_TRUE(p.popup->activeSelf());
  EXPECT_FLOAT_EQ(p.Scale(), 1.5f);
  EXPECT_TRUE(p.events->activeSelf());
}

TEST(PopOnEnable, OvershootsThenSettlesInGameTime) {
  Scene scene;
  GameObject* go = scene.CreateGameObject("Badge");
  go->SetActive(false);
  go->AddComponent<PopOnEnable>();
  go->SetActive(true);
  EXPECT_FLOAT_EQ(go->transform().localScale.x, 0.0f);
  test::RunFor(scene, 0.2, kDt);
  EXPECT_NEAR(go->transform().localScale.x, 1.2f, 0.02f);
  test::RunFor(scene, 0.12, kDt);
  EXPECT_FLOAT_EQ(go->transform().localScale.x, 1.0f);
  go->SetActive(false);
  go->SetActive(true);
  // Frozen straight after the second showing, so the scale stays at the zero that showing set.
  scene.time().timeScale = 0.0f;
  test::RunFor(scene, 0.5, kDt);
  EXPECT_FLOAT_EQ(go->transform().localScale.x, 0.0f) << "game time: held while frozen";
}

TEST(SetScrollerValue, PutsTheScrollViewAtItsValueWhenShown) {
  Scene scene;
  GameObject* view = scene.CreateGameObject("View");
  view->SetActive(false);
  view->AddComponent<RectTransform>()->sizeDelta = {100, 50};
  ScrollRect* scroll = view->AddComponent<ScrollRect>();
  RectTransform* content = scene.CreateGameObject("Content", &view->transform())->AddComponent<RectTransform>();
  // The content is 300 wider than the view, which gives the position a range to work in: 0.75 is
  // 225 of those 300.
  content->sizeDelta = {400, 50};
  scroll->content = Ref<RectTransform>(content);
  view->AddComponent<SetScrollerValue>()->valueToSet = 0.75f;
  view->SetActive(true);
  // Read without running a frame, so the value must already be applied during activation.
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.75f, 1e-4f);
}

}  // namespace
}  // namespace sky
