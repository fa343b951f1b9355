#pragma once
// The registry of shared scene objects (panels, buttons, cameras, arrows, runways, the plane
// roster and the current plane) and the switch between edit mode and play mode.
// Subsystems reach the shared objects through GameManager::Instance().
//
// Fields are grouped by the subsystems that use them; each block names its users.
#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/building/PlanParts.h"
#include "game/building/PlanesInventory.h"
#include "game/cargo/MyPurchaseAbleItem1.h"
#include "game/core/SharedTypes.h"
#include "game/core/Singleton.h"
#include "game/flow/AirPlanePartsMenu.h"

#include <string>
#include <vector>

namespace sky {

class CameraBrain;
class CoinsManager;
class FreeLookCamera;
class LockItemPopUp;
class PlanBuilderManager;
class PlaneUnlockBYAd;
class PortNameAnim;
class Runway;
class SimpleAirPlaneController;
class landingTypePopUp;

class GameManager : public Singleton<GameManager> {
  SKY_COMPONENT(GameManager)

  // ---- flight ----
  // Users: the flight model, runways and landing approach (flight/).
  Ref<SimpleAirPlaneController> PlaneController;
  Ref<Image> blackScreen;      // landing fade
  float fadeDuration = 1.0f;   // each half of the landing fade
  float holdDuration = 0.5f;   // the fade holds black this long
  bool IsAutoLanding = false;  // an automatic landing is in progress
  // Shown while an automatic landing flies the plane: the player's way to have it down now
  // rather than watch the whole path with nothing else to touch.
  Ref<Button> skipLanding;
  Ref<landingTypePopUp> landingPOpUp;
  Ref<GameObject> outOfFuel;          // the out-of-fuel panel
  Ref<GameObject> inventory;          // the cargo panel
  bool showInstructionBuild = true;   // build hints in edit mode
  Ref<GameObject> callInstruction;    // the radio-call hint panel
  Ref<GameObject> GenralInstruction;  // the general hint panel
  Ref<Button> OrderBtn;
  Ref<sky::PortNameAnim> PortNameAnim;  // airport name banner
  Ref<GameObject> hand;                 // guide hand pointing at the throttle
  Ref<GameObject> planeNotBuild;        // "the plane is not complete" popup
  std::vector<Ref<GameObject>> allShields;
  Ref<CoinsManager> fuelAnim;  // fly-in animation of a refill
  std::vector<Ref<Runway>> AllRunways;
  std::vector<AirPlanePartsMenu> _menuBtns;                 // part-kind buttons of the edit panel
  Ref<GameObject> CutSceneUI;                               // overlay of the runway sequences
  Ref<PlanBuilderManager> currentPlane;                     // the plane being built or flown
  Ref<FreeLookCamera> freeLookCamera;                       // the orbiting edit camera
  Ref<GameObject> cam;                                      // the flight camera
  Ref<GameObject> env;                                      // the island world
  Ref<GameObject> UI;                                       // the flight panel
  Ref<GameObject> PlanEditUi;                               // the edit panel
  Ref<GameObject> EditCamera;                               // carries the brain; first child is the default edit view
  Ref<RectTransform> pointer;                               // fuel gauge needle
  std::vector<Ref<GameObject>> ObjectToOnDuringCGameScene;  // shown only in play mode
  std::vector<Ref<GameObject>> ObjectToOnDuringBuildScene;  // shown only in edit mode
  Ref<GameObject> rewardedPanel;                            // the panel that asked for a recovery ad
  bool isOrderAccepted = false;
  bool editing = false;         // edit mode was entered from play
  Ref<GameObject> instruction;  // the hint text panel
  bool instructionLastState = false;
  bool lastGenralInstruction = false;
  static inline Vec3 initalPos{0.0f};  // local position of currentPlane at the last placement
  bool isRebuilding = false;           // the coming launch follows a crash rebuild
  std::vector<Ref<GameObject>> airpotLandUi;
  std::vector<ArrowsWRTAirport> arrows;
  float forwardOffset = 90.0f;  // added to the orbit heading on recentring
  Ref<LockItemPopUp> lockitemPopUp1;
  Ref<PlaneUnlockBYAd> lockitemPopUp;
  Ref<Button> EditPlanButton;
  Ref<GameObject> CrashPopUp;
  Ref<Image> FuelFillBar;
  Ref<Button> orderComplete;
  Ref<GameObject> planeSelection;  // the plane selection panel
  Ref<GameObject> partParent;      // the part catalogue panel
  // The roster (`lastSlectedPlane`, `allPlanes`) is kept with its operations at the end.

  // The two fixed spots of the plane.
  static constexpr Vec3 kHangarSpot{1.7399f, -65.0f, 0.0f};
  static constexpr Vec3 kHangarEuler{0.0f, -90.0f, 0.0f};
  static constexpr Vec3 kLaunchSpot{-105.8073f, 11.18f, -502.4153f};
  static constexpr Vec3 kLaunchEuler{-5.0f, 0.0f, 0.0f};
  // Refuel and recovery.
  static constexpr int kRefuelPrice = 100;
  static constexpr float kRefuelFuel = 100.0f;
  static constexpr float kRefillSeconds = 2.0f;
  static constexpr float kRewardedBonus = 200.0f;

  void Awake() override;
  // The start-up decision: the tutorial opens a fresh build; otherwise the plane controller is
  // switched off a second later (the tutorial manager opens edit mode).
  void Start() override;

