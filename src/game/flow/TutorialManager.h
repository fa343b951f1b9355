#pragma once
// The first-run tutorial: the game-wide flag `isTutorial`, the one-line hint bar that every
// subsystem uses (ShowInstruction; an empty text hides it), and the small step operations the
// gameplay code calls at the tutorial's moments (markers on the next control, throttle locks,
// camera holds and blend swaps). The tutorial has no logic of its own beyond these: the order
// of its steps is the order in which the game reaches those moments.
//
// A marker is a copy of a template placed as a child of the control it points at and kept in
// `lastHeighLighter`; placing one destroys the previous one unless an operation says otherwise.
#include "engine/GameObject.h"
#include "engine/camera/CameraBlend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"
#include "game/core/Strings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sky {

// A hint's wording on a touch screen, where the authored one says "click".
struct TouchHint {
  SKY_RECORD(TouchHint)
  std::string desktop;
  std::string touch;
  template <typename V>
  static void Fields(V& v) {
    v("desktop", &TouchHint::desktop, data::kText);
    v("touch", &TouchHint::touch, data::kText);
  }
  static void Reflect(Reflector<TouchHint>& r) {
    r.Field("desktop", &TouchHint::desktop).Field("touch", &TouchHint::touch);
  }
};

// The hint that comes with a marker on a control (by the control's object name).
struct MarkerHint {
  SKY_RECORD(MarkerHint)
  std::string control;
  std::string hint;
  template <typename V>
  static void Fields(V& v) {
    v("control", &MarkerHint::control);
    v("hint", &MarkerHint::hint, data::kText);
  }
  static void Reflect(Reflector<MarkerHint>& r) {
    r.Field("control", &MarkerHint::control).Field("hint", &MarkerHint::hint);
  }
};

class CameraBrain;
class EventSystem;
class ScrollRect;
class UnlockPopUp;

class TutorialManager : public Singleton<TutorialManager> {
  SKY_COMPONENT(TutorialManager)

  // ---- scene set-up ----
  Ref<ScrollRect> PlaneReact;   // the plane list; disabled during the tutorial
  Ref<Transform> Plane1Btn;     // the first plane's button, marked at the start
  Ref<Button> BackBtn;          // locked during the tutorial
  Ref<GameObject> collider;     // destroyed at start when the tutorial is done
  Ref<GameObject> Instruction;  // the instruction bar
  Ref<Text> instructionText;
  Ref<UnlockPopUp> newplaneUnlockPopUP;         // the first-claim gift's popup
  std::vector<Ref<Button>> tutorialStartBtn;    // controls withheld during the tutorial
  Ref<GameObject> baseIsland;                   // shown again when the tutorial ends
  Ref<GameObject> TutorialFader;                // marker template: the build steps' part buttons
  Ref<GameObject> TutorialFader1;               // marker template: buttons
  Ref<GameObject> TutorialScroller;             // marker template: an item in a scrolling list
  std::vector<Ref<Transform>> AirPlanBtns;      // the part buttons of the build steps, in order
  std::vector<std::string> instructions;        // the hint of each of those (same positions)
  Ref<Slider> _throtal;                         // the throttle slider
  std::vector<Ref<GameObject>> TutorialRunway;  // kept hidden until the tutorial ends
  Ref<GameObject> eventSystem;                  // switched off while a list marker is pending
  Ref<GameObject> SliderHeighLighter;           // marker template: the throttle
  Ref<Transform> slider;                        // where the throttle marker goes
  Ref<Transform> joystick;                      // the virtual joystick
  Ref<GameObject> JoyStickHeighLighter;         // marker template: the joystick
  CameraBlend _default;                         // the brain's own blend while `blend` stands in
  Ref<Transform> CargoBtn;                      // the cargo button (carries a UI button)
  Ref<Transform> cargoBtnHeighlighter;          // where the cargo-button marker goes
  Ref<Transform> batteryBtn;                    // the battery pick-up button
  Ref<Transform> TakeBtn;                       // the Take button
  Ref<Transform> airplane;                      // the plane model turned about at the battery step
  Ref<CameraBrain> brain;                       // off: the camera holds still; on: it may blend
  CameraBlend blend;                            // the blend of the tutorial's camera moves
  Ref<Button> fuelBtn;                          // the refuel button
  Ref<Transform> fuelHeighlighter;              // where the refuel-button marker goes

