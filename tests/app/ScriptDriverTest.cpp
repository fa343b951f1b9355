// The automation driver's protocol: targets through the field registry, and an answer (never a
// crash) for every bad line.
#include "HeadlessRun.h"
#include "app/HeadlessHost.h"
#include "app/Session.h"
#include "app/automation/ScriptDriver.h"
#include "app/automation/TargetPath.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace sky {
namespace {

// Calm is 0 and Stormy is 1; the tests set the mood by name and by number.
enum class Mood { Calm, Stormy };
}  // namespace
// The names are registered in `sky` itself, so the unnamed namespace closes before this line and
// opens again after it.
SKY_ENUM_NAMES(Mood, {Mood::Calm, "Calm"}, {Mood::Stormy, "Stormy"});
namespace {

// A record that lives in a list, so that targets can go on past an index or a filter to a field
// inside it.
struct Line {
  SKY_RECORD(Line)
  std::string kind;
  // A 32-bit field: the tests send it 5000000000 and 2.5, and both must be refused rather than cut
  // to fit.
  int quantity = 0;
  static void Reflect(Reflector<Line>& r) {
    r.Field("kind", &Line::kind);
    r.Field("quantity", &Line::quantity);
  }
};

// A component made for these tests, with a field of each kind the driver has to walk: text,
// number, enum, list of records and reference, along with operations with and without arguments.
class Tower : public Component {
  SKY_COMPONENT(Tower)
  std::string towerName;
  float fuel = 50;
  Mood mood = Mood::Calm;
  std::vector<Line> lines;
  Ref<Tower> partner;
  // Counts the runs of Add. It is not registered below, so a script cannot reach it and the tests
  // read it directly.
  int calls = 0;

  int Add(int a, int b) {
    ++calls;
    return a + b;
  }
  void Reset() { fuel = 0; }

  // Targets are resolved by the names given here; a member that is not listed does not exist for
  // the driver.
  static void Reflect(Reflector<Tower>& r) {
    r.Field("towerName", &Tower::towerName);
    r.Field("fuel", &Tower::fuel);
    r.Field("mood", &Tower::mood);
    r.Field("lines", &Tower::lines);
    r.Field("partner", &Tower::partner);
    r.Op("Add", &Tower::Add);
    r.Op("Reset", &Tower::Reset);
  }
};

class DriverTest : public ::testing::Test, protected test::HeadlessRun {
 protected:
  // The order of creation carries meaning: the hub comes first, so a bare `Tower` finds it and
  // `Tower[1]` is the hospital. The hub points at the hospital while the hospital's own partner
  // stays empty, which gives the tests both a filled and an empty reference.
  void SetUp() override {
    ASSERT_TRUE(Start("empty"));
    Scene& s = session->scene();
    hub = s.CreateGameObject("HubTower")->AddComponent<Tower>();
    hub->towerName = "Island_Hub";
    hospital = s.CreateGameObject("HospitalTower")->AddComponent<Tower>();
    hospital->towerName = "Hospital";
    // The hub's list stays empty, so targets into `lines` must pick the hospital first.
    hospital->lines = {{"Medicine", 3}, {"Food", 2}};
    hub->partner = Ref<Tower>(hospital);
  }
  Json Run(const std::string& line) { return driver->Execute(line); }

