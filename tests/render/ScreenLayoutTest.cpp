// The islands' screen at every shape a player meets (desktop windows, today's phones held
// either way, a narrow window): in each state where several panels show at once (flying, a
// radio call, landed with cargo, an order complete) every shown panel lies inside the screen
// and its safe area, no two shown panels overlap, and every label's words fit its box when
// wrapped at word boundaries, as authored and at 150% text. The game runs headless through the automation driver; a GL
// context is only needed for the font's measures. Needs a display (Xvfb).
#include "app/HeadlessHost.h"
#include "app/Session.h"
#include "app/automation/ScriptDriver.h"
#include "app/desktop/UiRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHitTest.h"
#include "game/cargo/MyPurchaseAbleItem1.h"
#include "game/flight/DecreaseThrotal.h"
#include "game/flight/LandingArea.h"
#include "support/TestUtil.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include "game/scene/RunState.h"
#include "render/gl_window.h"
#include "scenario/PastTutorial.h"

namespace sky {
namespace {

using test::kFontDir;

struct Shape {
  int width, height;
};
const Shape kShapes[] = {{1280, 720}, {1920, 1080}, {2340, 1080}, {1080, 2340}, {405, 720}, {720, 1280}};

struct Shown {
  std::string name;
  Rect rect;
  bool overlay = false;  // covers the whole screen: neither bounded by the safe area nor apart from others
};

// A badge that sits on a corner of the element it marks.
bool MayOverlap(const std::string& a, const std::string& b) {
  auto pair = [&](const std::string& x, auto&& y) { return (a == x && y(b)) || (b == x && y(a)); };
  const auto status = [](const std::string& n) { return n.size() > 7 && n.ends_with(" Status"); };
  // The order badge sits on its button; the airport's name banner passes over the runway's
  // status line for the two seconds it shows on an upright phone.
  return pair("OrderMark", [](const std::string& n) { return n == "OrderBtn"; }) || pair("PortBanner", status);
}

class ScreenLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::HasDisplay()) GTEST_SKIP() << "no display (run under Xvfb)";
    ASSERT_TRUE(gl.Open("layout", 16, 16, SDL_WINDOW_HIDDEN));
    std::string error;
    ASSERT_TRUE(ui.Init(kFontDir, error)) << error;