  // ---- our own set-up: the steps the authored script leaves without a hint or a marker ----
  Ref<Button> ReadyBtn;         // READY TO FLY, marked once the last part is on
  Ref<Transform> OrdersBtn;     // opens the order screen; marked when the first call ends
  std::string choosePlaneHint;  // while the plane chooser is open
  std::string readyToFlyHint;   // with the READY TO FLY marker
  std::string openOrdersHint;   // with the ORDERS marker
  std::string heldHint;         // a hint that stays up `heldHintSeconds` before the next one
  float heldHintSeconds = 0.0f;
  std::vector<TouchHint> touchHints;
  std::vector<MarkerHint> markerHints;  // a marker placed on such a control brings its hint
  bool touchScreen = false;             // hints in their touch wording

  // ---- state ----
  Ref<GameObject> lastHeighLighter;  // the marker shown now, if any
  int32_t currentButton = 0;         // next position in AirPlanBtns; only grows
  bool isTutorial = false;
  Ref<Transform> _pos;   // target of the pending list marker
  bool oneTime = false;  // the joystick step has been shown
  bool isjoystickTutorialRuning = false;
  bool isCargo_heighlighted = false;
  int32_t heighlightSteps = 0;  // 0 none, 1 cargo button marked, 2 battery button marked

  // Whether the scene's tutorial is running (false when there is no tutorial manager).
  static bool IsRunning();
  // The hint bar of the scene's tutorial manager, if there is one; an empty text hides it.
  static void Hint(const std::string& text);

  // Decides from "TutorialCompleted" whether the tutorial runs and sets the scene up for it.
  void Awake() override;
  // Outside the tutorial the second plane is given (it is the tutorial's gift).
  void Start() override;

  // Works in and out of the tutorial; an empty text hides the bar. The text is the authored
  // one; on a touch screen the bar shows its touch wording.
  void ShowInstruction(std::string text);
  // The text the bar shows now ("" when hidden).
  std::string hintText() const;
  // The authored text of the bar's hint, shown or not.
  const std::string& authoredHint() const { return authoredHint_; }
  void SetTouchScreen(bool on);
  // A radio call ended with its final line. The tutorial's first call ends before its order is
  // taken: ORDERS is marked, and the line (which sends the plane off) waits for the acceptance.
  void OnCallEnded(const std::string& finalLine);

  void HeighLightitem(Transform* item);
  // Input is held for 0.3 s while the list settles, then the item gets the list marker.
  void HeighLightScrol(Transform* item);
  // The next part button with its hint.
  void HeighLightButton();
  // A part went onto the plane: on to the next part button, or the marker goes.
  void OnItemPlaced();
  // Hides the marker (kept) and ends the joystick step.
  void HideHeighlighter();
  void HideHeighlighterSimple();
  void ShowHeighLighterOnSlider();
  // Once per run: the joystick lesson, with the throttle put to full.
  void ShowHeighlighterOnJoystick();
  void OnOrderPanelDisplay(Transform* acceptBtn);
  void OnOrderAccept();
  void HeighlightCargoBtn();
  void OnClickCargoButton();
  void OnclickBatteryButton();
  void OnclickTakeButton(GameObject* button);
  void OnClickRefuel();
  // Put `blend` in the brain's place, keeping its own; works outside the tutorial too.
  void SetBlend();
  void ResetBlendToDefault();
  // The first claim (or NextOrder): every control back, stored as completed, flag down.
  void TutorialEnd();

  static void Reflect(Reflector<TutorialManager>& r);

 private:
  void ShowHeighLighter();
  void PlaceMarker(GameObject* templ, Transform* on);
  void DestroyMarker();
  // The blend swap of the tutorial's camera moves, undone 1 s of game time later.
  void SwapBlendForASecond();
  bool blendSwapped_ = false;
  std::string authoredHint_;
  std::string flyHint_;  // the first call's final line, shown at the acceptance
  std::string legHint_;  // the last hint that was not a marker's: where the plane goes
  const std::string* MarkerHintFor(const Transform* control) const;
  bool IsMarkerHint(const std::string& text) const;
  // While the held hint stays up, the next hint and item marker wait for it.
  bool holding_ = false;
  bool heldNext_ = false;
  std::string heldNextText_;
  Ref<Transform> heldMarker_;
  void EndHold();
  void CancelHold();
};

}  // namespace sky
