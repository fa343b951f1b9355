// The orders' panels on every screen shape the game meets: inside the screen and its safe
// margins, not over each other where they show together, with the Orders button clear of the
// flight panel's other controls. A very long call stays inside its box.
#include "IslandsFixture.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/cargo/callUiHandler.h"

#include <gtest/gtest.h>

namespace sky::test {
namespace {

Rect ScreenRectOf(Scene& s, const std::string& path) {
  GameObject* go = s.Find(path, true);
  EXPECT_NE(go, nullptr) << path;
  if (!go) return {};
  return go->GetComponent<RectTransform>()->ScreenRect();
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(IslandsOrdersLayout, ThePanelsLieInsideEveryScreenAndClearOfEachOther) {
  IslandsScene f;
  ASSERT_TRUE(f.built);
  f.Frames(2);
  Scene& s = *f.scene;
  const std::vector<Vec2> screens = {{1280, 720}, {1920, 1080}, {2340, 1080}, {1080, 2340}, {405, 720}, {720, 1280}};
  for (Vec2 screen : screens) {
    s.System<Screen>().SetSize(screen.x, screen.y);
    const std::string at = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
    const float margin = 0.03f * std::min(screen.x, screen.y) - 0.5f;
    for (const char* path : {"Canvas/Radio", "Canvas/OrderScreen/Panel", "Canvas/OrderCompletePanel/Panel",
                             "Canvas/BannerMid", "Canvas/Flight/OrdersBtn"}) {
      const Rect r = ScreenRectOf(s, path);
      EXPECT_GE(r.x, margin) << path << " at " << at;
      EXPECT_GE(r.y, margin) << path << " at " << at;
      EXPECT_LE(r.x + r.width, screen.x - margin) << path << " at " << at;
      EXPECT_LE(r.y + r.height, screen.y - margin) << path << " at " << at;
    }
    // Shown together while flying or standing: the radio, the Orders button and the flight
    // panel's controls and hints.
    const Rect radio = ScreenRectOf(s, "Canvas/Radio");
    const Rect orders = ScreenRectOf(s, "Canvas/Flight/OrdersBtn");
    for (const char* other :
         {"Canvas/Flight/OrderBtn", "Canvas/Flight/CargoBtn", "Canvas/Flight/EditBtn", "Canvas/LandingHint",
          "Canvas/Flight/TurboBtn", "Canvas/Flight/AirBrakesBtn", "Canvas/Flight/Joystick"}) {
      GameObject* go = s.Find(other, true);
      if (!go) continue;  // not every build of the flight panel has every control
      const Rect r = go->GetComponent<RectTransform>()->ScreenRect();
      EXPECT_FALSE(Overlap(radio, r)) << "the radio panel covers " << other << " at " << at;
      EXPECT_FALSE(Overlap(orders, r)) << "the Orders button covers " << other << " at " << at;
    }
    // Every card of the order screen inside its panel.
    const Rect panel = ScreenRectOf(s, "Canvas/OrderScreen/Panel");
    for (const char* card : {"Card_Hospital", "Card_Wind_Turbine", "Card_Foggy_Island", "Card_Island_Hub"}) {
      const Rect c = ScreenRectOf(s, std::string("Canvas/OrderScreen/Panel/") + card);
      EXPECT_TRUE(c.x >= panel.x && c.y >= panel.y && c.x + c.width <= panel.x + panel.width + 0.5f &&
                  c.y + c.height <= panel.y + panel.height + 0.5f)
          << card << " at " << at;
    }
  }

  // A call far longer than the box: what is shown never grows past what the box holds.
  callUiHandler* radio = s.FindObjectOfType<callUiHandler>(true);
  ASSERT_NE(radio, nullptr);
  std::string longLine;
  for (int i = 0; i < 120; ++i) longLine += "storm" + std::to_string(i) + " ";
  radio->StartDialogue(std::vector<Conversation>{{longLine, "", false}});
  f.Seconds(10.0);
  EXPECT_LE(callUiHandler::Characters(radio->text->text).size(), static_cast<size_t>(radio->maxShownChars) + 1);
  EXPECT_GT(radio->maxShownChars, 0);
}

}  // namespace
}  // namespace sky::test
