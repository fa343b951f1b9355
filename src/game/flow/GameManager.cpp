#include "game/flow/GameManager.h"

#include "engine/Scheduler.h"
#include "game/flight/Runway.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flight/landingTypePopUp.h"
#if __has_include("game/services/AnalyticsManager.h")
#include "game/services/AnalyticsManager.h"
#define SKY_HAS_ANALYTICS_MANAGER 1
#endif

#include <algorithm>

namespace sky {

// ---- flight ----

void GameManager::OnLandONGround(std::string runwayName) {
  (void)runwayName;
  if (EditPlanButton) EditPlanButton->interactable = false;
  if (UI) UI->SetActive(false);
}

void GameManager::ReportAnalyticsEvent(std::string x) {
  std::replace(x.begin(), x.end(), ' ', '_');
  std::replace(x.begin(), x.end(), '-', '_');
  scene().scheduler().Start(this, [](std::string name) -> Co {
    co_await WaitRealSeconds(0.1);
#ifdef SKY_HAS_ANALYTICS_MANAGER
    if (AnalyticsManager* a = AnalyticsManager::Instance()) a->ReportEvent(name);
#else
    (void)name;  // no analytics in this build: the event is dropped
#endif
  }(std::move(x)));
}

void GameManager::OnClickManualLanding() {
  if (landingPOpUp) landingPOpUp->gameObject().SetActive(false);
}

void GameManager::ShowUI() {
  if (UI) UI->SetActive(true);
}

void GameManager::Reflect(Reflector<GameManager>& r) {
  // ---- flight ----
  r.Field("PlaneController", &GameManager::PlaneController);
  r.Field("blackScreen", &GameManager::blackScreen);
  r.Field("fadeDuration", &GameManager::fadeDuration);
  r.Field("holdDuration", &GameManager::holdDuration);
  r.Field("IsAutoLanding", &GameManager::IsAutoLanding);
  r.Field("landingPOpUp", &GameManager::landingPOpUp);
  r.Field("outOfFuel", &GameManager::outOfFuel);
  r.Field("OrderBtn", &GameManager::OrderBtn);
  r.Field("hand", &GameManager::hand);
  r.Field("allShields", &GameManager::allShields);
  r.Field("AllRunways", &GameManager::AllRunways);
  r.Field("CutSceneUI", &GameManager::CutSceneUI);
  r.Field("UI", &GameManager::UI);
  r.Field("pointer", &GameManager::pointer);
  r.Field("airpotLandUi", &GameManager::airpotLandUi);
  r.Field("arrows", &GameManager::arrows);
  r.Field("CrashPopUp", &GameManager::CrashPopUp);
  r.Field("FuelFillBar", &GameManager::FuelFillBar);
  r.Field("orderComplete", &GameManager::orderComplete);
  r.Field("EditPlanButton", &GameManager::EditPlanButton);
  r.Op("OnLandONGround", &GameManager::OnLandONGround);
  r.Op("ReportAnalyticsEvent", &GameManager::ReportAnalyticsEvent);
  r.Op("OnClickManualLanding", &GameManager::OnClickManualLanding);
  r.Op("ShowUI", &GameManager::ShowUI);
  // ---- cargo and economy ----
  r.Field("TakeBtn", &GameManager::TakeBtn);
  r.Field("alLPurchasedAbleItems", &GameManager::alLPurchasedAbleItems);
  (void)r;
}

}  // namespace sky
