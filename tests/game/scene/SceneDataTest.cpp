// The scenes' data files: the shipped world and screen load, and every way a file can be bad
// stops the load with the file, the place in it and the reason.
#include "game/scene/FlightTestData.h"
#include "game/scene/FlowData.h"
#include "game/scene/HangarData.h"
#include "game/scene/HudData.h"
#include "game/scene/SceneUi.h"
#include "game/scene/WorldArt.h"
#include "game/scene/WorldData.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace sky {
namespace {

// Feeds the shipped scene files, and damaged copies of them, to the records that read them. Most
// damage is done in memory: Shipped parses a file into a tree, a BadCase's edit changes it, and
// ExpectRefused passes the dumped text to the Parse function its caller supplies, then checks the
// message. Only the test of unreadable files writes to disk, in a temporary folder. Reading a
// world also renews the names behind RunWayName, which outlive the record, so the test that adds
// airports ends by loading the shipped world again.
Json Shipped(const char* file) {
  std::string text, error;
  // The ASSERT macros of GoogleTest need a function returning void, so a failed read is recorded
  // with EXPECT and the parse below still runs.
  EXPECT_TRUE(data::ReadText(test::AssetDir() / "data" / file, text, error)) << error;
  return Json::parse(text);
}

// One airport is checked value by value, as a sample of what the reader fills in: a name turned
// into an enumerator, a vector, a list of cargo kinds and a count of nested houses. The loop then
// covers what all four share. Moving or restocking the hub in world.json means changing the
// numbers here as well.
TEST(SceneData, TheShippedWorldHasTheFourAirportsOfTheLayout) {
  WorldData w;
  std::string error;
  ASSERT_TRUE(WorldData::Load(WorldData::File(test::AssetDir()), w, error)) << error;
  ASSERT_EQ(w.airports.size(), 4u);
  EXPECT_EQ(w.home, "Island_Hub");
  const AirportData* hub = w.Airport("Island_Hub");
  // The lookup by name gives a pointer, so a missing hub has to stop the test before its fields
  // are read.
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->runwayName, RunWayName::Island_Hub);
  EXPECT_EQ(hub->runwayCentre, Vec3(-105.8f, 5.0f, -480.0f));
  EXPECT_EQ(hub->mystoreItems, (std::vector<ItemName>{ItemName::Tools, ItemName::Food}));
  EXPECT_EQ(hub->scenery.houses.size(), 7u);
  // Lists left out are empty: the hub has no forest.
  EXPECT_TRUE(hub->scenery.forests.empty());
  // Every approach name must lead to an entry of the world's approaches. Heading and approach are
  // checked with the airport's name in the message, since the loop alone would not tell which one
  // failed.
  for (const AirportData& a : w.airports) {
    EXPECT_EQ(a.heading, -90.0f) << a.name;
    EXPECT_NE(w.Approach(a.approach), nullptr) << a.name;
  }
}