  // Raw pointers into the current scene; a `restart` command ends the life of what they point to.
  Tower* hub = nullptr;
  Tower* hospital = nullptr;
};

TEST_F(DriverTest, GetWalksFieldsFiltersIndexesAndReferences) {
  // Selectors apply from left to right, each to what the one before it left.
  // `Tower[towerName=Hospital][0]` filters down to one tower and takes the first of those,
  // although the hospital is number 1 among all towers. A filter may itself walk a reference, as
  // `partner.towerName` does to find the hub.
  const std::pair<const char*, Json> cases[] = {
      {"Tower.towerName", "Island_Hub"},  // the first live one
      {"Tower[1].towerName", "Hospital"},
      {"Tower[towerName=Hospital].fuel", 50.0},
      {"Tower[towerName=Hospital].lines[1].kind", "Food"},
      {"Tower[towerName=Hospital].lines[kind=Medicine].quantity", 3},
      {"Tower.partner.towerName", "Hospital"},
      {"Tower[partner.towerName=Hospital].towerName", "Island_Hub"},
      {"Tower.mood", "Calm"},
      {"Tower.gameObject.name", "HubTower"},
      {"Tower.gameObject.active", true},
      {"Tower.transform.position", Json::array({0.0, 0.0, 0.0})},
      {"Tower[1].partner", nullptr},
      {"Tower[1][towerName=Hospital].lines[0].kind", "Medicine"},
      {"Tower[towerName=Hospital][0].towerName", "Hospital"},
  };
  for (const auto& [target, expected] : cases) {
    SCOPED_TRACE(target);
    // Json builds the line here, so quoting is right whatever the target holds.
    const Json answer = Run(Json{{"cmd", "get"}, {"target", target}}.dump());
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    EXPECT_EQ(answer["value"], expected);
  }
  // The flag that decides a script's exit status must stay down when all the answers were good.
  EXPECT_FALSE(driver->anyFailed());
}

TEST_F(DriverTest, SetAndCallChangeTheScene) {
  EXPECT_TRUE(Run(R"({"cmd":"set","target":"Tower.fuel","value":12.5})")["ok"].get<bool>());
  EXPECT_FLOAT_EQ(hub->fuel, 12.5f);
  EXPECT_TRUE(Run(R"({"cmd":"set","target":"Tower.mood","value":"Stormy"})")["ok"].get<bool>());
  EXPECT_EQ(hub->mood, Mood::Stormy);
  // The write has to land in the scene's own list, not in a copy; the next check reads it back
  // through the component.
  EXPECT_TRUE(Run(R"({"cmd":"set","target":"Tower[1].lines[0].quantity","value":7})")["ok"].get<bool>());
  EXPECT_EQ(hospital->lines[0].quantity, 7);
  EXPECT_EQ(Run(R"({"cmd":"call","target":"Tower.Add","args":[2,3]})")["value"], 5);
  EXPECT_TRUE(Run(R"({"cmd":"call","target":"Tower[towerName=Hospital].Reset"})")["ok"].get<bool>());
  EXPECT_EQ(hospital->fuel, 0.0f);
  // Turning the hub off changes what a bare `Tower` means for the rest of this test.
  EXPECT_TRUE(Run(R"({"cmd":"set","target":"Tower.gameObject.active","value":false})")["ok"].get<bool>());
  EXPECT_FALSE(hub->gameObject().activeSelf());
  // With the first one inactive, the plain lookup finds the active one, as the class-wide lookup does.
  EXPECT_EQ(Run(R"({"cmd":"get","target":"Tower.towerName"})")["value"], "Hospital");
  // The hub is inactive by now, so `Tower` means the hospital, and it is the hospital's position
  // that is checked.
  EXPECT_TRUE(Run(R"({"cmd":"place","target":"Tower","position":[1,2,3],"euler":[0,90,0]})")["ok"].get<bool>());
  EXPECT_EQ(hospital->transform().position(), Vec3(1, 2, 3));
}

TEST_F(DriverTest, EveryBadLineGetsAnAnswerNamingTheProblem) {
  // Each row pairs a line with a fragment its error must hold. `Tower[0][towerName=Hospital]`
  // finds nothing because the index has already narrowed the list to the hub. 1e300 is a valid
  // double but beyond a float, and 5000000000 is beyond an int's 2147483647. The stray byte 0xff
  // comes back as U+FFFD, the bytes ef bf bd, so that the answer itself is valid UTF-8.
  const std::pair<const char*, const char*> cases[] = {
      {"this is not json", "not a JSON object"},
      {"[1,2]", "must be a JSON object"},
      {R"({"target":"Tower.fuel"})", "missing \"cmd\""},
      {R"({"cmd":"fly"})", "unknown command \"fly\""},
      {R"({"cmd":"get"})", "missing argument \"target\""},
      {R"({"cmd":"get","target":5})", "argument \"target\" must be a string"},
      {R"({"cmd":"advance","seconds":"soon"})", "argument \"seconds\" must be a number"},
      {R"({"cmd":"frames","n":-3})", "between 0 and"},
      {R"({"cmd":"get","target":"Hangar.fuel"})", "no live component of type 'Hangar'"},
      {R"({"cmd":"get","target":"Tower.altitude"})", "has no field 'altitude'"},
      {R"({"cmd":"get","target":"Tower[9].fuel"})", "only 2 live"},
      {R"({"cmd":"get","target":"Tower[towerName=Moon].fuel"})", "no Tower has towerName=Moon"},
      {R"({"cmd":"get","target":"Tower[0][towerName=Hospital].fuel"})", "no Tower has towerName=Hospital"},
      {R"({"cmd":"get","target":"Tower[towerName=Hospital][1].fuel"})", "only 1 live"},
      {R"({"cmd":"get","target":"Tower[1].lines[5]"})", "out of range"},
      {R"({"cmd":"get","target":"Tower..fuel"})", "malformed target"},
      {R"({"cmd":"get","target":"Tower[1].partner.fuel"})", "is empty (null)"},
      {R"({"cmd":"set","target":"Tower.fuel","value":"lots"})", "expects a number"},
      {R"({"cmd":"set","target":"Tower.mood","value":"Sunny"})", "unknown value \"Sunny\""},
      {R"({"cmd":"call","target":"Tower.Fly"})", "no operation 'Fly'"},
      {R"({"cmd":"call","target":"Tower.Add","args":[1]})", "takes 2 arguments, got 1"},
      {R"({"cmd":"call","target":"Tower.Add","args":[1,"two"]})", "argument 2: expects a number"},
      {R"({"cmd":"set","target":"Tower.fuel","value":1e300})", "out of range"},
      {R"({"cmd":"set","target":"Tower[1].lines[0].quantity","value":5000000000})", "out of range"},
      {R"({"cmd":"set","target":"Tower[1].lines[0].quantity","value":2.5})", "expects a whole number"},
      {R"({"cmd":"stick","x":3,"y":0})", "between -1 and 1"},
      {R"({"cmd":"prefs_set","key":"Cash","float":"1e300"})", "a finite number"},
      {R"({"cmd":"prefs_set","key":"Cash"})", "exactly one of"},
      {R"({"cmd":"prefs_set","key":"Cash","int":18446744073709551615})", "fits 32 bits"},
      {R"({"cmd":"call","target":"Tower.Add","args":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})",
       "at most 64 deep"},
      {"\xff{\"cmd\":\"state\"}", "not a JSON object: \xef\xbf\xbd{"},
      {R"({"cmd":"clock","utc":"yesterday"})", "is not an ISO 8601"},
      {R"({"cmd":"screenshot","file":"x.png"})", "no window"},
  };
  for (const auto& [line, message] : cases) {
    SCOPED_TRACE(line);
    const Json answer = Run(line);
    ASSERT_TRUE(answer.is_object());
    EXPECT_FALSE(answer["ok"].get<bool>());
    EXPECT_NE(answer["error"].get<std::string>().find(message), std::string::npos) << answer["error"];
  }
  // The calls with a missing or a wrong argument were refused before Add ran, not halfway through.
  EXPECT_EQ(hub->calls, 0);
}

TEST_F(DriverTest, ScriptRunAnswersEveryLineInOrderAndReportsFailureInTheStatus) {
  // The comment and the blank line get no answer. The `get` after `quit` is there to show that
  // reading stops.
  std::istringstream in(
      "# a comment, then a blank line\n\n"
      R"({"cmd":"advance","seconds":0.5})"
      "\n"
      "garbage\n"
      R"({"cmd":"get","target":"Tower.fuel"})"
      "\n"
      R"({"cmd":"quit"})"
      "\n"
      R"({"cmd":"get","target":"Tower.fuel"})"
      "\n");
  std::ostringstream out;
  // One bad line is enough for status 1, though the run carries on past it and ends with an
  // orderly `quit`.
  EXPECT_EQ(driver->Run(in, out), 1);
  std::istringstream lines(out.str());
  std::vector<Json> answers;
  // Each line is parsed by itself, so an answer spread over two lines, or any other output among
  // them, would throw here.
  for (std::string l; std::getline(lines, l);) answers.push_back(Json::parse(l));
  ASSERT_EQ(answers.size(), 4u);  // nothing after quit
  // Half a second at 1/60 s a frame is 30 frames.
  EXPECT_EQ(answers[0]["frames"], 30);
  EXPECT_NEAR(answers[0]["time"].get<double>(), 0.5, 1e-4);
  EXPECT_FALSE(answers[1]["ok"].get<bool>());
  EXPECT_EQ(answers[2]["value"], 50.0);
  EXPECT_TRUE(answers[3]["ok"].get<bool>());
}

TEST_F(DriverTest, PrefsRoundTripAndSurviveARestart) {
  EXPECT_TRUE(Run(R"({"cmd":"prefs_set","key":"TotalCash","int":750})")["ok"].get<bool>());
  EXPECT_TRUE(Run(R"({"cmd":"prefs_set","key":"Volume","float":0.5})")["ok"].get<bool>());
  // Cash near the bound keeps every unit: stored as the store keeps numbers, not as a float.
  EXPECT_TRUE(Run(R"({"cmd":"prefs_set","key":"PlayerCash","float":999999001})")["ok"].get<bool>());
  EXPECT_TRUE(
      Run(R"({"cmd":"prefs_set","key":"LastClaimDate","string":"2026-12-22T08:00:00.000Z"})")["ok"].get<bool>());
  // A key that was never stored reads as null.
  EXPECT_EQ(Run(R"({"cmd":"prefs","key":"Missing"})")["value"], nullptr);
  // From here `hub` and `hospital` point into a scene that is gone and must not be used; the rest
  // of the test goes through the driver.
  EXPECT_TRUE(Run(R"({"cmd":"restart"})")["ok"].get<bool>());
  EXPECT_EQ(Run(R"({"cmd":"prefs","key":"TotalCash"})")["value"], 750);
  // 0.5 has an exact binary form, so plain equality holds even after a trip through the store.
  EXPECT_EQ(Run(R"({"cmd":"prefs","key":"Volume"})")["value"], 0.5);
  // Floats of this size lie 64 apart, so one would have turned 999999001 into 999998976.
  EXPECT_EQ(Run(R"({"cmd":"prefs","key":"PlayerCash"})")["value"], 999999001.0);
  EXPECT_EQ(Run(R"({"cmd":"prefs","key":"LastClaimDate"})")["value"], "2026-12-22T08:00:00.000Z");
  // The restarted scene is a new one: the test's components are gone with the old.
  EXPECT_FALSE(Run(R"({"cmd":"get","target":"Tower.fuel"})")["ok"].get<bool>());
}

// A reference field takes null (empty) or a target naming a component or object, as `get`
// answers them; a target of another type is refused and leaves the field as it was.
TEST_F(DriverTest, SetTakesNullOrATargetForAReference) {
  // Null is a value here, not a missing argument: it empties the reference.
  EXPECT_TRUE(Run(R"({"cmd":"set","target":"Tower.partner","value":null})")["ok"].get<bool>());
  EXPECT_EQ(hub->partner.Get(), nullptr);
  Json answer = Run(R"({"cmd":"set","target":"Tower.partner","value":"Tower[towerName=Hospital]"})");
  ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
  EXPECT_EQ(hub->partner.Get(), hospital);
  EXPECT_EQ(Run(R"({"cmd":"get","target":"Tower.partner.towerName"})")["value"], "Hospital");
  // An object that carries the component will do, as a person pointing at it would mean.
  answer = Run(R"({"cmd":"set","target":"Tower[1].partner","value":"Tower.gameObject"})");
  ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
  EXPECT_EQ(hospital->partner.Get(), hub);

  // The rows fail for different reasons: a component on an object that does carry a Tower but is
  // not one itself, a type with nothing live, a plain number field, and a value that is no target
  // at all.
  const std::pair<const char*, const char*> refused[] = {
      {R"({"cmd":"set","target":"Tower.partner","value":"Tower.transform"})", "not (and does not carry) a Tower"},
      {R"({"cmd":"set","target":"Tower.partner","value":"Hangar"})", "no live component of type 'Hangar'"},
      {R"({"cmd":"set","target":"Tower.partner","value":"Tower.fuel"})", "is not a scene object or component"},
      {R"({"cmd":"set","target":"Tower.partner","value":5})", "takes null (an empty reference) or a target"},
  };
  for (const auto& [line, message] : refused) {
    SCOPED_TRACE(line);
    answer = Run(line);
    EXPECT_FALSE(answer["ok"].get<bool>());
    EXPECT_NE(answer["error"].get<std::string>().find(message), std::string::npos) << answer["error"];
  }
  // The reference set earlier in the test is still there, so a refused value does not empty the
  // field on its way out.
  EXPECT_EQ(hub->partner.Get(), hospital);
}

// Lines the driver refuses outright, and numbers that would leave a field outside its type.
TEST_F(DriverTest, RefusesNulLinesEnumOutsidersAndRunawayAdvances) {
  // The first line gives its length because a string built from the bare literal would end at the
  // NUL. The JSON before it is 15 bytes long, which makes the NUL byte 16, counted from one.
  // 4294967296 is 2^32: cut to 32 bits it would become 0 and pass for Calm, so the range must be
  // checked before the number is narrowed.
  const std::pair<std::string, const char*> cases[] = {
      {std::string("{\"cmd\":\"state\"}\0garbage", 24), "may not hold a NUL byte (one is at byte 16)"},
      {R"({"cmd":"set","target":"Tower.mood","value":4294967296})", "is not one of the members' numbers"},
      {R"({"cmd":"set","target":"Tower.mood","value":-1})", "is not one of the members' numbers"},
  };
  for (const auto& [line, message] : cases) {
    SCOPED_TRACE(line);
    const Json answer = Run(line);
    EXPECT_FALSE(answer["ok"].get<bool>());
    EXPECT_NE(answer["error"].get<std::string>().find(message), std::string::npos) << answer["error"];
  }
  EXPECT_EQ(hub->mood, Mood::Calm);
  // A huge target is quoted as an excerpt, not repeated whole.
  const Json huge = Run(Json{{"cmd", "get"}, {"target", std::string(1 << 20, 'T') + ".fuel"}}.dump());
  EXPECT_FALSE(huge["ok"].get<bool>());
  EXPECT_LT(huge["error"].get<std::string>().size(), 500u);
  // A number that does belong to a member is taken, so the refusals above concern the value and
  // not the use of numbers.
  EXPECT_TRUE(Run(R"({"cmd":"set","target":"Tower.mood","value":1})")["ok"].get<bool>());
  EXPECT_EQ(hub->mood, Mood::Stormy);

  // A day at a tiny frame step is refused up front instead of running for an hour.
  HeadlessHost fine(*session, 0.0001f);
  ScriptDriver tiny(*session, fine);
  // 86400 s / 0.0001 s is about 864 million frames. The expected text holds just the leading
  // digits, because 0.0001 has no exact float and the last digits of the count may differ.
  const Json answer = tiny.Execute(R"({"cmd":"advance","seconds":86400})");
  EXPECT_FALSE(answer["ok"].get<bool>());
  EXPECT_NE(answer["error"].get<std::string>().find("at a frame step of 0.0001 s would be 8640000"), std::string::npos)
      << answer["error"];
}

TEST(TargetPathParse, SplitsSegmentsAndSelectors) {
  std::vector<PathSegment> path;
  std::string error;
  ASSERT_TRUE(ParseTargetPath("LandingArea[runway.runwayName=Hospital].transform.position", path, error)) << error;
  // Three segments, not four: the dot inside the brackets belongs to the filter's path and does
  // not split the target.
  ASSERT_EQ(path.size(), 3u);
  EXPECT_EQ(path[0].name, "LandingArea");
  ASSERT_EQ(path[0].selectors.size(), 1u);
  EXPECT_EQ(path[0].selectors[0].filterPath, "runway.runwayName");
  EXPECT_EQ(path[0].selectors[0].filterValue, "Hospital");
  EXPECT_EQ(path[2].name, "position");
  // Three ways to be malformed: a bracket that is never closed, a selector that is neither a
  // number nor name=value, and an empty target.
  EXPECT_FALSE(ParseTargetPath("A[", path, error));
  EXPECT_FALSE(ParseTargetPath("A[x]", path, error));
  EXPECT_FALSE(ParseTargetPath("", path, error));
}

}  // namespace
}  // namespace sky

