#include "game/scene/IslandsScene.h"

#include "engine/ui/Canvas.h"
#include "game/flow/PanelQueue.h"

#include "game/scene/FlowBuilder.h"
#include "game/scene/FrontBuilder.h"
#include "game/scene/HandBuilder.h"
#include "game/scene/HangarBuilder.h"
#include "game/scene/IslandsBuild.h"
#include "game/scene/OrdersBuilder.h"
#include "game/scene/ServicesBuilder.h"
#include "game/scene/TutorialBuilder.h"

namespace sky {

bool BuildIslandsScene(Scene& scene, const SceneContext& context, std::string& error) {
  IslandsBuild b{scene, context};
  // The data first: a file that cannot be used stops the start, before anything is built.
  if (!LoadIslandsData(b, error)) return false;
  FlowData flow;
  if (!FlowData::Load(FlowData::File(context.assetDir), flow, error)) return false;
  PlaneCatalogue planes;
  HangarData hangar;
  if (!LoadHangarData(b, planes, hangar, error)) return false;
  OrdersScreenData ordersScreen;
  if (!LoadOrdersScreen(b, ordersScreen, error)) return false;
  TutorialData tutorial;
  if (!TutorialData::Load(TutorialData::File(context.assetDir), tutorial, error)) return false;
  FrontParts front;
  if (!LoadFront(b.context, front, error)) return false;

  BuildIslandsManagers(b);  // inactive until WakeIslandsManagers
  BuildIslandsWorld(b);
  BuildIslandsAirports(b);
  BuildIslandsPlane(b);
  BuildIslandsCameras(b);

  BuildIslandsHud(b);
  BuildOrderMark(b);
  BuildCashCounter(b);
  BuildHoldBar(b);
  BuildOrdersRadioPanel(b, ordersScreen);
  // The approach's landing choice draws above the flight's own layer (the HUD, the radio, the
  // banner, the hints the tutorial lifts): on an upright phone it shares the middle of the
  // screen with the radio's message, and it is what the player must answer now. A popup the
  // panel queue shows still comes over it.
  if (Transform* choice = b.canvas->Find("LandingPopUp")) {
    Canvas* own = choice->gameObject().GetComponent<Canvas>();
    if (!own) own = choice->gameObject().AddComponent<Canvas>();
    own->overrideSorting = true;
    own->sortingOrder = PanelQueue::kBlockingOrder / 2;
  }
  BuildCargoPanel(b);
  BuildOrdersCompletePanel(b, ordersScreen);
  BuildOutOfCashPanel(b);
  BuildCoins(b);

  // ---- more subsystems and panels: append `BuildXxx(b);` calls here ----
  BuildHangar(b, planes, hangar);
  BuildFlowPopUps(b, flow);
  BuildFlowReadouts(b, flow);
  BuildFlowFlightControls(b);
  BuildFlowModes(b, flow);
  BuildOrderScreen(b, ordersScreen);
  BuildPortBanner(b, ordersScreen);
  BuildFrontManagers(b, front);
  BuildDailyRewardPopup(b, front);
  BuildSettingsPanel(b, front);
  BuildPausePanel(b, front);
  BuildAmbientWorld(b, front);
  // Everything above exists and is wired; the managers are not awake yet. Panels made here
  // sit under the landing fade, which is made next so that it covers them.
  if (!BuildServices(b, error)) return false;  // ads, analytics, connectivity, reminders, review
  BuildTutorial(b, tutorial);                  // after every control it points at
  BuildPanelQueue(b);                          // once every popup exists

  BuildLandingFade(b);     // last on the canvas
  BuildHandLayout(b);      // mirrors what the screen layout has placed
  WakeIslandsManagers(b);  // Awake/OnEnable of the managers run now, with everything wired
  return true;
}

}  // namespace sky