// New identifiers number on past None in the world's order, read both ways by name; reading
// another world replaces them, and the shipped four keep their members whatever the order.
TEST(SceneData, NewAirportIdentifiersComeFromTheWorldRead) {
  // Two entries are added to the shipped four, Beacon_Point at index 4 and Gull_Rock at index 5,
  // each with a runwayName the shipped world does not use.
  Json j = Shipped("world.json");
  // Copying a whole airport gives the new entries every member the strict reader wants. The first
  // one can be copied because it holds neither tutorial role that may occur only once: Destination
  // belongs to airports[1] and Pickup to airports[2]. The name and runwayName must be unique, so
  // the loop replaces both.
  Json a = j["airports"][0];
  for (const char* id : {"Beacon_Point", "Gull_Rock"}) {
    a["name"] = id;
    a["runwayName"] = id;
    j["airports"].push_back(a);
  }
  // With entries 0 and 3 exchanged, an identifier taken from the position in the list would come
  // out different for those two airports. The added entries stay behind them, so their own
  // numbering is not affected.
  std::swap(j["airports"][0], j["airports"][3]);
  WorldData w;
  std::string error;
  ASSERT_TRUE(WorldData::Parse(j.dump(), "world.json", w, error)) << error;
  // The added airports have no enumerators, hence the casts. Beacon_Point comes first in the list
  // and takes 5, and Gull_Rock takes the next number, 6.
  const auto beacon = static_cast<RunWayName>(5), gull = static_cast<RunWayName>(6);
  EXPECT_EQ(w.Airport("Beacon_Point")->runwayName, beacon);
  EXPECT_EQ(w.Airport("Gull_Rock")->runwayName, gull);
  EXPECT_EQ(w.Airport("Island_Hub")->runwayName, RunWayName::Island_Hub);
  EXPECT_EQ(w.Airport("Foggy_Island")->runwayName, RunWayName::Foggy_Island);
  // ToString and Parse are given no world, so the names of added airports are held outside `w` and
  // are shared by the whole process.
  EXPECT_EQ(ToString(gull), "Gull_Rock");
  EXPECT_EQ(Parse<RunWayName>("Beacon_Point"), beacon);
  EXPECT_EQ(Parse<RunWayName>("Hospital"), RunWayName::Hospital);

  // A landing-only airport ("None") takes no identifier; the next world drops the old ones.
  j["airports"][4]["runwayName"] = "None";
  // Both changes belong together: an airport whose runwayName is "None" is refused if it still
  // takes orders.
  j["airports"][4]["orderDestination"] = false;
  ASSERT_TRUE(WorldData::Parse(j.dump(), "world.json", w, error)) << error;
  EXPECT_EQ(w.Airport("Beacon_Point")->runwayName, RunWayName::None);
  // With Beacon_Point out of the numbering, Gull_Rock moves up from 6 to 5, the value the variable
  // `beacon` holds. The number of an added airport therefore depends on the world last read and
  // must not be taken as fixed to its name.
  EXPECT_EQ(w.Airport("Gull_Rock")->runwayName, beacon);
  EXPECT_EQ(ToString(beacon), "Gull_Rock");
  EXPECT_EQ(Parse<RunWayName>("Beacon_Point"), std::nullopt);
  // Loading the shipped file drops the added names from the shared table, so tests that run later
  // do not see them. The value 5 then has no name and prints as its number.
  ASSERT_TRUE(WorldData::Load(WorldData::File(test::AssetDir()), w, error)) << error;
  EXPECT_EQ(Parse<RunWayName>("Gull_Rock"), std::nullopt);
  EXPECT_EQ(ToString(beacon), "5");
}

// Samples of several sorts are compared exactly: a resolution, an enumerator, a colour looked up
// by cargo kind, a label and an alignment. Restyling these parts of hud.json means changing the
// expectations here.
TEST(SceneData, TheShippedScreenLoads) {
  HudData h;
  std::string error;
  ASSERT_TRUE(HudData::Load(HudData::File(test::AssetDir()), h, error)) << error;
  // A square reference shown whole on every screen: the short side sets the scale.
  EXPECT_EQ(h.flightPanel.referenceResolution, Vec2(720.0f, 720.0f));
  EXPECT_EQ(h.flightPanel.screenMatchMode, ScreenMatchMode::Expand);
  // The table has to cover the cargo kinds completely; the bad-screen cases show that a file with
  // one entry removed is refused.
  EXPECT_EQ(h.cargoKinds.size(), 5u);
  EXPECT_EQ(h.KindColor(ItemName::Medicine), Color::Hex(0xE23B3B));  // the hospital's red
  EXPECT_EQ(h.cargo.take.text, "TAKE");
  EXPECT_EQ(h.cashCounter.cash.align, TextAnchor::MiddleLeft);
  // The file writes its own colour and the code has its palette, so this line fails when one of
  // the two is changed without the other.
  EXPECT_EQ(h.outOfCash.panel.color, Palette::PanelNavy);
}

