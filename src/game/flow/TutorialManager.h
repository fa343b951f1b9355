#pragma once
// The first-run tutorial: the game-wide flag `isTutorial` and the one-line hint bar that every
// subsystem uses (ShowInstruction; an empty text hides it).
//
// Fields are added here as the subsystems that use them are built; each block names its users.
#include "engine/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"

#include <string>
#include <vector>

namespace sky {

class TutorialManager : public Singleton<TutorialManager> {
  SKY_COMPONENT(TutorialManager)

  bool isTutorial = false;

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

  // ---- orders ----
  // Users: the order screen and the claim (cargo/). The tutorial's own steps around these
  // (camera blends, markers on later buttons) come with the tutorial.
  // The first order was accepted: the marker on Accept goes and the throttle is free again.
  void OnOrderAccept();
  // Puts the marker on the cargo button; acts only during the tutorial.
  void HeighlightCargoBtn();
  // The tutorial's last step, the claim of its order: stored as completed and switched off,
  // the Order button back.
  void TutorialEnd();

  static void Reflect(Reflector<TutorialManager>& r);
};

}  // namespace sky
