#pragma once
// The few standard library pieces the web build's libc++ (Emscripten's, version 13) does not
// have yet, under names that mean the same thing on every build:
//   co::coroutine_handle, co::suspend_always, co::suspend_never, co::noop_coroutine
//     (std:: where <coroutine> exists, std::experimental:: on the older libc++);
//   compat::FromChars for double (std::from_chars where it parses floating point, otherwise
//     strtod held to from_chars' rules: no leading blanks, no '+', no hexadecimal).
#include <charconv>
#include <string_view>
#include <system_error>

#if __has_include(<coroutine>)
#include <coroutine>
namespace sky::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace sky::co
#else
#include <experimental/coroutine>
namespace sky::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace sky::co
#endif

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace sky::compat {

// Integers go straight to std::from_chars, which every library has.
template <typename Int>
std::from_chars_result FromChars(const char* first, const char* last, Int& value) {
  return std::from_chars(first, last, value);
}

// std::from_chars for double, built on strtod (C locale); every build compiles it so the desktop
// tests can hold it to the real one.
inline std::from_chars_result FromCharsByStrtod(const char* first, const char* last, double& value) {
  const std::string_view text(first, static_cast<size_t>(last - first));
  auto invalid = [&] { return std::from_chars_result{first, std::errc::invalid_argument}; };
  if (text.empty()) return invalid();
  const size_t sign = text[0] == '-' ? 1 : 0;
  if (text.size() == sign) return invalid();
  const char lead = text[sign];
  // strtod also takes blanks, '+' and "0x..."; std::from_chars takes none of them.
  if (lead == ' ' || lead == '\t' || lead == '\n' || lead == '\r' || lead == '\f' || lead == '\v' || lead == '+')
    return invalid();
  if (lead == '0' && text.size() > sign + 1 && (text[sign + 1] == 'x' || text[sign + 1] == 'X')) {
    value = sign ? -0.0 : 0.0;
    return {first + sign + 1, std::errc()};
  }
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(copy.c_str(), &end);
  if (end == copy.c_str()) return invalid();
  const char* stop = first + (end - copy.c_str());
  if (errno == ERANGE && (parsed == HUGE_VAL || parsed == -HUGE_VAL || parsed == 0.0))
    return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc()};
}

inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
  return FromCharsByStrtod(first, last, value);
#else
  return std::from_chars(first, last, value);
#endif
}

}  // namespace sky::compat
