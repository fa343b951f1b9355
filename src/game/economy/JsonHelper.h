/*
 * Converts records to JSON text and back by walking, at compile time, the tuple that a record's
 * JsonFields() returns. On writing, ToValue picks a form by member type and calls RecordToObject
 * for nested records; on reading, FromValue and ObjectToRecord mirror that pair and check types as
 * they go. Reading stops at the first mismatch, whose message carries a path built up on the way
 * down, such as "the file.Items[2].isUnlock should be true or false but is number". JsonHelper
 * turns the outcome into a Result and handles the top-level object.
 */
#pragma once
// Turns lists of plain records into the compact JSON text of the save files and back:
// {"Items":[{...},{...}]}, each record's members in declaration order. A record describes
// itself once with a static JsonFields() listing its members in that order.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/Result.h"

namespace sky {

// The name is a bare pointer that is not owned, so it has to outlive the field, as a string
// literal does.
template <typename Record, typename Member>
struct JsonField {
  const char* name;
  Member Record::*member;
};

template <typename Record, typename Member>
constexpr JsonField<Record, Member> Field(const char* name, Member Record::*member) {
  return {name, member};
}

// Reading starts from a default-made record and overwrites what the text supplies, hence the need
// for a default constructor.
template <typename T>
concept JsonRecord = std::is_default_constructible_v<T> && requires {
  T::JsonFields();
};

namespace json_detail {

using Json = nlohmann::ordered_json;

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename M>
Json ToValue(const M& value);

template <JsonRecord T>
Json RecordToObject(const T& record) {
  Json out = Json::object();
  // The comma fold runs left to right and ordered_json keeps insertion order, so the tuple's order
  // becomes the order in the text.
  std::apply([&](auto... field) { ((out[field.name] = ToValue(record.*(field.member))), ...); }, T::JsonFields());
  return out;
}

template <typename M>
Json ToValue(const M& value) {
  if constexpr (std::is_same_v<M, bool> || std::is_same_v<M, std::string>) {
    return Json(value);
  } else if constexpr (std::is_same_v<M, float>) {
    // The shortest text that reads back as the same float ("0.1", not 0.10000000149011612).
    if (!std::isfinite(value)) return Json(0.0);
    // Only finite values get here: JSON has no form for NaN or infinity, so those became 0.0
    // above.
    return Json::parse(fmt::format("{}", value));
  } else if constexpr (std::is_arithmetic_v<M>) {
    return Json(value);
  } else if constexpr (std::is_enum_v<M>) {
    // Enums are stored by number, so renumbering the enumerators changes the meaning of files
    // already saved.
    return Json(static_cast<std::underlying_type_t<M>>(value));
  } else if constexpr (IsVector<M>::value) {
    // Made as an array explicitly, so that an empty list is written as [] and not as null.
    Json out = Json::array();
    for (const auto& item : value) out.push_back(ToValue(item));
    return out;
  } else {
    static_assert(JsonRecord<M>, "a member must be a number, bool, text, enum, list or record");
    return RecordToObject(value);
  }
}

template <typename M>
bool FromValue(const Json& j, M& out, std::string& error, const std::string& where);

template <JsonRecord T>
bool ObjectToRecord(const Json& j, T& out, std::string& error, const std::string& where) {
  if (!j.is_object()) {
    error = where + " is not a JSON object";
    return false;
  }
  // Once ok is false the && skips the remaining fields, which keeps the first error from being
  // overwritten. Fields read before the failure stay changed in out, so a caller must discard the
  // record when this returns false.
  bool ok = true;
  // Members missing from the text keep their default; unknown members are ignored.
  std::apply(
      [&](auto... field) {
        ((ok = ok && (!j.contains(field.name) ||
                      FromValue(j.at(field.name), out.*(field.member), error, where + "." + field.name))),
         ...);
      },
      T::JsonFields());
  return ok;
}

template <typename M>
bool FromValue(const Json& j, M& out, std::string& error, const std::string& where) {
  auto wrong = [&](const char* expected) {
    error = fmt::format("{} should be {} but is {}", where, expected, j.type_name());
    return false;
  };
  // bool is also an integral type, so it has to be tested before the integer branch.
  if constexpr (std::is_same_v<M, bool>) {
    if (!j.is_boolean()) return wrong("true or false");
    out = j.get<bool>();
  } else if constexpr (std::is_same_v<M, std::string>) {
    // A null empties the text even if the member has a non-empty default, whereas a missing member
    // keeps that default.
    if (j.is_null()) {
      out.clear();
    } else {
      if (!j.is_string()) return wrong("a text");
      out = j.get<std::string>();
    }
  } else if constexpr (std::is_floating_point_v<M>) {
    if (!j.is_number()) return wrong("a number");
    out = static_cast<M>(j.get<double>());
  } else if constexpr (std::is_integral_v<M> || std::is_enum_v<M>) {
    using I = typename std::conditional_t<std::is_enum_v<M>, std::underlying_type<M>, std::type_identity<M>>::type;
    // The parser's number kind decides: 3 passes, but 3.0 is held as floating point and is
    // refused.
    if (!j.is_number_integer()) return wrong("a whole number");
    // The parser holds non-negative whole numbers as unsigned and negative ones as signed, so each
    // kind is compared in its own 64-bit type before narrowing. For an 8-bit unsigned member, 300
    // fails against the maximum 255 and -1 fails against the minimum 0. An enum is checked against
    // the range of its underlying type.
    bool fits = j.is_number_unsigned()
                    ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<I>::max())
                    : j.get<std::int64_t>() >= static_cast<std::int64_t>(std::numeric_limits<I>::min()) &&
                          j.get<std::int64_t>() <= static_cast<std::int64_t>(std::numeric_limits<I>::max());
    if (!fits) return wrong("a whole number in range");
    out = static_cast<M>(j.is_number_unsigned() ? static_cast<I>(j.get<std::uint64_t>())
                                                : static_cast<I>(j.get<std::int64_t>()));
  } else if constexpr (IsVector<M>::value) {
    if (!j.is_array()) return wrong("a list");
    // Filled apart and moved over at the end, so a bad element leaves out as it was, and a good
    // list replaces the default contents instead of adding to them.
    M items;
    for (size_t i = 0; i < j.size(); ++i) {
      typename M::value_type item{};
      if (!FromValue(j[i], item, error, fmt::format("{}[{}]", where, i))) return false;
      items.push_back(std::move(item));
    }
    out = std::move(items);
  } else {
    return ObjectToRecord(j, out, error, where);
  }
  return true;
}

inline std::string Dump(const Json& j, bool pretty) {
  // Invalid UTF-8 in a text is replaced rather than thrown.
  return j.dump(pretty ? 4 : -1, ' ', false, Json::error_handler_t::replace);
}

inline Result<Json> Parse(std::string_view text) {
  // The last argument turns exceptions off; bad text then comes back as a discarded value, which
  // is tested next.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) return Result<Json>::Failure("the text is not valid JSON");
  return j;
}

}  // namespace json_detail

