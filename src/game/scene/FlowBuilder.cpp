#include "game/scene/FlowBuilder.h"
#include "game/scene/ServicesBuilder.h"

#include "engine/Log.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyManager.h"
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
#include "game/flow/PlaneCrashRewardedPopUp.h"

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

void OnClick(Button* b, std::function<void()> fn) {
  if (b) b->onClick.AddListener(std::move(fn));
}

}  // namespace

void BuildFlowPopUps(IslandsBuild& b, const FlowData& flow) {
  Scene& scene = b.scene;
  GameManager* gm = b.gm;
  Ref<GameManager> gmRef(gm);

  // Out of fuel: a free refill for an ad, or 100 cash.
  if (GameObject* fuel = gm->outOfFuel.Get()) {
    OnClick(MakeButton(scene, "WatchAdBtn", &fuel->transform(), flow.outOfFuel.watchAd), [gmRef] {
      if (gmRef) gmRef->OnRefuelByAD();
    });
    OnClick(MakeButton(scene, "PayBtn", &fuel->transform(), flow.outOfFuel.pay), [gmRef] {
      if (gmRef) gmRef->OnRefuelBuyPopUp();
    });
  }

  // Short of cash: 200 for a rewarded ad.
  if (GameObject* broke = b.cash ? b.cash->OutofcashPanel.Get() : nullptr) {
    Button* earn = MakeButton(scene, "EarnBtn", &broke->transform(), flow.cashBonus.earn);
    OnClick(earn, [gmRef] {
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
    OnClick(MakeButton(scene, "WatchAdBtn", &crash->transform(), flow.crash.watchAd), [gmRef] {
      if (gmRef) gmRef->RewardedRecoverPlane(gmRef->CrashPopUp.Get());
    });
    auto rebuild = [crashRef, inputRef] {
      if (crashRef) crashRef->SetActive(false);
      if (inputRef) inputRef->ReloadScene();
    };
    OnClick(MakeButton(scene, "RebuildBtn", &crash->transform(), flow.crash.rebuild), rebuild);
    Button* close = MakeButton(scene, "CloseBtn", &crash->transform(), flow.crash.close);
    OnClick(close, rebuild);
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
  OnClick(activate, [shieldRef] {
    if (shieldRef) shieldRef->Activate();
  });
  OnClick(watch, [shieldRef] {
    if (shieldRef) shieldRef->ActivateByAd();
  });
  Ref<GameObject> panelRef(&panel->gameObject());
  OnClick(close, [panelRef] {
    if (panelRef) panelRef->SetActive(false);
  });
  OnClick(MakeButton(scene, "ShieldBtn", b.flightPanel, flow.shield.open), [shieldRef] {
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

}  // namespace sky
