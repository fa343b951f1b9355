// The landing choice the approach offers, as a player meets it through the driver's `screen`
// and `tap`: at every screen shape its buttons sit inside its panel, and the panel covers
// nothing else the flight draws (the ALT and SPD readouts, the fuel gauge, any control), so
// the player still reads the approach and reaches every control while it is up.
#include "PlayerScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace sky {
namespace {

using test::Rect;
using test::RectOf;

constexpr float kSlack = 0.6f;  // rectangles are reported to a tenth of a pixel

std::string Show(const Rect& b) {
  return "[" + std::to_string(b.x) + ", " + std::to_string(b.y) + ", " + std::to_string(b.w) + ", " +
         std::to_string(b.h) + "]";
}

bool Inside(const Rect& in, const Rect& out) {
  return in.x >= out.x - kSlack && in.y >= out.y - kSlack && in.x + in.w <= out.x + out.w + kSlack &&
         in.bottom() <= out.bottom() + kSlack;
}

// Every fault of the shown landing popup on this screen, one line each.
std::string Faults(const Json& screen) {
  int popup = -1;
  for (size_t i = 0; i < screen["panels"].size(); ++i)
    if (screen["panels"][i]["path"] == "Canvas/LandingPopUp") popup = static_cast<int>(i);
  if (popup < 0) return "the landing popup is not shown\n";
  const Rect panel = RectOf(screen["panels"][static_cast<size_t>(popup)]["rect"]);
  const float W = screen["window"]["width"].get<float>(), H = screen["window"]["height"].get<float>();
  std::string out;
  int own = 0;
  for (const Json& c : screen["controls"]) {
    const Rect b = RectOf(c["rect"]);
    const std::string path = c["path"].get<std::string>();
    if (c["panel"] == popup) {
      ++own;
      if (!Inside(b, panel)) out += path + " " + Show(b) + " sticks out of the popup " + Show(panel) + "\n";
    } else if (panel.Overlaps(b)) {
      out += "the popup " + Show(panel) + " covers " + path + " " + Show(b) + "\n";
    }
  }
  if (own == 0) out += "the popup shows no button\n";
  for (const Json& t : screen["texts"])
    if (t["panel"] != popup && panel.Overlaps(RectOf(t["rect"])))
      out += "the popup covers \"" + t["text"].get<std::string>() + "\" " + Show(RectOf(t["rect"])) + "\n";
  for (const Json& i : screen["images"]) {
    const Rect b = RectOf(i["rect"]);
    const bool wholeScreen = b.w >= W * 0.98f && b.h >= H * 0.98f;
    if (i["panel"] != popup && !wholeScreen && panel.Overlaps(b))
      out += "the popup covers the picture " + i.value("sprite", std::string()) + " " + Show(b) + "\n";
  }
  return out;
}

TEST(LandingPopUp, HoldsItsButtonsAndCoversNothingTheFlightShowsAtEveryShape) {
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2340, 1080}, std::pair{1080, 2340},
                             std::pair{405, 720}}) {
    const std::string at = std::to_string(w) + "x" + std::to_string(h);
    AppOptions o;
    o.sceneName = "islands";
    o.windowWidth = w;
    o.windowHeight = h;
    test::DrivenRun run(o);
    run.LeaveTheFirstRun();
    run.TakeOff(at + " take-off");
    run.OnApproach(at + " to the hospital", 180.0f, -200.0f);
    Json screen;
    for (int i = 0; i < 40 && !test::PanelAt(screen = test::ScreenOf(run, at), "Canvas/LandingPopUp").is_object(); ++i)
      run.Advance(at + " approach", 0.25);
    run.Advance(at + " the popup settles", 0.6);
    EXPECT_EQ(Faults(test::ScreenOf(run, at + " popup")), "") << at;
    // And it is answered as a player answers it.
    test::TapOn(run, at + " auto", "AUTO");
  }
}

}  // namespace
}  // namespace sky
