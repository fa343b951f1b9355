/*
 * Takes a registered plane from arrival to parked and back to flight, with
 * landingAirplaneController and a few flags as the shared state. LandingArea or AddAirplane sets
 * the plane; Update then picks a hand landing (ease the height, StoppPlane, delayed OnLand) or
 * GlideIn, which tweens the plane to landingfinalPos. Both can end in CompleteLanding, which sets
 * landingCompleted and so turns Update into the watcher for take-off. Delayed callbacks fetch the
 * plane again, because it can be cleared between steps.
 */
#include "game/flight/Runway.h"

#include "game/core/Strings.h"
#include "game/flight/landingTypePopUp.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "game/cargo/AirportRequestHandler.h"
#include "game/flight/DecreaseThrotal.h"
#include "game/flight/FlightServices.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialManager.h"
#include "platform/Haptics.h"

namespace sky {
void Runway::Start() {
  if (TutorialManager::IsRunning() || !homeAirport) return;
  if (!RequestIsOpen()) BindOrderButton();
  RefreshPanelInventoryItems();
}

void Runway::BindOrderButton() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->OrderBtn) return;
  // The button is shared through the game manager, so earlier bindings go first; otherwise one
  // click could run several listeners. The new listener holds a Ref and checks it, since the
  // runway may be gone by the time of the click.
  gm->OrderBtn->onClick.RemoveAllListeners();
  Ref<Runway> self(this);
  gm->OrderBtn->onClick.AddListener([self] {
    if (Runway* r = self.Get()) r->OrderGenration(r->mystoreItems, r->runwayName);
  });
}

void Runway::Update() {
  SimpleAirPlaneController* plane = landingAirplaneController.Get();
  if (!plane) return;
  GameManager* gm = GameManager::Instance();

  // Take-off hand-off: the plane stands here until the throttle is raised and the roll ends.
  if (landingCompleted) {
    // CompleteLanding arms checkSliderValue, and the first raised throttle uses it up. Without it
    // an open throttle would set Takeoff again each frame, just before the check for Flying, and
    // the plane would never be released.
    if (plane->ThrottleValue() > 0.0f && checkSliderValue) {
      checkSliderValue = false;
      plane->airplaneState = AirplaneState::Takeoff;
    }
    if (plane->airplaneState == AirplaneState::Flying) {
      plane->transform().SetParent(nullptr, true);
      landingAirplaneController = nullptr;
      landingCompleted = false;
    }
    return;
  }

  if (isInterpolating) {
    elapsedTime += time().deltaTime;
    // Only the height is eased, linearly; x and z stay with the plane's own motion. From startY 10
    // to targetY 4 over 2 s, 0.5 s gives t = 0.25 and y = 8.5. A duration of zero or less counts
    // as finished at once.
    const float t = Math::Clamp01(duration > 0.0f ? elapsedTime / duration : 1.0f);
    Vec3 p = plane->transform().position();
    p.y = startY + (targetY - startY) * t;
    plane->transform().SetPosition(p);
    if (t >= 1.0f) {
      isInterpolating = false;
      holdingHeight_ = true;
    }
  }

  if (landingStarted || throtalDown) return;

  const bool autoLanding = gm && gm->IsAutoLanding;
  // An open throttle means a hand landing even in the tutorial or during an automatic landing;
  // with it closed, those two go to GlideIn.
  if (plane->ThrottleValue() > 0.0f || (!TutorialManager::IsRunning() && !autoLanding)) {
    throtalDown = true;
    if (!once) {
      once = true;
      startY = plane->transform().position().y;
      targetY = transform().position().y + 1.5f;
      // The stop uses the same duration as the easing, so the plane halts about when it reaches
      // targetY. Outside the tutorial OnLand follows 2.5 s later, at about 4.5 s with the default
      // duration of 2 s.
      scene().scheduler().Invoke(this, duration, [this] { StoppPlane(); });
      isInterpolating = true;
    }
    if (gm) {
      SetShown(gm->hand, false);
      SetShown(gm->CutSceneUI, true);
    }
    // Landing by hand: the offer of a landing type has been answered.
    CloseLandingChoice();
    landingStarted = true;
  } else {
    GlideIn();
  }
}

