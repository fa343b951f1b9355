// The driver's player commands: `screen` tells what is drawn and what takes taps, and `tap`,
// `drag` and `release` reach the game only where a finger could.
#include "HeadlessRun.h"
#include "app/HeadlessHost.h"
#include "app/Session.h"
#include "app/automation/ScriptDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/AdNetwork.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

// A 1000 x 600 desktop screen, one canvas unit per pixel: a button with a label, a second one
// under a covering card, one that is switched off, a vertical throttle slider and a joystick.
class ScreenCommandsTest : public ::testing::Test, protected test::HeadlessRun {
 protected:
  // Builds a new session of the given size and refills the fixture's pointers, so a test may call
  // it again for another shape. A failed ASSERT here leaves just this method, not the test that
  // called it.
  void Start(int width, int height) {
    AppOptions o;
    o.sceneName = "empty";
    o.windowWidth = width;
    o.windowHeight = height;
    ASSERT_TRUE(HeadlessRun::Start(o));
    Scene& s = session->scene();
    canvas = s.CreateGameObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    // With a constant pixel size one canvas unit is one pixel, which lets the tests work out
    // screen positions from the numbers below. Canvas y counts up from the bottom and the
    // commands' y counts down from the top: 500 here is 100 in a command on a 600-pixel screen.
    canvas->AddComponent<CanvasScaler>()->uiScaleMode = ScaleMode::ConstantPixelSize;
    s.CreateGameObject("EventSystem")->AddComponent<EventSystem>();

    go = MakeButton("Go", {200, 500}, {160, 80});
    // The centre (80, 40) is measured from the button's own lower left corner, so the label fills
    // the 160 x 80 button exactly.
    Text* label = Element("Label", &go->transform(), {80, 40}, {160, 80})->gameObject().AddComponent<Text>();
    label->text = "GO";
    label->fontSize = 24;
    // The label lies over the whole button; as a raycast target it would stand between the finger
    // and the button's image.
    label->raycastTarget = false;
    hidden = MakeButton("Hidden", {600, 500}, {160, 80});
    // Made after Hidden, so as the later sibling it is drawn on top. It spans x 450 to 750 and y
    // 420 to 580, which covers all of the button at the same centre.
    Element("Cover", nullptr, {600, 500}, {300, 160})->gameObject().AddComponent<Image>();
    off = MakeButton("Off", {200, 300}, {160, 80});
    off->interactable = false;

    RectTransform* track = Element("Throttle", nullptr, {900, 300}, {60, 400});
    track->gameObject().AddComponent<Image>();
    throttle = track->gameObject().AddComponent<Slider>();
    throttle->direction = SliderDirection::BottomToTop;
    RectTransform* pad = Element("Stick", nullptr, {500, 150}, {200, 200});
    pad->gameObject().AddComponent<Image>();
    stick = pad->gameObject().AddComponent<Joystick>();

    go->onClick.AddListener([this] { ++goClicks; });
    hidden->onClick.AddListener([this] { ++hiddenClicks; });
    off->onClick.AddListener([this] { ++offClicks; });
    Run(R"({"cmd":"frames","n":1})");
  }

