#pragma once
// The game's shared vocabulary. Member names appear in stored keys, radio texts and analytics
// events, so their spelling is part of the save format.
#include "engine/Reflect.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sky {

// Airport identifier.
enum class RunWayName : int32_t { Hospital = 0, Wind_Turbine = 1, Foggy_Island = 2, Island_Hub = 3, None = 4 };
// What an airport is to the tutorial's road, from the world's data: the airport whose order the
// tutorial plays (the first landing and the Order button), the one its cargo is picked up at
// (where the landing hints show), or one whose runway waits until the tutorial ends.
enum class TutorialRole : int32_t { None = 0, Destination = 1, Pickup = 2, Closed = 3 };
// Cargo kind.
enum class ItemName : int32_t { Medicine = 0, Tools = 1, Lumber = 2, Batteries = 3, Food = 4 };
// Plane part kind.
enum class PartName : int32_t {
  body = 0,
  Stabilizer = 1,
  Propeller = 2,
  Tires = 3,
  VStabilizer = 4,
  Wing = 5,
  none = 6
};
// The aircraft's state.
enum class AirplaneState : int32_t { Flying = 0, Landing = 1, Takeoff = 2 };

SKY_ENUM_NAMES(RunWayName, {RunWayName::Hospital, "Hospital"}, {RunWayName::Wind_Turbine, "Wind_Turbine"},
               {RunWayName::Foggy_Island, "Foggy_Island"}, {RunWayName::Island_Hub, "Island_Hub"},
               {RunWayName::None, "None"});
SKY_ENUM_NAMES(TutorialRole, {TutorialRole::None, "None"}, {TutorialRole::Destination, "Destination"},
               {TutorialRole::Pickup, "Pickup"}, {TutorialRole::Closed, "Closed"});
SKY_ENUM_NAMES(ItemName, {ItemName::Medicine, "Medicine"}, {ItemName::Tools, "Tools"}, {ItemName::Lumber, "Lumber"},
               {ItemName::Batteries, "Batteries"}, {ItemName::Food, "Food"});
SKY_ENUM_NAMES(PartName, {PartName::body, "body"}, {PartName::Stabilizer, "Stabilizer"},
               {PartName::Propeller, "Propeller"}, {PartName::Tires, "Tires"}, {PartName::VStabilizer, "VStabilizer"},
               {PartName::Wing, "Wing"}, {PartName::none, "none"});
SKY_ENUM_NAMES(AirplaneState, {AirplaneState::Flying, "Flying"}, {AirplaneState::Landing, "Landing"},
               {AirplaneState::Takeoff, "Takeoff"});

// Member name of a value ("Wind_Turbine"); a value outside the enumeration reads as its number.
template <NamedEnum E>
std::string ToString(E value) {
  return EnumToString(value);
}

// The value named `text`, or nothing for a name the enumeration does not have.
template <NamedEnum E>
std::optional<E> Parse(std::string_view text) {
  E v{};
  if (EnumFromString(text, v)) return v;
  return std::nullopt;
}

}  // namespace sky