// One way to spoil a file. The edit works on the parsed tree, so a row names the member it breaks
// and does not depend on the file's layout. The expected parts must all occur in the message, but
// their order is not checked; rows commonly give the place first and then the reason.
struct BadCase {
  const char* what;
  std::function<void(Json&)> edit;
  std::vector<std::string> expected;  // parts of the message, after the file's name
};

// Runs one case against a fresh copy of the shipped file, so an edit cannot reach the next case.
// The parse function is a parameter because each record has its own static Parse; the callers wrap
// it in a lambda that also creates the record.
void ExpectRefused(const char* file, const BadCase& c,
                   const std::function<bool(std::string_view, std::string&)>& parse) {
  Json j = Shipped(file);
  c.edit(j);
  std::string error;
  // Dumping the tree gives well-formed JSON, so the refusal is about the content. Broken syntax is
  // covered by the test of unreadable files.
  EXPECT_FALSE(parse(j.dump(), error)) << c.what;
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // the message begins with the file's name, as in "world.json: ".
  EXPECT_EQ(error.rfind(std::string(file) + ": ", 0), 0u) << c.what << ": " << error;
  for (const std::string& part : c.expected) EXPECT_NE(error.find(part), std::string::npos) << c.what << ": " << error;
}

// Besides wrong types and missing or unknown members, the rows cover rules between airports. A
// clash is reported at the later of the two entries: giving airports[0] the role Pickup produces a
// message about airports[2], which already had it and is read second. A missing role has no single
// entry to blame, so its place is the whole list.
TEST(SceneData, ABadWorldIsRefusedNamingThePlaceAndTheReason) {
  const BadCase cases[] = {
      {"wrong type",
       [](Json& j) { j["airports"][1]["runwayCentre"] = "north"; },
       {"airports[1].runwayCentre: ", "expects a list of 3 numbers", "\"north\""}},
      {"wrong type in a list",
       [](Json& j) { j["approaches"][0]["frontPath"][1]["position"][2] = true; },
       {"approaches[0].frontPath[1].position: ", "expects a number"}},
      // A new identifier adds an airport orders can name; it becomes object names and stored
      // keys, so it must be a plain word.
      {"an identifier with a space",
       [](Json& j) { j["airports"][2]["runwayName"] = "Atlantis Isle"; },
       {"airports[2].runwayName: ", "\"Atlantis Isle\" may hold only letters, digits and _"}},
      {"an identifier starting with a digit",
       [](Json& j) { j["airports"][2]["runwayName"] = "5th"; },
       {"airports[2].runwayName: ", "must not start with a digit"}},
      {"an empty identifier",
       [](Json& j) { j["airports"][2]["runwayName"] = ""; },
       {"airports[2].runwayName: ", "empty"}},
      {"an airport by number",
       [](Json& j) { j["airports"][2]["runwayName"] = 1; },
       {"airports[2].runwayName: ", "expects"}},
      {"unknown cargo kind",
       [](Json& j) { j["airports"][0]["mystoreItems"][1] = "Fish"; },
       {"airports[0].mystoreItems[1]: ", "unknown name \"Fish\"", "Batteries"}},
      {"missing member", [](Json& j) { j["airports"][3].erase("heading"); }, {"airports[3]: ", "missing \"heading\""}},
      {"missing member deep down",
       [](Json& j) { j["airports"][1]["island"].erase("seed"); },
       {"airports[1].island: ", "missing \"seed\""}},
      {"missing at the top", [](Json& j) { j.erase("sea"); }, {"top level: missing \"sea\""}},
      {"the look without its sun", [](Json& j) { j["look"].erase("sunColor"); }, {"look: ", "missing \"sunColor\""}},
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
      // The tutorial's road: its destination and pick-up each once, on airports orders can name.
      {"a tutorial role twice",
       [](Json& j) { j["airports"][0]["tutorialRole"] = "Pickup"; },
       {"airports[2].tutorialRole: ", "Pickup is used twice"}},
      {"no tutorial destination",
       [](Json& j) { j["airports"][1]["tutorialRole"] = "Closed"; },
       {"airports: ", "no airport has the tutorialRole Destination"}},
      {"a tutorial pick-up orders cannot name",
       [](Json& j) {
         // An airport named "None" that takes orders breaks the order destination rule. Turning
         // its orders off as well leaves the pick-up's own rule as the one the message must name.
         j["airports"][2]["runwayName"] = "None";
         j["airports"][2]["orderDestination"] = false;
       },
       {"airports[2].tutorialRole: ", "Pickup needs an airport orders can name"}},
      {"an order destination orders cannot name",
       [](Json& j) { j["airports"][0]["runwayName"] = "None"; },
       {"airports[0].orderDestination: ", "needs a runwayName other than \"None\""}},
      {"the tutorial's destination taking no orders",
       [](Json& j) { j["airports"][1]["orderDestination"] = false; },
       {"airports[1].tutorialRole: ", "Destination needs an order destination"}},
      {"an unknown tutorial role",
       [](Json& j) { j["airports"][3]["tutorialRole"] = "Shop"; },
       {"airports[3].tutorialRole: ", "unknown name \"Shop\"", "Destination"}},
      {"home is no airport", [](Json& j) { j["home"] = "Nowhere"; }, {"home: ", "no airport named \"Nowhere\""}},
      {"no airports", [](Json& j) { j["airports"] = Json::array(); }, {"airports: ", "empty"}},
      {"an endless sea", [](Json& j) { j["sea"]["tilesPerSide"] = 100000; }, {"sea: ", "1 to 64 tiles"}},
      // The world's colours, the plane's handling and the explosion's look are the file's alone.
      {"the look without the sea's colour",
       [](Json& j) { j["look"].erase("seaDeep"); },
       {"look: ", "missing \"seaDeep\""}},
      {"the plane without its body's colour",
       [](Json& j) { j["look"]["plane"].erase("body"); },
       {"look.plane: ", "missing \"body\""}},
      {"the flight without the plane's handling",
       [](Json& j) { j["flight"].erase("handling"); },
       {"flight: ", "missing \"handling\""}},
      {"a handling number as a word",
       [](Json& j) { j["flight"]["handling"]["turboOverheatOver"] = "hot"; },
       {"flight.handling.turboOverheatOver: ", "expects a number"}},
      {"smoke that never fades",
       [](Json& j) { j["flight"]["explosion"]["smoke"].erase("endColor"); },
       {"flight.explosion.smoke: ", "missing \"endColor\""}},
      {"an explosion of a million sparks",
       [](Json& j) { j["flight"]["explosion"]["fire"]["particleCount"] = 1000000; },
       {"flight.explosion.fire.particleCount: ", "0 to 1000"}},
      {"a runway of no length",
       [](Json& j) { j["flight"]["runway"]["length"] = 0; },
       {"flight.runway: ", "width and length must be positive"}},
      {"a flat wing sensor",
       [](Json& j) { j["flight"]["handling"]["wingSensor"]["size"][1] = 0; },
       {"flight.handling.wingSensor.size: ", "positive"}},
  };
  // The description of each row goes into the failure messages, which is how a failing case is
  // told from its neighbours.
  for (const BadCase& c : cases)
    ExpectRefused("world.json", c, [](std::string_view text, std::string& error) {
      // A new record for each case keeps values read for one row out of the next.
      WorldData w;
      // Parse gets the text directly and the name only as a label; it has to be the same name
      // given to ExpectRefused, which looks for it at the start of the message.
      return WorldData::Parse(text, "world.json", w, error);
    });
}

