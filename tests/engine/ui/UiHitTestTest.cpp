// Taps, PressButton and DragSlider: what reaches a control, what shields it, and what a tap does.
#include "UiTestScene.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHitTest.h"

#include <functional>

namespace sky::test {
namespace {

// A panel with a button in the middle of the screen, counting clicks.
struct TapWorld : UiWorld {
  // The panel covers x 200..800, y 100..400 and the button x 400..600, y 200..300. The covers and
  // taps in the tests below are placed against these numbers.
  TapWorld() {
    panel = Element("Panel", nullptr, {500, 250}, {600, 300});
    button = MakeButton("Btn", &panel->transform(), {300, 150}, {200, 100});  // centred on the screen
    // The listener holds this, so the world must stay at its address for as long as the button can
    // be clicked.
    button->onClick.AddListener([this] { ++clicks; });
  }
  RectTransform* panel;
  Button* button;
  int clicks = 0;
};

// TapWorld is kept apart from the gtest fixture so that the table test can build a new one for
// each row, while the tests on this class get one each.
class UiTap : public ::testing::Test, public TapWorld {};

struct ShieldCase {
  const char* what;
  // Changes a newly built world before the press, by switching something off or by laying
  // something over the button.
  std::function<void(TapWorld&)> setUp;
  const char* refusal;  // "" when the tap reaches the button
};

TEST(UiTapReach, PressButtonAndTapAgreeOnWhatReachesTheButton) {
  // Adds a group to the given object and returns it, so a row can set a flag in the same
  // expression.
  auto group = [](TapWorld&, GameObject& on) { return on.AddComponent<CanvasGroup>(); };
  const ShieldCase cases[] = {
      {"plain", [](TapWorld&) {}, ""},
      {"object inactive", [](TapWorld& t) { t.button->gameObject().SetActive(false); }, "not active"},
      {"parent inactive", [](TapWorld& t) { t.panel->gameObject().SetActive(false); }, "not active"},
      {"button disabled", [](TapWorld& t) { t.button->SetEnabled(false); }, "not active"},
      {"canvas switched off", [](TapWorld& t) { t.canvas->SetEnabled(false); }, "not active"},
      {"not interactable", [](TapWorld& t) { t.button->interactable = false; }, "not interactable"},
      {"group not interactable", [&](TapWorld& t) { group(t, t.panel->gameObject())->interactable = false; },
       "not interactable"},
      {"group lets taps through", [&](TapWorld& t) { group(t, t.panel->gameObject())->blocksRaycasts = false; },
       "not interactable"},
      {"disabled group has no say",
       [&](TapWorld& t) {
         // The refusing flag is set first and the group then disabled, which shows that the flag
         // of a disabled group is not consulted.
         auto* g = group(t, t.panel->gameObject());
         g->interactable = false;
         g->SetEnabled(false);
       },
       ""},
      {"inner group ignores the outer one",
       [&](TapWorld& t) {
         // The outer group refuses, but the group on the button itself stops the search upwards,
         // so the refusal does not reach the button.
         group(t, t.panel->gameObject())->interactable = false;
         group(t, t.button->gameObject())->ignoreParentGroups = true;
       },
       ""},
      {"event system off", [](TapWorld& t) { t.events->SetEnabled(false); }, "not interactable"},
      {"event system object inactive", [](TapWorld& t) { t.events->gameObject().SetActive(false); },
       "not interactable"},
      {"covered by a later picture",
       [](TapWorld& t) {
         // The cover spans 475..525 by 225..275. It hides just the middle of the button, and that
         // is enough because both calls aim at the centre.
         t.Picture("Cover", nullptr, {500, 250}, {50, 50});
       },
       "not interactable"},
      {"cover that takes no taps",
       [](TapWorld& t) {
         t.Picture("Cover", nullptr, {500, 250}, {50, 50})->raycastTarget = false;
       },
       ""},
      {"cover inside a pass-through group",
       [&](TapWorld& t) {
         Image* c = t.Picture("Cover", nullptr, {500, 250}, {50, 50});
         group(t, c->gameObject())->blocksRaycasts = false;
       },
       ""},
      {"cover off-centre",
       [](TapWorld& t) {
         // This one spans x 405..435. It lies over the button's left part but misses the centre at
         // (500, 250), so the press goes through.
         t.Picture("Cover", nullptr, {420, 250}, {30, 30});
       },
       ""},
      {"earlier sibling under it",
       [](TapWorld& t) {
         // As first sibling it is drawn before the panel and so lies beneath the button, though it
         // is larger.
         t.Picture("Under", nullptr, {500, 250}, {300, 300})->transform().SetAsFirstSibling();
       },
       ""},
      {"covered from a higher canvas",
       [](TapWorld& t) {
         GameObject* top = t.scene.CreateGameObject("Top");
         // The higher sorting order puts this canvas above the button's, whatever their order in
         // the hierarchy.
         top->AddComponent<Canvas>()->sortingOrder = 1;
         GameObject* c = t.scene.CreateGameObject("Cover", &top->transform());
         c->AddComponent<RectTransform>();  // 100 x 100 at the screen centre
         c->AddComponent<Image>();
       },
       "not interactable"},
      {"own label on top",
       [](TapWorld& t) {
         // The label is drawn over the button it belongs to. A child must not shield its own
         // parent, or a captioned button could not be pressed.
         GameObject* label = t.scene.CreateGameObject("Label", &t.button->transform());
         label->AddComponent<RectTransform>();
         label->AddComponent<Text>()->text = "Go";
       },
       ""},
  };
  for (const ShieldCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world per row keeps one row's changes out of the next and starts the click count at
    // zero.
    TapWorld t;
    c.setUp(t);
    const bool reaches = std::string(c.refusal).empty();
    EXPECT_EQ(PressButton(t.scene, *t.button), c.refusal);
    EXPECT_EQ(t.clicks, reaches ? 1 : 0);
    Component* took = Tap(t.scene, {500, 250});
    // The count runs on from PressButton: 1 after the press and 2 after the tap when the button is
    // reached, 0 throughout when it is not.
    EXPECT_EQ(t.clicks, reaches ? 2 : 0);
    // The receiver is checked just for rows that reach the button. In a refused row a tap may
    // still return a control, as a non-interactable button swallows it.
    if (reaches) {
      EXPECT_EQ(took, t.button);
    }
  }
}

TEST_F(UiTap, ListenersRunInOrderAndTheButtonIsSelected) {
  std::vector<std::string> calls;
  // Drops the fixture's counting listener too, so the calls vector is the record of this test.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([&] { calls.push_back("first"); });
  button->onClick.AddListener([&] {
    calls.push_back("second");
    // The third listener still runs in this click, so the call list is not cut short while it is
    // being walked.
    button->onClick.RemoveAllListeners();  // takes effect from the next click
  });
  button->onClick.AddListener([&] { calls.push_back("third"); });
  EXPECT_EQ(PressButton(scene, *button), "");
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(events->currentSelectedGameObject.Get(), &button->gameObject());
  // With no listeners left the press still succeeds, and the record stays at three entries.
  EXPECT_EQ(PressButton(scene, *button), "");
  EXPECT_EQ(calls.size(), 3u);

  // A tap on empty space clears the selection; one on a control that refuses swallows the tap.
  Tap(scene, {20, 20});
  EXPECT_EQ(events->currentSelectedGameObject.Get(), nullptr);
}

TEST_F(UiTap, AListenerMayDestroyItsButton) {
  // Outside a frame a destroy is immediate: nothing may look at the button after its listeners.
  std::vector<std::string> calls;
  button->onClick.AddListener([&] {
    calls.push_back("destroy");
    scene.Destroy(&button->gameObject());
  });
  button->onClick.AddListener([&] { calls.push_back("after"); });
  // The raw pointer is no use once the object is gone. The Ref turns false when its button is
  // destroyed, so it can be asked afterwards.
  const Ref<Button> watch(button);
  EXPECT_EQ(Tap(scene, {500, 250}), nullptr);
  EXPECT_FALSE(watch);
  // The fixture's listener was added first and has counted before the destroying one runs.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"destroy", "after"}));  // the click runs to its end

  // The same through a pointer press and release inside a frame.
  Button* again = MakeButton("Again", nullptr, {100, 100}, {100, 100});
  again->onClick.AddListener([&] { scene.Destroy(&again->gameObject()); });
  const Ref<Button> watchAgain(again);
  Input& in = scene.System<Input>();
  in.BeginTouch(1, {100, 100});
  // Press and release get a tick each, so the destroy happens while the UI is handling the
  // release.
  scene.Tick(0.02f);
  in.EndFrame();
  in.EndTouch(1);
  scene.Tick(0.02f);
  in.EndFrame();
  EXPECT_FALSE(watchAgain);
  EXPECT_EQ(events->currentSelectedGameObject.Get(), nullptr);
}

TEST_F(UiTap, NonInteractableButtonSwallowsTheTapInsteadOfPassingItDown) {
  // A button behind the refusing one must not get the tap.
  Button* behind = MakeButton("Behind", nullptr, {500, 250}, {400, 200});
  behind->transform().SetAsFirstSibling();
  int behindClicks = 0;
  behind->onClick.AddListener([&] { ++behindClicks; });
  button->interactable = false;
  // The refusing button is still returned as the receiver, which tells a swallowed tap from one
  // that hit nothing.
  EXPECT_EQ(Tap(scene, {500, 250}), button);
  EXPECT_EQ(behindClicks, 0);
  EXPECT_EQ(PressButton(scene, *behind), "not interactable");  // covered by the refusing button
}

TEST_F(UiTap, SceneWithoutEventSystemStillTakesTaps) {
  // An absent event system does not refuse presses, unlike one that is present but switched off.
  scene.Destroy(&events->gameObject());
  EXPECT_EQ(PressButton(scene, *button), "");
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTap, ButtonWithoutPictureIsHitOverItsRectangle) {
  GameObject* bare = scene.CreateGameObject("Bare", &canvasGo->transform());
  auto* rt = bare->AddComponent<RectTransform>();
  // Anchoring both corners at zero measures the position from the canvas's bottom-left, so the
  // rectangle is centred on (100, 100).
  rt->anchorMin = rt->anchorMax = Vec2(0.0f);
  rt->anchoredPosition = {100, 100};
  auto* b = bare->AddComponent<Button>();
  int n = 0;
  b->onClick.AddListener([&] { ++n; });
  EXPECT_EQ(Tap(scene, {100, 100}), b);
  EXPECT_EQ(PressButton(scene, *b), "");
  // One click came from the tap and one from the press.
  EXPECT_EQ(n, 2);
  EXPECT_TRUE(events->currentSelectedGameObject == &bare->transform().gameObject());
}

class UiSlider : public UiScene {
 protected:
  UiSlider() {
    // The value is the pointer's share of this width: x = 600 gives (600 - 300) / 400 = 0.75.
    Image* track = Picture("Throttle", nullptr, {500, 100}, {400, 40});  // x 300..700
    slider = track->gameObject().AddComponent<Slider>();
    // Records each notification, so a test can tell a changed value from a reported one.
    slider->onValueChanged.AddListener([this](float v) { seen.push_back(v); });
  }
  Slider* slider;
  std::vector<float> seen;
};

TEST_F(UiSlider, DragSetsTheValueAndRunsListenersOnChangesOnly) {
  EXPECT_EQ(DragSlider(scene, *slider, 0.25f), "");
  EXPECT_EQ(DragSlider(scene, *slider, 0.25f), "");  // no change, no call
  EXPECT_EQ(DragSlider(scene, *slider, 1.5f), "");   // clamped
  // Three drags leave two entries: the repeat of 0.25 is not reported, and 1.5 is reported as the
  // clamped 1.0.
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f}));
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  slider->SetValueWithoutNotify(0.5f);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  EXPECT_EQ(events->currentSelectedGameObject.Get(), &slider->gameObject());
}