  // Places an element by its centre, counted from the parent's lower left corner: both anchors sit
  // in that corner and the pivot is the middle, so anchoredPosition is the centre itself. A null
  // parent means the canvas, which must exist by then.
  RectTransform* Element(const std::string& name, Transform* parent, Vec2 center, Vec2 size) {
    GameObject* o = session->scene().CreateGameObject(name, parent ? parent : &canvas->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = Vec2(0.0f);
    rt->pivot = Vec2(0.5f);
    rt->sizeDelta = size;
    rt->anchoredPosition = center;
    return rt;
  }
  // The Image gives the button a surface for a tap to land on.
  Button* MakeButton(const std::string& name, Vec2 center, Vec2 size) {
    RectTransform* rt = Element(name, nullptr, center, size);
    rt->gameObject().AddComponent<Image>();
    return rt->gameObject().AddComponent<Button>();
  }
  Json Run(const std::string& line) { return driver->Execute(line); }
  // The control whose path ends in `name`, from a `screen` answer.
  static Json ControlNamed(const Json& screen, const std::string& name) {
    // Compares path endings and returns the first match. The length check comes first because the
    // subtraction would wrap for a path shorter than `name`. With no match the result is a null
    // Json, whose fields read as null, so a check on a missing control fails instead of passing.
    for (const Json& c : screen["controls"]) {
      const std::string path = c["path"].get<std::string>();
      if (path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0) return c;
    }
    return nullptr;
  }

  // Raw pointers into the scene that Start built; they hold until the next Start replaces the
  // session.
  GameObject* canvas = nullptr;
  Button *go = nullptr, *hidden = nullptr, *off = nullptr;
  Slider* throttle = nullptr;
  Joystick* stick = nullptr;
  // Running totals: nothing in the fixture sets them back to zero, and expectations within a test
  // count from its beginning.
  int goClicks = 0, hiddenClicks = 0, offClicks = 0;
};

TEST_F(ScreenCommandsTest, ScreenShowsWhatIsDrawnFromTheTopLeftAndWhatTakesTaps) {
  Start(1000, 600);
  const Json s = Run(R"({"cmd":"screen"})");
  ASSERT_TRUE(s.value("ok", false)) << s.dump();
  EXPECT_EQ(s["window"], (Json{{"width", 1000.0}, {"height", 600.0}}));
  EXPECT_EQ(s["touch"], false);
  EXPECT_EQ(s["pixelsPerDp"], 1.0);
  // The game's clock: a slow device's game runs behind the wall clock, and patience is counted
  // in the game's seconds.
  Run(R"({"cmd":"advance","seconds":0.5})");
  // The second `screen` is asked after the advance, while `s` holds the earlier answer. The
  // tolerance of 0.02 s is a little more than one frame of 1/60 s.
  EXPECT_NEAR(Run(R"({"cmd":"screen"})")["time"].get<double>(), s["time"].get<double>() + 0.5, 0.02);

  // The rect is left, top, width, height. Go's left edge is its centre less half its width, 200 -
  // 80 = 120.
  const Json goC = ControlNamed(s, "Canvas/Go");
  // Stops the test here if the control is missing: indexing a const null Json, as the next checks
  // would do, is undefined.
  ASSERT_TRUE(goC.is_object()) << s["controls"].dump();
  // Centred at (200, 500) from the bottom-left of a 600-pixel-high screen: its top edge is at 60.
  EXPECT_EQ(goC["rect"], Json::array({120.0, 60.0, 160.0, 80.0}));
  EXPECT_EQ(goC["kind"], "button");
  // The button has no text of its own; this comes from the label beneath it in the hierarchy.
  EXPECT_EQ(goC["text"], "GO");
  EXPECT_EQ(goC["takesTaps"], true);
  EXPECT_EQ(ControlNamed(s, "Canvas/Hidden")["takesTaps"], false) << "the card covers its centre";
  EXPECT_EQ(ControlNamed(s, "Canvas/Off")["takesTaps"], false) << "not interactable";
  EXPECT_EQ(ControlNamed(s, "Canvas/Off")["dimmed"], true);
  EXPECT_EQ(ControlNamed(s, "Canvas/Throttle")["kind"], "slider");
  EXPECT_EQ(ControlNamed(s, "Canvas/Stick")["kind"], "joystick");

  // Without this flag the loop would pass in silence when the label is missing from the list.
  bool labelSeen = false;
  for (const Json& t : s["texts"])
    if (t["text"] == "GO") {
      labelSeen = true;
      EXPECT_EQ(t["fontPx"], 24.0);
      EXPECT_EQ(t["overflow"], false);
    }
  EXPECT_TRUE(labelSeen);
  // With no instruction to show, the hint is an empty string, not null or absent, while an absent
  // ad is null.
  EXPECT_EQ(s["hint"], "");
  EXPECT_TRUE(s["ad"].is_null());
}

TEST_F(ScreenCommandsTest, ATapReachesOnlyWhatIsOnTopAndTakesTaps) {
  Start(1000, 600);
  struct Case {
    const char* what;
    double x, y;  // from the top-left
    Json took;    // the path of what took it, or null
    // Click totals after this row's tap, not clicks made by it. The first row brings `go` to 1,
    // and it stays 1 below because no later tap may reach any listener.
    int go, hidden, off;
  };
  // Two rows part taking a tap from acting on it: the switched-off button is named as what took
  // the tap, yet its listener stays silent, and the card swallows the tap meant for the button
  // beneath.
  const Case cases[] = {
      {"the visible button", 200, 100, "Canvas/Go", 1, 0, 0},
      {"a button under a card", 600, 100, "Canvas/Cover", 1, 0, 0},
      {"a button that is switched off", 200, 300, "Canvas/Off", 1, 0, 0},
      {"the empty world", 50, 590, nullptr, 1, 0, 0},
  };
  for (const Case& c : cases) {
    // std::to_string writes six decimals, so 200 goes out as 200.000000, which JSON reads as the
    // same number.
    const Json a = Run(R"({"cmd":"tap","x":)" + std::to_string(c.x) + R"(,"y":)" + std::to_string(c.y) + "}");
    ASSERT_TRUE(a.value("ok", false)) << c.what << ": " << a.dump();
    // When nothing took the tap, `took` is null and has no path to read, so that row is checked
    // apart.
    if (c.took.is_null())
      EXPECT_TRUE(a["took"].is_null()) << c.what << ": " << a.dump();
    else
      EXPECT_EQ(a["took"]["path"], c.took) << c.what;
    EXPECT_EQ(goClicks, c.go) << c.what;
    EXPECT_EQ(hiddenClicks, c.hidden) << c.what;
    EXPECT_EQ(offClicks, c.off) << c.what;
  }
  // A plain image with no control on it is reported as a picture.
  EXPECT_EQ(Run(R"({"cmd":"tap","x":600,"y":100})")["took"]["kind"], "picture");
}

TEST_F(ScreenCommandsTest, ADragMovesTheThrottleAndAHeldFingerKeepsTheStickUntilReleased) {
  Start(1000, 600);
  // The throttle runs from y 500 (bottom) to 100 (top) on the screen.
  Json a = Run(R"({"cmd":"drag","from":[900,480],"to":[900,110],"seconds":0.5})");
  ASSERT_TRUE(a.value("ok", false)) << a.dump();
  EXPECT_EQ(a["took"]["path"], "Canvas/Throttle");
  // The finger ends at y 110, which is 390 of the track's 400 pixels above its lower end, or about
  // 0.975.
  EXPECT_GT(throttle->normalizedValue(), 0.9f);
  // Takes up the throttle where the last drag left it. Screen y 300 is the middle of the track,
  // 200 of 400 pixels, hence 0.5; the tolerance of 0.05 stands for 20 pixels.
  a = Run(R"({"cmd":"drag","from":[900,110],"to":[900,300],"seconds":0.25})");
  EXPECT_NEAR(throttle->normalizedValue(), 0.5f, 0.05f);

  // The stick's centre is (500, 450) from the top-left; a finger held at its top edge pushes it up.
  a = Run(R"({"cmd":"drag","from":[500,450],"to":[500,350],"seconds":0.3,"hold":true})");
  ASSERT_TRUE(a.value("ok", false)) << a.dump();
  // No new input comes during this half second, so the stick stays up just because the finger is
  // still held.
  Run(R"({"cmd":"advance","seconds":0.5})");
  EXPECT_GT(stick->Vertical(), 0.9f);
  EXPECT_NEAR(stick->Horizontal(), 0.0f, 0.05f);
  EXPECT_EQ(ControlNamed(Run(R"({"cmd":"screen"})"), "Canvas/Stick")["deflection"][1].get<double>() > 0.9, true);
  a = Run(R"({"cmd":"release"})");
  // The answer counts the fingers lifted. It is 1 because the two throttle drags, sent without
  // `hold`, had already lifted theirs.
  EXPECT_EQ(a["released"], 1);
  EXPECT_NEAR(stick->Vertical(), 0.0f, 1e-4f);
  // The fallback is true, so an answer with no `ok` at all fails this check too.
  EXPECT_FALSE(Run(R"({"cmd":"release"})").value("ok", true)) << "nothing is held any more";
}

TEST_F(ScreenCommandsTest, BadPointsAndArgumentsAreRefusedWithAReason) {
  Start(1000, 600);
  // Points run from 0 up to but not including the width, so x 1000 is already outside a 1000-pixel
  // screen. 1e400 is too large for a double, so the whole line fails to parse and the message is
  // about the JSON, not about x. The `release` row comes last on purpose of order: it also shows
  // that none of the refused drags left a finger down.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"cmd":"tap","x":1000,"y":10})", "off the screen"},
      {R"({"cmd":"tap","x":-1,"y":10})", "off the screen"},
      {R"({"cmd":"tap","x":10})", "missing argument \"y\""},
      {R"({"cmd":"tap","x":"nan","y":10})", "must be a number"},
      {R"({"cmd":"tap","x":1e400,"y":10})", "not a JSON object"},
      {R"({"cmd":"drag","from":[1,1],"to":[2,2]})", "missing argument \"seconds\""},
      {R"({"cmd":"drag","from":[1],"to":[2,2],"seconds":1})", "a list of two numbers"},
      {R"({"cmd":"drag","from":[1,1],"to":[2,2000],"seconds":1})", "off the screen"},
      {R"({"cmd":"drag","from":[1,1],"to":[2,2],"seconds":-1})", "from 0 to 60"},
      {R"({"cmd":"drag","from":[1,1],"to":[2,2],"seconds":1,"hold":"yes"})", "true or false"},
      {R"({"cmd":"release"})", "no finger is held"},
  };
  for (const auto& [line, why] : cases) {
    const Json a = Run(line);
    EXPECT_FALSE(a.value("ok", true)) << line;
    EXPECT_NE(a.value("error", std::string()).find(why), std::string::npos) << line << " -> " << a.dump();
  }
  EXPECT_EQ(goClicks, 0);
}

