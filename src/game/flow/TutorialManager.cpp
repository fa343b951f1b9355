#include "game/flow/TutorialManager.h"

#include "game/core/Strings.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/camera/CameraBrain.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "game/building/PlaneUnlockBYAd.h"
#include "game/economy/StoredKeys.h"
#include "game/flight/Runway.h"
#include "game/flow/GameManager.h"
#include "platform/KeyValueStore.h"

namespace sky {

namespace {

// Accepts null, so callers can pass the result of Get or ButtonOn without testing it first.
void SetInteractable(Button* b, bool on) {
  if (b) b->interactable = on;
}

Button* ButtonOn(const Ref<Transform>& t) { return t ? t->gameObject().GetComponent<Button>() : nullptr; }

}  // namespace

bool TutorialManager::IsRunning() {
  TutorialManager* t = Instance();
  return t && t->isTutorial;
}

void TutorialManager::Hint(const std::string& text) {
  if (TutorialManager* t = Instance()) t->ShowInstruction(text);
}

// ---- start ----

void TutorialManager::Awake() {
  // With no store the tutorial counts as not completed and runs, and TutorialEnd then has nowhere
  // to record its completion.
  KeyValueStore* store = scene().services().Get<KeyValueStore>();
  const bool completed = store && StoredKeys::TutorialCompleted.Get(*store) != 0;
  isTutorial = !completed;
  GameManager* gm = GameManager::Instance();

  if (!isTutorial) {
    if (collider) scene().Destroy(collider.Get());
    // The gift of the tutorial's claim, made good on every later start: a file lost or written
    // by an older build still lists the second plane as unlocked.
    if (completed && gm) {
      // Loading comes before the assignment, since a load after it could overwrite the unlock
      // before it is saved.
      gm->LoadPlaneUnlocks();
      if (gm->allPlanes.size() > 1) {
        gm->allPlanes[1].isUnlock = true;
        gm->SavePlaneUnlocks();
      }
    }
    return;
  }

  Log::Info("Tutorial: first run, starting from the empty plane");
  SetInteractable(BackBtn.Get(), false);
  if (gm) {
    gm->ReportAnalyticsEvent("tutorial_start");
    if (Button* order = gm->OrderBtn.Get()) order->gameObject().SetActive(false);
  }
  for (auto& o : TutorialRunway) SetShown(o, false);
  for (auto& b : tutorialStartBtn)
    if (Button* button = b.Get()) {
      button->gameObject().SetActive(false);
      button->interactable = false;
    }
  if (store) StoredKeys::IsBuildPlane.Set(*store, false);
  if (TutorialFader1 && Plane1Btn) PlaceMarker(TutorialFader1.Get(), Plane1Btn.Get());
  if (ScrollRect* list = PlaneReact.Get()) list->SetEnabled(false);
}

void TutorialManager::Start() {
  // Relies on Awake having decided isTutorial already.
  if (isTutorial) return;
  GameManager* gm = GameManager::Instance();
  // UnlockPlane2 opens edit mode; a scene without one (the flight test) keeps its plane flying.
  if (gm && !gm->allPlanes.empty() && gm->EditCamera) gm->UnlockPlane2();
}

// ---- the hint bar ----

void TutorialManager::ShowInstruction(std::string text) {
  if (holding_ && text != heldHint) {
    heldNext_ = true;
    heldNextText_ = std::move(text);
    return;
  }
  authoredHint_ = text;
  if (!text.empty() && !IsMarkerHint(text)) legHint_ = text;
  std::string shown = text;
  // The table was read in the language of the start: said in today's before comparing.
  if (touchScreen)
    for (const TouchHint& h : touchHints)
      if (Strings::Retranslate(h.desktop) == text) shown = Strings::Retranslate(h.touch);
  if (instructionText) instructionText->text = shown;
  if (Instruction) Instruction->SetActive(!shown.empty());
  // The first landing's congratulations would be replaced within the same step: it stays up
  // a moment, and what comes next (the hint, the marker) waits for it.
  if (isTutorial && !heldHint.empty() && text == heldHint && heldHintSeconds > 0.0f && !holding_) {
    holding_ = true;
    heldNext_ = false;
    scene().scheduler().InvokeRealtime(this, heldHintSeconds, [self = Ref<TutorialManager>(this)] {
      if (self) self->EndHold();
    });
  }
}

const std::string* TutorialManager::MarkerHintFor(const Transform* control) const {
  if (!control) return nullptr;
  for (const MarkerHint& h : markerHints)
    if (h.control == control->gameObject().name) return &h.hint;
  return nullptr;
}

bool TutorialManager::IsMarkerHint(const std::string& text) const {
  for (const MarkerHint& h : markerHints)
    if (h.hint == text) return true;
  return false;
}

void TutorialManager::EndHold() {
  if (!holding_) return;
  holding_ = false;
  if (heldNext_) ShowInstruction(heldNextText_);
  heldNext_ = false;
  if (Transform* item = heldMarker_.Get()) HeighLightitem(item);
  heldMarker_ = nullptr;
}

void TutorialManager::CancelHold() {
  holding_ = false;
  heldNext_ = false;
  heldMarker_ = nullptr;
}

void TutorialManager::SetTouchScreen(bool on) {
  if (touchScreen == on) return;
  touchScreen = on;
  // The bar's hint in the new wording, shown only if it was.
  if (Instruction && Instruction->activeSelf()) ShowInstruction(authoredHint_);
}

void TutorialManager::OnCallEnded(const std::string& finalLine) {
  if (finalLine.empty()) return;
  if (isTutorial && OrdersBtn && flyHint_.empty() && heighlightSteps == 0) {
    flyHint_ = finalLine;
    ShowInstruction(openOrdersHint);
    PlaceMarker(TutorialFader1.Get(), OrdersBtn.Get());
    return;
  }
  ShowInstruction(finalLine);
}

std::string TutorialManager::hintText() const {
  // The test covers the whole hierarchy, so a bar whose parent is hidden also reports an empty
  // text.
  if (!Instruction || !Instruction->activeInHierarchy() || !instructionText) return "";
  return instructionText->text;
}

// ---- markers ----

void TutorialManager::DestroyMarker() {
  // The marker may already be gone, for example together with the control it was a child of; Get
  // then gives null and only the reference is cleared.
  if (GameObject* m = lastHeighLighter.Get()) scene().Destroy(m);
  lastHeighLighter = nullptr;
}

void TutorialManager::PlaceMarker(GameObject* templ, Transform* on) {
  DestroyMarker();
  if (!templ || !on) return;
  // The marker asks for its control: the hint says what to do with it.
  if (isTutorial)
    if (const std::string* hint = MarkerHintFor(on)) ShowInstruction(*hint);
  GameObject* marker = scene().Instantiate(*templ, on);
  marker->SetActive(true);
  lastHeighLighter = Ref<GameObject>(marker);
}

void TutorialManager::HeighLightitem(Transform* item) {
  if (!isTutorial) return;
  if (holding_) {
    heldMarker_ = Ref<Transform>(item);
    return;
  }
  PlaceMarker(TutorialFader1.Get(), item);
}

void TutorialManager::HeighLightScrol(Transform* item) {
  if (!isTutorial) return;
  DestroyMarker();
  // Taps are held while the list settles, so the marked tile is the one the player taps.
  if (GameObject* events = eventSystem.Get()) events->SetActive(false);
  // The target waits here for ShowHeighLighter, which looks it up again when the timer fires; a
  // tile destroyed in the meantime simply gets no marker.
  _pos = Ref<Transform>(item);
  scene().scheduler().Invoke(this, 0.3, [self = Ref<TutorialManager>(this)] {
    if (self) self->ShowHeighLighter();
  });
}

void TutorialManager::ShowHeighLighter() {
  if (GameObject* events = eventSystem.Get()) events->SetActive(true);
  // The previous marker went when the list highlight was asked for.
  if (!TutorialScroller || !_pos) return;
  if (const std::string* hint = MarkerHintFor(_pos.Get())) ShowInstruction(*hint);
  GameObject* marker = scene().Instantiate(*TutorialScroller, _pos.Get());
  marker->SetActive(true);
  lastHeighLighter = Ref<GameObject>(marker);
}

// Each call marks the button at currentButton and then advances it. With three part buttons, three
// calls mark positions 0, 1 and 2 and leave currentButton at 3; a fourth only removes the marker.
void TutorialManager::HeighLightButton() {
  if (!isTutorial) return;
  DestroyMarker();
  // A plane chosen again after the last part button has nothing left to point at.
  if (currentButton < 0 || static_cast<size_t>(currentButton) >= AirPlanBtns.size()) return;
  const size_t i = static_cast<size_t>(currentButton);
  // The hint list may be shorter than the button list; a button without a hint leaves the previous
  // text on the bar.
  if (i < instructions.size()) ShowInstruction(instructions[i]);
  PlaceMarker(TutorialFader.Get(), AirPlanBtns[i].Get());
  // Advances even if the entry was null and no marker was placed, so one missing button does not
  // hold up those after it.
  ++currentButton;
}

void TutorialManager::OnItemPlaced() {
  if (!isTutorial) return;
  if (currentButton >= 0 && static_cast<size_t>(currentButton) < AirPlanBtns.size()) {
    HeighLightButton();
  } else if (ReadyBtn) {
    // The plane is whole: READY TO FLY is what moves the tutorial on.
    ShowInstruction(readyToFlyHint);
    PlaceMarker(TutorialFader1.Get(), &ReadyBtn->transform());
  } else {
    HideHeighlighterSimple();
  }
}

void TutorialManager::HideHeighlighter() {
  if (!isTutorial) return;
  CancelHold();
  isjoystickTutorialRuning = false;
  // The marked control has done its part (the plane is off): a hint asking for it gives way
  // to the last one that said where to go.
  if (IsMarkerHint(authoredHint_) && !legHint_.empty()) ShowInstruction(legHint_);
  SetShown(lastHeighLighter, false);
}

void TutorialManager::HideHeighlighterSimple() {
  if (!isTutorial) return;
  // The control the held step would mark has been used already.
  if (holding_) {
    heldMarker_ = nullptr;
    heldNext_ = false;
  }
  SetShown(lastHeighLighter, false);
}

void TutorialManager::ShowHeighLighterOnSlider() {
  if (!isTutorial) return;
  PlaceMarker(SliderHeighLighter.Get(), slider.Get());
}

void TutorialManager::ShowHeighlighterOnJoystick() {
  if (!isTutorial || oneTime) return;
  oneTime = true;
  isjoystickTutorialRuning = true;
  DestroyMarker();
  ShowInstruction(Strings::Text("tutorial.liftOff"));
  PlaceMarker(JoyStickHeighLighter.Get(), joystick.Get());
  if (Slider* s = _throtal.Get()) s->SetValue(1.0f);
}

// ---- orders and cargo ----

void TutorialManager::OnOrderPanelDisplay(Transform* acceptBtn) {
  if (!isTutorial) return;
  PlaceMarker(TutorialFader1.Get(), acceptBtn);
  // The camera holds from here until OnOrderAccept switches the brain on again; the battery step
  // and OnclickTakeButton form the same kind of pair.
  if (CameraBrain* b = brain.Get()) b->SetEnabled(false);
}

// Swaps may overlap, because SetBlend saves the brain's own blend only once. With swaps at 0 s and
// 0.4 s, the reset at 1.0 s restores that blend and the one at 1.4 s finds nothing to undo.
void TutorialManager::SwapBlendForASecond() {
  SetBlend();
  scene().scheduler().Invoke(this, 1.0, [self = Ref<TutorialManager>(this)] {
    if (self) self->ResetBlendToDefault();
  });
}

void TutorialManager::OnOrderAccept() {
  if (!isTutorial) return;
  DestroyMarker();
  SwapBlendForASecond();
  if (CameraBrain* b = brain.Get()) b->SetEnabled(true);
  if (Slider* s = _throtal.Get()) s->interactable = true;
  // The call's last line sends the plane off, now that it can go.
  if (!flyHint_.empty()) ShowInstruction(flyHint_);
}

void TutorialManager::HeighlightCargoBtn() {
  // The steps go from 0 to 1 here and from 1 to 2 in OnClickCargoButton, so a later call finds a
  // value other than 0 and changes nothing.
  if (!isTutorial || heighlightSteps != 0) return;
  DestroyMarker();
  SetInteractable(ButtonOn(CargoBtn), true);
  // The landing hid the flight panel the cargo button sits on, and nothing else brings it back
  // at this step: a marked button the player cannot see would end the tutorial here.
  if (CargoBtn && !CargoBtn->gameObject().activeInHierarchy())
    if (GameManager* gm = GameManager::Instance()) SetShown(gm->UI, true);
  // Without a separate place for the marker, it goes on the cargo button itself.
  PlaceMarker(TutorialFader1.Get(), cargoBtnHeighlighter ? cargoBtnHeighlighter.Get() : CargoBtn.Get());
  isCargo_heighlighted = true;
  heighlightSteps = 1;
  // The throttle stays locked through the cargo, battery and Take steps; OnClickRefuel frees it.
  if (Slider* s = _throtal.Get()) s->interactable = false;
}

void TutorialManager::OnClickCargoButton() {
  if (!isTutorial) return;
  // Locked before the step test, so a cargo click at another step of the tutorial still locks the
  // throttle, while the marker moves on only from step 1.
  if (Slider* s = _throtal.Get()) s->interactable = false;
  if (heighlightSteps != 1 || !isCargo_heighlighted) return;
  DestroyMarker();
  SetInteractable(ButtonOn(CargoBtn), false);
  PlaceMarker(TutorialFader1.Get(), batteryBtn.Get());
  heighlightSteps = 2;
}

void TutorialManager::OnclickBatteryButton() {
  if (!isTutorial) return;
  DestroyMarker();
  PlaceMarker(TutorialFader1.Get(), TakeBtn.Get());
  if (CameraBrain* b = brain.Get()) b->SetEnabled(false);
  if (Transform* plane = airplane.Get()) {
    // The half turn is added to the present yaw, while pitch and roll are set outright: a yaw of
    // 30 becomes 210, with pitch -5 and roll 0. Each further call turns the model by another 180
    // degrees.
    const Vec3 e = plane->localEulerAngles();
    plane->SetLocalEulerAngles(Vec3(-5.0f, e.y + 180.0f, 0.0f));
  }
}

void TutorialManager::OnclickTakeButton(GameObject* button) {
  if (!isTutorial) return;
  DestroyMarker();
  SetInteractable(fuelBtn.Get(), true);
  // The tank was emptied on the ground with the throttle locked, so the out-of-fuel panel
  // (which opens when fuel burns below zero) never opened: open it for the refuel it holds.
  if (fuelBtn && !fuelBtn->gameObject().activeInHierarchy())
    if (GameManager* gm = GameManager::Instance()) SetShown(gm->outOfFuel, true);
  if (button) button->SetActive(false);
  SwapBlendForASecond();
  if (CameraBrain* b = brain.Get()) b->SetEnabled(true);
  if (GameManager* gm = GameManager::Instance()) {
    SetShown(gm->UI, true);
    gm->OnCloseInventory();
  }
  // Placed last: closing the cargo panel gives the leg's hint (where to take the cargo), and
  // the refuel marker's own hint comes before it is of use.
  PlaceMarker(TutorialFader1.Get(), fuelHeighlighter ? fuelHeighlighter.Get() : nullptr);
}

void TutorialManager::OnClickRefuel() {
  if (!isTutorial) return;
  DestroyMarker();
  SetInteractable(fuelBtn.Get(), false);
  // The throttle is freed before the marker sends the player to it; a marked but locked slider
  // could not be moved.
  if (Slider* s = _throtal.Get()) s->interactable = true;
  ShowHeighLighterOnSlider();
}

// ---- camera ----

void TutorialManager::SetBlend() {
  CameraBrain* b = brain.Get();
  if (!b) return;
  // A second swap before the reset would save the stand-in as the brain's own blend.
  if (!blendSwapped_) _default = b->defaultBlend;
  b->defaultBlend = blend;
  blendSwapped_ = true;
}

void TutorialManager::ResetBlendToDefault() {
  CameraBrain* b = brain.Get();
  // Does nothing unless a swap is in force, so _default is not given to the brain before SetBlend
  // has filled it.
  if (!b || !blendSwapped_) return;
  b->defaultBlend = _default;
  blendSwapped_ = false;
}

// ---- end ----

void TutorialManager::TutorialEnd() {
  if (!isTutorial) return;
  GameManager* gm = GameManager::Instance();
  SetInteractable(BackBtn.Get(), true);
  if (ScrollRect* list = PlaneReact.Get()) list->SetEnabled(true);
  if (gm) gm->ReportAnalyticsEvent("tutorial_complete");
  // Their objects stay as they are: the screens that own them show them when due.
  for (auto& b : tutorialStartBtn) SetInteractable(b.Get(), true);
  if (gm && gm->OrderBtn) {
    gm->OrderBtn->gameObject().SetActive(true);
    gm->OrderBtn->SetEnabled(true);
    gm->OrderBtn->interactable = true;
  }
  if (gm)
    for (auto& r : gm->AllRunways)
      if (r) r->gameObject().SetActive(true);
  if (KeyValueStore* store = scene().services().Get<KeyValueStore>()) StoredKeys::TutorialCompleted.Set(*store, true);
  for (auto& o : TutorialRunway) SetShown(o, true);
  SetShown(baseIsland, true);
  // The steps lock the throttle between their lessons (the landings, the pick-up); from here
  // on it is the player's, and nothing outside the tutorial locks it again.
  if (Slider* s = _throtal.Get()) s->interactable = true;
  Log::Info("Tutorial completed");
  isTutorial = false;
}

void TutorialManager::Reflect(Reflector<TutorialManager>& r) {
  r.Field("PlaneReact", &TutorialManager::PlaneReact);
  r.Field("Plane1Btn", &TutorialManager::Plane1Btn);
  r.Field("BackBtn", &TutorialManager::BackBtn);
  r.Field("collider", &TutorialManager::collider);
  r.Field("Instruction", &TutorialManager::Instruction);
  r.Field("instructionText", &TutorialManager::instructionText);
  r.Field("newplaneUnlockPopUP", &TutorialManager::newplaneUnlockPopUP);
  r.Field("tutorialStartBtn", &TutorialManager::tutorialStartBtn);
  r.Field("baseIsland", &TutorialManager::baseIsland);
  r.Field("TutorialFader", &TutorialManager::TutorialFader);
  r.Field("TutorialFader1", &TutorialManager::TutorialFader1);
  r.Field("TutorialScroller", &TutorialManager::TutorialScroller);
  r.Field("AirPlanBtns", &TutorialManager::AirPlanBtns);
  r.Field("instructions", &TutorialManager::instructions);
  r.Field("lastHeighLighter", &TutorialManager::lastHeighLighter);
  r.Field("currentButton", &TutorialManager::currentButton);
  r.Field("isTutorial", &TutorialManager::isTutorial);
  r.Field("_throtal", &TutorialManager::_throtal);
  r.Field("TutorialRunway", &TutorialManager::TutorialRunway);
  r.Field("eventSystem", &TutorialManager::eventSystem);
  r.Field("_pos", &TutorialManager::_pos);
  r.Field("SliderHeighLighter", &TutorialManager::SliderHeighLighter);
  r.Field("slider", &TutorialManager::slider);
  r.Field("joystick", &TutorialManager::joystick);
  r.Field("JoyStickHeighLighter", &TutorialManager::JoyStickHeighLighter);
  r.Field("oneTime", &TutorialManager::oneTime);
  r.Field("isjoystickTutorialRuning", &TutorialManager::isjoystickTutorialRuning);
  r.Field("_default", &TutorialManager::_default);
  r.Field("CargoBtn", &TutorialManager::CargoBtn);
  r.Field("cargoBtnHeighlighter", &TutorialManager::cargoBtnHeighlighter);
  r.Field("isCargo_heighlighted", &TutorialManager::isCargo_heighlighted);
  r.Field("heighlightSteps", &TutorialManager::heighlightSteps);
  r.Field("batteryBtn", &TutorialManager::batteryBtn);
  r.Field("TakeBtn", &TutorialManager::TakeBtn);
  r.Field("airplane", &TutorialManager::airplane);
  r.Field("brain", &TutorialManager::brain);
  r.Field("blend", &TutorialManager::blend);
  r.Field("fuelBtn", &TutorialManager::fuelBtn);
  r.Field("fuelHeighlighter", &TutorialManager::fuelHeighlighter);
  r.Field("ReadyBtn", &TutorialManager::ReadyBtn);
  r.Field("OrdersBtn", &TutorialManager::OrdersBtn);
  r.Field("choosePlaneHint", &TutorialManager::choosePlaneHint);
  r.Field("readyToFlyHint", &TutorialManager::readyToFlyHint);
  r.Field("openOrdersHint", &TutorialManager::openOrdersHint);
  r.Field("heldHint", &TutorialManager::heldHint);
  r.Field("heldHintSeconds", &TutorialManager::heldHintSeconds);
  r.Field("touchHints", &TutorialManager::touchHints);
  r.Field("markerHints", &TutorialManager::markerHints);
  r.Property<bool>(
      "touchScreen", [](TutorialManager& t) { return t.touchScreen; },
      [](TutorialManager& t, bool on) { t.SetTouchScreen(on); });
  r.Property<std::string>("hintText", [](TutorialManager& t) { return t.hintText(); });

  r.Op("ShowInstruction", &TutorialManager::ShowInstruction);
  r.Op("HeighLightitem", &TutorialManager::HeighLightitem);
  r.Op("HeighLightScrol", &TutorialManager::HeighLightScrol);
  r.Op("HeighLightButton", &TutorialManager::HeighLightButton);
  r.Op("OnItemPlaced", &TutorialManager::OnItemPlaced);
  r.Op("HideHeighlighter", &TutorialManager::HideHeighlighter);
  r.Op("HideHeighlighterSimple", &TutorialManager::HideHeighlighterSimple);
  r.Op("ShowHeighLighterOnSlider", &TutorialManager::ShowHeighLighterOnSlider);
  r.Op("ShowHeighlighterOnJoystick", &TutorialManager::ShowHeighlighterOnJoystick);
  r.Op("OnOrderPanelDisplay", &TutorialManager::OnOrderPanelDisplay);
  r.Op("OnOrderAccept", &TutorialManager::OnOrderAccept);
  r.Op("HeighlightCargoBtn", &TutorialManager::HeighlightCargoBtn);
  r.Op("OnClickCargoButton", &TutorialManager::OnClickCargoButton);
  r.Op("OnclickBatteryButton", &TutorialManager::OnclickBatteryButton);
  // Takes the pick-up button's object: listed so scripts find it, though they cannot pass one.
  r.Op("OnclickTakeButton", &TutorialManager::OnclickTakeButton);
  r.Op("OnClickRefuel", &TutorialManager::OnClickRefuel);
  r.Op("SetBlend", &TutorialManager::SetBlend);
  r.Op("ResetBlendToDefault", &TutorialManager::ResetBlendToDefault);
  r.Op("TutorialEnd", &TutorialManager::TutorialEnd);
}

}  // namespace sky