// The cargo kinds carry most of the rules here. Removing entry 1 is reported as no entry for
// Tools, and an icon must be a known shape that no other kind uses: "battery" on entry 4 is
// refused because Batteries already has it. The padding of 1e30 is a proper JSON number, so it is
// the range of -1000 to 1000 that has to stop it.
TEST(SceneData, ABadScreenIsRefusedNamingThePlaceAndTheReason) {
  const BadCase cases[] = {
      {"wrong type",
       [](Json& j) { j["cargo"]["take"]["fontSize"] = "big"; },
       {"cargo.take.fontSize: ", "expects a number"}},
      {"missing member", [](Json& j) { j["outOfCash"]["ok"].erase("text"); }, {"outOfCash.ok: ", "missing \"text\""}},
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
       [](Json& j) { j["cargo"]["title"]["align"] = "Left"; },
       {"cargo.title.align: ", "unknown name \"Left\"", "MiddleLeft"}},
      {"the completion panel's places, which the order screen's own file holds",
       [](Json& j) {
         // The value is a panel the reader accepts under outOfCash, so the refusal is about the
         // member orderComplete and not about a malformed place.
         j["orderComplete"] = Json::object({{"panel", j["outOfCash"]["panel"]}});
       },
       {"orderComplete: ", "unknown member"}},
      {"the radio panel's place, which the order screen's own file holds",
       [](Json& j) { j["radio"]["panel"] = j["outOfCash"]["panel"]; },
       {"radio.panel: ", "unknown member"}},
      {"misspelt place",
       [](Json& j) { j["flightPanel"]["throttle"]["sise"] = j["flightPanel"]["throttle"]["size"]; },
       {"flightPanel.throttle.sise: ", "unknown member"}},
      {"padding past whole pixels",
       [](Json& j) { j["hold"]["padding"][2] = 1e30; },
       {"hold.padding: ", "between -1000 and 1000"}},
  };
  // Each row starts again from the shipped hud.json, so the rows can be reordered or extended
  // freely.
  for (const BadCase& c : cases)
    ExpectRefused("hud.json", c, [](std::string_view text, std::string& error) {
      HudData h;
      return HudData::Parse(text, "hud.json", h, error);
    });
}

