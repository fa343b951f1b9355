#pragma once
// Building the islands scene, one job per function, over one build context.
//
// The contract for builders (yours included):
// - `BuildIslandsScene` (IslandsScene.cpp) calls the builders below in this order:
//     LoadIslandsData      orders.json, world.json, hud.json (a bad file stops here, nothing
//                          built), then the layer names and masks, the panel layout
//     BuildIslandsManagers the "Managers" object, built INACTIVE: game, tutorial, order and
//                          order-screen managers, the hold, the request handler, the cash
//     BuildIslandsWorld    look, sun, the art world made solid, the sea body
//     BuildIslandsAirports the camera rig, one airport per world entry, the arrows
//     BuildIslandsPlane    the plane on the home runway
//     BuildIslandsCameras  main camera (with the audio listener) and the flight camera
//     BuildIslandsHud      sprites, canvas and flight panel, event system
//     BuildOrderMark, BuildCashCounter, BuildHoldBar, BuildOrdersRadioPanel (OrdersBuilder.h),
//     BuildCargoPanel, BuildOrdersCompletePanel (OrdersBuilder.h), BuildOutOfCashPanel, BuildCoins
//     ---- further panels and subsystems plug in here (see IslandsScene.cpp) ----
//     BuildLandingFade     the black fade, last on the canvas so that it covers every panel
//     WakeIslandsManagers  activates what waits (coins, "Managers"): Awake/OnEnable run now
// - A builder reads what earlier builders filled in and fills its own fields; it never
//   re-orders what exists. Panels go under `canvas` (popups) or `flightPanel` (the flight
//   HUD, hidden with it); made in build order, later siblings draw on top.
// - Managers are built inactive and woken together once everything is wired: their creation
//   reads the settings store under the names and references set during the build, so a
//   builder may set fields on `gm`, `tm`, `orders`, ... but must not expect them awake.
// - A builder that can fail (a file of its own) returns false with "FILE: PLACE: REASON" in
//   `error`; the scene is then abandoned and the start stops.
#include "engine/Layers.h"
#include "game/cargo/OrderBook.h"
#include "game/scene/AirportBuilder.h"
#include "game/scene/HudData.h"
#include "game/scene/SceneCatalog.h"
#include "game/scene/WorldData.h"

#include <string>
#include <vector>

namespace sky {

class AirportRequestHandler;
class CargoPanelControl;
class CurrencyManager;
class GameManager;
class Image;
class InventoryManager;
class OrderManager;
class Runway;
class ScreenLayout;
class SimpleAirPlaneController;
class TutorialManager;
class VirtualCamera;

struct IslandsBuild {
  Scene& scene;
  const SceneContext& context;

  // ---- data (LoadIslandsData) ----
  WorldData world;
  HudData hud;
  OrderBook orderBook;

  // ---- layers (LoadIslandsData) ----
  FlightMasks masks;  // ground and runway masks the plane and the request handler use

  // ---- managers (BuildIslandsManagers): all under `managers`, inactive until woken ----
  GameObject* managers = nullptr;
  GameManager* gm = nullptr;
  TutorialManager* tm = nullptr;
  OrderManager* orders = nullptr;
  InventoryManager* hold = nullptr;
  AirportRequestHandler* requests = nullptr;
  CurrencyManager* cash = nullptr;

  // ---- world and airports (BuildIslandsWorld, BuildIslandsAirports) ----
  GameObject* worldArt = nullptr;  // "World"
  Transform* cameraRig = nullptr;  // "Cameras": landing and flight cameras
  std::vector<Airport> airports;   // in world.json's order
  std::vector<Runway*> runways;    // the same order
  Runway* home = nullptr;          // the runway of `world.home`

  // ---- plane and cameras (BuildIslandsPlane, BuildIslandsCameras) ----
  SimpleAirPlaneController* plane = nullptr;
  GameObject* mainCamera = nullptr;
  GameObject* flightCam = nullptr;
  VirtualCamera* flightVcam = nullptr;

  // ---- screen (BuildIslandsHud and the panels) ----
  FlightPanelLayout panelLayout;     // from hud.json's flightPanel
  Transform* canvas = nullptr;       // "Canvas"
  Transform* flightPanel = nullptr;  // "Canvas/Flight" (`GameManager.UI`)
  Image* coinIcon = nullptr;         // the cash counter's coin: where flying coins land
  GameObject* cargoPanel = nullptr;  // "Canvas/CargoPanel"
  GameObject* coins = nullptr;       // "Canvas/Coins", woken with the managers

  const AirportData& HomeAirport() const { return *world.Airport(world.home); }
  // The runway of the airport named so in world.json, or null.
  Runway* RunwayOf(const std::string& airportName) const;
  // The canvas's places for other shapes of screen: a builder adds its own panels' places
  // there, and BuildLandingFade the ones hud.json names, once every panel exists.
  ScreenLayout& CanvasLayout();
};

// False, building nothing, when one of the files cannot be used.
bool LoadIslandsData(IslandsBuild& b, std::string& error);
void BuildIslandsManagers(IslandsBuild& b);
void BuildIslandsWorld(IslandsBuild& b);
void BuildIslandsAirports(IslandsBuild& b);
void BuildIslandsPlane(IslandsBuild& b);
void BuildIslandsCameras(IslandsBuild& b);
void BuildIslandsHud(IslandsBuild& b);
void BuildOrderMark(IslandsBuild& b);
void BuildCashCounter(IslandsBuild& b);
void BuildHoldBar(IslandsBuild& b);
void BuildCargoPanel(IslandsBuild& b);
void BuildOutOfCashPanel(IslandsBuild& b);
void BuildCoins(IslandsBuild& b);
void BuildLandingFade(IslandsBuild& b);
void WakeIslandsManagers(IslandsBuild& b);

// The flight panel's layout as hud.json gives it.
FlightPanelLayout PanelLayoutFrom(const FlightPanelData& data);
// An approach of world.json in the airport builder's form.
ApproachShape ApproachFrom(const ApproachData& data);

}  // namespace sky
