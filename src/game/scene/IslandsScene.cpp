#include "game/scene/IslandsScene.h"

#include "game/scene/IslandsBuild.h"

namespace sky {

bool BuildIslandsScene(Scene& scene, const SceneContext& context, std::string& error) {
  IslandsBuild b{scene, context};
  // The data first: a file that cannot be used stops the start, before anything is built.
  if (!LoadIslandsData(b, error)) return false;

  BuildIslandsManagers(b);  // inactive until WakeIslandsManagers
  BuildIslandsWorld(b);
  BuildIslandsAirports(b);
  BuildIslandsPlane(b);
  BuildIslandsCameras(b);

  BuildIslandsHud(b);
  BuildOrderMark(b);
  BuildCashCounter(b);
  BuildHoldBar(b);
  BuildRadioPanel(b);
  BuildCargoPanel(b);
  BuildOrderCompletePanel(b);
  BuildOutOfCashPanel(b);
  BuildCoins(b);

  // ---- more subsystems and panels: append `BuildXxx(b);` calls here ----
  // Everything above exists and is wired; the managers are not awake yet. Panels made here
  // sit under the landing fade, which is made next so that it covers them.

  BuildLandingFade(b);     // last on the canvas
  WakeIslandsManagers(b);  // Awake/OnEnable of the managers run now, with everything wired
  return true;
}

}  // namespace sky
