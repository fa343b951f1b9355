/*
 * Spoils one small valid catalogue document in a single spot per case and checks that the parser
 * refuses it, names the file and the place in its message, and leaves the output empty. The
 * document is built afresh by nested helper functions for each case, so a refusal can be traced to
 * the one edit made. Further tests cover broken text, a missing path and a folder given as a path.
 * The last test loads the real asset and holds its content to rules on counts, prices and looks.
 */
#include "game/building/PlaneCatalogue.h"

#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>

namespace sky {
namespace {

using Json = nlohmann::json;

// The JSON library turns a brace list into an object when each element is a pair that starts with
// a string, so this yields one object with four keys.
Json Entry(int price, bool locked = false) {
  return {{"icon", "i"}, {"price", price}, {"isLocked", locked}, {"color", "#FFFFFF"}};
}
// Prices rise from 10 at items[0] to 20 at items[1], and the cases below address entries by these
// indices.
Json Slot(const char* kind) {
  return {{"partName", kind},
          {"Instruction", "hint"},
          {"CameraValues", {{"lookAngle", {0, 1, 0}}, {"Xvalue", 0}, {"Yvalue", 0.5}}},
          {"items", Json::array({Entry(10), Entry(20)})}};
}
// parts[0] is "body" and parts[1] is "Wing". The cases that repeat a kind or use an unknown one
// overwrite parts[1], so this order matters to the paths they expect.
Json PlaneJson(const char* name, bool unlocked) {
  return {{"planeName", name},
          {"isUnlock", unlocked},
          {"planeIcon", "p"},
          {"maxSpeed", 10},
          {"maxFuel", 100},
          {"look",
           {{"shape", "highwing"},
            {"body", "#112233"},
            {"trim", "#FFFFFF"},
            {"glass", "#8FC9E8"},
            {"rubber", "#2B2B2B"},
            {"metal", "#9A8F84"},
            {"spinner", "#EDEDED"}}},
          {"parts", Json::array({Slot("body"), Slot("Wing")})}};
}
// Two planes with the first one unlocked is the smallest roster that meets the rules tested below:
// removing plane 1 or locking plane 0 must each be refused.
Json Good() {
  return {{"kindIcon", "#FFFFFF"}, {"planes", Json::array({PlaneJson("A", true), PlaneJson("B", false)})}};
}

struct BadCase {
  const char* name;
  // Edits the document in place before it is turned into text, so it may remove keys, change types
  // or replace values.
  std::function<void(Json&)> spoil;
  const char* where;  // the place the message must name
};

class BadCatalogue : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadCatalogue, IsRefusedNamingTheFileAndThePlace) {
  Json j = Good();
  GetParam().spoil(j);
  PlaneCatalogue out;
  std::string error;
  EXPECT_FALSE(PlaneCatalogue::Parse(j.dump(), "planes.json", out, error));
  // Searching backwards from position 0 can match only at the very start, so this is a starts-with
  // check.
  EXPECT_EQ(error.rfind("planes.json: ", 0), 0u) << error;
  // The fragment may sit anywhere in the message, so a case can give a bare path or a path
  // together with the reason.
  EXPECT_NE(error.find(GetParam().where), std::string::npos) << error;
  EXPECT_TRUE(out.planes.empty());  // nothing half-loaded
}

// Indices in the expected paths count from zero. NegativePrice, for example, changes the entry
// priced 20 in the Wing slot of plane "A" and expects planes[0].parts[1].items[1].price. The price
// of 18446744073709551615 is the largest unsigned 64-bit value, and the message must print it
// digit for digit rather than wrapped or rounded.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCatalogue,
    ::testing::Values(
        BadCase{"NoPlanes", [](Json& j) { j.erase("planes"); }, "missing \"planes\""},
        BadCase{"OnePlane", [](Json& j) { j["planes"].erase(1); }, "at least two"},
        BadCase{"FirstLocked", [](Json& j) { j["planes"][0]["isUnlock"] = false; }, "planes[0].isUnlock"},
        BadCase{"SameName", [](Json& j) { j["planes"][1]["planeName"] = "A"; }, "planes[1].planeName"},
        BadCase{"UnknownKind", [](Json& j) { j["planes"][1]["parts"][1]["partName"] = "Tail"; },
                "planes[1].parts[1].partName"},
        BadCase{"KindTwice", [](Json& j) { j["planes"][0]["parts"][1]["partName"] = "body"; },
                "planes[0].parts[1].partName"},
        BadCase{"NoEntries", [](Json& j) { j["planes"][0]["parts"][0]["items"] = Json::array(); },
                "planes[0].parts[0].items"},
        BadCase{"NegativePrice", [](Json& j) { j["planes"][0]["parts"][1]["items"][1]["price"] = -5; },
                "planes[0].parts[1].items[1].price"},
        BadCase{"PriceAsText", [](Json& j) { j["planes"][0]["parts"][1]["items"][0]["price"] = "100"; },
                "planes[0].parts[1].items[0].price"},
        BadCase{"PriceBeyondAnyWholeNumber",
                [](Json& j) { j["planes"][0]["parts"][0]["items"][0]["price"] = 18446744073709551615ULL; },
                "planes[0].parts[0].items[0].price: must be between 0 and 1000000, got 18446744073709551615"},
        BadCase{"BadColour", [](Json& j) { j["planes"][1]["look"]["body"] = "red"; }, "planes[1].look.body"},
        BadCase{"EmptyColour", [](Json& j) { j["planes"][0]["parts"][0]["items"][1]["color"] = ""; },
                "planes[0].parts[0].items[1].color"},
        // The parts' materials are each plane's own look, with no colour of their own in code.
        BadCase{"NoGlass", [](Json& j) { j["planes"][1]["look"].erase("glass"); }, "planes[1].look: missing \"glass\""},
        BadCase{"BadRubber", [](Json& j) { j["planes"][0]["look"]["rubber"] = "black"; }, "planes[0].look.rubber"},
        BadCase{"NoKindIconColour", [](Json& j) { j.erase("kindIcon"); }, "missing \"kindIcon\""},
        BadCase{"BadShape", [](Json& j) { j["planes"][1]["look"]["shape"] = "jet"; }, "planes[1].look.shape"},
        BadCase{"YvalueOutOfRange", [](Json& j) { j["planes"][0]["parts"][0]["CameraValues"]["Yvalue"] = 2; },
                "planes[0].parts[0].CameraValues.Yvalue"},
        BadCase{"HugeSpeed", [](Json& j) { j["planes"][0]["maxSpeed"] = 1e9; }, "planes[0].maxSpeed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlaneCatalogue, TextThatIsNotJsonIsRefused) {
  PlaneCatalogue out;
  std::string error;
  // The text ends inside an open array, so it fails as JSON before any catalogue rule can apply.
  EXPECT_FALSE(PlaneCatalogue::Parse("{\"planes\": [", "planes.json", out, error));
  EXPECT_NE(error.find("planes.json: not valid JSON"), std::string::npos) << error;
  EXPECT_FALSE(PlaneCatalogue::Load("/no/such/planes.json", out, error));
  EXPECT_NE(error.find("/no/such/planes.json"), std::string::npos);
  // A folder in the file's place is refused before any reading.
  test::TempDir dir;
  EXPECT_FALSE(PlaneCatalogue::Load(dir.path(), out, error));
  EXPECT_EQ(error, dir.str() + ": is a folder, not a file");
}

// The shipped roster: what the designers promised the players.
TEST(PlaneCatalogue, TheShippedRosterKeepsItsPromises) {
  PlaneCatalogue cat;
  std::string error;
  ASSERT_TRUE(PlaneCatalogue::Load(test::AssetDir() / "data" / "planes.json", cat, error)) << error;
  // This must stop the test on failure, because planes[0] is indexed right after it.
  ASSERT_GE(cat.planes.size(), 3u);
  EXPECT_TRUE(cat.planes[0].isUnlock);
  std::set<std::string> looks;
  for (const CataloguePlane& p : cat.planes) {
    // The key joins the shape with the red and green of the body. Two planes of one shape that
    // differ only in blue would share a key and fail the size check below.
    looks.insert(p.look.shape + "/" + std::to_string(p.look.body.r) + std::to_string(p.look.body.g));
    EXPECT_EQ(p.parts.size(), 6u) << p.planeName;
    for (const CatalogueSlot& s : p.parts) {
      EXPECT_GE(s.items.size(), 2u) << p.planeName << " " << ToString(s.partName);
      EXPECT_LE(s.items.size(), 4u) << p.planeName << " " << ToString(s.partName);
      EXPECT_FALSE(s.items.front().isLocked) << "the first entry of every kind can be bought";
      EXPECT_FALSE(s.Instruction.empty());
      // Dearer entries add something a player feels, or at least cost no less.
      for (size_t i = 1; i < s.items.size(); ++i) EXPECT_GE(s.items[i].price, s.items[i - 1].price);
    }
  }
  // A set drops duplicates, so the sizes match only if every plane gave a different key.
  EXPECT_EQ(looks.size(), cat.planes.size()) << "each plane has its own look";
  // Adds up the first entry of each slot of the starting plane, the cheapest full set given the
  // price order checked above.
  int starter = 0;
  for (const CatalogueSlot& s : cat.planes[0].parts) starter += s.items.front().price;
  EXPECT_LE(starter, 500) << "the tutorial's cash buys the starter's first entries";
  // One entry with a bonus anywhere in the roster is enough to turn this true.
  bool feels = false;
  for (const CataloguePlane& p : cat.planes)
    for (const CatalogueSlot& s : p.parts)
      for (const CatalogueEntry& e : s.items) feels |= e.speedBonus > 0 || e.fuelBonus > 0 || e.handlingBonus > 0;
  EXPECT_TRUE(feels);
}

}  // namespace
}  // namespace sky
