#pragma once
// The registry of shared scene objects (panels, buttons, cameras, arrows, runways, the plane
// roster and the current plane) and the switch between edit mode and play mode.
// Subsystems reach the shared objects through GameManager::Instance().
//
// Fields are added here as the subsystems that use them are built; each block names its users.
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SharedTypes.h"
#include "game/core/Singleton.h"
#include "engine/ui/Button.h"
#include "game/cargo/MyPurchaseAbleItem1.h"

#include <string>
#include <vector>

namespace sky {

class GameManager : public Singleton<GameManager> {
  SKY_COMPONENT(GameManager)

  // ---- flight ----
  // Users: the flight model, runways and landing approach (flight/).
  Ref<class SimpleAirPlaneController> PlaneController;
  Ref<Image> blackScreen;      // landing fade
  float fadeDuration = 1.0f;   // each half of the landing fade
  float holdDuration = 0.5f;   // the fade holds black this long
  bool IsAutoLanding = false;  // an automatic landing is in progress
  Ref<class landingTypePopUp> landingPOpUp;
  Ref<GameObject> outOfFuel;   // the out-of-fuel panel
  Ref<Button> OrderBtn;
  Ref<GameObject> hand;        // guide hand pointing at the throttle
  std::vector<Ref<GameObject>> allShields;
  std::vector<Ref<class Runway>> AllRunways;
  Ref<GameObject> CutSceneUI;  // overlay of the runway sequences
  Ref<GameObject> UI;          // the flight panel
  Ref<RectTransform> pointer;  // fuel gauge needle
  std::vector<Ref<GameObject>> airpotLandUi;
  std::vector<ArrowsWRTAirport> arrows;
  Ref<GameObject> CrashPopUp;
  Ref<Image> FuelFillBar;
  Ref<Button> orderComplete;
  Ref<Button> EditPlanButton;

  // Touchdown on a runway: the edit button is locked and the flight panel hidden until the
  // order hand-off shows it again (the airport name is not used).
  void OnLandONGround(std::string runwayName);
  // Spaces and hyphens become underscores; the event goes to analytics 0.1 s of real time later.
  void ReportAnalyticsEvent(std::string x);
  void OnClickManualLanding();
  void ShowUI();

  // ---- cargo and economy ----
  Ref<Button> TakeBtn;  // the cargo panel's Take button (Parts 2.1, 2.2)
  std::vector<Ref<MyPurchaseAbleItem1>> alLPurchasedAbleItems;  // pick-up buttons of the cargo panel

  static void Reflect(Reflector<GameManager>& r);
};

}  // namespace sky