// The plane comes in with the throttle closed while the tutorial or an automatic landing
// holds the controls: the runway flies it to its parking spot itself.
void Runway::GlideIn() {
  SimpleAirPlaneController* plane = landingAirplaneController.Get();
  GameManager* gm = GameManager::Instance();
  if (plane->throttleSlider) plane->throttleSlider->gameObject().SetActive(false);
  scene().time().timeScale = 1.0f;
  landingStarted = true;

  // Outside the tutorial this also hides CutSceneUI, so the overlay has to be shown after the
  // call, not before.
  AutoStopPlane();
  plane->SetEnabled(false);
  if (gm) SetShown(gm->CutSceneUI, true);

  SpinPropellers();

  if (!landingfinalPos) {
    Log::Warning("Runway {} has no parking spot; the glide-in ends where the plane is", nameOfAirport);
    return;
  }
  Transform& tr = plane->transform();
  const Vec3 spot = landingfinalPos->position();
  // Facing the spot can also pitch the nose towards it, which is why the second tween levels the
  // plane and keeps just its heading.
  tr.LookAt(spot);
  Ref<Runway> self(this);
  Ref<SimpleAirPlaneController> planeRef(plane);
  scene().tweens().Move(tr, spot, 5.0f).SetEase(Ease::InSine).OnComplete([self, planeRef] {
    Runway* r = self.Get();
    SimpleAirPlaneController* p = planeRef.Get();
    if (!r || !p) return;
    const Vec3 level(0.0f, p->transform().eulerAngles().y, 0.0f);
    r->scene().tweens().Rotate(p->transform(), level, 0.5f, RotateMode::Fast).OnComplete([self, planeRef] {
      Runway* run = self.Get();
      SimpleAirPlaneController* pl = planeRef.Get();
      if (!run || !pl) return;
      // Parked with nothing left to follow: complete the landing as a hand-flown one would,
      // unless the automatic approach is still running and will complete it itself.
      GameManager* g = GameManager::Instance();
      if (g && g->IsAutoLanding) return;
      if (pl->throttleSlider) pl->throttleSlider->gameObject().SetActive(true);
      // The plane can leave its LandingArea during the glide, which clears the registration;
      // without it OnLand would find no plane.
      if (run->landingAirplaneController.Get() != pl) run->landingAirplaneController = planeRef;
      run->OnLand();
    });
  });
}

// Ends the roll of a hand landing. The tutorial branch swaps the scenery and returns without
// scheduling OnLand; otherwise the landing completes after a pause, provided a plane is still
// registered then.
void Runway::StoppPlane() {
  SimpleAirPlaneController* plane = landingAirplaneController.Get();
  if (!plane) return;
  RefreshPanelInventoryItems();
  plane->currentSpeed = 0.0f;
  GameManager* gm = GameManager::Instance();
  if (TutorialManager::IsRunning()) {
    TutorialManager* t = TutorialManager::Instance();
    SetShown(t->baseIsland, false);
    if (!t->TutorialRunway.empty()) SetShown(t->TutorialRunway[0], true);
    return;
  }
  if (gm) SetShown(gm->CutSceneUI, false);
  scene().scheduler().Invoke(this, 2.5, [this] { OnLand(); });
}

void Runway::AutoStopPlane() {
  SimpleAirPlaneController* plane = landingAirplaneController.Get();
  if (!plane) return;
  RefreshPanelInventoryItems();
  plane->currentSpeed = 0.0f;
  ShowSceneryAfterStop();
}

void Runway::AutoStop() {
  RefreshPanelInventoryItems();
  ShowSceneryAfterStop();
}

void Runway::ShowSceneryAfterStop() {
  if (TutorialManager::IsRunning()) {
    TutorialManager* t = TutorialManager::Instance();
    SetShown(t->baseIsland, false);
    if (!t->TutorialRunway.empty()) SetShown(t->TutorialRunway[0], true);
  } else if (GameManager* gm = GameManager::Instance()) {
    SetShown(gm->CutSceneUI, false);
  }
}

void Runway::LateUpdate() {
  SimpleAirPlaneController* plane = landingAirplaneController.Get();
  if (!holdingHeight_) return;
  // With no plane or a finished landing the hold ends, so it can't pin a plane that is taking off.
  if (!plane || landingCompleted) {
    holdingHeight_ = false;
    return;
  }
  Vec3 p = plane->transform().position();
  if (p.y == targetY) return;
  p.y = targetY;
  plane->transform().SetPosition(p);
}

void Runway::CloseLandingChoice() {
  GameManager* gm = GameManager::Instance();
  if (gm && gm->landingPOpUp) gm->landingPOpUp->gameObject().SetActive(false);
}

void Runway::OnLand() { CompleteLanding(true); }
void Runway::OnLand1() { CompleteLanding(false); }

