#pragma once
// The first-run tutorial: the game-wide flag `isTutorial` and the one-line hint bar that every
// subsystem uses (ShowInstruction; an empty text hides it).
//
// Fields are added here as the subsystems that use them are built; each block names its users.
#include "engine/GameObject.h"
#include "engine/camera/CameraBlend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"

#include <string>
#include <vector>

namespace sky {

class TutorialManager : public Singleton<TutorialManager> {
  SKY_COMPONENT(TutorialManager)

  bool isTutorial = false;

  // Whether the scene's tutorial is running (false when there is no tutorial manager).
  static bool IsRunning();
  // The hint bar of the scene's tutorial manager, if there is one; an empty text hides it.
  static void Hint(const std::string& text);

  // ---- flight ----
  // Users: the flight model, runways and landing approach (flight/); the hint bar is game-wide.
  Ref<GameObject> Instruction;   // the instruction bar
  Ref<Text> instructionText;
  Ref<Slider> _throtal;          // the throttle slider
  Ref<GameObject> baseIsland;
  std::vector<Ref<GameObject>> TutorialRunway;
  Ref<Transform> CargoBtn;       // carries a UI button
  Ref<GameObject> TutorialFader1;  // highlight marker template for buttons
  Ref<GameObject> lastHeighLighter;
  bool isjoystickTutorialRuning = false;

  // Works in and out of the tutorial; an empty text hides the bar.
  void ShowInstruction(std::string text);
  void HeighLightitem(Transform* item);
  void HideHeighlighter();
  void HideHeighlighterSimple();

  // ---- cargo and economy ----
  // A pick-up button was selected; acts only during the tutorial.
  void OnclickBatteryButton();
  // Take was pressed on `button`; acts only during the tutorial.
  void OnclickTakeButton(GameObject* button);

  // ---- game flow ----
  // Users: the game manager's launch, refuel and order hand-off, the plane's resets (flow/, flight/).
  Ref<class CameraBrain> brain;       // the flight camera's brain
  CameraBlend blend;                  // the blend used for tutorial camera moves and resets
  CameraBlend _default;               // the brain's own blend, kept while `blend` stands in
  Ref<Transform> slider;              // where the throttle marker goes
  Ref<GameObject> SliderHeighLighter; // throttle marker template
  Ref<Button> fuelBtn;                // the refuel button
  Ref<Button> BackBtn;
  // Put `blend` in the brain's place, keeping its own; works outside the tutorial too.
  void SetBlend();
  void ResetBlendToDefault();
  void ShowHeighLighterOnSlider();
  void OnClickRefuel();
  // The tutorial's last step (the claim of its order, NextOrder): stored as completed and
  // switched off, the Order button and every runway back.
  void TutorialEnd();

  // ---- building ----
  // Users: the part catalogue and the plane roster (building/, GameManager's roster).
  Ref<GameObject> TutorialScroller;  // marker template for a catalogue tile to mount
  Ref<GameObject> TutorialFader;     // marker template for the part-kind buttons
  std::vector<Ref<Transform>> AirPlanBtns;  // the part-kind buttons, in building order
  std::vector<std::string> instructions;    // the hint of each of those buttons
  int32_t currentButton = 0;
  // Marks a tile for mounting once the list has settled (input held for 0.3 s).
  void HeighLightScrol(Transform* item);
  // The next part-kind button: its hint and its marker.
  void HeighLightButton();
  // A part went onto the plane: on to the next part-kind button, or the marker goes.
  void OnItemPlaced();
  static void ReflectBuilding(Reflector<TutorialManager>& r);


  // ---- orders ----
  // Users: the order screen and the claim (cargo/). The tutorial's own steps around these
  // (camera blends, markers on later buttons) come with the tutorial.
  // The first order was accepted: the marker on Accept goes and the throttle is free again.
  void OnOrderAccept();
  // Puts the marker on the cargo button; acts only during the tutorial.
  void HeighlightCargoBtn();

  static void Reflect(Reflector<TutorialManager>& r);


 private:
  void ShowHeighLighter();
  Ref<Transform> _pos;
  Ref<class EventSystem> heldEvents_;  // switched off by HeighLightScrol until the marker shows
  void PlaceMarker(GameObject* templ, Transform* on);
  bool blendSwapped_ = false;
};

}  // namespace sky
