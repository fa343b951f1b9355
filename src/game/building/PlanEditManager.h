#pragma once
// Edit mode's part catalogue: opens the catalogue of a part kind as one tile per entry, marks
// the chosen kind button with its yellow frame, gives the build hints and keeps the
// ready-to-fly button's look in step with the plane's completeness.
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/Enums.h"
#include "game/core/Singleton.h"

#include <string>
#include <vector>

namespace sky {

class PlanBuilderManager;

// The yellow frame of one part-kind button.
struct BtnwithType {
  SKY_RECORD(BtnwithType)
  Ref<GameObject> yellowBtn;
  sky::PartName partName = sky::PartName::none;

  static void Reflect(Reflector<BtnwithType>& r) {
    r.Field("yellowBtn", &BtnwithType::yellowBtn);
    r.Field("partName", &BtnwithType::partName);
  }
};

class PlanEditManager : public Singleton<PlanEditManager> {
  SKY_COMPONENT(PlanEditManager)

  Ref<GameObject> mainPanel;
  Ref<GameObject> tamplateObject;
  Ref<PlanBuilderManager> planBuilderManager;
  std::vector<Ref<GameObject>> PanelObjects;
  std::vector<BtnwithType> allYellowBtn;
  std::string lastOpenPanel;
  Ref<Button> DoneBtn;
  std::string PlaneNotReady;  // sprite of DoneBtn while the plane is incomplete
  std::string planeReady;     // sprite of DoneBtn once every slot is mounted

  void Awake() override;
  void Update() override;

  void MenuOpen(PartName partName);
  void OnclickBodyBtn();
  void OnclickTiersBtn();
  void ClickFan();
  void ClickWings();
  void ClickVstablizer();
  void clickHstablizer();
  void StartScreen();
  void unSelect();

  PartName partNameTemp() const { return PartNameTemp; }

  static void Reflect(Reflector<PlanEditManager>& r);

 private:
  void HideYellowFrames();
  void ClearTiles();
  PartName PartNameTemp = PartName::none;
};

}  // namespace sky