// Texts are reported at the size drawn: the player's text size on the authored one while it
// fits, else the largest size that does, and never under 12 dp (12 pixels on this desktop).
TEST_F(ScreenCommandsTest, TextsAreReportedAtTheSizeTheyAreDrawnAt) {
  Start(1000, 600);
  // All three texts share one centre and overlap; that does no harm, since the test looks at their
  // sizes and not at taps.
  auto label = [&](const std::string& name, Vec2 size, const std::string& words) {
    Text* t = Element(name, nullptr, {500, 300}, size)->gameObject().AddComponent<Text>();
    t->text = words;
    t->fontSize = 24;
  };
  label("Roomy", {400, 80}, "Deliver");
  label("Long", {300, 30}, "Fly the batteries from the wind farm to the hospital");
  // The box is 40 pixels wide, too narrow for the word even at the 12-pixel floor. This is the
  // case where the text stops shrinking and is reported as overflowing.
  label("Narrow", {40, 30}, "Hospital");
  struct Case {
    const char* text;
    float scale;
    // Bounds for the drawn size. They are equal where the size is exact, such as 24 * 1.5 = 36 for
    // a label with room, and apart where it depends on how the words are measured.
    double lowest, highest;
    bool overflow;
  };
  const Case cases[] = {
      {"GO", 1.0f, 24, 24, false},
      {"GO", 1.5f, 36, 36, false},
      {"Deliver", 1.25f, 30, 30, false},
      // One line at most fits its 30 pixels: as authored the words take two, so the text is
      // smaller than it was made, whatever the setting.
      {"Fly the batteries from the wind farm to the hospital", 1.0f, 12, 23.9, false},
      {"Fly the batteries from the wind farm to the hospital", 1.5f, 12, 23.9, false},
      {"Hospital", 1.5f, 12, 12, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.scale));
    // The scale stays in force until it is set again, so each row sets its own, 1.0 included. No
    // frame runs before `screen`, which has to measure with the new scale at once.
    session->scene().System<Screen>().SetTextScale(c.scale);
    const Json s = Run(R"({"cmd":"screen"})");
    Json found;
    for (const Json& t : s["texts"])
      if (t["text"] == c.text) found = t;
    ASSERT_TRUE(found.is_object()) << s["texts"].dump();
    EXPECT_GE(found["fontPx"].get<double>(), c.lowest);
    EXPECT_LE(found["fontPx"].get<double>(), c.highest) << found.dump();
    EXPECT_EQ(found["overflow"], c.overflow) << found.dump();
    if (!c.overflow) {
      // `rect[3]` is the box's height. The text may stand over it by a quarter and two pixels: 30
      // * 1.25 + 2 = 39.5 for the long sentence. A text reported as overflowing is exempt.
      EXPECT_LE(found["textHeight"].get<double>(), found["rect"][3].get<double>() * 1.25 + 2.0);
    }
  }
}