    ResetRunState();
    AppOptions o;
    o.headless = true;
    o.dataDir = dir.str();
    session = std::make_unique<Session>(o);
    ASSERT_TRUE(session->Start(error)) << error;
    host = std::make_unique<HeadlessHost>(*session, 1.0f / 60);
    driver = std::make_unique<ScriptDriver>(*session, *host);
  }
  void TearDown() override {
    driver.reset();
    host.reset();
    if (session) session->Shutdown();
    ui.Shutdown();
    gl.Close();
  }

  Json Do(const std::string& line) {
    const Json answer = driver->Execute(line);
    EXPECT_TRUE(answer.value("ok", false)) << line << " -> " << answer.dump();
    return answer.contains("value") ? answer["value"] : answer;
  }
  void Screen(int w, int h) {
    session->scene().System<sky::Screen>().SetSize(static_cast<float>(w), static_cast<float>(h));
  }

  // The shown panels: the canvas's and the flight panel's own elements that are on screen,
  // but for the flight panel itself and the overlays that cover the whole screen on purpose.
  std::vector<Shown> ShownPanels() {
    Scene& scene = session->scene();
    std::vector<Shown> out;
    const float screenW = scene.System<sky::Screen>().width(), screenH = scene.System<sky::Screen>().height();
    GameObject* canvas = scene.Find("Canvas");
    if (!canvas) return out;
    auto collect = [&](Transform& parent) {
      for (Transform* t : parent.children()) {
        GameObject& go = t->gameObject();
        if (!go.activeInHierarchy()) continue;
        if (go.name == "Flight" || go.name == "CutSceneUI" || go.name == "BlackScreen" || go.name == "Coins" ||
            go.name == "TutorialShade")
          continue;
        const RectTransform* rt = go.GetComponent<RectTransform>();
        if (!rt) continue;
        if (const Text* text = go.GetComponent<Text>(); text && text->text.empty()) continue;  // an empty status line
        const Rect r = rt->ScreenRect();
        // A root covering exactly the whole screen is an overlay on purpose (a dimming backdrop),
        // and one wholly off the screen (a banner waiting to fly in) is not shown at all.
        constexpr float slack = 0.5f;
        const bool overlay = std::abs(r.x) <= slack && std::abs(r.y) <= slack && std::abs(r.width - screenW) <= slack &&
                             std::abs(r.height - screenH) <= slack;
        if (r.x >= screenW || r.y >= screenH || r.x + r.width <= 0.0f || r.y + r.height <= 0.0f) continue;
        out.push_back({go.name, r, overlay});
      }
    };
    collect(canvas->transform());
    if (Transform* flight = canvas->transform().Find("Flight"); flight && flight->gameObject().activeInHierarchy())
      collect(*flight);
    return out;
  }

  // Everything wrong with the screen at this shape, one line each.
  std::string Problems(const std::string& state, Shape shape) {
    Screen(shape.width, shape.height);
    Do(R"({"cmd":"frames","n":1})");  // the layout follows the shape at the end of a frame
    std::ostringstream out;
    const std::string at = state + " at " + std::to_string(shape.width) + "x" + std::to_string(shape.height) + ": ";
    const float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
    const float shortSide = std::min(w, h);
    const float side = shortSide * 0.03f, top = shortSide * (h > w ? 0.06f : 0.03f), bottom = shortSide * 0.03f;
    const std::vector<Shown> shown = ShownPanels();
    for (const Shown& s : shown) {
      if (s.overlay) continue;
      const Rect& r = s.rect;
      constexpr float slack = 1.0f;
      if (r.x < side - slack || r.y < bottom - slack || r.x + r.width > w - side + slack ||
          r.y + r.height > h - top + slack)
        out << at << s.name << " (" << r.x << ", " << r.y << ", " << r.width << " x " << r.height
            << ") is outside the screen's safe area\n";
    }
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t j = i + 1; j < shown.size(); ++j) {
        const Rect& a = shown[i].rect;
        const Rect& b = shown[j].rect;
        const float ox = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
        const float oy = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
        if (ox > 0.5f && oy > 0.5f && !shown[i].overlay && !shown[j].overlay &&
            !MayOverlap(shown[i].name, shown[j].name))
          out << at << shown[i].name << " and " << shown[j].name << " overlap\n";
      }
    // Every label drawn: its words, wrapped at spaces, fit its box.
    for (const UiDrawItem& item : UiDrawList(session->scene())) {
      if (&item.graphic->Type() != &TypeOf<Text>()) continue;
      const auto* text = static_cast<const Text*>(item.graphic);
      if (text->text.empty()) continue;
      const bool bold = text->font.find("Bold") != std::string::npos;
      const UiRenderer::TextFit fit =
          ui.MeasureText(text->text, item.screenRect.width, static_cast<float>(text->fontSize) * item.scale.y, bold);
      if (fit.wordTooWide || fit.height > item.screenRect.height + 1.0f)
        out << at << "\"" << text->text << "\" (" << text->gameObject().name << ") does not fit its "
            << item.screenRect.width << " x " << item.screenRect.height << " box\n";
      // At the largest text size the settings offer, as drawn: fitted to its box, still legible.
      const sky::Screen& screen = session->scene().System<sky::Screen>();
      const float authored = static_cast<float>(text->fontSize) * item.scale.y;
      const float floor = kLegibleTextDp * screen.pixelsPerDp();
      const FittedText large = ui.FitText(text->text, item.screenRect.size(), TextSizing{authored, 1.5f, floor}, bold);
      if (!large.fits || large.px < std::min(authored, floor) - 0.01f)
        out << at << "\"" << text->text << "\" (" << text->gameObject().name << ") at 150% text is drawn at "
            << large.px << " px and " << (large.fits ? "fits" : "does not fit") << " its " << item.screenRect.width
            << " x " << item.screenRect.height << " box\n";
    }
    return out.str();
  }

  // The panels at every shape; the state is left as it was (the driving happens at 1280x720).
  void Check(const std::string& state, const std::vector<std::string>& mustShow) {
    for (const Shape& s : kShapes) {
      const std::string problems = Problems(state, s);
      EXPECT_TRUE(problems.empty()) << problems;
      const std::vector<Shown> shown = ShownPanels();
      for (const std::string& name : mustShow) {
        bool found = false;
        for (const Shown& p : shown) found = found || p.name == name;
        EXPECT_TRUE(found) << state << ": " << name << " is not shown";
      }
    }
    Screen(1280, 720);
    Do(R"({"cmd":"frames","n":1})");
  }

  void OnApproach(float runwayX, float runwayZ) {
    Do(R"({"cmd":"place","target":"SimpleAirPlaneController","position":[)" + std::to_string(runwayX + 160.0f) +
       ",15," + std::to_string(runwayZ) + R"(],"euler":[0,-90,0]})");
    Do(R"({"cmd":"set","target":"SimpleAirPlaneController.currentSpeed","value":10})");
  }

  test::GlWindow gl;
  UiRenderer ui;
  test::TempDir dir;
  std::unique_ptr<Session> session;
  std::unique_ptr<HeadlessHost> host;
  std::unique_ptr<ScriptDriver> driver;
};

