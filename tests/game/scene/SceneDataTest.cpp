// The scenes' data files: the shipped world and screen load, and every way a file can be bad
// stops the load with the file, the place in it and the reason.
#include "game/scene/FlowData.h"
#include "game/scene/HudData.h"
#include "game/scene/WorldArt.h"
#include "game/scene/WorldData.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace sky {
namespace {

Json Shipped(const char* file) {
  std::string text, error;
  EXPECT_TRUE(data::ReadText(test::AssetDir() / "data" / file, text, error)) << error;
  return Json::parse(text);
}

TEST(SceneData, TheShippedWorldHasTheFourAirportsOfTheLayout) {
  WorldData w;
  std::string error;
  ASSERT_TRUE(WorldData::Load(WorldData::File(test::AssetDir()), w, error)) << error;
  ASSERT_EQ(w.airports.size(), 4u);
  EXPECT_EQ(w.home, "Island_Hub");
  const AirportData* hub = w.Airport("Island_Hub");
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->runwayName, RunWayName::Island_Hub);
  EXPECT_EQ(hub->runwayCentre, Vec3(-105.8f, 5.0f, -480.0f));
  EXPECT_EQ(hub->mystoreItems, (std::vector<ItemName>{ItemName::Tools, ItemName::Food}));
  EXPECT_EQ(hub->scenery.houses.size(), 7u);
  // Lists left out are empty: the hub has no forest.
  EXPECT_TRUE(hub->scenery.forests.empty());
  for (const AirportData& a : w.airports) {
    EXPECT_EQ(a.heading, -90.0f) << a.name;
    EXPECT_NE(w.Approach(a.approach), nullptr) << a.name;
  }
}

TEST(SceneData, TheShippedScreenLoads) {
  HudData h;
  std::string error;
  ASSERT_TRUE(HudData::Load(HudData::File(test::AssetDir()), h, error)) << error;
  // A square reference shown whole on every screen: the short side sets the scale.
  EXPECT_EQ(h.flightPanel.referenceResolution, Vec2(720.0f, 720.0f));
  EXPECT_EQ(h.flightPanel.screenMatchMode, ScreenMatchMode::Expand);
  EXPECT_EQ(h.cargoKinds.size(), 5u);
  EXPECT_EQ(h.KindColor(ItemName::Medicine), Palette::HospitalRed);
  EXPECT_EQ(h.cargo.take.text, "TAKE");
  EXPECT_EQ(h.cashCounter.cash.align, TextAnchor::MiddleLeft);
  EXPECT_EQ(h.orderComplete.panel.color, Palette::PanelNavy);
}

struct BadCase {
  const char* what;
  std::function<void(Json&)> edit;
  std::vector<std::string> expected;  // parts of the message, after the file's name
};

void ExpectRefused(const char* file, const BadCase& c,
                   const std::function<bool(std::string_view, std::string&)>& parse) {
  Json j = Shipped(file);
  c.edit(j);
  std::string error;
  EXPECT_FALSE(parse(j.dump(), error)) << c.what;
  EXPECT_EQ(error.rfind(std::string(file) + ": ", 0), 0u) << c.what << ": " << error;
  for (const std::string& part : c.expected) EXPECT_NE(error.find(part), std::string::npos) << c.what << ": " << error;
}

