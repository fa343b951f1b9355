/*
 * Checks the conversion between UTC times and ISO 8601 text, and the two clocks that can be set
 * and advanced. Times are compared at millisecond precision, which is also what the text form
 * carries. ManualClock is compared almost exactly because it moves on request, while WallClock
 * keeps running and is given a tolerance.
 */
#include <limits>

#include <gtest/gtest.h>

#include "platform/Clock.h"

namespace sky {
namespace {

using namespace std::chrono;

UtcTime At(int y, unsigned mo, unsigned d, int h, int mi, int s, int ms = 0) {
  return sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s} + milliseconds{ms};
}

TEST(Iso8601, WritesRoundTripText) {
  EXPECT_EQ(FormatUtcIso8601(At(2024, 5, 1, 8, 0, 0)), "2024-05-01T08:00:00.000Z");
  EXPECT_EQ(FormatUtcIso8601(At(1999, 12, 31, 23, 59, 59, 7)), "1999-12-31T23:59:59.007Z");
  // A leap day, the epoch and a date far ahead must come back unchanged, milliseconds included.
  for (UtcTime t : {At(2024, 2, 29, 7, 59, 59, 999), At(1970, 1, 1, 0, 0, 0), At(2100, 3, 1, 12, 30, 15, 250)})
    EXPECT_EQ(ParseUtcIso8601(FormatUtcIso8601(t)), t);
}

TEST(Iso8601, ReadsTheUsualForms) {
  struct Case {
    const char* text;
    UtcTime expected;
  } cases[] = {
      {"2024-05-01T08:00:00Z", At(2024, 5, 1, 8, 0, 0)},
      {"2024-05-01T08:00:00.5Z", At(2024, 5, 1, 8, 0, 0, 500)},
      {"2024-05-01T08:00:00.1234567Z", At(2024, 5, 1, 8, 0, 0, 123)},
      {"2024-05-01T10:00:00+02:00", At(2024, 5, 1, 8, 0, 0)},
      {"2024-05-01T03:30:00-04:30", At(2024, 5, 1, 8, 0, 0)},
      {"2024-05-01 08:00:00", At(2024, 5, 1, 8, 0, 0)},
  };
  // Extra fraction digits are cut, so .1234567 becomes 123 ms. An offset is taken off to reach
  // UTC: 10:00 at +02:00 and 03:30 at -04:30 both mean 08:00. Text without a zone is read as UTC.
  for (auto& c : cases) EXPECT_EQ(ParseUtcIso8601(c.text), c.expected) << c.text;
}

TEST(Iso8601, RefusesEverythingElse) {
  // Near misses count too: 30 February, hour 24, month 13, a doubled Z, a point without digits, a
  // date alone and a one-digit offset hour.
  for (const char* text : {"", "5/1/2024 8:00:00 AM", "01.05.2024 08:00:00", "2024-02-30T00:00:00Z",
                           "2024-05-01T24:00:00Z", "2024-05-01T08:00:00ZZ", "2024-05-01T08:00:00.Z", "2024-05-01",
                           "2024-13-01T00:00:00Z", "2024-05-01T08:00:00+2:00"})
    EXPECT_FALSE(ParseUtcIso8601(text)) << text;
}

TEST(ManualClock, MovesOnlyWhenToldAndAddsSmallStepsExactly) {
  ManualClock clock(At(2024, 5, 1, 7, 59, 0));
  EXPECT_EQ(clock.NowUtc(), At(2024, 5, 1, 7, 59, 0));
  // A frame is about 16.67 ms. Cutting each step to 16 ms would give 57.6 s after 3600 frames, 2.4
  // s short, so the clock has to carry the fractions along.
  for (int i = 0; i < 60 * 60; ++i) clock.Update(1.0f / 60.0f);  // one minute of 60 Hz frames
  EXPECT_LE(abs(duration_cast<milliseconds>(clock.NowUtc() - At(2024, 5, 1, 8, 0, 0)).count()), 1);
  clock.Set(At(2030, 1, 1, 0, 0, 0));
  clock.Advance(86400);
  EXPECT_EQ(clock.NowUtc(), At(2030, 1, 2, 0, 0, 0));
}

// Automation and settings hand the clock any number: steps out of all reason must neither
// overflow the millisecond count nor jump it backwards.
TEST(ManualClock, AbsurdStepsAreHarmless) {
  ManualClock clock(At(2024, 5, 1, 8, 0, 0));
  // Steps that are not finite leave the time as it was, while huge finite ones move it far in the
  // direction of their sign.
  clock.Advance(std::numeric_limits<double>::quiet_NaN());
  clock.Advance(std::numeric_limits<double>::infinity());
  EXPECT_EQ(clock.NowUtc(), At(2024, 5, 1, 8, 0, 0));
  clock.Advance(1e300);
  EXPECT_GT(clock.NowUtc(), At(4000, 1, 1, 0, 0, 0));
  clock.Set(At(2024, 5, 1, 8, 0, 0));
  clock.Advance(-1e300);
  EXPECT_LT(clock.NowUtc(), At(1, 1, 1, 0, 0, 0));
  WallClock wall;
  wall.Advance(1e300);
  EXPECT_GT(wall.NowUtc(), At(4000, 1, 1, 0, 0, 0));
}

TEST(WallClock, SetAndAdvanceShiftIt) {
  WallClock clock;
  clock.Set(At(2024, 5, 1, 8, 0, 0));
  clock.Advance(3600);
  // Real time passes between Set and the reading, so the difference may be slightly positive but
  // not negative.
  auto drift = duration_cast<milliseconds>(clock.NowUtc() - At(2024, 5, 1, 9, 0, 0)).count();
  EXPECT_GE(drift, 0);
  EXPECT_LT(drift, 5000);
}

}  // namespace
}  // namespace sky