namespace sky {
namespace {

// Every line, however garbled, deep, long or strange, gets one JSON object with a boolean "ok".
TEST_F(DriverTest, FuzzedLinesAlwaysGetAnAnswer) {
  // Well-formed starting points for the garbling, spread over many commands so that the edits
  // reach different argument checks. None of them quits, restarts or runs frames, so as written
  // they leave the scene standing and cost little time.
  const std::vector<std::string> seeds = {
      R"({"cmd":"get","target":"Tower[towerName=Hospital].lines[kind=Medicine].quantity"})",
      R"({"cmd":"set","target":"Tower[1].lines[0].quantity","value":7})",
      R"({"cmd":"set","target":"Tower.gameObject.tag","value":"Player"})",
      R"({"cmd":"set","target":"Tower.transform.localPosition","value":[1,2,3]})",
      R"({"cmd":"call","target":"Tower.Add","args":[2,3]})",
      R"({"cmd":"place","target":"Tower.gameObject","position":[1,2,3],"euler":[0,90,0]})",
      R"({"cmd":"prefs_set","key":"Cash","int":12})",
      R"({"cmd":"prefs","key":"Cash"})",
      R"({"cmd":"press","path":"Canvas/Flight/OrderBtn"})",
      R"({"cmd":"slider","target":"Tower.fuel","value":0.5})",
      R"({"cmd":"stick","x":0.5,"y":-0.5})",
      R"({"cmd":"key","key":"Space","down":true})",
      R"({"cmd":"state"})",
      R"({"cmd":"events","since":0})",
      R"({"cmd":"clock","utc":"2026-12-22T08:00:00Z"})",
      R"({"cmd":"ads","interstitial":"fill","rewarded":"nofill","latency":0.5})",
      R"({"cmd":"network","reachable":false})",
  };
  const std::string alphabet = "{}[]\":,.=0123456789-+eE abcxyzTowerfuel\\u00e9\xc3\xa9\xff\x80\t";
  // A fixed seed makes a failure repeatable. The standard fixes this generator's output, and
  // `pick` takes a plain remainder because the library's distributions may differ between
  // platforms. `n` must not be 0.
  std::mt19937 rng(20261223);
  auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
  // Works on its own copy and makes one to four edits: replace a byte, erase up to three, insert
  // one, or cut the line off.
  auto mutate = [&](std::string s) {
    const size_t edits = 1 + pick(4);
    // A cut at position 0 empties the line, and `pick` cannot choose a position in nothing, so the
    // edits stop there.
    for (size_t e = 0; e < edits && !s.empty(); ++e) {
      const size_t at = pick(s.size());
      switch (pick(4)) {
        case 0:
          s[at] = alphabet[pick(alphabet.size())];
          break;
        case 1:
          // Near the end fewer than three bytes may be left; erase stops at the end of the string
          // by itself.
          s.erase(at, 1 + pick(3));
          break;
        case 2:
          s.insert(at, 1, alphabet[pick(alphabet.size())]);
          break;
        default:
          s.resize(at);
          break;
      }
    }
    return s;
  };
  // Balanced, so depth is its one fault. A parser or a walk that recursed for each level could run
  // out of stack here.
  const std::string deepList = std::string(100000, '[') + std::string(100000, ']');
  const std::string deepBrackets = "Tower" + std::string(5000, '[') + std::string(5000, ']') + ".fuel";
  // The walk can take just one real step: the hub's partner is the hospital, and the hospital's
  // partner is empty. The other thousands of segments test the parsing of a long path.
  std::string deepPath = "Tower.partner";
  for (int i = 0; i < 2000; ++i) deepPath += ".partner";
  // The deep list is put in each place where a command reads a value, since a depth limit in one
  // place says nothing about the others. The numbers lie at or past the ends of their types:
  // 18446744073709551615 is the largest unsigned 64-bit value, -9223372036854775808 the smallest
  // signed one, and 400 nines fit no double.
  const std::vector<std::string> extremes = {
      deepList,
      R"({"cmd":"get","target":)" + deepList + "}",
      R"({"cmd":"set","target":"Tower.fuel","value":)" + deepList + "}",
      R"({"cmd":"set","target":"Tower.transform.position","value":)" + deepList + "}",
      R"({"cmd":"call","target":"Tower.Add","args":)" + deepList + "}",
      R"({"cmd":"get","target":")" + deepBrackets + "\"}",
      R"({"cmd":"get","target":")" + deepPath + "\"}",
      R"({"cmd":"get","target":")" + std::string(1 << 20, 'T') + "\"}",
      R"({"cmd":"get","target":"Tower[)" + std::string(400, '9') + "].fuel\"}",
      R"({"cmd":"get","target":"Tower[fuel=)" + std::string(400, '9') + "].fuel\"}",
      R"({"cmd":"frames","n":1e400})",
      R"({"cmd":"frames","n":18446744073709551615})",
      R"({"cmd":"advance","seconds":-1e308})",
      R"({"cmd":"events","since":18446744073709551615})",
      R"({"cmd":"prefs_set","key":"Big","int":18446744073709551615})",
      R"({"cmd":"set","target":"Tower[1].lines[0].quantity","value":-9223372036854775808})",
      R"({"cmd":"get","target":"Tower[towerName=\u00c9le].fuel"})",
      R"({"cmd":"get","target":"\u00c9le.fuel"})",
      "\xff\xfe{\"cmd\":\"state\"}",
      std::string(1 << 20, '{'),
  };
  // An ASSERT in here leaves just this lambda, so one bad answer does not end the loops and the
  // remaining lines are still tried.
  auto check = [&](const std::string& line) {
    const Json answer = driver->Execute(line);
    if (answer.is_null()) return;  // blank or comment line
    ASSERT_TRUE(answer.is_object()) << line.substr(0, 200);
    ASSERT_TRUE(answer.contains("ok") && answer["ok"].is_boolean()) << line.substr(0, 200);
    // A refusal without a reason counts as a failure too.
    if (!answer["ok"].get<bool>()) {
      ASSERT_TRUE(answer.contains("error") && answer["error"].is_string());
    }
    // Writing out a Json throws when a string in it is not valid UTF-8, which is how a raw byte
    // quoted from the line would show.
    EXPECT_NO_THROW((void)answer.dump()) << line.substr(0, 200);  // valid UTF-8 throughout
  };
  for (const std::string& line : extremes) {
    // An excerpt, because some of these lines are a million bytes long.
    SCOPED_TRACE(line.substr(0, 120));
    check(line);
  }
  for (int i = 0; i < 3000; ++i) {
    std::string line;
    // About a third each: garbled seeds, pure noise and untouched seeds. The untouched ones change
    // the scene, the stored values and the input between the others, so garbled lines do not
    // always meet the same state.
    switch (pick(3)) {
      case 0:
        line = mutate(seeds[pick(seeds.size())]);
        break;
      case 1:
        // Up to 59 characters; a count of 0 leaves an empty line, which gets a null answer.
        for (size_t k = pick(60); k > 0; --k) line += alphabet[pick(alphabet.size())];
        break;
      default:
        line = seeds[pick(seeds.size())];
        break;
    }
    SCOPED_TRACE(line);
    check(line);
  }
  // The failures were also recorded for the exit status, not just answered.
  EXPECT_TRUE(driver->anyFailed());
}

}  // namespace
}  // namespace sky

