/*
 * Implements the two clocks and the conversion between instants and ISO 8601 text. Both clocks
 * limit a step in the same way, but WallClock stores a shift from the computer's time while
 * ManualClock stores the instant itself plus a remainder. The parser moves one position through
 * the text and reads back what the formatter writes for years 0 to 9999.
 */
#include "platform/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <fmt/format.h>

namespace sky {

namespace {
// About 3,000 years: far beyond any date the game meets, and far inside the range of the
// millisecond count, so no step can overflow it.
constexpr double kMaxStepSeconds = 1e11;
double ClampStep(double seconds) {
  // NaN would pass through clamp unchanged and has no valid integer conversion, so it counts as no
  // step, as do infinities.
  if (!std::isfinite(seconds)) return 0;
  return std::clamp(seconds, -kMaxStepSeconds, kMaxStepSeconds);
}
// Rounds to the nearest millisecond: 0.0004 s becomes 0 and, unlike in ManualClock, is not carried
// over.
std::chrono::milliseconds SecondsToMs(double seconds) {
  return std::chrono::milliseconds(static_cast<long long>(std::llround(ClampStep(seconds) * 1000.0)));
}
}  // namespace

UtcTime WallClock::NowUtc() const {
  return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now()) + offset_;
}

const Clock& DefaultClock() {
  static const WallClock clock;
  return clock;
}

// Replaces any earlier shift. Set to 12:00 when the computer says 10:00, the offset is two hours
// and time runs on from there.
void WallClock::Set(UtcTime now) {
  offset_ = now - std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

void WallClock::Advance(double seconds) { offset_ += SecondsToMs(seconds); }

void ManualClock::Set(UtcTime now) {
  now_ = now;
  // The remainder belonged to the old instant and would leak into the next step.
  fraction_ = 0;
}

void ManualClock::Advance(double seconds) {
  double ms = ClampStep(seconds) * 1000.0 + fraction_;
  // Floor keeps the remainder in 0 to 1 for backward steps too: -0.4 ms moves the clock back 1 and
  // carries 0.6. Truncating would carry a negative remainder.
  double whole = std::floor(ms);
  fraction_ = ms - whole;
  now_ += std::chrono::milliseconds(static_cast<long long>(whole));
}

std::string FormatUtcIso8601(UtcTime time) {
  using namespace std::chrono;
  // Floor gives the right day before 1970 as well: one millisecond before the epoch prints as
  // 1969-12-31T23:59:59.999Z.
  auto day = floor<days>(time);
  year_month_day ymd{day};
  hh_mm_ss hms{time - day};
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", static_cast<int>(ymd.year()),
                     static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), hms.hours().count(),
                     hms.minutes().count(), hms.seconds().count(), hms.subseconds().count());
}

namespace {
// Reads exactly n decimal digits at pos.
bool Digits(std::string_view s, size_t& pos, size_t n, int& out) {
  // On failure neither pos nor out changes.
  if (pos + n > s.size()) return false;
  int v = 0;
  for (size_t i = 0; i < n; ++i) {
    char c = s[pos + i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  pos += n;
  out = v;
  return true;
}
bool Expect(std::string_view s, size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}
}  // namespace

std::optional<UtcTime> ParseUtcIso8601(std::string_view s) {
  using namespace std::chrono;
  size_t pos = 0;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
  if (!Digits(s, pos, 4, y) || !Expect(s, pos, '-') || !Digits(s, pos, 2, mo) || !Expect(s, pos, '-') ||
      !Digits(s, pos, 2, d))
    return std::nullopt;
  if (pos >= s.size() || (s[pos] != 'T' && s[pos] != 't' && s[pos] != ' ')) return std::nullopt;
  ++pos;
  if (!Digits(s, pos, 2, h) || !Expect(s, pos, ':') || !Digits(s, pos, 2, mi) || !Expect(s, pos, ':') ||
      !Digits(s, pos, 2, sec))
    return std::nullopt;
  long long ms = 0;
  if (pos < s.size() && (s[pos] == '.' || s[pos] == ',')) {
    ++pos;
    size_t start = pos;
    // The scale runs 100, 10, 1, then 0, so ".5" gives 500 ms and ".1239" gives 123.
    long long scale = 100;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
      ms += (s[pos] - '0') * scale;  // digits past milliseconds are dropped
      scale /= 10;
      ++pos;
    }
    if (pos == start) return std::nullopt;
  }
  minutes zone{0};
  if (pos < s.size()) {
    char c = s[pos];
    if (c == 'Z' || c == 'z') {
      ++pos;
    } else if (c == '+' || c == '-') {
      ++pos;
      int zh = 0, zm = 0;
      if (!Digits(s, pos, 2, zh) || !Expect(s, pos, ':') || !Digits(s, pos, 2, zm) || zh > 23 || zm > 59)
        return std::nullopt;
      zone = minutes(zh * 60 + zm);
      if (c == '-') zone = -zone;
    } else {
      return std::nullopt;
    }
  }
  // Anything left over, even a space, rejects the whole text.
  if (pos != s.size()) return std::nullopt;
  year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // ok() refuses dates that don't exist, such as 2023-02-29; hour 24 and second 60 are refused as
  // well.
  if (!ymd.ok() || h > 23 || mi > 59 || sec > 59) return std::nullopt;
  UtcTime t = sys_days{ymd} + hours{h} + minutes{mi} + seconds{sec} + milliseconds{ms};
  // The text holds local time, so the zone is subtracted: 10:00+02:00 becomes 08:00 UTC.
  return t - zone;
}

}  // namespace sky