void Runway::CompleteLanding(bool withReviewAndEvent) {
  SimpleAirPlaneController* plane = landingAirplaneController.Get();
  if (!plane) {
    // The plane left before the landing completed (or crashed and was removed): nothing to land.
    Log::Warning("Runway {}: landing completion without a plane", nameOfAirport);
    return;
  }
  GameManager* gm = GameManager::Instance();
  TutorialManager* tm = TutorialManager::Instance();
  const bool tutorial = tm && tm->isTutorial;
  const bool autoLanding = gm && gm->IsAutoLanding;
  if (Haptics* h = scene().services().Get<Haptics>()) h->Impact(HapticImpact::Medium);

  if (!tutorial) TutorialManager::Hint(LandingHint());
  if (withReviewAndEvent) {
    if (tutorial && tutorialRole == TutorialRole::Destination && !oneTime) {
      oneTime = true;
      RequestStoreReview();
    }
    if (gm) gm->ReportAnalyticsEvent("successful_land_" + nameOfAirport);
  }
  if (tutorial) {
    tm->ShowInstruction("");
    StopPropellers();
    if (tm->_throtal) tm->_throtal->interactable = false;
    if (tutorialRole == TutorialRole::Destination && !RequestIsPresent())
      tm->ShowInstruction(Strings::Text("tutorial.held"));
  }
  if (autoLanding) StopPropellers();
  // In the tutorial GlideIn has its own levelling tween, so none is started here. Otherwise pitch
  // and roll go to zero and the heading stays: (12, 90, -5) ends as (0, 90, 0).
  if (!tutorial || autoLanding) {
    const Vec3 level(0.0f, plane->transform().eulerAngles().y, 0.0f);
    scene().tweens().Rotate(plane->transform(), level, 0.5f, RotateMode::Fast).SetEase(Ease::OutSine);
  }
  // For a dead plane the landing goes no further: it isn't marked as landed, and no cargo or order
  // step runs.
  if (plane->planeIsDead) return;
  if (holdingHeight_) {
    // The frame's own move came after the last hold: the plane lands at its touchdown height.
    Vec3 p = plane->transform().position();
    p.y = targetY;
    plane->transform().SetPosition(p);
    holdingHeight_ = false;
  }
  CloseLandingChoice();

  if (gm) {
    gm->IsAutoLanding = false;
    SetShown(gm->CutSceneUI, false);
  }
  plane->airplaneState = AirplaneState::Landing;
  landingStarted = false;
  plane->SetEnabled(true);
  if (VirtualCamera) VirtualCamera->gameObject().SetActive(false);
  SetShown(plane->Mycam, true);
  // From the next Update this flag selects the take-off branch, and AirplaneIsLanding turns false.
  // The plane stays registered until it flies.
  landingCompleted = true;
  if (plane->joystick) plane->joystick->ResetInput();

  // Delivery comes before the arrows and the order step, so both read the request as it stands
  // afterwards.
  DeliverHeldCargo();

  if (gm) {
    // The arrows all go off first, then the next target's comes on. If the target is this airport,
    // none is shown.
    for (auto& a : gm->arrows) SetShown(a.arrow, false);
    if (!tutorial) {
      if (RequestIsOpen()) {
        const RunWayName target = NextTargetAirport();
        if (target != runwayName)
          for (auto& a : gm->arrows)
            if (a.RunWayName == target) SetShown(a.arrow, true);
      } else {
        TutorialManager::Hint(Strings::Text("tutorial.desktop4"));
      }
    }
    gm->OnLandONGround(nameOfAirport);
  }
  RefreshPanelInventoryItems();
  OrderServeAndNewOrderGenration();

  // A throttle still open from the landing, say at 0.4, would count as a take-off at the next
  // Update, so it is closed as the check is armed.
  plane->SetThrottle(0.0f);
  checkSliderValue = true;
}

void Runway::SpinPropellers() {
  // Old loops are stopped first, or a second call would put two rotations on one propeller. The
  // loops have no end of their own, so their handles are kept for StopPropellers.
  StopPropellers();
  SimpleAirPlaneController* plane = landingAirplaneController.Get();
  if (!plane) return;
  for (auto& p : plane->propellers) {
    if (!p) continue;
    TweenHandle h =
        scene().tweens().LocalRotate(p->transform(), Vec3(0.0f, 0.0f, -360.0f), 1.0f, RotateMode::LocalAxisAdd);
    h.SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart).SetUpdate(true);
    propellerTweens.push_back(h);
  }
}