// Airports keep the file's order, so entry 0 is the hub and entry 1 the airport 1500 units along
// z, whose dressing has the cross. Moving the throttle or an airport in flighttest.json means
// changing the values here.
TEST(SceneData, TheShippedFlightTestPlacesItsPanelAndAirports) {
  FlightTestData d;
  std::string error;
  ASSERT_TRUE(FlightTestData::Load(FlightTestData::File(test::AssetDir()), d, error)) << error;
  // The count has to hold before entries 0 and 1 are indexed, as an index past the end of a vector
  // is undefined behaviour.
  ASSERT_EQ(d.airports.size(), 2u);
  EXPECT_EQ(d.airports[0].runwayName, RunWayName::Island_Hub);
  EXPECT_EQ(d.airports[1].runwayPosition, Vec3(0.0f, 5.0f, 1500.0f));
  // The portrait panel: the throttle's place is the file's, with no second copy in code.
  EXPECT_EQ(d.flightPanel.referenceResolution, Vec2(1080.0f, 1920.0f));
  EXPECT_EQ(d.flightPanel.throttle.pos, Vec2(-120.0f, 420.0f));
  EXPECT_EQ(d.flightPanel.throttle.size, Vec2(90.0f, 520.0f));
  // Each airport's look is its own entry: the hospital's red cross is in its dressing, not in
  // code that knows its name, and the hub has none.
  auto hasCross = [](const TestAirportData& a) {
    // The first block named Cross decides the answer: true if it is the red 0xE23B3B, false if it
    // has another colour.
    for (const BlockData& b : a.dressing)
      if (b.name == "Cross") return b.color == Color::Hex(0xE23B3B);
    // An airport with no block of that name, or with no dressing at all, ends here.
    return false;
  };
  EXPECT_FALSE(hasCross(d.airports[0]));
  EXPECT_TRUE(hasCross(d.airports[1]));
}

