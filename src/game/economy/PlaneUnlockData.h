#pragma once
// The stored unlock state of one roster plane, one record per plane in the
// "PlanesUnlockData" save file.
#include <string>
#include <tuple>

#include "game/economy/JsonHelper.h"

namespace sky {

struct PlaneUnlockData {
  std::string planeName;
  bool isUnlock = false;

  static constexpr auto JsonFields() {
    return std::make_tuple(Field("planeName", &PlaneUnlockData::planeName),
                           Field("isUnlock", &PlaneUnlockData::isUnlock));
  }
  bool operator==(const PlaneUnlockData&) const = default;
};

}  // namespace sky