void Runway::StopPropellers() {
  for (auto& h : propellerTweens) h.Kill(false);
  propellerTweens.clear();
}

void Runway::OrderGenration(std::vector<ItemName> store, RunWayName airport) {
  // An open request is left alone, but the button loses its listeners either way. The store list
  // is a copy, so moving it doesn't empty the runway's mystoreItems.
  if (airportRequestHandler && !airportRequestHandler->requestGenerated) GenrateOrder(std::move(store), airport);
  if (GameManager* gm = GameManager::Instance())
    if (gm->OrderBtn) gm->OrderBtn->onClick.RemoveAllListeners();
}

void Runway::AddAirplane(SimpleAirPlaneController* plane) {
  landingAirplaneController = Ref<SimpleAirPlaneController>(plane);
}
void Runway::Removeplane() { landingAirplaneController = nullptr; }

void Runway::AbandonLanding(const SimpleAirPlaneController* plane) {
  // A different plane, or a landing already completed, changes nothing here. Once the plane is
  // cleared, a StoppPlane or OnLand still scheduled returns early unless another plane has
  // registered.
  if (!plane || landingAirplaneController.Get() != plane || landingCompleted) return;
  landingAirplaneController = nullptr;
  isInterpolating = false;
  holdingHeight_ = false;
  landingStarted = false;
}

bool Runway::AirplaneIsLanding() const { return landingAirplaneController && !landingCompleted; }

bool Runway::AirplaneLandingCompleted() const {
  SimpleAirPlaneController* p = landingAirplaneController.Get();
  // landingCompleted stays set through the take-off roll, so the state is checked too: a parked
  // plane gives true, a rolling one false.
  return p && p->airplaneState != AirplaneState::Takeoff && landingCompleted;
}

bool Runway::AriplaneIsTakingOff() const {
  SimpleAirPlaneController* p = landingAirplaneController.Get();
  return p && p->airplaneState == AirplaneState::Takeoff;
}

void Runway::Reflect(Reflector<Runway>& r) {
  r.Field("VirtualCamera", &Runway::VirtualCamera);
  r.Field("I_order", &Runway::I_order);
  r.Field("airportRequestHandler", &Runway::airportRequestHandler);
  r.Field("mystoreItems", &Runway::mystoreItems);
  r.Field("landingCompleted", &Runway::landingCompleted);
  r.Field("landingAirplaneController", &Runway::landingAirplaneController);
  r.Field("runwayName", &Runway::runwayName);
  r.Field("tutorialRole", &Runway::tutorialRole);
  r.Field("homeAirport", &Runway::homeAirport);
  r.Field("nameOfAirport", &Runway::nameOfAirport);
  r.Field("landingfinalPos", &Runway::landingfinalPos);
  r.Field("checkSliderValue", &Runway::checkSliderValue);
  r.Field("landingStarted", &Runway::landingStarted);
  r.Field("throtalDown", &Runway::throtalDown);
  r.Field("once", &Runway::once);
  r.Field("elapsedTime", &Runway::elapsedTime);
  r.Field("duration", &Runway::duration);
  r.Field("startY", &Runway::startY);
  r.Field("targetY", &Runway::targetY);
  r.Field("isInterpolating", &Runway::isInterpolating);
  r.Property<int>("propellerTweens", [](Runway& w) { return static_cast<int>(w.propellerTweens.size()); });
  r.Field("d", &Runway::d);
  r.Field("oneTime", &Runway::oneTime);

  r.Op("StoppPlane", &Runway::StoppPlane);
  r.Op("AutoStopPlane", &Runway::AutoStopPlane);
  r.Op("AutoStop", &Runway::AutoStop);
  r.Op("OnLand", &Runway::OnLand);
  r.Op("OnLand1", &Runway::OnLand1);
  r.Op("OrderServeAndNewOrderGenration", &Runway::OrderServeAndNewOrderGenration);
  r.Op("OrderGenration", &Runway::OrderGenration);
  r.Op("GenrateOrder", &Runway::GenrateOrder);
  r.Op("RefreshPanelInventoryItems", &Runway::RefreshPanelInventoryItems);
  r.Op("AddAirplane", &Runway::AddAirplane);
  r.Op("Removeplane", &Runway::Removeplane);
  r.Op("AirplaneIsLanding", &Runway::AirplaneIsLanding);
  r.Op("AirplaneLandingCompleted", &Runway::AirplaneLandingCompleted);
  r.Op("AriplaneIsTakingOff", &Runway::AriplaneIsTakingOff);
}

}  // namespace sky
