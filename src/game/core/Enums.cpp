// The enumerations are header-only; this unit keeps the core library non-empty and checks
// that the declared values match the stored numbers.
#include "game/core/Enums.h"

namespace sky {
static_assert(static_cast<int>(RunWayName::None) == 4);
static_assert(static_cast<int>(ItemName::Food) == 4);
static_assert(static_cast<int>(PartName::none) == 6);
static_assert(static_cast<int>(AirplaneState::Takeoff) == 2);
}  // namespace sky
