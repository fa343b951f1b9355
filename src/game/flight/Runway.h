#pragma once
// One airport's runway: turns a plane that arrives over it into a landed plane (height easing,
// stop, landing completion), hands the landing to the cargo and order logic, and releases the
// plane again when its take-off roll ends. It also owns the airport's Order button binding.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "game/core/Enums.h"

#include <string>
#include <vector>

namespace sky {

class SimpleAirPlaneController;
class DecreaseThrotal;
class VirtualCamera;
class AirportRequestHandler;

class Runway : public Component {
  SKY_COMPONENT(Runway)

  Ref<sky::VirtualCamera> VirtualCamera;
  bool I_order = false;
  Ref<AirportRequestHandler> airportRequestHandler;
  std::vector<ItemName> mystoreItems;
  bool landingCompleted = false;
  Ref<SimpleAirPlaneController> landingAirplaneController;
  RunWayName runwayName = RunWayName::None;
  TutorialRole tutorialRole = TutorialRole::None;
  bool homeAirport = false;  // where orders are taken and a plane that never landed returns
  std::string nameOfAirport;
  Ref<Transform> landingfinalPos;
  bool checkSliderValue = false;
  bool landingStarted = false;
  bool throtalDown = false;
  bool once = false;
  float elapsedTime = 0.0f;
  float duration = 2.0f;
  float startY = 0.0f;
  float targetY = 0.0f;
  bool isInterpolating = false;
  std::vector<TweenHandle> propellerTweens;
  Ref<DecreaseThrotal> d;
  bool oneTime = false;

  void Start() override;
  void Update() override;
  // A hand landing keeps the plane at its touchdown height from the end of the easing until
  // the landing completes: stopped, it still answers the stick until then.
  void LateUpdate() override;

  void StoppPlane();
  void AutoStopPlane();
  void AutoStop();
  void OnLand();
  void OnLand1();
  void OrderServeAndNewOrderGenration();
  void OrderGenration(std::vector<ItemName> store, RunWayName airport);
  void GenrateOrder(std::vector<ItemName> store, RunWayName airport);
  void RefreshPanelInventoryItems();
  void AddAirplane(SimpleAirPlaneController* plane);
  void Removeplane();
  // A landing of `plane` broken off before it completed (the plane crashed): the runway lets
  // the plane go and stops easing it.
  void AbandonLanding(const SimpleAirPlaneController* plane);
  bool AirplaneIsLanding() const;
  bool AirplaneLandingCompleted() const;
  bool AriplaneIsTakingOff() const;

  // Spins the plane's propellers in real time while the runway moves the plane itself.
  void SpinPropellers();
  void StopPropellers();

  static void Reflect(Reflector<Runway>& r);

 private:
  void CompleteLanding(bool withReviewAndEvent);
  void CloseLandingChoice();
  bool holdingHeight_ = false;
  // After a stop: the tutorial shows its runway instead of the base island; otherwise the
  // cut-scene overlay goes.
  void ShowSceneryAfterStop();
  void GlideIn();
  void BindOrderButton();
  // The order side of a landing (kept beside the order-button logic).
  std::string LandingHint() const;
  void DeliverHeldCargo();
  RunWayName NextTargetAirport() const;
};

}  // namespace sky
