// The game manager's two modes: the start-up decision, the two ways into edit mode, the launch
// into play mode once the edit camera has settled, and the rebuild's stripping of the parts.
#include "engine/Log.h"

#include "engine/Scene.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "game/building/PlanBuilderManager.h"
#include "game/building/PlanEditManager.h"
#include "game/building/PlaneUnlockBYAd.h"
#include "game/building/TemplateObject.h"
#include "game/core/Strings.h"
#include "game/economy/StoredKeys.h"
#include "game/flight/DecreaseThrotal.h"
#include "game/flight/Runway.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flow/GameManager.h"
#include "game/flow/RotateAbleFans.h"
#include "game/flow/TutorialManager.h"
#include "game/services/AdsRespnseHandle.h"
#include "platform/KeyValueStore.h"

namespace sky {
namespace {

void SetFog(Scene& scene, bool on) { scene.System<RenderSettings>().fog = on; }

void SetTrails(PlanBuilderManager& plane, bool on) {
  for (auto& t : plane.trails)
    if (t) t->SetEnabled(on);
}

}  // namespace

SimpleAirPlaneController* GameManager::RootController() const {
  if (PlanBuilderManager* plane = currentPlane.Get()) {
    // The nearest controller up the model's parent chain is the aircraft that flies it.
    for (Transform* t = &plane->transform(); t; t = t->parent())
      if (auto* c = t->gameObject().GetComponent<SimpleAirPlaneController>()) return c;
  }
  return PlaneController.Get();
}

SimpleAirPlaneController* GameManager::Plane() const { return RootController(); }

Runway* GameManager::RunwayWithRole(TutorialRole role) const {
  for (const Ref<Runway>& r : AllRunways)
    if (r && r->tutorialRole == role) return r.Get();
  return nullptr;
}

Runway* GameManager::HomeRunway() const {
  for (const Ref<Runway>& r : AllRunways)
    if (r && r->homeAirport) return r.Get();
  for (const Ref<Runway>& r : AllRunways)
    if (r) return r.Get();
  return nullptr;
}

void GameManager::Start() {
  SwitchSceneGroups();
  // A scene without edit mode (no edit camera, like the flight test) keeps flying the plane it
  // was built with.
  if (!EditCamera) return;
  if (TutorialManager::IsRunning()) {
    OnClickPlay();
    RecenterNow();
    return;
  }
  // Outside the tutorial the tutorial manager opens edit mode at start; the plane controller
  // is switched off once that is on screen. A start that stays in play mode (nothing opened
  // edit mode) keeps its plane: switched off there, it could never be flown again.
  Ref<GameManager> self(this);
  scene().scheduler().Invoke(this, 1.0, [self] {
    if (!self || !self->EditCamera || !self->EditCamera->activeSelf()) return;
    if (SimpleAirPlaneController* p = self->Plane()) p->SetEnabled(false);
  });
}

void GameManager::ShowRosterOverlays() {
  for (PlanesInventory& p : allPlanes)
    if (p.button && p.button->Overlay) p.button->Overlay->SetActive(!p.isUnlock);
}

void GameManager::OpenUnlockOfferIfDead() {
  SimpleAirPlaneController* plane = Plane();
  if (!plane || !plane->planeIsDead || TutorialManager::IsRunning()) return;
  for (PlanesInventory& p : allPlanes)
    if (!p.isUnlock) {
      if (PlaneUnlockBYAd* popup = lockitemPopUp.Get()) popup->OnInit(p);
      return;
    }
}

// What both ways into edit mode do once the plane controller is down: the edit panel and
// camera on the plane in the hangar.
void GameManager::PlaceInHangar() {
  SetShown(PlanEditUi, true);
  SetShown(UI, false);
  SetShown(env, false);
  SetShown(cam, false);
  PlanBuilderManager* plane = currentPlane.Get();
  if (!plane) return;
  Transform& t = plane->transform();
  t.SetPosition(kHangarSpot);
  t.SetEulerAngles(kHangarEuler);
  initalPos = t.localPosition;
  if (PlanEditManager* edit = PlanEditManager::Instance()) {
    edit->planBuilderManager = Ref<PlanBuilderManager>(plane);
    SetTrails(*plane, false);
    edit->StartScreen();
  } else {
    SetTrails(*plane, false);
  }
  if (FreeLookCamera* orbit = freeLookCamera.Get()) {
    orbit->follow = Ref<Transform>(&t);
    orbit->lookAt = Ref<Transform>(&t);
  }
}

void GameManager::OnClickPlay() {
  OpenUnlockOfferIfDead();
  SetShown(CutSceneUI, false);
  ShowRosterOverlays();
  SetFog(scene(), false);
  SimpleAirPlaneController* controller = Plane();
  if (controller) {
    if (!editing && controller->ExplosionEffect) controller->ExplosionEffect->SetActive(false);
    controller->SetEnabled(false);
  }
  editing = false;
  PlaceInHangar();
  PlanBuilderManager* plane = currentPlane.Get();
  if (plane) plane->StartBuilding();
  SetShown(EditCamera, true);
  SwitchSceneGroups();
  if (showInstructionBuild && plane)
    for (const PlanParts& slot : plane->_parts)
      if (!slot.myPartSet) {
        TutorialManager::Hint(slot.Instruction);
        break;
      }
}

void GameManager::OnClickPlay1() { OnClickPlay(); }

void GameManager::EnterEditFromPlay(bool keepSlots) {
  RecenterNow();
  ShowRosterOverlays();
  SetFog(scene(), false);
  lastGenralInstruction = GenralInstruction && GenralInstruction->activeSelf();
  instructionLastState = instruction && instruction->activeSelf();
  SetShown(GenralInstruction, false);
  SetShown(instruction, false);
  editing = true;
  if (SimpleAirPlaneController* controller = Plane()) {
    if (controller->ExplosionEffect) controller->ExplosionEffect->SetActive(false);
    controller->SetEnabled(false);
    if (BoxCollider* box = controller->gameObject().GetComponent<BoxCollider>()) box->SetEnabled(false);
  }
  PlaceInHangar();
  RecenterNow();
  if (PlanBuilderManager* plane = currentPlane.Get()) {
    if (keepSlots)
      plane->StartEdit1();
    else
      plane->StartEdit();
  }
  SetShown(EditCamera, true);
  SwitchSceneGroups();
  OpenUnlockOfferIfDead();
  if (AdsRespnseHandle* ads = AdsRespnseHandle::Instance()) ads->CheckIsAdvertismentAvaliable();
  // A hint asks only for what the screen shows: the hangar has no Order button. The launch puts
  // the flight's own hint back.
  ShowHangarHint();
}

void GameManager::ShowHangarHint() {
  TutorialManager* tutorial = TutorialManager::Instance();
  // The tutorial and a new plane's build steps say their own hints.
  if (!tutorial || tutorial->isTutorial || showInstructionBuild) return;
  const PlanBuilderManager* plane = currentPlane.Get();
  tutorial->ShowInstruction(plane && plane->IsPlaneReady() ? tutorial->readyToFlyHint
                                                           : Strings::Text("tutorial.desktop0"));
}

void GameManager::OnClickEdit() { EnterEditFromPlay(false); }
void GameManager::OnClickEdit1() { EnterEditFromPlay(true); }

// ---- launch ----

void GameManager::OnClickEditDoneBtn() {
  if (co) return;  // one launch wait at a time
  co = scene().scheduler().Start(this, LaunchWait());
}

bool GameManager::EditViewSettled() const {
  CameraBrain* b = brain.Get();
  if (!b && EditCamera) b = EditCamera->GetComponent<CameraBrain>();
  // Without a brain nothing blends: the edit view is as settled as it gets.
  if (!b) return true;
  if (b->IsBlending()) return false;
  VirtualCamera* live = b->ActiveVirtualCamera();
  Transform* first = EditCamera ? EditCamera->transform().GetChild(0) : nullptr;
  // Without a live camera or a default view there is no close-up left to wait for.
  if (!live || !first) return true;
  return &live->gameObject() == &first->gameObject();
}

Co GameManager::LaunchWait() {
  for (;;) {
    co_await EndOfFrame();
    if (EditViewSettled()) break;
  }
  co = {};
  Launch();
}

namespace {

// The part close-up the hangar last used follows its part again.
void ReleaseCloseUp() {
  if (VirtualCamera* closeUp = TemplateObject::lastOnCamera.Get()) {
    closeUp->follow = TemplateObject::follow;
    closeUp->lookAt = TemplateObject::follow;
    TemplateObject::lastOnCamera = nullptr;
  }
}

// A plane that stands on a runway comes back to it with its collider: the runway's guide
// must not take it for an arriving plane (as after a return to the last runway).
void ReturnToStandingRunway(SimpleAirPlaneController& plane) {
  SimpleAirPlaneController* controller = &plane;
  if (controller->airplaneState != AirplaneState::Flying) {
    Runway* standing = controller->currentRunway ? controller->currentRunway.Get() : controller->priviousRunWAY.Get();
    if (standing && standing->d) standing->d->Default = true;
    // The hangar took the plane out of the runway's landing area, which let go of it; a runway
    // whose landing is complete takes it back, so raising the throttle rolls it off again.
    if (standing && standing->landingCompleted && !standing->landingAirplaneController)
      standing->AddAirplane(controller);
  }
}

// The mounted propeller's fans spin with the engine.
void CollectPropellers(const PlanBuilderManager& plane, SimpleAirPlaneController& controller) {
  for (const PlanParts& slot : plane._parts) {
    GameObject* mounted = slot.lastmodle.Get();
    if (!mounted) continue;
    for (RotateAbleFans* fans : mounted->GetComponentsInChildren<RotateAbleFans>(true))
      for (auto& f : fans->fans)
        if (f) controller.propellers.emplace_back(&f->gameObject());
  }
}

}  // namespace

void GameManager::Launch() {
  ReleaseCloseUp();
  TutorialManager* tutorial = TutorialManager::Instance();
  const bool inTutorial = tutorial && tutorial->isTutorial;
  if (inTutorial) {
    tutorial->ShowInstruction(Strings::Text("tutorial.marker5"));
  } else {
    showInstructionBuild = false;
    TutorialManager::Hint("");
  }
  SetShown(CutSceneUI, false);

  PlanEditManager* edit = PlanEditManager::Instance();
  if (!edit || !edit->planBuilderManager) return;
  PlanBuilderManager* plane = currentPlane.Get();
  if (!plane || !plane->IsPlaneReady()) {
    SetShown(planeNotBuild, true);
    return;
  }
  SimpleAirPlaneController* controller = Plane();
  if (!controller) return;

  if (controller->planeIsDead) {
    // Crashed before it ever stood on a runway: the home runway stands in for the last one,
    // rather than a revived plane left where it fell.
    if (!controller->priviousRunWAY)
      if (Runway* home = HomeRunway()) controller->priviousRunWAY = Ref<Runway>(home);
    if (controller->priviousRunWAY) controller->currentRunway = controller->priviousRunWAY;
    controller->SetToLastRunway();
    SetShown(instruction, instructionLastState);
    SetShown(GenralInstruction, lastGenralInstruction);
  } else if (inTutorial) {
    tutorial->ShowHeighLighterOnSlider();
  }

  Transform& model = plane->transform();
  if (editing) {
    SetShown(instruction, instructionLastState);
    SetShown(GenralInstruction, lastGenralInstruction);
    instructionLastState = false;
  } else {
    if (!isRebuilding) {
      if (KeyValueStore* store = scene().services().Get<KeyValueStore>()) StoredKeys::IsBuildPlane.Set(*store, true);
      model.SetPosition(kLaunchSpot);
      initalPos = model.localPosition;
    }
    model.SetLocalEulerAngles(kLaunchEuler);
    isRebuilding = false;
  }

  SetFog(scene(), true);
  SetShown(EditCamera, false);
  SetShown(PlanEditUi, false);
  SetShown(env, true);
  SetShown(cam, true);
  SetShown(UI, true);

  model.localPosition = Vec3(0.0f);
  const Vec3 e = controller->transform().localEulerAngles();
  controller->transform().SetLocalEulerAngles(Vec3(0.0f, e.y, e.z));

  controller->planeIsDead = false;
  if (controller->ExplosionEffect) controller->ExplosionEffect->SetActive(false);
  controller->propellers.clear();
  ReturnToStandingRunway(*controller);
  if (BoxCollider* box = controller->gameObject().GetComponent<BoxCollider>()) box->SetEnabled(true);

  CollectPropellers(*plane, *controller);

  SetTrails(*plane, true);
  controller->wingTrailEffects = plane->trails;
  controller->SetEnabled(true);
  SwitchSceneGroups();

  if (inTutorial) return;
  PointArrows();
}

// ---- rebuild ----

void GameManager::CrashEdit() {
  PlanBuilderManager* plane = currentPlane.Get();
  if (!plane) return;
  KeyValueStore* store = scene().services().Get<KeyValueStore>();
  for (PlanParts& slot : plane->_parts) {
    GameObject* mounted = slot.lastmodle.Get();
    if (!mounted) continue;
    const std::string kind = ToString(slot.partName);
    // The plane's own part of the slot (its first entry) survives a crash, so a rebuild is
    // always possible without cash; an upgrade mounted at the crash is lost and paid again.
    const item* stock = slot.item.empty() || slot.item.front().isLocked ? nullptr : &slot.item.front();
    for (const item& entry : slot.item) {
      if (entry._partModle.Get() != mounted) continue;
      if (store) {
        if (&entry != stock) StoredKeys::PartPurchased(plane->PlaneName, kind, entry.Id).Set(*store, false);
        if (stock) StoredKeys::PartPurchased(plane->PlaneName, kind, stock->Id).Set(*store, true);
        StoredKeys::PartMounted(plane->PlaneName, kind).Set(*store, -1);
      }
      slot.myPartSet = false;
      slot.lastmodle = nullptr;
    }
  }
  // Every lost part in one commit: killed half-way the next start sees all of them bought or
  // none, never a plane that lost some of its parts.
  if (store)
    if (Status s = store->Flush(); !s.IsOk()) Log::Error("GameManager: the rebuild could not be stored: {}", s.Error());
}

void GameManager::ReflectModes(Reflector<GameManager>& r) {
  r.Field("currentPlane", &GameManager::currentPlane);
  r.Field("lockitemPopUp", &GameManager::lockitemPopUp);
  r.Op("OnClickPlay", &GameManager::OnClickPlay);
  r.Op("OnClickPlay1", &GameManager::OnClickPlay1);
  r.Op("OnClickEdit", &GameManager::OnClickEdit);
  r.Op("OnClickEdit1", &GameManager::OnClickEdit1);
  r.Op("OnClickEditDoneBtn", &GameManager::OnClickEditDoneBtn);
  r.Op("CrashEdit", &GameManager::CrashEdit);
}

}  // namespace sky
