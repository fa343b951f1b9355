// The screens a player meets, on the screen shapes the game is played on (phones upright and
// sideways, a small phone, desktop windows), measured as the player bot measures them through
// the driver's `screen` answer: every control and text inside the screen less the safe-area
// margins (a full-screen dim backdrop may cover it all), every control that takes taps at least
// 48 dp across its short side and a third of that clear of the next, and every text at least
// 12 dp high, whole and inside its box.
#include "driven_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace sky {
namespace {

constexpr float kThumbDp = 48.0f;
constexpr float kGapDp = kThumbDp / 3.0f;
constexpr float kTextDp = 12.0f;
constexpr float kSlack = 0.6f;  // rectangles are reported to a tenth of a pixel

struct Box {
  float x = 0, y = 0, w = 0, h = 0;  // top-left origin, as the answer gives them
};
Box BoxOf(const Json& r) { return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()}; }

// Everything the screen answer shows that breaks a rule, one line each.
std::vector<std::string> Faults(const Json& screen) {
  std::vector<std::string> out;
  const float W = screen["window"]["width"].get<float>(), H = screen["window"]["height"].get<float>();
  const float dp = screen["pixelsPerDp"].get<float>();
  const Json& safe = screen["safeArea"];
  const float left = safe["left"].get<float>(), top = safe["top"].get<float>();
  const float right = W - safe["right"].get<float>(), bottom = H - safe["bottom"].get<float>();
  auto inside = [&](const Box& b) {
    return b.x >= left - kSlack && b.y >= top - kSlack && b.x + b.w <= right + kSlack && b.y + b.h <= bottom + kSlack;
  };
  auto wholeScreen = [&](const Box& b) { return b.w >= W * 0.98f && b.h >= H * 0.98f; };
  auto dpOf = [&](float px) { return std::to_string(static_cast<int>(std::lround(px / dp))); };

  std::vector<std::pair<std::string, Box>> taps;
  for (const Json& c : screen["controls"]) {
    const std::string path = c["path"].get<std::string>();
    const Box b = BoxOf(c["rect"]);
    if (!inside(b) && !wholeScreen(b)) out.push_back("outside the safe area: " + path);
    if (!c["takesTaps"].get<bool>()) continue;
    if (std::min(b.w, b.h) < kThumbDp * dp - kSlack)
      out.push_back("under a thumb: " + path + " " + dpOf(b.w) + "x" + dpOf(b.h) + " dp");
    taps.emplace_back(path, b);
  }
  for (size_t i = 0; i < taps.size(); ++i)
    for (size_t j = i + 1; j < taps.size(); ++j) {
      const Box &a = taps[i].second, &b = taps[j].second;
      const float dx = std::max({b.x - (a.x + a.w), a.x - (b.x + b.w), 0.0f});
      const float dy = std::max({b.y - (a.y + a.h), a.y - (b.y + b.h), 0.0f});
      if (std::max(dx, dy) < kGapDp * dp - kSlack)
        out.push_back("too close: " + taps[i].first + " and " + taps[j].first + " " + dpOf(std::max(dx, dy)) + " dp");
    }
  // Pictures too: a panel's plate or shadow past the edge is cut off by a notch or a rounded corner.
  for (const Json& p : screen["images"]) {
    const Box b = BoxOf(p["rect"]);
    if (!inside(b) && !wholeScreen(b))
      out.push_back("picture outside the safe area: " + p.value("sprite", std::string()));
  }
  for (const Json& t : screen["texts"]) {
    const std::string text = t["text"].get<std::string>().substr(0, 32);
    if (!inside(BoxOf(t["rect"]))) out.push_back("text outside the safe area: \"" + text + "\"");
    if (t["fontPx"].get<float>() / dp < kTextDp - 0.05f)
      out.push_back("text too small: \"" + text + "\" " + dpOf(t["fontPx"].get<float>()) + " dp");
    if (t["overflow"].get<bool>()) out.push_back("text overflows its box: \"" + text + "\"");
  }
  return out;
}

enum class Where {
  Menu,
  DailyReward,
  Hangar,
  Flight,
  Orders,
  PlaneChooser,
  NewPlane,
  OutOfFuel,
  Crash,
  OrderComplete,
  Settings,
  LeftHandedFlight
};
const char* NameOf(Where w) {
  switch (w) {
    case Where::Menu:
      return "menu";
    case Where::DailyReward:
      return "daily_reward";
    case Where::Hangar:
      return "hangar";
    case Where::Flight:
      return "flight";
    case Where::Orders:
      return "orders";
    case Where::PlaneChooser:
      return "plane_chooser";
    case Where::NewPlane:
      return "new_plane";
    case Where::OutOfFuel:
      return "out_of_fuel";
    case Where::Crash:
      return "crash";
    case Where::OrderComplete:
      return "order_complete";
    case Where::Settings:
      return "settings";
    case Where::LeftHandedFlight:
      return "left_handed_flight";
  }
  return "?";
}

struct Shape {
  int w, h;
};