TEST_F(UiSlider, RefusesLikeAButton) {
  slider->interactable = false;
  EXPECT_EQ(DragSlider(scene, *slider, 0.7f), "not interactable");
  slider->interactable = true;
  slider->gameObject().SetActive(false);
  EXPECT_EQ(DragSlider(scene, *slider, 0.7f), "not active");
  // A refused drag leaves both the value and the listeners untouched.
  EXPECT_TRUE(seen.empty());
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

TEST_F(UiSlider, TapAndPointerDragFollowThePointer) {
  Tap(scene, {600, 100});
  EXPECT_NEAR(slider->value(), 0.75f, 1e-5f);
  slider->direction = SliderDirection::RightToLeft;
  // The same point now counts from the right end: 1 - 0.75 = 0.25.
  Tap(scene, {600, 100});
  EXPECT_NEAR(slider->value(), 0.25f, 1e-5f);
  slider->direction = SliderDirection::LeftToRight;

  Input& in = scene.System<Input>();
  in.BeginTouch(3, {400, 100});
  scene.Tick(1.0f / 60);
  in.EndFrame();
  EXPECT_NEAR(slider->value(), 0.25f, 1e-5f);
  // The finger also leaves the track's height of 80..120. The drag stays with the slider it began
  // on and is not hit-tested anew.
  in.MoveTouch(3, {1000, 300});  // far past the end: clamped
  scene.Tick(1.0f / 60);
  in.EndFrame();
  EXPECT_NEAR(slider->value(), 1.0f, 1e-5f);
  in.EndTouch(3);
  scene.Tick(1.0f / 60);
  in.EndFrame();
  EXPECT_NEAR(slider->value(), 1.0f, 1e-5f);
}

class UiPointer : public UiTap {
 protected:
  // One UI frame: the tick handles the input, then EndFrame closes it, so a press is not seen as
  // new again in the next frame.
  void Frame() {
    scene.Tick(1.0f / 60);
    scene.System<Input>().EndFrame();
  }
};

TEST_F(UiPointer, ClickNeedsPressAndReleaseOverTheSameButton) {
  Input& in = scene.System<Input>();
  in.SetPointerPosition({500, 250});
  in.SetMouseButton(0, true);
  Frame();
  EXPECT_EQ(clicks, 0);  // a press alone does not click
  // Selection comes with the press, a frame before the click.
  EXPECT_EQ(events->currentSelectedGameObject.Get(), &button->gameObject());
  in.SetMouseButton(0, false);
  Frame();
  EXPECT_EQ(clicks, 1);

  // Pressed on the button, released elsewhere: no click.
  in.SetMouseButton(0, true);
  Frame();
  in.SetPointerPosition({50, 50});
  in.SetMouseButton(0, false);
  Frame();
  EXPECT_EQ(clicks, 1);

  // A finger down and up between two frames is a tap.
  in.BeginTouch(1, {510, 260});
  // Both events arrive before a tick, so the press must not be lost although the finger is already
  // up when the UI looks.
  in.EndTouch(1);
  Frame();
  EXPECT_EQ(clicks, 2);

  // Nothing reaches the UI while the event system is off.
  events->SetEnabled(false);
  in.BeginTouch(2, {500, 250});
  Frame();
  in.EndTouch(2);
  Frame();
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiPointer, PointerOverElementAnswersForMouseAndFingers) {
  Input& in = scene.System<Input>();
  in.BeginTouch(4, {500, 250});
  in.BeginTouch(5, {10, 10});
  // No Frame has run: the answer comes from the current touch positions. Finger 6 was never put
  // down and reads as over nothing.
  EXPECT_TRUE(events->IsPointerOverGameObject(4));
  EXPECT_FALSE(events->IsPointerOverGameObject(5));
  EXPECT_FALSE(events->IsPointerOverGameObject(6));
  in.SetPointerPosition({10, 490});
  EXPECT_FALSE(events->IsPointerOverGameObject());
  // y = 200 is exactly the button's bottom edge, which counts as inside.
  in.SetPointerPosition({420, 200});
  EXPECT_TRUE(events->IsPointerOverGameObject());  // the panel has no picture, the button does
}

}  // namespace
}  // namespace sky::test
