// The member reader behind orders.json and planes.json: each kind of value refused with its
// full place and a short excerpt of what was written, only the first problem kept, and the
// whole file's error naming the file.
#include "game/core/StrictReader.h"

#include "game/core/Enums.h"

#include <gtest/gtest.h>

#include <functional>

namespace sky {
namespace {

// One row of the table. What the read returns is ignored; only the problem text left in the reader
// is compared.
struct Case {
  const char* json;                                      // the object at "o"
  std::function<void(StrictReader&, const Json&)> read;  // reads one member of it
  const char* problem;                                   // "" when it reads cleanly
};

// A missing member is reported at the object that lacks it ("o: missing ..."), while a bad value
// is reported at the member itself ("o.name: ..."). The messages are compared whole, so a change
// of wording in the reader must be made here too.
TEST(StrictReader, EachValueIsRefusedWithItsPlaceAndWhatWasWritten) {
  const Case cases[] = {
      {R"({})", [](StrictReader& r, const Json& o) { r.String(o, "o", "name", true); }, "o: missing \"name\""},
      {R"({})", [](StrictReader& r, const Json& o) { r.String(o, "o", "name", false); }, ""},
      {R"({"name":5})", [](StrictReader& r, const Json& o) { r.String(o, "o", "name", true); },
       "o.name: expected a text, got 5"},
      {R"({"on":"yes"})", [](StrictReader& r, const Json& o) { r.Bool(o, "o", "on", false); },
       "o.on: expected true or false, got \"yes\""},
      {R"({"n":2.5})", [](StrictReader& r, const Json& o) { r.Int(o, "o", "n", true, 0, 0, 10); },
       "o.n: expected a whole number, got 2.5"},
      {R"({"n":11})", [](StrictReader& r, const Json& o) { r.Int(o, "o", "n", true, 0, 0, 10); },
       "o.n: must be between 0 and 10, got 11"},
      // Past a signed 64-bit number: named as written, never wrapped round to -1.
      {R"({"n":18446744073709551615})", [](StrictReader& r, const Json& o) { r.Int(o, "o", "n", true, 0, 0, 10); },
       "o.n: must be between 0 and 10, got 18446744073709551615"},
      {R"({"n":-1})", [](StrictReader& r, const Json& o) { r.Int(o, "o", "n", true, 0, -5, -2); },
       "o.n: must be between -5 and -2, got -1"},
      {R"({"x":1.5})", [](StrictReader& r, const Json& o) { r.Number(o, "o", "x", true, 0.0f, -0.5f, 1.0f); },
       "o.x: expected a number from -0.5 to 1, got 1.5"},
      {R"({"x":"1"})", [](StrictReader& r, const Json& o) { r.Number(o, "o", "x", true, 0.0f, 80.0f, 2000.0f); },
       "o.x: expected a number from 80 to 2000, got \"1\""},
      {R"({"c":"#12345G"})", [](StrictReader& r, const Json& o) { r.Colour(o, "o", "c"); },
       "o.c: expected a colour \"#RRGGBB\", got \"#12345G\""},
      {R"({"c":""})", [](StrictReader& r, const Json& o) { r.Colour(o, "o", "c"); },
       "o.c: expected a colour \"#RRGGBB\", got \"\""},
      {R"({"v":[1,2]})", [](StrictReader& r, const Json& o) { r.Vector(o, "o", "v", 10.0f); },
       "o.v: expected a list of 3 numbers, got [1,2]"},
      {R"({"v":[1,2,30]})", [](StrictReader& r, const Json& o) { r.Vector(o, "o", "v", 10.0f); },
       "o.v: expected numbers between -10 and 10, got [1,2,30]"},
      {R"({"l":{}})", [](StrictReader& r, const Json& o) { r.Array(o, "o", "l", true); },
       "o.l: expected a list, got {}"},
      {R"({"id":"None"})", [](StrictReader& r, const Json& o) { r.Enum<RunWayName>(o, "o", "id", "airport", false); },
       "o.id: unknown airport \"None\" (known: Hospital, Wind_Turbine, Foggy_Island, Island_Hub)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Each row needs a reader of its own: a problem sticks, and a reader that already holds one
    // would report it again for every later row.
    StrictReader rd;
    c.read(rd, Json::parse(c.json));
    EXPECT_EQ(rd.problem(), c.problem);
  }
}

// The first half reads good values with no problem recorded; the second half records one by hand
// and shows that the same object then yields fallbacks.
TEST(StrictReader, ReadsValuesAndKeepsOnlyTheFirstProblem) {
  const Json o = Json::parse(R"({"n":7,"x":0.25,"c":"#FFB400","v":[1,-2,3],"id":"Hospital","s":"hi"})");
  StrictReader rd;
  // The arguments after the member name are whether it is required, the fallback, and the lowest
  // and highest value allowed.
  EXPECT_EQ(rd.Int(o, "o", "n", true, 0, 0, 10), 7);
  // An absent optional member gives the fallback, 4, and is not a problem: failed() is still false
  // below.
  EXPECT_EQ(rd.Int(o, "o", "missing", false, 4, 0, 10), 4);
  EXPECT_FLOAT_EQ(rd.Number(o, "o", "x", true, 0.0f, 0.0f, 1.0f), 0.25f);
  EXPECT_EQ(rd.Colour(o, "o", "c"), Color::Hex(0xFFB400));
  // The last argument bounds the size of each component in both directions, so -2 passes with a
  // limit of 10.
  EXPECT_EQ(rd.Vector(o, "o", "v", 10.0f), Vec3(1.0f, -2.0f, 3.0f));
  EXPECT_EQ(rd.Enum<RunWayName>(o, "o", "id", "airport", false), RunWayName::Hospital);
  EXPECT_FALSE(rd.failed());

  rd.Fail("o.first", "wrong");
  EXPECT_EQ(rd.String(o, "o", "s", true), "") << "after a problem every read answers its fallback";
  // The member holds 7 and would read well, but the reader has already failed, so the fallback 3
  // comes back.
  EXPECT_EQ(rd.Int(o, "o", "n", true, 3, 0, 10), 3);
  // Reading the number 7 as a text would be a problem in its own right; it must not replace the
  // one already kept.
  rd.String(o, "o", "n", true);
  EXPECT_EQ(rd.problem(), "o.first: wrong");
}

// The output must change only on success. One good read sets the name to "a", and each refused
// text after it has to leave that value standing.
TEST(StrictReader, AWholeFileNamesItselfBeforeThePlaceAndIsNeverHalfLoaded) {
  std::string error;
  std::string name = "before";
  auto readName = [](StrictReader& rd, const Json& root, std::string& out) {
    // Members can only be looked up in an object, so this check comes first. For "[]" it records
    // the problem and the reader stops here.
    if (!rd.Object(root, "top level")) return;
    out = rd.String(root, "top level", "name", true);
  };
  EXPECT_TRUE(ReadStrictly(R"({"name":"a"})", "a.json", name, error, readName)) << error;
  EXPECT_EQ(name, "a");
  // With {} the callback still assigns the empty fallback to its output before the failure is
  // noticed, so the caller's name survives only if that output is not passed on. The row of 100
  // brackets is well-formed JSON and is refused for its depth alone.
  const std::pair<std::string, std::string> refused[] = {
      {R"({})", "a.json: top level: missing \"name\""},
      {"[]", "a.json: top level: expected an object, got []"},
      {"{", "a.json: not valid JSON"},
      {std::string(100, '[') + std::string(100, ']'), "a.json: lists and objects nest deeper than 64"},
  };
  for (const auto& [text, message] : refused) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ReadStrictly(text, "a.json", name, error, readName));
    // Only the start of the message is compared, which leaves room for details after it, such as
    // those of a JSON parse error.
    EXPECT_EQ(error.rfind(message, 0), 0u) << error;
    EXPECT_EQ(name, "a");
  }
}

}  // namespace
}  // namespace sky
