#pragma once
// Strict reading of the scenes' data files (assets/data/*.json) into records.
//
// A data record lists its fields once, in a template `Fields(v)`; the same list registers the
// record with the field registry (`Reflect` calls `ReflectFields`), so the driver reads a
// loaded record by the names the file uses. Reading is all or nothing: the first problem
// stops it with "FILE: PLACE: REASON" (PLACE like `airports[2].runwayCentre`), the record is
// left untouched and the scene refuses to build, which stops the start.
//
// Rules: every member of a record must be given, except lists (left out, they are empty);
// a member the record does not have is an error (a typo would otherwise be ignored); names of
// enumerations must be members ("Hospital"), not numbers; colours are "#RRGGBB", "#RRGGBBAA",
// "#RRGGBB/ALPHA" (alpha 0..1) or a list of four numbers.
#include "engine/Reflect.h"
#include "game/core/Strings.h"
#include "platform/DataFile.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace sky {

namespace data {

// The text for a player-text member's value; false with the reason.
bool ResolveText(const Json& j, std::string& out, std::string& why);

// Collects a record's member names.
struct NameList {
  std::vector<std::string> names;
  template <typename T, typename F>
  void operator()(const char* name, F T::*) {
    names.emplace_back(name);
  }
  template <typename T, typename F>
  void operator()(const char* name, F T::*, PlayerText) {
    names.emplace_back(name);
  }
};

template <typename T>
concept Record = requires(NameList& v) {
  T::Fields(v);
};

template <typename T>
struct IsList : std::false_type {};
template <typename E>
struct IsList<std::vector<E>> : std::true_type {};

template <typename T>
struct Registrar {
  Reflector<T>& r;
  template <typename F>
  void operator()(const char* name, F T::*member) {
    r.Field(name, member);
  }
  template <typename F>
  void operator()(const char* name, F T::*member, PlayerText) {
    r.Field(name, member);
  }
};

// "#RRGGBB" and its forms as a colour; false for any other text.
bool ParseColor(std::string_view text, Color& out);
std::string Describe(const Json& j);

class Reader {
 public:
  bool failed() const { return !problem.empty(); }
  void Fail(const std::string& where, const std::string& what) {
    if (problem.empty()) problem = where + ": " + what;
  }

  template <typename F>
  void Read(const Json& j, const std::string& where, F& out) {
    if (failed()) return;
    if constexpr (IsList<F>::value) {
      if (!j.is_array()) return Fail(where, "expected a list, got " + Describe(j));
      F list(j.size());
      for (size_t i = 0; i < j.size() && !failed(); ++i) Read(j[i], where + "[" + std::to_string(i) + "]", list[i]);
      out = std::move(list);
    } else if constexpr (Record<F>) {
      if (!j.is_object()) return Fail(where, "expected an object, got " + Describe(j));
      NameList known;
      F::Fields(known);
      for (auto& [key, value] : j.items()) {
        bool found = false;
        for (const std::string& n : known.names) found = found || n == key;
        if (!found) return Fail(Join(where, key), "unknown member (known: " + Known(known.names) + ")");
      }
      MemberReader<F> members{*this, j, where, out};
      F::Fields(members);
    } else if constexpr (NamedEnum<F>) {
      std::vector<std::string> names;
      for (auto& [value, name] : EnumNames<F>::entries) names.emplace_back(name);
      if (!j.is_string() || !EnumFromString(j.get<std::string>(), out))
        Fail(where, "unknown name " + Describe(j) + " (known: " + Known(names) + ")");
    } else {
      std::string err = ValueTraits<F>::FromJson(j, out);
      if constexpr (std::is_same_v<F, Color>) {
        if (!err.empty() && j.is_string())
          err =
              ParseColor(j.get<std::string>(), out) ? "" : "expected a colour such as \"#FFB400\", got " + Describe(j);
      }
      if (!err.empty()) Fail(where, err);
    }
  }

  std::string problem;

 private:
  template <typename R>
  struct MemberReader {
    Reader& rd;
    const Json& obj;
    const std::string& where;
    R& out;
    template <typename T, typename F>
    void operator()(const char* name, F T::*member) {
      auto it = obj.find(name);
      if (it == obj.end()) {
        if constexpr (!IsList<F>::value) rd.Fail(where, std::string("missing \"") + name + "\"");
        return;
      }
      rd.Read(*it, Join(where, name), out.*member);
    }
    template <typename T, typename F>
    void operator()(const char* name, F T::*member, PlayerText) {
      (*this)(name, member);
      if (rd.failed()) return;
      auto it = obj.find(name);
      if (it == obj.end()) return;
      if constexpr (std::is_same_v<F, std::string>) {
        std::string why;
        if (!ResolveText(*it, out.*member, why)) rd.Fail(Join(where, name), why);
      } else if constexpr (std::is_same_v<F, std::vector<std::string>>) {
        for (size_t i = 0; i < it->size() && !rd.failed(); ++i) {
          std::string why;
          if (!ResolveText((*it)[i], (out.*member)[i], why))
            rd.Fail(Join(where, name) + "[" + std::to_string(i) + "]", why);
        }
      }
    }
  };

  static std::string Join(const std::string& where, const std::string& name) {
    return where == "top level" ? name : where + "." + name;
  }
  static std::string Known(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
    return s;
  }
};

// The text of a file, or false with "FILE: REASON" ("cannot be opened", "is a folder, not a
// file", ...).
bool ReadText(const std::filesystem::path& file, std::string& text, std::string& error);

}  // namespace data

// Registers a data record's fields with the field registry.
template <typename T>
void ReflectFields(Reflector<T>& r) {
  data::Registrar<T> reg{r};
  T::Fields(reg);
}

// What a data file's form cannot say (names that must resolve, sizes that must make sense):
// "PLACE: REASON" for the first problem of a read record, empty when it can be used.
template <typename R>
using DataCheck = std::string (*)(const R&);

// Reads the text of a data file into `out`, then has `check` (when given) look at the record;
// nothing changes on failure.
template <data::Record R>
bool ParseDataFile(std::string_view text, std::string_view fileName, R& out, std::string& error,
                   std::type_identity_t<DataCheck<R>> check = nullptr) {
  Json root;
  if (!ParseDataJson(text, fileName, root, error)) return false;
  data::Reader rd;
  R fresh{};
  rd.Read(root, "top level", fresh);
  if (!rd.failed() && check) rd.problem = check(fresh);
  if (rd.failed()) {
    error = std::string(fileName) + ": " + rd.problem;
    return false;
  }
  out = std::move(fresh);
  return true;
}

template <data::Record R>
bool LoadDataFile(const std::filesystem::path& file, R& out, std::string& error,
                  std::type_identity_t<DataCheck<R>> check = nullptr) {
  std::string text;
  if (!ReadDataFile(file, text, error)) return false;
  return ParseDataFile(text, file.string(), out, error, check);
}

}  // namespace sky
