#pragma once
// The registry of shared scene objects (panels, buttons, cameras, arrows, runways, the plane
// roster and the current plane) and the switch between edit mode and play mode.
// Subsystems reach the shared objects through GameManager::Instance().
//
// Fields are added here as the subsystems that use them are built; each block names its users.
#include "engine/GameObject.h"
#include "game/core/SharedTypes.h"
#include "game/core/Singleton.h"

#include <string>
#include <vector>

namespace sky {

class GameManager : public Singleton<GameManager> {
  SKY_COMPONENT(GameManager)

  // ---- flight ----

  // ---- cargo and economy ----

  static void Reflect(Reflector<GameManager>& r);
};

}  // namespace sky