// A fresh run at that window size, taken where the screen shows; its `screen` answer.
Json ScreenAt(Shape shape, Where where) {
  AppOptions o;
  o.windowWidth = shape.w;
  o.windowHeight = shape.h;
  o.sceneName = where == Where::Menu ? "menu" : "islands";
  test::DrivenRun run(o);
  const std::string at = std::string(NameOf(where)) + " at " + std::to_string(shape.w) + "x" + std::to_string(shape.h);
  if (where != Where::Menu) {
    test::StartPastTheTutorial([&](const std::string& line) { return run.Do(at, line); });
    // The day's reward greets a run past the tutorial, over the hangar.
    if (where != Where::DailyReward)
      test::CollectTheDaysReward([&](const std::string& line) { return run.Do(at, line); });
  }
  if (where == Where::LeftHandedFlight) run.Do(at, R"({"cmd":"call","target":"PlayerSettings.ToggleLeftHanded"})");
  const bool flying = where == Where::Flight || where == Where::Orders || where == Where::OutOfFuel ||
                      where == Where::Crash || where == Where::OrderComplete || where == Where::Settings ||
                      where == Where::LeftHandedFlight;
  if (flying) test::LeaveTheHangar([&](const std::string& line) { return run.Do(at, line); });
  if (where == Where::Orders) run.Press(at, "Canvas/Flight/OrdersBtn");
  if (where == Where::PlaneChooser) run.Press(at, "Canvas/EditPanel/PlanesBtn");
  // The popups are shown as the game shows them, without the play that leads to each.
  if (where == Where::NewPlane) run.Set(at, "TutorialManager.newplaneUnlockPopUP.gameObject.active", "true");
  if (where == Where::OutOfFuel) run.Set(at, "GameManager.outOfFuel.active", "true");
  if (where == Where::Crash) {
    run.Set(at, "GameManager.CrashPopUp.active", "true");
    run.Set(at, "PlaneCrashRewardedPopUp.crossBtn.active", "true");
  }
  if (where == Where::OrderComplete) run.Set(at, "OrderManager.CompleteOrder.active", "true");
  if (where == Where::Settings) run.Press(at, "Canvas/Flight/SettingsBtn");
  run.Advance(at, 2.0);
  return run.Do(at, R"({"cmd":"screen"})");
}

struct Case {
  Shape shape;
  Where where;
};

class PhoneLayout : public testing::TestWithParam<Case> {};

TEST_P(PhoneLayout, EveryControlAndTextFitsAFingerAndTheSafeArea) {
  const Case c = GetParam();
  const Json screen = ScreenAt(c.shape, c.where);
  ASSERT_TRUE(screen.value("ok", false)) << screen.dump();
  ASSERT_FALSE(screen["controls"].empty()) << "nothing to press on the " << NameOf(c.where);
  const std::vector<std::string> faults = Faults(screen);
  std::string all;
  for (const std::string& f : faults) all += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults on the " << NameOf(c.where) << " at " << c.shape.w << "x"
                              << c.shape.h << ":" << all;
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return std::string(NameOf(info.param.where)) + "_" + std::to_string(info.param.shape.w) + "x" +
         std::to_string(info.param.shape.h);
}

const Shape kShapes[] = {{1080, 2340}, {2340, 1080}, {720, 1280}, {405, 720}, {1280, 720}, {1920, 1080}};

template <size_t N>
std::vector<Case> CasesFor(Where where, const Shape (&shapes)[N]) {
  std::vector<Case> out;
  for (Shape s : shapes) out.push_back({s, where});
  return out;
}

// The front canvas holds on every shape: the menu, and the day's reward popup over the hangar.
INSTANTIATE_TEST_SUITE_P(Menu, PhoneLayout, testing::ValuesIn(CasesFor(Where::Menu, kShapes)), CaseName);
INSTANTIATE_TEST_SUITE_P(DailyReward, PhoneLayout, testing::ValuesIn(CasesFor(Where::DailyReward, kShapes)), CaseName);
// The islands' canvas is held to a finger's density on a touch screen (hud.json), with touch and
// upright places for what a desktop window lays out otherwise.
INSTANTIATE_TEST_SUITE_P(Hangar, PhoneLayout, testing::ValuesIn(CasesFor(Where::Hangar, kShapes)), CaseName);
INSTANTIATE_TEST_SUITE_P(Flight, PhoneLayout, testing::ValuesIn(CasesFor(Where::Flight, kShapes)), CaseName);
INSTANTIATE_TEST_SUITE_P(Orders, PhoneLayout, testing::ValuesIn(CasesFor(Where::Orders, kShapes)), CaseName);
// The popups and the plane chooser, each with its buttons for a thumb.
INSTANTIATE_TEST_SUITE_P(PlaneChooser, PhoneLayout, testing::ValuesIn(CasesFor(Where::PlaneChooser, kShapes)),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(NewPlane, PhoneLayout, testing::ValuesIn(CasesFor(Where::NewPlane, kShapes)), CaseName);
INSTANTIATE_TEST_SUITE_P(OutOfFuel, PhoneLayout, testing::ValuesIn(CasesFor(Where::OutOfFuel, kShapes)), CaseName);
INSTANTIATE_TEST_SUITE_P(Crash, PhoneLayout, testing::ValuesIn(CasesFor(Where::Crash, kShapes)), CaseName);
INSTANTIATE_TEST_SUITE_P(OrderComplete, PhoneLayout, testing::ValuesIn(CasesFor(Where::OrderComplete, kShapes)),
                         CaseName);
// Every setting's cell, the file buttons and Save and Cancel; and the flight controls mirrored for a left hand.
INSTANTIATE_TEST_SUITE_P(Settings, PhoneLayout, testing::ValuesIn(CasesFor(Where::Settings, kShapes)), CaseName);
INSTANTIATE_TEST_SUITE_P(LeftHandedFlight, PhoneLayout, testing::ValuesIn(CasesFor(Where::LeftHandedFlight, kShapes)),
                         CaseName);

}  // namespace
}  // namespace sky
