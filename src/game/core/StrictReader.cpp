/*
 * Checks and converts JSON members one at a time, keeping the first problem found. The typed
 * readers fetch their value through Member, which answers null once a problem is recorded, so
 * later reads fall through to their fallbacks without touching the data. A fallback therefore says
 * nothing about success: the caller has to ask failed() before using what was read, as
 * ReadStrictly does.
 */
#include "game/core/StrictReader.h"

#include "game/core/Strings.h"

#include <cmath>
#include <sstream>

namespace sky {
namespace {

// A bound as a designer wrote it: 80, -0.5, 2000.
std::string Short(float f) {
  // Stream output drops trailing zeros, where std::to_string would turn 80 into "80.000000".
  std::ostringstream s;
  s << f;
  return s.str();
}

}  // namespace

// A missing member is reported at the object's own place, while the typed readers report a wrong
// value at `where` plus the member's name. The pointer leads into `obj` and lasts no longer than
// it does.
const Json* StrictReader::Member(const Json& obj, const std::string& where, const char* name, bool required) {
  if (failed()) return nullptr;
  auto it = obj.find(name);
  if (it == obj.end()) {
    if (required) Fail(where, std::string("missing \"") + name + "\"");
    return nullptr;
  }
  return &*it;
}

bool StrictReader::Object(const Json& v, const std::string& where) {
  if (failed()) return false;
  if (!v.is_object()) Fail(where, "expected an object, got " + JsonExcerpt(v));
  return !failed();
}

// Being optional excuses only absence: a member that is present but is not a list is a problem
// even when `required` is false.
const Json* StrictReader::Array(const Json& obj, const std::string& where, const char* name, bool required) {
  const Json* v = Member(obj, where, name, required);
  if (!v) return nullptr;
  if (!v->is_array()) {
    Fail(where + "." + name, "expected a list, got " + JsonExcerpt(*v));
    return nullptr;
  }
  return v;
}

std::string StrictReader::String(const Json& obj, const std::string& where, const char* name, bool required) {
  const Json* v = Member(obj, where, name, required);
  if (!v) return {};
  if (!v->is_string()) {
    Fail(where + "." + name, "expected a text, got " + JsonExcerpt(*v));
    return {};
  }
  return v->get<std::string>();
}

bool StrictReader::Bool(const Json& obj, const std::string& where, const char* name, bool fallback) {
  const Json* v = Member(obj, where, name, false);
  if (!v) return fallback;
  if (!v->is_boolean()) {
    Fail(where + "." + name, "expected true or false, got " + JsonExcerpt(*v));
    return fallback;
  }
  return v->get<bool>();
}

int StrictReader::Int(const Json& obj, const std::string& where, const char* name, bool required, int fallback, int min,
                      int max) {
  const Json* v = Member(obj, where, name, required);
  if (!v) return fallback;
  // A number written with a fraction, such as 3.0, is refused here too, since JSON parsing stores
  // it as floating point.
  if (!v->is_number_integer()) {
    Fail(where + "." + name, "expected a whole number, got " + JsonExcerpt(*v));
    return fallback;
  }
  // Unsigned first: 18446744073709551615 read as a signed number would be -1.
  const bool fits = v->is_number_unsigned()
                        ? max >= 0 && v->get<unsigned long long>() <= static_cast<unsigned long long>(max) &&
                              static_cast<long long>(v->get<unsigned long long>()) >= min
                        : v->get<long long>() >= min && v->get<long long>() <= max;
  // The test for max >= 0 comes before max is cast to unsigned, because a negative max would turn
  // into a huge bound and let everything through. Past this check the value lies within int's
  // range, so the cast below loses nothing.
  if (!fits) {
    Fail(where + "." + name,
         "must be between " + std::to_string(min) + " and " + std::to_string(max) + ", got " + JsonExcerpt(*v));
    return fallback;
  }
  return static_cast<int>(v->get<long long>());
}

float StrictReader::Number(const Json& obj, const std::string& where, const char* name, bool required, float fallback,
                           float min, float max) {
  const Json* v = Member(obj, where, name, required);
  if (!v) return fallback;
  const double d = v->is_number() ? v->get<double>() : 0.0;
  // The finite test is needed on its own: NaN compares false with both bounds and would slip past
  // them.
  if (!v->is_number() || !std::isfinite(d) || d < min || d > max) {
    Fail(where + "." + name, "expected a number from " + Short(min) + " to " + Short(max) + ", got " + JsonExcerpt(*v));
    return fallback;
  }
  return static_cast<float>(d);
}

std::string StrictReader::Text(const Json& obj, const std::string& where, const char* name, bool required) {
  const std::string key = String(obj, where, name, required);
  // An absent optional member is no failure: its empty key goes on to Resolve, which hands it back
  // as an empty text.
  if (failed()) return {};
  std::string text, why;
  if (!strings::Resolve(key, text, why)) {
    Fail(where + "." + name, why);
    return {};
  }
  return text;
}

Color StrictReader::Colour(const Json& obj, const std::string& where, const char* name, Color fallback) {
  const std::string text = String(obj, where, name, true);
  if (failed()) return fallback;
  // The digit check has to precede std::stoul, which would accept the "0x" in "#0x12AB" and stop
  // quietly at the first bad character of "#12zzzz". "#FF8000" passes and is read as 0xFF8000.
  if (text.size() != 7 || text[0] != '#' || text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
    Fail(where + "." + name, "expected a colour \"#RRGGBB\", got \"" + TextExcerpt(text) + "\"");
    return fallback;
  }
  return Color::Hex(static_cast<unsigned>(std::stoul(text.substr(1), nullptr, 16)));
}

Vec3 StrictReader::Vector(const Json& obj, const std::string& where, const char* name, float limit) {
  const Json* v = Member(obj, where, name, true);
  Vec3 out{0.0f};
  if (!v) return out;
  if (!v->is_array() || v->size() != 3) {
    Fail(where + "." + name, "expected a list of 3 numbers, got " + JsonExcerpt(*v));
    return out;
  }
  for (int i = 0; i < 3; ++i) {
    const Json& n = (*v)[static_cast<size_t>(i)];
    if (!n.is_number() || !std::isfinite(n.get<double>()) || std::abs(n.get<double>()) > limit) {
      Fail(where + "." + name,
           "expected numbers between " + Short(-limit) + " and " + Short(limit) + ", got " + JsonExcerpt(*v));
      // Numbers before the bad one are already stored, so [1, 2, "x"] answers (1, 2, 0) rather
      // than zeros.
      return out;
    }
    out[i] = n.get<float>();
  }
  return out;
}

}  // namespace sky