namespace sky {
namespace {

// Every fact `state` reports resolves in the islands scene, the one players play; a store
// that saves says so.
TEST(DriverState, EveryFactResolvesInTheIslandsScene) {
  test::HeadlessRun run;
  ASSERT_TRUE(run.Start("islands"));
  ScriptDriver& driver = *run.driver;
  driver.Execute(R"({"cmd":"frames","n":10})");
  const Json s = driver.Execute(R"({"cmd":"state"})");
  ASSERT_TRUE(s["ok"].get<bool>()) << s.dump();
  // A fact must be both present and not null. `contains` is asserted first because indexing a
  // const Json by a key it lacks is undefined.
  for (const char* key : {"time", "timeScale", "frame", "mode", "cash", "fuel", "planeState", "position", "speed",
                          "throttle", "hint", "request", "hold", "panels", "saving"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(s.contains(key)) << s.dump();
    EXPECT_FALSE(s[key].is_null());
  }
  // A first install opens the hangar at once for the tutorial's build.
  EXPECT_EQ(s["mode"], "edit");
  EXPECT_TRUE(s["hint"].is_string());
  EXPECT_EQ(s["saving"], true);
  // The reason is there just when saving fails, so a reader can go by its presence.
  EXPECT_FALSE(s.contains("savingProblem"));
  // The hint is the instruction bar's text while it shows.
  ASSERT_TRUE(driver.Execute(R"({"cmd":"call","target":"TutorialManager.ShowInstruction","args":["Take off"]})")["ok"]
                  .get<bool>());
  // No frame runs between the call and this `state`, so the hint must show the new text at once.
  EXPECT_EQ(driver.Execute(R"({"cmd":"state"})")["hint"], "Take off");
}

// A store that cannot be kept is never silent: `state` says progress is not being saved and
// why, and a `prefs_set` that cannot reach the disk fails.
TEST(DriverState, AStoreThatCannotBeKeptIsReported) {
  test::HeadlessRun run;
  // The link leads into a folder that does not exist, so the store cannot create its file through
  // it. It must be laid before Start, which opens the store.
  std::filesystem::create_symlink(run.dir.path() / "gone" / "prefs.sqlite", run.dir.path() / "prefs.sqlite");
  ASSERT_TRUE(run.Start("empty"));
  ScriptDriver& driver = *run.driver;
  const Json s = driver.Execute(R"({"cmd":"state"})");
  EXPECT_EQ(s["saving"], false);
  EXPECT_NE(s["savingProblem"].get<std::string>().find("which does not exist"), std::string::npos) << s.dump();
  // The set answers with a failure, yet the value is taken for this run, as the last check reads
  // it back. The error is about the disk, not about the value.
  const Json set = driver.Execute(R"({"cmd":"prefs_set","key":"SoundOn","int":0})");
  EXPECT_FALSE(set["ok"].get<bool>());
  EXPECT_NE(set["error"].get<std::string>().find("progress is not being saved"), std::string::npos) << set.dump();
  EXPECT_EQ(driver.Execute(R"({"cmd":"prefs","key":"SoundOn"})")["value"], 0);  // the run itself goes on
}

}  // namespace
}  // namespace sky