  // ---- modes ----
  // Edit mode as a fresh build (the two are the same).
  void OnClickPlay();
  void OnClickPlay1();
  // Edit mode from play: every slot counts as not mounted (OnClickEdit) or as mounted with
  // empty slots given their first model (OnClickEdit1).
  void OnClickEdit();
  void OnClickEdit1();
  // Ready to fly: launches once the edit camera has settled; a second press while waiting
  // does nothing.
  void OnClickEditDoneBtn();
  bool LaunchWaiting() const;
  // Shows or hides the two scene groups after EditCamera's visibility.
  void SwitchSceneGroups();
  void RecenterNow();
  void RecenterNow(CameraValues values);

  // ---- flight ----
  // Touchdown on a runway: the edit button is locked and the flight panel hidden until the
  // order hand-off shows it again (the airport name is not used).
  void OnLandONGround(std::string runwayName);
  // Spaces and hyphens become underscores; the event goes to analytics 0.1 s of real time later.
  void ReportAnalyticsEvent(std::string x);
  void OnClickManualLanding();
  void ShowUI();
  // The first runway with a role on the tutorial's road, or nothing.
  Runway* RunwayWithRole(TutorialRole role) const;
  // The arrow of one airport, or nothing.
  GameObject* ArrowOf(RunWayName airport) const;
  // The first shown arrow, or nothing.
  GameObject* ShownArrow() const;
  void HideArrows();
  // Points the arrows at the next airport of the order and shows its hint.
  void PointArrows();

  // ---- cargo and economy ----
  Ref<Button> TakeBtn;                                          // the cargo panel's Take button (Parts 2.1, 2.2)
  Ref<GameObject> closeInventoryPanel;                          // the cargo panel frame closed by OnCloseInventory
  std::vector<Ref<MyPurchaseAbleItem1>> alLPurchasedAbleItems;  // pick-up buttons of the cargo panel
  void OpenInventory();
  void OnCloseInventory();
  void NextOrder(std::vector<ItemName> _predefinedOrders, RunWayName _name);
  // A locked catalogue item was tapped; the item's sprite is not used.
  void LockPanelShow(std::string s);

  // ---- refuel and recovery ----
  void OnRefuel();
  void OnRefuelByAD();
  void OnRefuelBuyPopUp();
  void RewardedRecoverPlane(GameObject* _object);
  // The crash popup's recovery button: RewardedRecoverPlane with the crash popup.
  void RewardedRecoverCrashPopUp() { RewardedRecoverPlane(CrashPopUp.Get()); }
  // Every part mounted at the crash counts as not bought and is unmounted.
  void CrashEdit();
  void ShowAdIfAvalible();
  void EarnCoins();

  static void Reflect(Reflector<GameManager>& r);

 private:
  SimpleAirPlaneController* Plane() const;
  // The controller on the root of currentPlane's hierarchy (the plane controller otherwise).
  SimpleAirPlaneController* RootController() const;
  // The hub's runway (the first runway when there is no hub), or nothing.
  Runway* HomeRunway() const;
  void EnterEditFromPlay(bool keepSlots);
  void PlaceInHangar();
  void ShowRosterOverlays();
  void OpenUnlockOfferIfDead();
  // The edit brain has finished blending and shows the default edit view.
  bool EditViewSettled() const;
  static void ReflectModes(Reflector<GameManager>& r);
  static void ReflectCargo(Reflector<GameManager>& r);
  void Launch();
  void Refill();
  Co LaunchWait();
  SequenceHandle co;
  TweenHandle refillTween_;
  Ref<CameraBrain> brain;

  // ---- roster and unlocks ----
  // Users: plane building (building/), the order screen's first-claim gift, the tutorial.
 public:
  PlanesInventory lastSlectedPlane;        // the roster entry selected last
  std::vector<PlanesInventory> allPlanes;  // the plane roster, in button order

  // A roster button (id = roster index): an unlocked plane becomes the current plane and is
  // opened as a fresh build; a locked one offers its unlock by ad (not in the tutorial).
  void SelectAPlane(int planeId);
  // The same without entering edit mode; a locked plane offers its unlock also in the tutorial.
  void SelectABrokenPlane(int planeId);
  void BuildNewPlan();
  void UnlockPlane2();
  // The unlock state of every roster plane, in roster order, to "PlanesUnlockData".
  void SavePlaneUnlocks();
  // Copies each stored record's state to the roster plane of that name. A damaged file keeps
  // what can be read; names not in the roster are ignored; both are logged.
  void LoadPlaneUnlocks();
  // Each part-kind button shows its tick exactly when a slot of that kind is mounted.
  void SetTickOnSelected(const std::vector<PlanParts>& parts);
  // After the first run the hangar's hint asks for what the hangar shows: a plane with parts
  // missing is built first, a built one goes up with READY TO FLY.
  void ShowHangarHint();
  void LockPanelShow(PlanesInventory imageObject);
  // Position of the plane of that name in the roster, or -1.
  int RosterIndexOf(const std::string& planeName) const;
  static void ReflectRoster(Reflector<GameManager>& r);

 private:
  // Each part-kind button is shown exactly when the plane has a slot of that kind.
  void CheckISmenuExist(const std::vector<PlanParts>& parts);
  void SelectPlane(int planeId, bool freshBuild);
};

}  // namespace sky