TEST_F(ScreenCommandsTest, APhoneShapeIsATouchDeviceWithItsDensityAndSafeArea) {
  struct Shape {
    int w, h;
    double ppdp;
    bool touch;
    Json insets;  // left, top, right, bottom
  };
  // The touch rows all come to a shorter side of 400 dp: 1080 / 2.7 and 720 / 1.8. Their insets
  // fit 12 dp a side, with 24 dp at the top in portrait, rounded to pixels: 12 * 2.7 = 32.4 gives
  // 32 and 24 * 2.7 = 64.8 gives 65. 1280 x 720 has the pixels of 720 x 1280 but counts as a
  // desktop, so orientation matters as well as size.
  const Shape shapes[] = {
      {1080, 2340, 2.7, true, {32.0, 65.0, 32.0, 32.0}}, {2340, 1080, 2.7, true, {32.0, 32.0, 32.0, 32.0}},
      {720, 1280, 1.8, true, {22.0, 43.0, 22.0, 22.0}},  {1280, 720, 1.0, false, {0.0, 0.0, 0.0, 0.0}},
      {1920, 1080, 1.0, false, {0.0, 0.0, 0.0, 0.0}},
  };
  for (const Shape& sh : shapes) {
    Start(sh.w, sh.h);
    const Json s = Run(R"({"cmd":"screen"})");
    EXPECT_EQ(s["window"]["width"], double(sh.w));
    EXPECT_NEAR(s["pixelsPerDp"].get<double>(), sh.ppdp, 0.01) << sh.w << "x" << sh.h;
    EXPECT_EQ(s["touch"], sh.touch) << sh.w << "x" << sh.h;
    const Json& a = s["safeArea"];
    EXPECT_EQ(Json::array({a["left"], a["top"], a["right"], a["bottom"]}), sh.insets) << sh.w << "x" << sh.h;
  }
}