TEST(SceneData, ABadWorldIsRefusedNamingThePlaceAndTheReason) {
  const BadCase cases[] = {
      {"wrong type",
       [](Json& j) { j["airports"][1]["runwayCentre"] = "north"; },
       {"airports[1].runwayCentre: ", "expects a list of 3 numbers", "\"north\""}},
      {"wrong type in a list",
       [](Json& j) { j["approaches"][0]["frontPath"][1]["position"][2] = true; },
       {"approaches[0].frontPath[1].position: ", "expects a number"}},
      {"unknown airport",
       [](Json& j) { j["airports"][2]["runwayName"] = "Atlantis"; },
       {"airports[2].runwayName: ", "unknown name \"Atlantis\"", "Island_Hub"}},
      {"an airport by number",
       [](Json& j) { j["airports"][2]["runwayName"] = 1; },
       {"airports[2].runwayName: ", "unknown name 1"}},
      {"unknown cargo kind",
       [](Json& j) { j["airports"][0]["mystoreItems"][1] = "Fish"; },
       {"airports[0].mystoreItems[1]: ", "unknown name \"Fish\"", "Batteries"}},
      {"missing member", [](Json& j) { j["airports"][3].erase("heading"); }, {"airports[3]: ", "missing \"heading\""}},
      {"missing member deep down",
       [](Json& j) { j["airports"][1]["island"].erase("seed"); },
       {"airports[1].island: ", "missing \"seed\""}},
      {"missing at the top", [](Json& j) { j.erase("sea"); }, {"top level: missing \"sea\""}},
      {"unknown member", [](Json& j) { j["airports"][0]["headng"] = -90; }, {"airports[0].headng: ", "unknown member"}},
      {"not an object", [](Json& j) { j["airports"][0] = 3; }, {"airports[0]: ", "expected an object, got 3"}},
      {"bad colour",
       [](Json& j) { j["airports"][0]["island"]["grass"] = "#12345G"; },
       {"airports[0].island.grass: ", "expected a colour"}},
      {"no such approach",
       [](Json& j) { j["airports"][1]["approach"] = "steep"; },
       {"airports[1].approach: ", "no approach named \"steep\"", "island"}},
      {"an airport twice",
       [](Json& j) { j["airports"][2]["name"] = "Hospital"; },
       {"airports[2].name: ", "used twice"}},
      {"an identifier twice",
       [](Json& j) { j["airports"][2]["runwayName"] = "Hospital"; },
       {"airports[2].runwayName: ", "used twice"}},
      {"home is no airport", [](Json& j) { j["home"] = "Nowhere"; }, {"home: ", "no airport named \"Nowhere\""}},
      {"no airports", [](Json& j) { j["airports"] = Json::array(); }, {"airports: ", "empty"}},
      {"an endless sea", [](Json& j) { j["sea"]["tilesPerSide"] = 100000; }, {"sea: ", "1 to 64 tiles"}},
  };
  for (const BadCase& c : cases)
    ExpectRefused("world.json", c, [](std::string_view text, std::string& error) {
      WorldData w;
      return WorldData::Parse(text, "world.json", w, error);
    });
}

TEST(SceneData, ABadScreenIsRefusedNamingThePlaceAndTheReason) {
  const BadCase cases[] = {
      {"wrong type",
       [](Json& j) { j["cargo"]["take"]["fontSize"] = "big"; },
       {"cargo.take.fontSize: ", "expects a number"}},
      {"missing member",
       [](Json& j) { j["orderComplete"]["ok"].erase("text"); },
       {"orderComplete.ok: ", "missing \"text\""}},
      {"unknown cargo kind",
       [](Json& j) { j["cargoKinds"][4]["kind"] = "Fish"; },
       {"cargoKinds[4].kind: ", "unknown name \"Fish\""}},
      {"a cargo kind left out", [](Json& j) { j["cargoKinds"].erase(1); }, {"cargoKinds: ", "no entry for Tools"}},
      {"unknown cargo icon",
       [](Json& j) { j["cargoKinds"][2]["icon"] = "planks"; },
       {"cargoKinds[2].icon: ", "unknown icon \"planks\"", "medical-cross, spanner, logs, battery, apple"}},
      {"a cargo icon without its shape",
       [](Json& j) { j["cargoKinds"][0]["icon"] = ""; },
       {"cargoKinds[0].icon: ", "unknown icon \"\""}},
      {"two kinds of one shape",
       [](Json& j) { j["cargoKinds"][4]["icon"] = "battery"; },
       {"cargoKinds[4].icon: ", "\"battery\" is already the icon of Batteries"}},
      {"a cargo kind without an icon",
       [](Json& j) { j["cargoKinds"][1].erase("icon"); },
       {"cargoKinds[1]: ", "missing \"icon\""}},
      {"unknown alignment",
       [](Json& j) { j["radio"]["text"]["align"] = "Left"; },
       {"radio.text.align: ", "unknown name \"Left\"", "MiddleLeft"}},
      {"misspelt place",
       [](Json& j) { j["flightPanel"]["throttle"]["sise"] = j["flightPanel"]["throttle"]["size"]; },
       {"flightPanel.throttle.sise: ", "unknown member"}},
      {"padding past whole pixels",
       [](Json& j) { j["hold"]["padding"][2] = 1e30; },
       {"hold.padding: ", "between -1000 and 1000"}},
  };
  for (const BadCase& c : cases)
    ExpectRefused("hud.json", c, [](std::string_view text, std::string& error) {
      HudData h;
      return HudData::Parse(text, "hud.json", h, error);
    });
}