// The array wrapper of the save files; static operations only.
class JsonHelper {
 public:
  // Exists only to give the JSON text its top-level object.
  template <JsonRecord T>
  struct Wrapper {
    std::vector<T> Items;
    static constexpr auto JsonFields() { return std::make_tuple(Field("Items", &Wrapper::Items)); }
  };

  template <JsonRecord T>
  static Result<std::vector<T>> FromJson(std::string_view json) {
    auto parsed = json_detail::Parse(json);
    if (!parsed) return Result<std::vector<T>>::Failure(parsed.Error());
    const auto& j = parsed.Value();
    if (!j.is_object()) return Result<std::vector<T>>::Failure("the text is not a JSON object");
    // ObjectToRecord accepts missing members, so without this test a text lacking the list would
    // pass as an empty one. {"Items":[]} is still a valid empty list.
    if (!j.contains("Items")) return Result<std::vector<T>>::Failure("the text has no \"Items\" list");
    Wrapper<T> wrapper;
    std::string error;
    if (!json_detail::FromValue(j, wrapper, error, "the file")) return Result<std::vector<T>>::Failure(error);
    return std::move(wrapper.Items);
  }

  template <JsonRecord T>
  static std::string ToJson(const std::vector<T>& array) {
    return ToJson(array, false);
  }

  template <JsonRecord T>
  static std::string ToJson(const std::vector<T>& array, bool prettyPrint) {
    Wrapper<T> wrapper{array};
    return json_detail::Dump(json_detail::ToValue(wrapper), prettyPrint);
  }

  // One record on its own, without the wrapper.
  template <JsonRecord T>
  static std::string RecordToJson(const T& record, bool prettyPrint = false) {
    return json_detail::Dump(json_detail::ToValue(record), prettyPrint);
  }

  template <JsonRecord T>
  static Result<T> RecordFromJson(std::string_view json) {
    auto parsed = json_detail::Parse(json);
    if (!parsed) return Result<T>::Failure(parsed.Error());
    T record{};
    std::string error;
    // FromValue also rejects a top-level value that is not an object, so no separate test is
    // needed here.
    if (!json_detail::FromValue(parsed.Value(), record, error, "the record")) return Result<T>::Failure(error);
    return record;
  }
};

}  // namespace sky
