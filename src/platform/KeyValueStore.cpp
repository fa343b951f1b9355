/*
 * Implements the typed reads on top of the virtual Find, and the in-memory store on top of a
 * sorted map. Each typed read fetches the variant, asks for exactly one alternative and otherwise
 * answers the fallback, so a store only has to supply Find for all of them to work.
 */
#include "platform/KeyValueStore.h"

#include <cmath>
#include <limits>

namespace sky {

// No conversion between kinds: a key written with SetDouble answers the fallback here, even if it
// holds 3.0.
int KeyValueStore::GetInt(std::string_view key, int fallback) const {
  auto v = Find(key);
  const int* i = v ? std::get_if<int>(&*v) : nullptr;
  return i ? *i : fallback;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
  auto v = Find(key);
  const double* d = v ? std::get_if<double>(&*v) : nullptr;
  if (!d) return fallback;
  // Converting a finite double beyond a float's range is undefined.
  constexpr double kMax = std::numeric_limits<float>::max();
  // Only finite values are clamped, so 1e300 reads as the largest float. Infinity and NaN convert
  // as they are.
  if (std::isfinite(*d) && std::abs(*d) > kMax)
    return *d < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
  return static_cast<float>(*d);
}

// Reads what SetFloat wrote as well, since both setters store a double.
double KeyValueStore::GetDouble(std::string_view key, double fallback) const {
  auto v = Find(key);
  const double* d = v ? std::get_if<double>(&*v) : nullptr;
  return d ? *d : fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
  auto v = Find(key);
  const std::string* s = v ? std::get_if<std::string>(&*v) : nullptr;
  return s ? *s : std::string(fallback);
}

std::optional<StoredValue> MemoryKeyValueStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

// An existing entry is overwritten in place and may change its type. The key text is copied only
// for a new entry.
void MemoryKeyValueStore::Put(std::string_view key, StoredValue value) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
}

bool MemoryKeyValueStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemoryKeyValueStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

}  // namespace sky