// The tuning is written in both flighttest.json and world.json, and this test holds the copies
// equal: a change to one of the values below has to be made in both files. Only the listed fields
// are compared, so a new tuning value needs its own line here to be covered.
TEST(SceneData, BothFlyingScenesTuneThePlaneAlike) {
  // The flight test checks the flight the islands fly: the same handling, sensors and runway.
  FlightTestData test;
  WorldData world;
  std::string error;
  ASSERT_TRUE(FlightTestData::Load(FlightTestData::File(test::AssetDir()), test, error)) << error;
  ASSERT_TRUE(WorldData::Load(WorldData::File(test::AssetDir()), world, error)) << error;
  const PlaneHandlingData& a = test.flight.handling;
  const PlaneHandlingData& b = world.flight.handling;
  // Floats are compared without a tolerance because nothing is computed: the same number written
  // in both files reads as the same float.
  EXPECT_EQ(a.gravityMultiplier, b.gravityMultiplier);
  EXPECT_EQ(a.turboHeatingSpeed, b.turboHeatingSpeed);
  EXPECT_EQ(a.turboCooldownSpeed, b.turboCooldownSpeed);
  EXPECT_EQ(a.turboOverheatOver, b.turboOverheatOver);
  EXPECT_EQ(a.fuselageSensor.size, b.fuselageSensor.size);
  EXPECT_EQ(a.wingSensor.size, b.wingSensor.size);
  EXPECT_EQ(test.flight.runway.length, world.flight.runway.length);
  EXPECT_EQ(test.flight.runway.parking, world.flight.runway.parking);
}

// The flight test has its own rules beside the reader's general ones. Two airports may not share a
// runwayName, so Island_Hub on the second entry is refused there; an approach with an empty
// backPath is refused although its other path is filled; and a scale or lifetime of 0 fails
// because both must be positive.
TEST(SceneData, ABadFlightTestIsRefusedNamingThePlaceAndTheReason) {
  const BadCase cases[] = {
      {"a panel element left out",
       [](Json& j) { j["flightPanel"].erase("throttle"); },
       {"flightPanel: ", "missing \"throttle\""}},
      {"a place without its size",
       [](Json& j) { j["flightPanel"]["hand"].erase("size"); },
       {"flightPanel.hand: ", "missing \"size\""}},
      {"no style colour",
       [](Json& j) { j["flightPanel"]["style"].erase("stick"); },
       {"flightPanel.style: ", "missing \"stick\""}},
      {"no airports", [](Json& j) { j["airports"] = Json::array(); }, {"airports: ", "empty"}},
      {"a runway twice",
       [](Json& j) { j["airports"][1]["runwayName"] = "Island_Hub"; },
       {"airports[1].runwayName: ", "used twice"}},
      {"an approach without a path",
       [](Json& j) { j["approach"]["backPath"] = Json::array(); },
       {"approach: ", "both paths"}},
      {"no scale", [](Json& j) { j["flightPanel"]["scale"] = 0; }, {"flightPanel.scale: ", "positive"}},
      {"a dressing block without its colour",
       [](Json& j) { j["airports"][1]["dressing"][3].erase("color"); },
       {"airports[1].dressing[3]: ", "missing \"color\""}},
      {"the plane of blocks without its colours",
       [](Json& j) { j["look"].erase("plane"); },
       {"look: ", "missing \"plane\""}},
      {"the runways without their markings' colours",
       [](Json& j) { j["look"]["runway"].erase("edgeLight"); },
       {"look.runway: ", "missing \"edgeLight\""}},
      {"a lifeless burst",
       [](Json& j) { j["flight"]["explosion"]["fire"]["lifetime"] = 0; },
       {"flight.explosion.fire.lifetime: ", "positive"}},
  };
  // The same helper serves all the files; only the name and the record created in the lambda
  // differ.
  for (const BadCase& c : cases)
    ExpectRefused("flighttest.json", c, [](std::string_view text, std::string& error) {
      FlightTestData d;
      return FlightTestData::Parse(text, "flighttest.json", d, error);
    });
}