TEST_F(ScreenCommandsTest, AFullScreenAdTakesEveryTapUntilItsCloseButtonIsTapped) {
  Start(1000, 600);
  AdNetwork* ads = session->scene().services().Get<AdNetwork>();
  ASSERT_NE(ads, nullptr);
  // The network is set to fill the request, and below to answer without delay, so the load cannot
  // fail by chance.
  ads->Configure(AdFormat::Rewarded, AdFill::Fill);
  ads->SetLatency(0);
  ads->Initialize([] {});
  // Initializing, loading and showing follow one another, and game time must pass between them for
  // each to finish; the IsReady check stops the test if the load did not.
  Run(R"({"cmd":"advance","seconds":0.5})");
  ads->Load(AdFormat::Rewarded, "test");
  Run(R"({"cmd":"advance","seconds":0.5})");
  ASSERT_TRUE(ads->IsReady(AdFormat::Rewarded, "test"));
  ads->Show(AdFormat::Rewarded, "test");
  Run(R"({"cmd":"frames","n":1})");

  const Json s = Run(R"({"cmd":"screen"})");
  ASSERT_TRUE(s["ad"].is_object()) << s.dump();
  EXPECT_EQ(ControlNamed(s, "Canvas/Go")["takesTaps"], false) << "the ad covers the game";
  // The same point as Go's centre, which would count a click if the ad let the tap through.
  Json a = Run(R"({"cmd":"tap","x":200,"y":100})");
  EXPECT_EQ(a["took"]["ad"], "advert");
  EXPECT_EQ(goClicks, 0);

  const Json& r = s["ad"]["close"]["rect"];
  // The centre of the close button, from a rect of left, top, width, height. It comes from the
  // answer taken while the ad was up.
  const double cx = r[0].get<double>() + r[2].get<double>() / 2, cy = r[1].get<double>() + r[3].get<double>() / 2;
  a = Run(R"({"cmd":"tap","x":)" + std::to_string(cx) + R"(,"y":)" + std::to_string(cy) + "}");
  EXPECT_EQ(a["took"]["ad"], "close") << a.dump();
  EXPECT_FALSE(ads->OnScreen().has_value()) << "a rewarded ad closes at any time";
  EXPECT_TRUE(Run(R"({"cmd":"screen"})")["ad"].is_null());
  // The total is 1, not 2: the tap the ad took earlier was dropped, not kept for later.
  Run(R"({"cmd":"tap","x":200,"y":100})");
  EXPECT_EQ(goClicks, 1);
}

}  // namespace
}  // namespace sky
