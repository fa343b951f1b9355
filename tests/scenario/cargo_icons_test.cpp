// Every cargo kind is drawn with its own icon wherever the player meets it, as the driver's
// `screen` answer lists what is drawn: the radio call shows the icons of the order's lines
// beside the caller, the order card the icon of its first line, the cargo panel's pick-up
// buttons and the hold's rows the icon of their kind; each at least 24 dp across on an upright
// phone. An icon that hud.json names but the game cannot draw stops the start, naming the file
// and the place.
#include "app/Session.h"
#include "driven_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace sky {
namespace {

constexpr float kIconDp = 24.0f;

// Past the first run on an upright phone, out of the hangar at the hub, standing on its runway.
struct Phone : test::DrivenRun {
  Phone() : test::DrivenRun(Options()) { LeaveTheFirstRun(); }
  static AppOptions Options() {
    AppOptions o;
    o.sceneName = "islands";
    o.windowWidth = 1080;
    o.windowHeight = 2340;
    return o;
  }
  // The order at this place of the authored list, announced by the Order button.
  void CallFor(int order) {
    Set("order", "AirportRequestHandler.currentOrderIndex", std::to_string(order));
    Press("order", "Canvas/Flight/OrderBtn");
    Advance("order", 0.5);
  }
};

// The cargo icons the screen draws as pictures in the panel at `path`, in drawing order; each
// must be big enough for a finger's reading.
std::vector<std::string> IconsIn(const Json& screen, const std::string& path) {
  std::vector<std::string> out;
  const float dp = screen["pixelsPerDp"].get<float>();
  for (const Json& image : screen["images"]) {
    const std::string sprite = image["sprite"].get<std::string>();
    if (sprite.rfind("cargo-", 0) != 0) continue;
    if (screen["panels"][image["panel"].get<size_t>()]["path"] != path) continue;
    const Json& r = image["rect"];
    EXPECT_GE(std::min(r[2].get<float>(), r[3].get<float>()), kIconDp * dp - 0.6f) << sprite << " in " << path;
    out.push_back(sprite);
  }
  return out;
}

// The icons drawn on the control at `path`; none when it is not shown.
std::vector<std::string> IconsOn(const Json& screen, const std::string& path) {
  for (const Json& c : screen["controls"])
    if (c["path"] == path) return c["icons"].get<std::vector<std::string>>();
  return {};
}

struct OrderCase {
  int order;                       // its place in orders.json
  const char* card;                // the destination's card
  std::vector<std::string> icons;  // of its lines, in order
};

TEST(CargoIcons, TheRadioAndTheOrderCardShowTheIconsOfTheOrdersCargo) {
  // Between them every kind.
  const OrderCase cases[] = {
      {0, "Hospital", {"cargo-batteries"}},
      {1, "Island_Hub", {"cargo-lumber"}},
      {2, "Foggy_Island", {"cargo-medicine"}},
      {3, "Wind_Turbine", {"cargo-food", "cargo-tools"}},
  };
  for (const OrderCase& c : cases) {
    Phone p;
    p.CallFor(c.order);
    const Json call = p.Do("call", R"({"cmd":"screen"})");
    EXPECT_EQ(IconsIn(call, "Canvas/Radio"), c.icons) << "the call for order " << c.order;

    p.Press("order screen", "Canvas/Flight/OrdersBtn");
    p.Advance("order screen", 0.5);
    const Json cards = p.Do("order screen", R"({"cmd":"screen"})");
    EXPECT_EQ(IconsIn(cards, "Canvas/OrderScreen"), std::vector<std::string>{c.icons.front()})
        << "the cards of order " << c.order << ": only its own card shows cargo";
    EXPECT_EQ(p.Get("card", std::string("runwayOrder[BtnCat=") + c.card + "].icon")["sprite"], c.icons.front())
        << c.card;
  }
}

TEST(CargoIcons, TheCargoPanelAndTheHoldShowEachKindsIcon) {
  Phone p;
  p.CallFor(3);  // food and tools, both at the hub where the plane stands
  p.Press("order screen", "Canvas/Flight/OrdersBtn");
  p.Press("accept", "Canvas/OrderScreen/Panel/Card_Wind_Turbine/AcceptBtn");
  p.Press("cargo", "Canvas/Flight/CargoBtn");
  p.Advance("cargo", 0.5);
  const Json panel = p.Do("cargo", R"({"cmd":"screen"})");
  struct Pick {
    const char* kind;
    const char* icon;  // "" where the hub has none of it
  };
  for (const Pick& k : {Pick{"Medicine", ""}, Pick{"Tools", "cargo-tools"}, Pick{"Lumber", ""}, Pick{"Batteries", ""},
                        Pick{"Food", "cargo-food"}}) {
    const std::vector<std::string> icons = IconsOn(panel, std::string("Canvas/CargoPanel/Pick") + k.kind);
    if (*k.icon)
      EXPECT_NE(std::find(icons.begin(), icons.end(), k.icon), icons.end()) << k.kind;
    else
      EXPECT_TRUE(icons.empty()) << k.kind << " is not offered here";
  }

  // Both kinds taken: a row of the hold for each, with its icon.
  p.Press("take tools", "Canvas/CargoPanel/TakeBtn");
  p.Press("food", "Canvas/CargoPanel/PickFood");
  p.Press("take food", "Canvas/CargoPanel/TakeBtn");
  p.Press("closed", "Canvas/CargoPanel/CloseBtn");
  p.Advance("closed", 0.5);
  const Json flight = p.Do("closed", R"({"cmd":"screen"})");
  EXPECT_EQ(IconsIn(flight, "Canvas/Flight"), (std::vector<std::string>{"cargo-tools", "cargo-food"}));
}

TEST(CargoIcons, AnIconTheGameCannotDrawStopsTheStartNamingTheFileAndThePlace) {
  namespace fs = std::filesystem;
  test::TempDir assets, data;
  fs::copy(test::AssetDir(), assets.path() / "assets", fs::copy_options::recursive);
  const fs::path hud = assets.path() / "assets" / "data" / "hud.json";
  std::string text;
  {
    std::ifstream in(hud);
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
  }
  const std::string from = R"("icon": "battery")";
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, from.size(), R"("icon": "acid-jar")");
  std::ofstream(hud, std::ios::trunc) << text;

  AppOptions o;
  o.headless = true;
  o.sceneName = "islands";
  o.dataDir = data.str();
  o.assetDir = (assets.path() / "assets").string();
  Session session(o);
  std::string error;
  EXPECT_FALSE(session.Start(error));
  EXPECT_NE(error.find("hud.json: cargoKinds[3].icon: unknown icon \"acid-jar\""), std::string::npos) << error;
}

}  // namespace
}  // namespace sky