// The floor's height, the first block's name and the number of tool boxes are fixed here as
// samples of the room in hangar.json.
TEST(SceneData, TheHangarRoomComesFromTheScreenFile) {
  HangarData h;
  std::string error;
  ASSERT_TRUE(HangarData::Load(HangarData::File(test::AssetDir()), h, error)) << error;
  EXPECT_EQ(h.room.floorY, -1.25f);
  // Calling front() on an empty vector is undefined behaviour, so an empty list must stop the test
  // at this point.
  ASSERT_FALSE(h.room.blocks.empty());
  // Blocks keep the file's order, so putting another block ahead of the floor in hangar.json would
  // fail this line.
  EXPECT_EQ(h.room.blocks.front().name, "Floor");
  EXPECT_EQ(h.room.toolBoxes.size(), 4u);
}

// Several rows go past a limit on a count or size: 1000 door ribs against at most 50, 500 shelves
// against 20, and a price font of 2 against a range of 8 to 80. Others leave a list too short,
// such as orbits with two rings where three are needed. The rack's expected place ends at
// "room.racks.", so the member named after the dot is left open.
TEST(SceneData, ABadHangarScreenIsRefusedNamingThePlaceAndTheReason) {
  const BadCase cases[] = {
      {"no floor height", [](Json& j) { j["room"].erase("floorY"); }, {"room: ", "missing \"floorY\""}},
      {"a wall without its colour",
       [](Json& j) { j["room"]["blocks"][3].erase("color"); },
       {"room.blocks[3]: ", "missing \"color\""}},
      {"no box colours", [](Json& j) { j["room"]["toolBoxes"] = Json::array(); }, {"room.toolBoxes: ", "at least one"}},
      {"endless ribs", [](Json& j) { j["room"]["doorRibs"] = 1000; }, {"room.doorRibs: ", "0 to 50"}},
      {"a tile without its price tag",
       [](Json& j) { j["tileParts"].erase("tagHeight"); },
       {"tileParts: ", "missing \"tagHeight\""}},
      {"an unreadable price", [](Json& j) { j["tileParts"]["priceFont"] = 2; }, {"tileParts.priceFont", "8 and 80"}},
      {"a rack of endless shelves", [](Json& j) { j["room"]["racks"]["shelves"] = 500; }, {"room.racks.", "0 to 20"}},
      {"an edit orbit of two rings",
       [](Json& j) { j["cameras"]["orbits"].erase(2); },
       {"cameras.orbits: ", "three rings"}},
      {"a roster card without its name's size",
       [](Json& j) { j["rosterParts"].erase("nameFont"); },
       {"rosterParts: ", "missing \"nameFont\""}},
      {"a hint place without its anchor",
       [](Json& j) { j["hint"]["touch"].erase("anchor"); },
       {"hint.touch: ", "missing \"anchor\""}},
  };
  for (const BadCase& c : cases)
    ExpectRefused("hangar.json", c, [](std::string_view text, std::string& error) {
      HangarData h;
      return HangarData::Parse(text, "hangar.json", h, error);
    });
}

// The kit's own look: every scene is built with it, so a bad one stops the start.
TEST(SceneData, ABadKitLookIsRefusedNamingThePlaceAndTheReason) {
  // The unedited file is loaded first, because a fault already in ui.json could otherwise make the
  // cases below look refused for their edits.
  UiLookData shipped;
  std::string error;
  ASSERT_TRUE(UiLookData::Load(UiLookData::File(test::AssetDir()), shipped, error)) << error;
  const BadCase cases[] = {
      {"no shadow under lifted panels",
       [](Json& j) { j.erase("liftShadow"); },
       {"top level: ", "missing \"liftShadow\""}},
      {"an outline offset of one number",
       [](Json& j) { j["outlineDistance"] = Json::array({1.5}); },
       {"outlineDistance: ", "expects a list of 2 numbers"}},
      {"a misspelt member", [](Json& j) { j["iconMaxx"] = 56; }, {"iconMaxx: ", "unknown member"}},
  };
  for (const BadCase& c : cases)
    ExpectRefused("ui.json", c, [](std::string_view text, std::string& error) {
      UiLookData d;
      return UiLookData::Parse(text, "ui.json", d, error);
    });
}

