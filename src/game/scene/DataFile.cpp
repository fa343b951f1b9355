/*
 * Turns data-file values into usable ones: strings-table keys into text, and colour notation into
 * a Color. Each conversion returns false on failure; ResolveText also gives a reason, quoting the
 * wrong JSON through Describe, while ParseColor leaves its output untouched.
 */
#include "game/scene/DataFile.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace sky::data {
namespace {

// Does no bounds check: the caller must ensure two characters exist from `at`. Writes `out` only
// when both are hex digits.
bool HexByte(std::string_view s, size_t at, unsigned& out) {
  unsigned v = 0;
  for (size_t i = at; i < at + 2; ++i) {
    const char c = s[i];
    v <<= 4;
    if (c >= '0' && c <= '9')
      v |= static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f')
      v |= static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      v |= static_cast<unsigned>(c - 'A' + 10);
    else
      return false;
  }
  out = v;
  return true;
}

}  // namespace

bool ResolveText(const Json& j, std::string& out, std::string& why) {
  if (!j.is_string()) {
    why = "expected a key of the strings table, got " + Describe(j);
    return false;
  }
  return strings::Resolve(j.get<std::string>(), out, why);
}

bool ParseColor(std::string_view text, Color& out) {
  if (text.size() < 7 || text[0] != '#') return false;
  unsigned r = 0, g = 0, b = 0, a = 255;
  if (!HexByte(text, 1, r) || !HexByte(text, 3, g) || !HexByte(text, 5, b)) return false;
  float alpha = 1.0f;
  // Tested before the nine-character form, since "#102030/1" is also nine long; the slash marks a
  // decimal alpha.
  if (text.size() > 8 && text[7] == '/') {
    const std::string rest(text.substr(8));
    char* end = nullptr;
    const double v = std::strtod(rest.c_str(), &end);
    // NaN would pass both range comparisons, so isfinite must reject it.
    if (end == rest.c_str() || *end != '\0' || !std::isfinite(v) || v < 0.0 || v > 1.0) return false;
    alpha = static_cast<float>(v);
  } else if (text.size() == 9) {
    if (!HexByte(text, 7, a)) return false;
    alpha = static_cast<float>(a) / 255.0f;
  } else if (text.size() != 7) {
    return false;
  }
  out = Color::Hex((r << 16) | (g << 8) | b, alpha);
  return true;
}

std::string Describe(const Json& j) {
  std::string s = j.dump();
  // 57 characters plus three dots keep the limit of 60.
  if (s.size() > 60) s = s.substr(0, 57) + "...";
  return s;
}

bool ReadText(const std::filesystem::path& file, std::string& text, std::string& error) {
  return ReadDataFile(file, text, error);
}

}  // namespace sky::data
