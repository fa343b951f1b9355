#include "game/scene/FlowBuilder.h"
#include "game/scene/ServicesBuilder.h"

#include "engine/Log.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/building/PlaneUnlockBYAd.h"
#include "game/cargo/AirportRequestHandler.h"
#include "game/cargo/OrderManager.h"
#include "game/cargo/OrderScreenUIUpdater.h"
#include "game/cargo/callUiHandler.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/DailyRewardManager.h"
#include "game/flight/CameraFollow.h"
#include "game/flight/CrashShield.h"
#include "game/flight/DigitDisplayers.h"
#include "game/flight/FreeLookMouseControl.h"
#include "game/flight/InputManager.h"
#include "game/flight/OrbitIgnoreUIInput.h"
#include "game/flight/Runway.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flight/SimpleAirplaneCamera.h"
#include "game/flow/GameManager.h"
#include "game/flow/IslandFog.h"
#include "game/flow/LockItemPopUp.h"
#include "game/flow/PanelQueue.h"
#include "game/flow/PlaneCrashRewardedPopUp.h"
#include "game/flow/QueuedPanel.h"
#include "game/flow/TutorialManager.h"
#include "game/services/AdLoading.h"
#include "game/services/AdsRespnseHandle.h"
#include "game/services/InternetManager.h"

#include <algorithm>

