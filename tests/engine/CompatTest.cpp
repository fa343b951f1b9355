// The web build's stand-in for floating-point std::from_chars must read exactly what the real
// one reads: the same value, the same stopping place, the same error.
#include "engine/Compat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace sky {
namespace {

TEST(Compat, FromCharsByStrtodMatchesFromChars) {
  const char* cases[] = {
      "0",     "-0",     "1.5",    "-2.25e3", "3.",   ".5",  "1e-5",    "42abc", "7 ",
      "1e400", "-1e400", "1e-400", "inf",     "-inf", "nan", "0x1p3",   "-0x10", " 1",
      "+1",    "-",      "",       "abc",     "1e",   "1e+", "2.5e+2x", "00012", "1.7976931348623157e308"};
  for (const char* text : cases) {
    SCOPED_TRACE(std::string("input \"") + text + "\"");
    const char* end = text + std::strlen(text);
    double want = -7.0, got = -7.0;
    const auto a = std::from_chars(text, end, want);
    const auto b = compat::FromCharsByStrtod(text, end, got);
    EXPECT_EQ(b.ec, a.ec);
    EXPECT_EQ(b.ptr - text, a.ptr - text);
    if (a.ec != std::errc()) continue;
    if (std::isnan(want)) {
      EXPECT_TRUE(std::isnan(got));
    } else {
      EXPECT_EQ(got, want);
      EXPECT_EQ(std::signbit(got), std::signbit(want));
    }
  }
}

}  // namespace
}  // namespace sky