// These cases go through Load with real paths, since opening a file, telling it from a folder and
// parsing its text all come before any member is looked at.
TEST(SceneData, FilesThatCannotBeReadOrParsedAreRefused) {
  test::TempDir dir;
  WorldData w;
  std::string error;
  // Nothing has been written to the folder yet, so this path leads to no file. The check below
  // searches inside the message because Load's messages can begin with the full path, as the
  // folder case shows.
  EXPECT_FALSE(WorldData::Load(dir.path() / "world.json", w, error));
  EXPECT_NE(error.find("world.json: cannot be opened"), std::string::npos) << error;

  std::ofstream(dir.path() / "hud.json") << "{ \"flightPanel\": [1, 2,, }";
  HudData h;
  // Emptied so that the next checks cannot be met by the message left from the missing file.
  error.clear();
  EXPECT_FALSE(HudData::Load(dir.path() / "hud.json", h, error));
  EXPECT_NE(error.find("hud.json: not valid JSON"), std::string::npos) << error;
  EXPECT_NE(error.find("line 1"), std::string::npos) << error;

  // A folder in a file's place, or nesting far past any layout's, stops the start with a
  // short message instead of a hang or a walk down the whole nesting.
  std::filesystem::create_directory(dir.path() / "flow.json");
  FlowData f;
  EXPECT_FALSE(FlowData::Load(dir.path() / "flow.json", f, error));
  // Compared whole: the path as it was passed, then the reason, with nothing added.
  EXPECT_EQ(error, (dir.path() / "flow.json").string() + ": is a folder, not a file");
  // The brackets balance, so this is valid JSON with 100000 lists inside one another, and it is
  // the depth limit of 64 that has to refuse it, not the syntax check.
  std::ofstream(dir.path() / "deep.json")
      << "{\"flightPanel\": " << std::string(100000, '[') << std::string(100000, ']') << "}";
  EXPECT_FALSE(HudData::Load(dir.path() / "deep.json", h, error));
  EXPECT_NE(error.find("deep.json: lists and objects nest deeper than 64"), std::string::npos) << error;
}

// A caller can keep using its record after a failed read, because Parse changes the record only
// when the whole text is accepted.
TEST(SceneData, ARefusedFileLeavesTheRecordAsItWas) {
  WorldData w;
  // A marker that differs from a fresh record's value, so resetting the record on failure would be
  // noticed as well as filling it partly.
  w.home = "before";
  std::string error;
  // The text gives a number where home needs a name and leaves out the other members, so it cannot
  // be accepted.
  EXPECT_FALSE(WorldData::Parse("{\"home\": 3}", "world.json", w, error));
  EXPECT_EQ(w.home, "before");
}

// A colour is # and six hex digits in either case, with the opacity optional: after a slash as a
// number from 0 to 1, or as two more hex digits. In #ff000080 the last pair is 0x80, or 128 of
// 255, about 0.5. The refused rows lack the #, have five digits, go above 1, leave the opacity
// empty, add a letter after it or use a letter that is not hex.
TEST(SceneData, ColoursAreWrittenAsTheBriefWritesThem) {
  struct Case {
    const char* text;
    bool ok;
    // Read only for accepted texts, so the refused rows leave it at its default.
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
    // For a refused text only the false result is checked; what ParseColor leaves in `got` is not
    // part of this test.
    if (c.ok) {
      EXPECT_EQ(got, c.expected) << c.text;
    }
  }
}

}  // namespace
}  // namespace sky
