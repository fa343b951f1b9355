/*
 * Handles the shared scene objects during flight and cargo loading: it swaps the scene groups,
 * turns the edit camera's orbit, locks panels on landing and steers the player through an order.
 * Guidance runs through the arrow list: the order state comes from AirportRequestHandler, the old
 * arrows are hidden, then the arrow of the pick-up or delivery airport is shown with its hint.
 * Scene references can be unset, so the operations test them first and skip that step. The Reflect
 * functions at the end publish the fields and operations by name, in parts that all write to one
 * reflector.
 */
#include "game/flow/GameManager.h"

#include "game/core/Strings.h"

#include "engine/Scheduler.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/FreeLookCamera.h"
#include "game/cargo/AirportRequestHandler.h"
#include "game/cargo/PortNameAnim.h"
#include "game/economy/CoinsManager.h"
#include "game/flight/Runway.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flight/landingTypePopUp.h"
#include "game/flow/LockItemPopUp.h"
#include "game/flow/TutorialManager.h"
#include "game/services/AnalyticsManager.h"

#include <algorithm>

namespace sky {
namespace {

// The horizontal part of a direction, normalised; nothing left of it gives zero.
Vec3 Flat(Vec3 v) {
  // Height is dropped before the length is taken, so (3, 9, 4) has length 5 and becomes (0.6, 0,
  // 0.8). A vertical direction is left with almost no length, and the threshold keeps it from
  // being divided by that.
  v.y = 0.0f;
  const float length = glm::length(v);
  return length > 0.00001f ? v / length : Vec3(0.0f);
}

}  // namespace

// The last selected plane starts as a copy of the first roster entry, held by value; an empty
// roster leaves it at its defaults.
void GameManager::Awake() {
  if (EditCamera) brain = Ref<CameraBrain>(EditCamera->GetComponent<CameraBrain>());
  if (!allPlanes.empty()) lastSlectedPlane = allPlanes.front();
}

// ---- modes ----

void GameManager::SwitchSceneGroups() {
  // This reads the camera object's own switch, not its parents', and a missing camera counts as
  // play mode. Change EditCamera's visibility before calling, because the groups follow it only at
  // this moment.
  const bool editShown = EditCamera && EditCamera->activeSelf();
  for (auto& o : ObjectToOnDuringCGameScene) SetShown(o, !editShown);
  for (auto& o : ObjectToOnDuringBuildScene) SetShown(o, editShown);
}

// The sequence handle itself is the waiting state, so there is no separate flag to keep in step
// with it.
bool GameManager::LaunchWaiting() const { return static_cast<bool>(co); }

// Turns the orbit relative to where it is now: the signed angle about the up axis, from the
// target-to-camera direction to the target's forward, is added to the heading. With a heading of
// 30, an angle of 40 and the offset of 90 the result is 160. The angle is measured from the
// camera's actual position, so a second call before the camera has moved adds the turn again.
void GameManager::RecenterNow() {
  FreeLookCamera* orbit = freeLookCamera.Get();
  Transform* target = orbit ? orbit->follow.Get() : nullptr;
  if (!orbit || !target) return;
  const Vec3 from = Flat(orbit->transform().position() - target->position());
  const Vec3 to = Flat(target->forward());
  const float angle = Math::SignedAngle(from, to, Math::Up);
  orbit->yAxis.value = 0.5f;
  orbit->xAxis.value = orbit->xAxis.value + angle + forwardOffset;
}

// The same turn with a caller's view on top: Xvalue is added to the heading, while Yvalue replaces
// the height.
void GameManager::RecenterNow(CameraValues values) {
  FreeLookCamera* orbit = freeLookCamera.Get();
  Transform* target = orbit ? orbit->follow.Get() : nullptr;
  if (!orbit || !target) return;
  const Vec3 from = Flat(orbit->transform().position() - target->position());
  const Vec3 to = Flat(target->forward());
  const float angle = Math::SignedAngle(from, to, Math::Up);
  orbit->xAxis.value = orbit->xAxis.value + angle + forwardOffset + values.Xvalue;
  orbit->yAxis.value = values.Yvalue;
  // All three rigs get the same look offset. It outlasts this call, as the overload without values
  // does not touch it.
  for (int i = 0; i < 3; ++i) orbit->GetRig(i).aim.trackedObjectOffset = values.lookAngle;
}

// ---- flight ----

void GameManager::OnLandONGround(std::string runwayName) {
  (void)runwayName;
  // The button stays visible but cannot be pressed. ShowUI brings back the panel alone, so the
  // button has to be unlocked separately.
  if (EditPlanButton) EditPlanButton->interactable = false;
  if (UI) UI->SetActive(false);
}

// Both replacements run before the coroutine starts, so "Land-On Port" is sent as "Land_On_Port".
void GameManager::ReportAnalyticsEvent(std::string x) {
  std::replace(x.begin(), x.end(), ' ', '_');
  std::replace(x.begin(), x.end(), '-', '_');
  // The name is passed as a parameter, not captured: the coroutine keeps its parameters across the
  // wait, while the lambda object is gone once this statement ends.
  scene().scheduler().Start(this, [](std::string name) -> Co {
    co_await WaitRealSeconds(0.1);
    // Without the analytics manager in the scene the event is dropped.
    if (AnalyticsManager* a = AnalyticsManager::Instance()) a->ReportEvent(name);
  }(std::move(x)));
}

// Closes the choice and nothing else; IsAutoLanding keeps its value.
void GameManager::OnClickManualLanding() {
  if (landingPOpUp) landingPOpUp->gameObject().SetActive(false);
}

void GameManager::ShowUI() {
  if (UI) UI->SetActive(true);
}

// An entry for the airport without an arrow object is passed over and the search goes on, so with
// duplicates the first usable one wins.
GameObject* GameManager::ArrowOf(RunWayName airport) const {
  for (const ArrowsWRTAirport& a : arrows)
    if (a.RunWayName == airport && a.arrow) return a.arrow.Get();
  return nullptr;
}

// An arrow that is switched on under a hidden parent does not count as shown.
GameObject* GameManager::ShownArrow() const {
  for (const ArrowsWRTAirport& a : arrows)
    if (a.arrow && a.arrow->activeInHierarchy()) return a.arrow.Get();
  return nullptr;
}

// PointArrows and OnCloseInventory call this before showing an arrow, so the previous target does
// not stay lit beside the new one.
void GameManager::HideArrows() {
  for (ArrowsWRTAirport& a : arrows) SetShown(a.arrow, false);
}

// Old arrows go first, even when there is no order and just the general hint follows.
void GameManager::PointArrows() {
  HideArrows();
  AirportRequestHandler* h = AirportRequestHandler::Instance();
  if (!h || !h->requestGenerated) {
    TutorialManager::Hint(Strings::Text("tutorial.desktop4"));
    return;
  }
  if (!h->requests) return;
  // Read the result against the name: a non-null value is the cargo still lacking, and null means
  // the order can be delivered. Lacking cargo points to the airport where it is found, otherwise
  // the arrow goes to the ordering airport.
  if (CargoRequest* missing = h->CanFullyServeRequest()) {
    if (GameObject* a = ArrowOf(missing->canBeFoundOn)) a->SetActive(true);
    TutorialManager::Hint(h->requests->callText.fianlText);
  } else {
    if (GameObject* a = ArrowOf(h->requests->id)) a->SetActive(true);
    TutorialManager::Hint(h->requests->callText.afterPickOrder);
  }
}

// ---- cargo and economy ----

void GameManager::OpenInventory() {
  // The panel opens only for a plane at a standstill; any speed above zero makes the press do
  // nothing.
  SimpleAirPlaneController* plane = Plane();
  if (!plane || plane->currentSpeed > 0.0f) return;
  if (AirportRequestHandler* h = AirportRequestHandler::Instance())
    h->RefreshPanelInventoryItems(plane->currentRunway.Get());
  SetShown(inventory, true);
  TutorialManager::Hint("");
}

// Clears the highlight frame, which is shared by all pick-up items, and locks the Take button, so
// the next opening starts with nothing chosen.
void GameManager::OnCloseInventory() {
  if (GameObject* frame = MyPurchaseAbleItem1::LastHeighLighter.Get()) frame->SetActive(false);
  if (TakeBtn) TakeBtn->interactable = false;
  SetShown(closeInventoryPanel, false);
  AirportRequestHandler* h = AirportRequestHandler::Instance();
  // Without an order the method ends here and the arrows stay as they were.
  if (!h || !h->requests) return;
  HideArrows();
  // Same choice of airport as in PointArrows, but while cargo is lacking only the arrow changes
  // and the current hint stays.
  if (CargoRequest* missing = h->CanFullyServeRequest()) {
    if (GameObject* a = ArrowOf(missing->canBeFoundOn)) a->SetActive(true);
  } else {
    if (GameObject* a = ArrowOf(h->requests->id)) a->SetActive(true);
    TutorialManager::Hint(h->requests->callText.afterPickOrder);
  }
}

// The tutorial is ended before the new request is generated. The order list is moved into the
// handler; with no handler no request is made, yet the button is still hidden.
void GameManager::NextOrder(std::vector<ItemName> _predefinedOrders, RunWayName _name) {
  if (TutorialManager* t = TutorialManager::Instance()) t->TutorialEnd();
  if (AirportRequestHandler* h = AirportRequestHandler::Instance())
    h->GenerateRequest(std::move(_predefinedOrders), _name);
  if (orderComplete) orderComplete->gameObject().SetActive(false);
}

void GameManager::LockPanelShow(std::string s) {
  (void)s;  // the popup shows its own lock art
  LockItemPopUp* popup = lockitemPopUp1.Get();
  if (!popup) return;
  popup->gameObject().SetActive(true);
  if (popup->_icon) popup->_icon->gameObject().SetActive(false);
}

// The cargo and economy part of the manager, as the driver reads and calls it.
void GameManager::ReflectCargo(Reflector<GameManager>& r) {
  r.Field("TakeBtn", &GameManager::TakeBtn);
  r.Field("closeInventoryPanel", &GameManager::closeInventoryPanel);
  r.Field("alLPurchasedAbleItems", &GameManager::alLPurchasedAbleItems);
  r.Op("OpenInventory", &GameManager::OpenInventory);
  r.Op("OnCloseInventory", &GameManager::OnCloseInventory);
  r.Op("NextOrder", &GameManager::NextOrder);
  // LockPanelShow also has an overload taking a roster entry, so the cast picks the string one.
  r.Op("LockPanelShow", static_cast<void (GameManager::*)(std::string)>(&GameManager::LockPanelShow));
  r.Op("OnRefuel", &GameManager::OnRefuel);
  r.Op("OnRefuelByAD", &GameManager::OnRefuelByAD);
  r.Op("OnRefuelBuyPopUp", &GameManager::OnRefuelBuyPopUp);
  r.Op("RewardedRecoverCrashPopUp", &GameManager::RewardedRecoverCrashPopUp);
  r.Op("RewardedRecoverPlane", &GameManager::RewardedRecoverPlane);
  r.Op("ShowAdIfAvalible", &GameManager::ShowAdIfAvalible);
  r.Op("EarnCoins", &GameManager::EarnCoins);
}

void GameManager::Reflect(Reflector<GameManager>& r) {
  // ---- flight ----
  r.Field("PlaneController", &GameManager::PlaneController);
  r.Field("blackScreen", &GameManager::blackScreen);
  r.Field("skipLanding", &GameManager::skipLanding);
  r.Field("fadeDuration", &GameManager::fadeDuration);
  r.Field("holdDuration", &GameManager::holdDuration);
  r.Field("IsAutoLanding", &GameManager::IsAutoLanding);
  r.Field("landingPOpUp", &GameManager::landingPOpUp);
  r.Field("outOfFuel", &GameManager::outOfFuel);
  r.Field("inventory", &GameManager::inventory);
  r.Field("showInstructionBuild", &GameManager::showInstructionBuild);
  r.Field("callInstruction", &GameManager::callInstruction);
  r.Field("GenralInstruction", &GameManager::GenralInstruction);
  r.Field("OrderBtn", &GameManager::OrderBtn);
  r.Field("PortNameAnim", &GameManager::PortNameAnim);
  r.Field("hand", &GameManager::hand);
  r.Field("planeNotBuild", &GameManager::planeNotBuild);
  r.Field("allShields", &GameManager::allShields);
  r.Field("fuelAnim", &GameManager::fuelAnim);
  r.Field("AllRunways", &GameManager::AllRunways);
  r.Field("_menuBtns", &GameManager::_menuBtns);
  r.Field("CutSceneUI", &GameManager::CutSceneUI);
  r.Field("freeLookCamera", &GameManager::freeLookCamera);
  r.Field("cam", &GameManager::cam);
  r.Field("env", &GameManager::env);
  r.Field("UI", &GameManager::UI);
  r.Field("PlanEditUi", &GameManager::PlanEditUi);
  // Which of the two modes is on screen, for scripts and the driver's `state`: the edit panel
  // is shown exactly while edit mode is.
  r.Property<std::string>("mode", [](GameManager& g) {
    // A missing edit panel, or one under a hidden parent, reads as "play".
    return g.PlanEditUi && g.PlanEditUi->activeInHierarchy() ? std::string("edit") : std::string("play");
  });
  r.Field("EditCamera", &GameManager::EditCamera);
  r.Field("pointer", &GameManager::pointer);
  r.Field("ObjectToOnDuringCGameScene", &GameManager::ObjectToOnDuringCGameScene);
  r.Field("ObjectToOnDuringBuildScene", &GameManager::ObjectToOnDuringBuildScene);
  r.Field("rewardedPanel", &GameManager::rewardedPanel);
  r.Field("isOrderAccepted", &GameManager::isOrderAccepted);
  r.Field("editing", &GameManager::editing);
  r.Field("instruction", &GameManager::instruction);
  r.Field("instructionLastState", &GameManager::instructionLastState);
  r.Field("lastGenralInstruction", &GameManager::lastGenralInstruction);
  // This position is static and shared by the class, so it goes through a getter and setter
  // instead of a member pointer.
  r.Property<Vec3>(
      "initalPos", [](GameManager&) { return initalPos; }, [](GameManager&, const Vec3& v) { initalPos = v; });
  r.Field("isRebuilding", &GameManager::isRebuilding);
  r.Field("airpotLandUi", &GameManager::airpotLandUi);
  r.Field("arrows", &GameManager::arrows);
  r.Field("forwardOffset", &GameManager::forwardOffset);
  // Read-only: scripts can see that a launch is waiting but cannot start or cancel it here.
  r.Property<bool>("co", [](GameManager& g) { return g.LaunchWaiting(); });
  r.Field("brain", &GameManager::brain);
  r.Field("lockitemPopUp1", &GameManager::lockitemPopUp1);
  r.Field("EditPlanButton", &GameManager::EditPlanButton);
  r.Field("CrashPopUp", &GameManager::CrashPopUp);
  r.Field("FuelFillBar", &GameManager::FuelFillBar);
  r.Field("orderComplete", &GameManager::orderComplete);
  r.Field("planeSelection", &GameManager::planeSelection);
  r.Field("partParent", &GameManager::partParent);
  r.Op("OnLandONGround", &GameManager::OnLandONGround);
  r.Op("ReportAnalyticsEvent", &GameManager::ReportAnalyticsEvent);
  r.Op("OnClickManualLanding", &GameManager::OnClickManualLanding);
  r.Op("ShowUI", &GameManager::ShowUI);
  r.Op("PointArrows", &GameManager::PointArrows);
  r.Op("SwitchSceneGroups", &GameManager::SwitchSceneGroups);
  r.Op("RecenterNow", static_cast<void (GameManager::*)()>(&GameManager::RecenterNow));
  // The overload with values is published under its own name, so callers by name can tell the two
  // apart.
  r.Op("RecenterNowWith", static_cast<void (GameManager::*)(CameraValues)>(&GameManager::RecenterNow));
  ReflectCargo(r);
  ReflectModes(r);
  ReflectRoster(r);
}

}  // namespace sky
