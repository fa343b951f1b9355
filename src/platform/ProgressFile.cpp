/*
 * Turns a store's entries into checksummed JSON text and back. Writing stores each value with its
 * kind and adds a hash of a canonical form of the entries. Reading checks size, JSON, format
 * marker and version, then fields and entries, and finally hashes the decoded entries again to
 * compare. Both directions share the same canonical form, so a change to it makes files written
 * earlier fail the checksum. Export and import wrap these two steps around a store, which is
 * touched only after the whole text has been accepted.
 */
#include "platform/ProgressFile.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

#include <fmt/format.h>

#include "platform/DataFile.h"

namespace sky::ProgressFile {

namespace {

using nlohmann::json;

// These names go into both the file and the checksum, and ReadEntry matches them literally, so the
// three places must change together.
const char* KindName(const StoredValue& v) {
  return std::holds_alternative<int>(v) ? "int" : std::holds_alternative<double>(v) ? "number" : "text";
}

// NaN is tested first because it compares false with everything and would otherwise come out as
// "Infinity".
std::string NonFiniteName(double d) { return std::isnan(d) ? "NaN" : d < 0 ? "-Infinity" : "Infinity"; }

// The text the checksum is taken over: each entry's key, kind and value, as the reader will see
// them, so that the sum does not depend on how the JSON was spaced or its numbers spelled.
std::string Canonical(const StoredEntries& entries) {
  // An entry cash = 250.5 adds "cash", NUL, "number", NUL, "250.5" and a newline. The kind keeps
  // an int and a number of equal value apart. Iteration order is part of the result too.
  std::string out;
  for (const auto& [key, value] : entries) {
    out += key;
    out += '\0';
    out += KindName(value);
    out += '\0';
    if (const int* i = std::get_if<int>(&value))
      out += std::to_string(*i);
    else if (const double* d = std::get_if<double>(&value))
      out += std::isfinite(*d) ? fmt::format("{}", *d) : NonFiniteName(*d);
    else
      out += std::get<std::string>(value);
    out += '\n';
  }
  return out;
}

std::string Checksum(const StoredEntries& entries) {
  // This is 64-bit FNV-1a: XOR the byte, then multiply, with unsigned overflow wrapping as the
  // hash requires. With no entries the loop never runs and the result is the start value,
  // "fnv1a64:cbf29ce484222325".
  uint64_t h = 14695981039346656037ull;
  for (const unsigned char c : Canonical(entries)) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return fmt::format("fnv1a64:{:016x}", h);
}

// Refused is for text that is not a progress file of this version; Damaged is for one that has the
// right marker and version but bad contents.
std::string Refused(std::string why) { return "This is not a Skyhop progress file the game can load: " + why; }
std::string Damaged(std::string why) { return "This progress file is damaged: " + why; }

// One entry of the list, or why it cannot be one.
Result<std::pair<std::string, StoredValue>> ReadEntry(const json& e) {
  if (!e.is_object()) return Result<std::pair<std::string, StoredValue>>::Failure("it is not an object");
  for (const auto& [name, _] : e.items())
    if (name != "key" && name != "kind" && name != "value")
      return Result<std::pair<std::string, StoredValue>>::Failure("it has an unknown field \"" + TextExcerpt(name, 40) +
                                                                  "\"");
  using R = Result<std::pair<std::string, StoredValue>>;
  const auto key = e.find("key"), kind = e.find("kind"), value = e.find("value");
  if (key == e.end() || !key->is_string() || key->get_ref<const std::string&>().empty())
    return R::Failure("its key is missing or not a text");
  if (kind == e.end() || !kind->is_string()) return R::Failure("its kind is missing or not a text");
  if (value == e.end()) return R::Failure("its value is missing");
  const std::string& k = key->get_ref<const std::string&>();
  const std::string& kd = kind->get_ref<const std::string&>();
  if (kd == "int") {
    if (value->is_number_integer()) {
      // The parser keeps non-negative whole numbers as unsigned. They are compared as uint64_t
      // because 18446744073709551615 read as int64_t would become -1 and pass. So 2147483647 is
      // accepted and 2147483648 refused.
      const bool fits = value->is_number_unsigned()
                            ? value->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                            : value->get<int64_t>() >= std::numeric_limits<int>::min() &&
                                  value->get<int64_t>() <= std::numeric_limits<int>::max();
      if (fits) return std::pair{k, StoredValue{static_cast<int>(value->get<int64_t>())}};
      return R::Failure("its whole number is beyond 32 bits");
    }
    return R::Failure("its kind is int but its value is not a whole number");
  }
  if (kd == "number") {
    // A whole number such as 250 is accepted here and becomes a double; the kind decides the
    // stored type, not the spelling.
    if (value->is_number()) return std::pair{k, StoredValue{value->get<double>()}};
    if (value->is_string()) {
      const std::string& s = value->get_ref<const std::string&>();
      if (s == "Infinity") return std::pair{k, StoredValue{std::numeric_limits<double>::infinity()}};
      if (s == "-Infinity") return std::pair{k, StoredValue{-std::numeric_limits<double>::infinity()}};
      if (s == "NaN") return std::pair{k, StoredValue{std::numeric_limits<double>::quiet_NaN()}};
    }
    return R::Failure("its kind is number but its value is not a number");
  }
  if (kd == "text") {
    if (value->is_string()) return std::pair{k, StoredValue{value->get<std::string>()}};
    return R::Failure("its kind is text but its value is not a text");
  }
  return R::Failure("its kind \"" + TextExcerpt(kd, 40) + "\" is none of int, number and text");
}

}  // namespace

std::string Write(const StoredEntries& entries) {
  json list = json::array();
  for (const auto& [key, value] : entries) {
    json v;
    // Non-finite doubles are written as text, since the JSON library would otherwise dump them as
    // null and the value would be lost.
    if (const int* i = std::get_if<int>(&value))
      v = *i;
    else if (const double* d = std::get_if<double>(&value))
      v = std::isfinite(*d) ? json(*d) : json(NonFiniteName(*d));
    else
      v = std::get<std::string>(value);
    list.push_back(json{{"key", key}, {"kind", KindName(value)}, {"value", std::move(v)}});
  }
  // nlohmann::json sorts object keys by name, so the file does not keep this order of assignment;
  // Read looks fields up by name.
  json root = json::object();
  root["format"] = kFormat;
  root["version"] = kVersion;
  root["entries"] = std::move(list);
  root["checksum"] = Checksum(entries);
  // A text that is not UTF-8 (the store takes any bytes) is written with U+FFFD in its place; the
  // checksum, taken over the original, then refuses the file on loading rather than loading a
  // changed text.
  return root.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

Result<StoredEntries> Read(std::string_view text) {
  using R = Result<StoredEntries>;
  // The size in the message is rounded up, so a file one byte over the limit shows as 4097 KB
  // against 4096 KB rather than as equal to it.
  if (text.size() > kMaxBytes)
    return R::Failure(Refused(fmt::format("it is too big ({} KB; a progress file is at most {} KB)",
                                          (text.size() + 1023) / 1024, kMaxBytes / 1024)));
  json root;
  std::string error;
  if (!ParseDataJson(text, "the file", root, error)) return R::Failure(Refused("it is not JSON text"));
  if (!root.is_object()) return R::Failure(Refused("it is not a JSON object"));
  const auto format = root.find("format");
  if (format == root.end() || !format->is_string() || format->get_ref<const std::string&>() != kFormat)
    return R::Failure(Refused("it has no \"skyhop-progress\" format marker"));
  const auto version = root.find("version");
  if (version == root.end() || !version->is_number_integer())
    return R::Failure(Refused("it has no whole-number version"));
  if (version->get<int64_t>() != kVersion)
    return R::Failure(Refused(
        fmt::format("it is version {} and this game reads version {}", TextExcerpt(version->dump(), 20), kVersion)));
  // Checked after the version, so a file of another version is reported as such and not as damaged
  // because of fields it may have added.
  for (const auto& [name, _] : root.items())
    if (name != "format" && name != "version" && name != "entries" && name != "checksum")
      return R::Failure(Damaged("it has an unknown field \"" + TextExcerpt(name, 40) + "\""));
  const auto entries = root.find("entries");
  if (entries == root.end() || !entries->is_array()) return R::Failure(Damaged("its list of entries is missing"));
  const auto checksum = root.find("checksum");
  if (checksum == root.end() || !checksum->is_string()) return R::Failure(Damaged("its checksum is missing"));
  StoredEntries out;
  for (size_t i = 0; i < entries->size(); ++i) {
    auto entry = ReadEntry((*entries)[i]);
    // Entries are counted from 1 in the message.
    if (!entry) return R::Failure(Damaged(fmt::format("entry {} cannot be read ({})", i + 1, entry.Error())));
    auto [key, value] = std::move(entry).Value();
    // A repeated key must be caught before emplace, which would silently keep the first value and
    // drop the second.
    if (out.count(key)) return R::Failure(Damaged("the key \"" + TextExcerpt(key, 40) + "\" is there twice"));
    out.emplace(std::move(key), std::move(value));
  }
  // The hash is taken over the decoded entries, so respacing the JSON does no harm, while changing
  // a value from 250.5 to 999 without a new checksum is refused.
  if (checksum->get_ref<const std::string&>() != Checksum(out))
    return R::Failure(Damaged("its checksum does not match its entries"));
  return out;
}

Result<std::string> Export(const KeyValueStore& store) {
  std::optional<StoredEntries> entries = store.Entries();
  // No value means the store cannot list its entries; an empty set is different and gives a valid
  // file with an empty list.
  if (!entries) return Result<std::string>::Failure("this store cannot list its entries");
  return Write(*entries);
}

Status Import(KeyValueStore& store, std::string_view text) {
  Result<StoredEntries> entries = Read(text);
  if (!entries) return Status::Failure(entries.Error());
  // Reading has finished by now, so a refused file never gets this far and the store keeps what it
  // had.
  if (Status s = store.ReplaceAll(entries.Value()); !s)
    return Status::Failure("The progress could not be loaded: " + s.Error());
  return Status::Ok();
}

}  // namespace sky::ProgressFile
