#pragma once
// Reading a data file's JSON member by member, for the loaders that check values as they go
// (orders.json, planes.json): the first problem is kept with its full place
// ("predefinedOrders[2].orderItems[0].quantity") and every read after it answers its fallback,
// so a loader reads on without checking after each member and reports only that first problem.
// Values quoted in a message are short excerpts, whatever the file holds.
#include "engine/Math.h"
#include "engine/Reflect.h"
#include "platform/DataFile.h"

#include <string>
#include <string_view>

namespace sky {

// The place of a list's entry: "planes[2]".
inline std::string ListEntry(const std::string& list, size_t i) { return list + "[" + std::to_string(i) + "]"; }

class StrictReader {
 public:
  bool failed() const { return !problem_.empty(); }
  // "PLACE: REASON" of the first problem; empty while there is none.
  const std::string& problem() const { return problem_; }
  void Fail(const std::string& where, const std::string& what) {
    if (problem_.empty()) problem_ = where + ": " + what;
  }

  // The member `name` of the object `obj` found at `where`; null when it is missing (a problem
  // when `required`) or after a problem.
  const Json* Member(const Json& obj, const std::string& where, const char* name, bool required);
  // Whether `v` is an object; a problem if not.
  bool Object(const Json& v, const std::string& where);
  const Json* Array(const Json& obj, const std::string& where, const char* name, bool required);
  std::string String(const Json& obj, const std::string& where, const char* name, bool required);
  // A text the player reads: the file gives a key of the strings table, the answer is its text
  // in the active language (see Strings).
  std::string Text(const Json& obj, const std::string& where, const char* name, bool required);
  bool Bool(const Json& obj, const std::string& where, const char* name, bool fallback);
  // A whole number from `min` to `max`.
  int Int(const Json& obj, const std::string& where, const char* name, bool required, int fallback, int min, int max);
  // A finite number from `min` to `max`.
  float Number(const Json& obj, const std::string& where, const char* name, bool required, float fallback, float min,
               float max);
  // A required colour written "#RRGGBB".
  Color Colour(const Json& obj, const std::string& where, const char* name, Color fallback = {});
  // A required list of three numbers, each from -limit to limit.
  Vec3 Vector(const Json& obj, const std::string& where, const char* name, float limit);

  // A required member naming one of E's members (`what` names the kind in the message: "unknown
  // airport ..."); "None" counts only when `allowNone`.
  template <NamedEnum E>
  E Enum(const Json& obj, const std::string& where, const char* name, const char* what, bool allowNone) {
    const Json* v = Member(obj, where, name, true);
    if (!v) return E{};
    std::string known;
    for (auto& [value, n] : EnumNames<E>::entries) {
      if (!allowNone && std::string_view(n) == "None") continue;
      known += (known.empty() ? "" : ", ") + std::string(n);
    }
    for (auto& [value, n] : EnumAddedNames<E>::entries) known += (known.empty() ? "" : ", ") + n;
    E out{};
    if (!v->is_string() || !EnumFromString(v->get<std::string>(), out) || (!allowNone && EnumToString(out) == "None")) {
      Fail(where + "." + name, std::string("unknown ") + what + " " + JsonExcerpt(*v) + " (known: " + known + ")");
      return E{};
    }
    return out;
  }

 private:
  std::string problem_;
};

// Parses `text` as the JSON of the data file `fileName` and has `read(reader, root, record)`
// fill a fresh record from it, which then replaces `out`. False, with "FILE: REASON" or
// "FILE: PLACE: REASON" in `error` and `out` untouched, when the text is not JSON or `read`
// found a problem: a bad file is never half-loaded.
template <typename T, typename Read>
bool ReadStrictly(std::string_view text, std::string_view fileName, T& out, std::string& error, Read&& read) {
  Json root;
  if (!ParseDataJson(text, fileName, root, error)) return false;
  StrictReader rd;
  T fresh{};
  read(rd, static_cast<const Json&>(root), fresh);
  if (rd.failed()) {
    error = std::string(fileName) + ": " + rd.problem();
    return false;
  }
  out = std::move(fresh);
  return true;
}

}  // namespace sky