TEST(SceneData, FilesThatCannotBeReadOrParsedAreRefused) {
  test::TempDir dir;
  WorldData w;
  std::string error;
  EXPECT_FALSE(WorldData::Load(dir.path() / "world.json", w, error));
  EXPECT_NE(error.find("world.json: cannot be opened"), std::string::npos) << error;

  std::ofstream(dir.path() / "hud.json") << "{ \"flightPanel\": [1, 2,, }";
  HudData h;
  error.clear();
  EXPECT_FALSE(HudData::Load(dir.path() / "hud.json", h, error));
  EXPECT_NE(error.find("hud.json: not valid JSON"), std::string::npos) << error;
  EXPECT_NE(error.find("line 1"), std::string::npos) << error;

  // A folder in a file's place, or nesting far past any layout's, stops the start with a
  // short message instead of a hang or a walk down the whole nesting.
  std::filesystem::create_directory(dir.path() / "flow.json");
  FlowData f;
  EXPECT_FALSE(FlowData::Load(dir.path() / "flow.json", f, error));
  EXPECT_EQ(error, (dir.path() / "flow.json").string() + ": is a folder, not a file");
  std::ofstream(dir.path() / "deep.json")
      << "{\"flightPanel\": " << std::string(100000, '[') << std::string(100000, ']') << "}";
  EXPECT_FALSE(HudData::Load(dir.path() / "deep.json", h, error));
  EXPECT_NE(error.find("deep.json: lists and objects nest deeper than 64"), std::string::npos) << error;
}

TEST(SceneData, ARefusedFileLeavesTheRecordAsItWas) {
  WorldData w;
  w.home = "before";
  std::string error;
  EXPECT_FALSE(WorldData::Parse("{\"home\": 3}", "world.json", w, error));
  EXPECT_EQ(w.home, "before");
}

TEST(SceneData, ColoursAreWrittenAsTheBriefWritesThem) {
  struct Case {
    const char* text;
    bool ok;
    Color expected;
  };
  const Case cases[] = {
      {"#FFB400", true, Palette::Accent},
      {"#1F2A44/0.9", true, Palette::PanelNavy},
      {"#1F2A44/0", true, Color::Hex(0x1F2A44, 0.0f)},
      {"#ff000080", true, Color::Hex(0xFF0000, 128.0f / 255.0f)},
      {"FFB400", false, {}},
      {"#FFB40", false, {}},
      {"#FFB400/1.5", false, {}},
      {"#FFB400/", false, {}},
      {"#FFB400/0.5x", false, {}},
      {"#GGB400", false, {}},
  };
  for (const Case& c : cases) {
    Color got;
    EXPECT_EQ(data::ParseColor(c.text, got), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(got, c.expected) << c.text;
    }
  }
}

}  // namespace
}  // namespace sky