namespace sky {
namespace {

using namespace SceneUi;

void AddOnce(std::vector<Ref<GameObject>>& list, GameObject* go) {
  if (!go) return;
  for (auto& r : list)
    if (r.Get() == go) return;
  list.emplace_back(go);
}

void WhenClicked(Button* b, std::function<void()> fn) {
  if (b) b->onClick.AddListener(std::move(fn));
}

}  // namespace

void BuildFlowPopUps(IslandsBuild& b, const FlowData& flow) {
  Scene& scene = b.scene;
  GameManager* gm = b.gm;
  Ref<GameManager> gmRef(gm);

  // Out of fuel: a free refill for an ad, or 100 cash.
  if (GameObject* fuel = gm->outOfFuel.Get()) {
    WhenClicked(MakeButton(scene, "WatchAdBtn", &fuel->transform(), flow.outOfFuel.watchAd), [gmRef] {
      if (gmRef) gmRef->OnRefuelByAD();
    });
    WhenClicked(MakeButton(scene, "PayBtn", &fuel->transform(), flow.outOfFuel.pay), [gmRef] {
      if (gmRef) gmRef->OnRefuelBuyPopUp();
    });
  }

  // Short of cash: 200 for a rewarded ad.
  if (GameObject* broke = b.cash ? b.cash->OutofcashPanel.Get() : nullptr) {
    Button* earn = MakeButton(scene, "EarnBtn", &broke->transform(), flow.cashBonus.earn);
    WhenClicked(earn, [gmRef] {
      if (gmRef) gmRef->EarnCoins();
    });
    MarkRewardedButton(*earn);  // pressable only while a rewarded ad is ready
  }

  // The crash popup: the plane back in the air for an ad, or the rebuild. Closing it is the
  // rebuild too: a crashed plane has no other way back, and a closed popup must not leave it.
  InputManager* input = b.managers->AddComponent<InputManager>();
  Ref<InputManager> inputRef(input);
  if (GameObject* crash = gm->CrashPopUp.Get()) {
    Ref<GameObject> crashRef(crash);
    Label(scene, "Title", &crash->transform(), flow.crash.title);
    WhenClicked(MakeButton(scene, "WatchAdBtn", &crash->transform(), flow.crash.watchAd), [gmRef] {
      if (gmRef) gmRef->RewardedRecoverPlane(gmRef->CrashPopUp.Get());
    });
    auto rebuild = [crashRef, inputRef] {
      if (crashRef) crashRef->SetActive(false);
      if (inputRef) inputRef->ReloadScene();
    };
    WhenClicked(MakeButton(scene, "RebuildBtn", &crash->transform(), flow.crash.rebuild), rebuild);
    Button* close = MakeButton(scene, "CloseBtn", &crash->transform(), flow.crash.close);
    WhenClicked(close, rebuild);
    crash->AddComponent<PlaneCrashRewardedPopUp>()->crossBtn = Ref<GameObject>(&close->gameObject());
  }

  // The shield: a button on the flight panel opens the popup; activate is offered only with a
  // shield in store, and a shield for a rewarded ad always (nothing else gives one).
  GameObject* holder = Make(scene, "CrashShield", b.canvas);
  CrashShield* shield = holder->AddComponent<CrashShield>();
  Image* panel = Panel(scene, "ShieldPopUp", b.canvas, flow.shield.panel);
  Label(scene, "Text", &panel->transform(), flow.shield.text);
  Button* activate = MakeButton(scene, "ActivateBtn", &panel->transform(), flow.shield.activate);
  Button* watch = MakeButton(scene, "WatchAdBtn", &panel->transform(), flow.shield.watchAd);
  MarkRewardedButton(*watch);  // pressable only while a rewarded ad is ready
  Button* close = MakeButton(scene, "CloseBtn", &panel->transform(), flow.shield.close);
  shield->PopUp = Ref<GameObject>(&panel->gameObject());
  shield->activate = Ref<Button>(activate);
  Ref<CrashShield> shieldRef(shield);
  WhenClicked(activate, [shieldRef] {
    if (shieldRef) shieldRef->Activate();
  });
  WhenClicked(watch, [shieldRef] {
    if (shieldRef) shieldRef->ActivateByAd();
  });
  Ref<GameObject> panelRef(&panel->gameObject());
  WhenClicked(close, [panelRef] {
    if (panelRef) panelRef->SetActive(false);
  });
  WhenClicked(MakeButton(scene, "ShieldBtn", b.flightPanel, flow.shield.open), [shieldRef] {
    if (shieldRef) shieldRef->Open();
  });
  panel->gameObject().SetActive(false);
}

namespace {

template <typename Displayer>
void BuildReadout(IslandsBuild& b, const std::string& name, const ReadoutData& d) {
  Image* backing = Panel(b.scene, name, b.flightPanel, d.backing, /*tappable=*/false);
  Label(b.scene, "Caption", &backing->transform(), d.caption);
  for (int p = 1; p <= 4; ++p) {
    UiBoxData at = d.firstDigit;
    at.pos.x += d.step * static_cast<float>(p - 1);
    Image* wheel = Panel(b.scene, "Digit" + std::to_string(p), &backing->transform(), at, /*tappable=*/false);
    Text* digit = Label(b.scene, "Text", &wheel->transform(), Vec2(0.5f), Vec2(0.0f), at.size, "0", d.digitFont);
    Displayer* shows = digit->gameObject().AddComponent<Displayer>();
    shows->position = p;
    shows->_text = Ref<Text>(digit);
    shows->_c = Ref<SimpleAirPlaneController>(b.plane);
  }
}

}  // namespace

void BuildFlowReadouts(IslandsBuild& b, const FlowData& flow) {
  BuildReadout<AltitudeDisplayer>(b, "Altitude", flow.altitude);
  BuildReadout<SpeedDisplayer>(b, "Speed", flow.speed);
}

void BuildFlowFlightControls(IslandsBuild& b) {
  if (b.mainCamera) {
    SimpleAirplaneCamera* lens = b.mainCamera->AddComponent<SimpleAirplaneCamera>();
    lens->airPlaneController = Ref<SimpleAirPlaneController>(b.plane);
    lens->freeLook = Ref<VirtualCamera>(b.flightVcam);
  }
  if (Joystick* stick = b.plane ? b.plane->joystick.Get() : nullptr)
    stick->gameObject().AddComponent<JoystickInputReset>()->joystick = Ref<Joystick>(stick);
}

void BuildFlowModes(IslandsBuild& b, const FlowData& flow) {
  GameManager* gm = b.gm;
  if (!gm->cam) gm->cam = Ref<GameObject>(b.flightCam);
  if (!gm->env) gm->env = Ref<GameObject>(b.worldArt);
  if (!gm->UI && b.flightPanel) gm->UI = Ref<GameObject>(&b.flightPanel->gameObject());
  if (!gm->inventory) gm->inventory = Ref<GameObject>(b.cargoPanel);
  if (!gm->closeInventoryPanel) gm->closeInventoryPanel = Ref<GameObject>(b.cargoPanel);
  // The rest of the world is play-only: the hangar lies far below it.
  for (const Airport& a : b.airports) AddOnce(gm->ObjectToOnDuringCGameScene, a.root);
  AddOnce(gm->ObjectToOnDuringCGameScene, b.scene.Find("Arrows", true));
  AddOnce(gm->ObjectToOnDuringCGameScene, b.scene.Find("SeaBody", true));

  // The flight panel's edit button opens edit mode on the plane as it is (every part kept).
  if (Button* edit = gm->EditPlanButton.Get()) {
    Ref<GameManager> gmRef(gm);
    edit->onClick.AddListener([gmRef] {
      if (gmRef) gmRef->OnClickEdit1();
    });
  }

  // The edit camera's orbit answers a finger and the mouse.
  if (FreeLookCamera* orbit = gm->freeLookCamera.Get()) {
    GameObject& go = orbit->gameObject();
    if (!go.GetComponent<OrbitIgnoreUIInput>())
      go.AddComponent<OrbitIgnoreUIInput>()->freeLookCam = Ref<FreeLookCamera>(orbit);
    if (!go.GetComponent<FreeLookMouseControl>())
      go.AddComponent<FreeLookMouseControl>()->freeLookCamera = Ref<FreeLookCamera>(orbit);
  }

  // The foggy island wraps itself in thicker fog as the camera comes near.
  const RenderSettings& rs = b.scene.System<RenderSettings>();
  IslandFog* fog = b.managers->AddComponent<IslandFog>();
  if (b.mainCamera) fog->viewer = Ref<Transform>(&b.mainCamera->transform());
  fog->seaDensity = rs.fogDensity;
  fog->seaColor = rs.fogColor;
  fog->radius = flow.fog.radius;
  fog->coreRadius = flow.fog.coreRadius;
  fog->islandDensity = flow.fog.islandDensity;
  fog->islandColor = flow.fog.islandColor;
  if (Runway* r = b.RunwayOf(flow.fog.airport)) {
    fog->centre = r->transform().position();
  } else {
    Log::Warning("Flow: no airport \"{}\" for the island fog; the fog stays even", flow.fog.airport);
    fog->SetEnabled(false);
  }
}

void BuildPanelQueue(IslandsBuild& b) {
  Scene& scene = b.scene;
  GameManager* gm = b.gm;
  PanelQueue* queue = b.managers->AddComponent<PanelQueue>();
  queue->gameManager = Ref<GameManager>(gm);
  queue->plane = Ref<SimpleAirPlaneController>(b.plane);
  auto blocking = [&](GameObject* panel, int priority, PanelMode mode, bool notInFlight = false) {
    if (panel) queue->AddBlocking(*panel, priority, mode, notInFlight);
  };
  auto overlay = [&](GameObject* panel, PanelMode mode) {
    if (panel) queue->AddOverlay(*panel, mode);
  };
  namespace P = PanelPriority;

  // The first claim's gift opens where the claim happens, mostly in play mode: on the edit
  // panel it would be hidden until the player next pressed EDIT. The edit panel fills the
  // canvas, so the popup keeps its place.
  GameObject* gift = nullptr;
  if (TutorialManager* tm = b.tm)
    if (UnlockPopUp* popup = tm->newplaneUnlockPopUP.Get()) gift = &popup->gameObject();
  if (gift && b.canvas && gift->transform().parent() != b.canvas) gift->transform().SetParent(b.canvas, false);

  if (InternetManager* net = scene.FindObjectOfType<InternetManager>(true))
    blocking(net->loadingPanel.Get(), P::kNoInternet, PanelMode::Any);
  // The front's own popups, which freeze the game: asked for, they are what the player sees.
  blocking(scene.Find("FrontCanvas/Pause", true), P::kPause, PanelMode::Any);
  blocking(scene.Find("FrontCanvas/Settings", true), P::kPause, PanelMode::Any);
  if (AdLoading* loading = scene.FindObjectOfType<AdLoading>(true))
    blocking(loading->loadingPanel.Get(), P::kAdLoading, PanelMode::Any);
  if (AdsRespnseHandle* ads = scene.FindObjectOfType<AdsRespnseHandle>(true))
    blocking(ads->IntersititialRewardPopUP.Get(), P::kAdReward, PanelMode::Any);
  blocking(gm->CrashPopUp.Get(), P::kCrash, PanelMode::Play);
  if (b.cash) blocking(b.cash->OutofcashPanel.Get(), P::kOutOfCash, PanelMode::Any);
  blocking(gm->outOfFuel.Get(), P::kOutOfFuel, PanelMode::Play);
  if (b.orders) blocking(b.orders->CompleteOrder.Get(), P::kOrderComplete, PanelMode::Play);
  blocking(gift, P::kGift, PanelMode::Any);
  if (PlaneUnlockBYAd* unlock = gm->lockitemPopUp.Get())
    blocking(&unlock->gameObject(), P::kHangarNotice, PanelMode::Edit);
  if (LockItemPopUp* locked = gm->lockitemPopUp1.Get())
    blocking(&locked->gameObject(), P::kHangarNotice, PanelMode::Edit);
  blocking(gm->planeNotBuild.Get(), P::kHangarNotice, PanelMode::Edit);
  if (CrashShield* shield = scene.FindObjectOfType<CrashShield>(true))
    blocking(shield->PopUp.Get(), P::kShield, PanelMode::Play);
  if (DailyRewardManager* daily = scene.FindObjectOfType<DailyRewardManager>(true))
    blocking(daily->PopUp.Get(), P::kDailyReward, PanelMode::Any, /*notInFlight=*/true);
  blocking(b.cargoPanel, P::kCargo, PanelMode::Play);
  if (OrderScreenUIUpdater* orders = scene.FindObjectOfType<OrderScreenUIUpdater>(true))
    blocking(orders->panel.Get(), P::kOrders, PanelMode::Play);
  blocking(gm->planeSelection.Get(), P::kPlaneChoice, PanelMode::Edit);

  // The radio and the banner belong to the flight: never in the hangar, never over a panel.
  if (b.requests)
    if (callUiHandler* radio = b.requests->callUi.Get()) overlay(&radio->gameObject(), PanelMode::Play);
  overlay(scene.Find("PortBanner", true), PanelMode::Play);

  if (GameObject* editUi = gm->PlanEditUi.Get()) queue->WatchModeSwitch(*editUi);
}

}  // namespace sky