TEST_F(ScreenLayout, PanelsShownTogetherStayInsideTheScreenApartAndTheirWordsFit) {
  // A run past the tutorial, out of the hangar: the flight panel with nothing pointing at it.
  test::LeaveTheFirstRun([&](const std::string& line) { return driver->Execute(line); });
  Screen(1280, 720);
  Do(R"({"cmd":"frames","n":2})");
  Check("standing at the hub", {"Joystick", "ThrottleSlider", "FuelGauge", "OrderBtn", "EditBtn", "CashCounter"});

  // The first order: the caller speaks on the radio while the flight panel shows.
  Do(R"({"cmd":"press","path":"Canvas/Flight/OrderBtn"})");
  Do(R"({"cmd":"advance","seconds":1.5})");
  Check("radio call", {"Radio", "OrderMark", "Joystick"});

  Do(R"({"cmd":"slider","target":"SimpleAirPlaneController.throttleSlider","value":1})");
  Do(R"({"cmd":"advance","seconds":2.5})");
  Do(R"({"cmd":"stick","x":0,"y":0.8})");
  Do(R"({"cmd":"advance","seconds":1.5})");
  Do(R"({"cmd":"stick","x":0,"y":0})");
  EXPECT_EQ(Do(R"({"cmd":"get","target":"SimpleAirPlaneController.airplaneState"})"), "Flying");
  Check("flying", {"Joystick", "ThrottleSlider", "TurboBtn", "AirBrakesBtn", "FuelBar"});

  // Landed by hand at the wind farm, the cargo panel open and the battery taken.
  OnApproach(-380.0f, -200.0f);
  Do(R"({"cmd":"advance","seconds":14})");
  EXPECT_EQ(Do(R"({"cmd":"get","target":"Runway[runwayName=Wind_Turbine].landingCompleted"})"), true);
  Do(R"({"cmd":"press","path":"Canvas/Flight/CargoBtn"})");
  Do(R"({"cmd":"press","path":"Canvas/CargoPanel/TakeBtn"})");
  Check("landed with cargo", {"CargoPanel", "Hold", "CargoBtn"});

  // Delivered at the hospital: the completion panel.
  Do(R"({"cmd":"press","path":"Canvas/CargoPanel/CloseBtn"})");
  Do(R"({"cmd":"slider","target":"SimpleAirPlaneController.throttleSlider","value":1})");
  Do(R"({"cmd":"advance","seconds":1})");
  OnApproach(180.0f, -200.0f);
  Do(R"({"cmd":"advance","seconds":14})");
  Do(R"({"cmd":"advance","seconds":3.6})");
  EXPECT_EQ(Do(R"({"cmd":"get","target":"OrderManager.CompleteOrder"})")["active"], true);
  Check("order complete", {"OrderCompletePanel"});
}

}  // namespace
}  // namespace sky
