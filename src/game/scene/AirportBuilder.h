#pragma once
// Shared construction of the flying scenes: the layers the flight uses, the solid sea, one
// airport (runway body, parking spot, landing camera, approach guide with its two authored
// paths, landing area), the player's plane, the flight camera and the flight panel with its
// popups. The flight-test and islands scenes are both built from these, so that a runway, a
// landing or the panel works the same in every scene that flies.
#include "engine/Component.h"
#include "engine/Layers.h"
#include "engine/Scene.h"
#include "engine/render/Mesh.h"
#include "engine/spline/BezierSpline.h"
#include "engine/ui/CanvasScaler.h"
#include "game/core/Enums.h"
#include "game/core/Layers.h"
#include "game/scene/HudData.h"  // FlightPanelTexts
#include "game/scene/SceneUi.h"
#include "game/scene/WorldData.h"

#include <functional>
#include <string>
#include <vector>

namespace sky {

class Button;
class DecreaseThrotal;
class GameManager;
class Image;
class LandingArea;
class Light;
class MeshRenderer;
class RectTransform;
class Runway;
class SimpleAirPlaneController;
class Text;
class TrailRenderer;
class TutorialManager;
class VirtualCamera;

// What the plane's ground probe and runway search look at.
struct FlightMasks {
  LayerMask ground = 0;
  LayerMask runway = 0;
};
// Names the flight's layers on the scene and returns the masks the plane uses.
FlightMasks SetUpFlightLayers(Scene& scene);

// The solid sea: a grid of flat boxes whose tops are at y = 0 on the water layer, so that
// flying into the water is a crash contact. Tiles rather than one huge box: ray and contact
// tests lose precision on very large shapes.
GameObject* BuildSeaBody(Scene& scene, const std::string& name, Vec2 centre, int tilesPerSide, float tileSize);

// The approach guide's volume and the two authored paths, in the runway's own space (the
// runway's +z is its landing and take-off direction, the approach comes from -z). The last
// point of each path is moved onto the parking spot (`landingfinalPos`).
struct ApproachShape {
  Vec3 guideCentre{0.0f};
  Vec3 guideSize{0.0f};
  std::vector<BezierPoint> frontPath;
  std::vector<BezierPoint> backPath;
  // The landing area over the approach end, long enough for two seconds at cruising speed.
  Vec3 landingAreaCentre{0.0f};
  Vec3 landingAreaSize{0.0f};
};

// The colours of the runway markings an airport without an art builder paints itself.
struct RunwayMarksLook {
  SKY_RECORD(RunwayMarksLook)
  Color asphalt;
  Color stripe;
  Color edgeLight;
  template <typename V>
  static void Fields(V& v) {
    v("asphalt", &RunwayMarksLook::asphalt);
    v("stripe", &RunwayMarksLook::stripe);
    v("edgeLight", &RunwayMarksLook::edgeLight);
  }
};

struct AirportSetup {
  std::string objectName;
  RunWayName runwayName = RunWayName::None;
  std::string displayName;
  Vec3 runwayPosition{0.0f};  // centre of the runway's top
  float headingYaw = 0.0f;    // the runway's direction of landing and take-off, degrees
  RunwayShapeData runway;     // the body's size, the parking spot, the landing camera
  // Dressed by the airport itself (no art builder): the blocks of its island and buildings,
  // placed from the runway centre, and runway markings in these colours.
  bool dressed = true;
  std::vector<BlockData> dressing;
  RunwayMarksLook marks;
  std::vector<ItemName> storeItems;  // `mystoreItems`
  TutorialRole tutorialRole = TutorialRole::None;
  ApproachShape approach;  // from the scene's data file
};

struct Airport {
  GameObject* root = nullptr;
  Runway* runway = nullptr;
  DecreaseThrotal* guide = nullptr;
  LandingArea* area = nullptr;
};
// One airport under a new root object named `objectName`; its landing camera goes under
// `camRig`.
Airport BuildAirport(Scene& scene, const AirportSetup& setup, Transform* camRig);

// The plane's visible parts the controller drives, made by a model builder under the plane.
struct PlaneLook {
  GameObject* model = nullptr;  // `airplanModle`
  std::vector<GameObject*> propellers;
  std::vector<Light*> engineLights;
  std::vector<TrailRenderer*> trails;
};
using PlaneModelBuilder = std::function<PlaneLook(Scene&, Transform* planeRoot)>;
// The colours of the flight-test's plane of plain blocks.
struct BlockPlaneLook {
  SKY_RECORD(BlockPlaneLook)
  Color body;
  Color wings;
  Color tires;  // and the propellers
  Color engineLight;
  template <typename V>
  static void Fields(V& v) {
    v("body", &BlockPlaneLook::body);
    v("wings", &BlockPlaneLook::wings);
    v("tires", &BlockPlaneLook::tires);
    v("engineLight", &BlockPlaneLook::engineLight);
  }
};
// The flight-test's model of plain blocks.
PlaneLook BuildBlockPlaneModel(Scene& scene, Transform* planeRoot, const BlockPlaneLook& look);

// The player's plane standing at `position` facing `yaw`, in state Takeoff, with its crash
// sensors, sounds and the handling the scene's data tunes.
SimpleAirPlaneController* BuildPlane(Scene& scene, const Vec3& position, float yaw, const FlightMasks& masks,
                                     const PlaneHandlingData& handling, const PlaneModelBuilder& model);

struct FlightCamera {
  GameObject* mainCamera = nullptr;
  GameObject* flightCam = nullptr;
  VirtualCamera* follow = nullptr;
};
// The real camera with its brain (clearing to `sky`), and the plane's follow camera (`Mycam`);
// also the plane's explosion effect.
FlightCamera BuildFlightCamera(Scene& scene, SimpleAirPlaneController& plane, Transform* camRig,
                               const FlightSetupData& flight, const Color& sky);

// TURBO and BRAKE are switches the player needs to read: while one is on, its button is lit
// (its fill) and the lamp in its corner glows.
class HudSwitchLight final : public Component {
  SKY_COMPONENT(HudSwitchLight)
 public:
  enum class Kind { Turbo, AirBrakes };
  Kind kind = Kind::Turbo;
  Ref<SimpleAirPlaneController> plane;
  Ref<Image> fill;
  Ref<Image> lamp;
  Color fillOff, fillOn, lampOff, lampOn;

  bool On() const;
  void LateUpdate() override;
  static void Reflect(Reflector<HudSwitchLight>& r);
};

// The flight panel's layout, every top-level element placed by its scene's data file (the
// islands' hud.json, the flight-test's flighttest.json). `scale` sizes what the file does not
// place: the elements' children and the label fonts.
struct FlightPanelLayout {
  SKY_RECORD(FlightPanelLayout)
  Vec2 referenceResolution{0.0f};
  float matchWidthOrHeight = 0.0f;
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float scale = 0.0f;
  float minDpPerUnit = 0.0f, maxDpPerUnit = 0.0f;  // the canvas's density bound on a touch screen
  bool stretchOverlays = false;                    // the cut-scene overlay and the landing fade cover the whole screen
  UiPlace throttle, joystick, fuelGauge, fuelBar, turbo, brakes, orderBtn, editBtn, shield, landingHint, hand,
      landingPopUp, outOfFuel, crashPopUp, instruction;
  // Runway status lines: bottom centre, one above the other (step 0: all on one spot).
  float statusY = 0.0f;
  float statusStep = 0.0f;
  Vec2 statusSize{0.0f};
  FlightPanelTexts texts;
  FlightPanelStyle style;
  template <typename V>
  static void Fields(V& v) {
    v("referenceResolution", &FlightPanelLayout::referenceResolution);
    v("matchWidthOrHeight", &FlightPanelLayout::matchWidthOrHeight);
    v("screenMatchMode", &FlightPanelLayout::screenMatchMode);
    v("scale", &FlightPanelLayout::scale);
    v("minDpPerUnit", &FlightPanelLayout::minDpPerUnit);
    v("maxDpPerUnit", &FlightPanelLayout::maxDpPerUnit);
    v("stretchOverlays", &FlightPanelLayout::stretchOverlays);
    v("throttle", &FlightPanelLayout::throttle);
    v("joystick", &FlightPanelLayout::joystick);
    v("fuelGauge", &FlightPanelLayout::fuelGauge);
    v("fuelBar", &FlightPanelLayout::fuelBar);
    v("turbo", &FlightPanelLayout::turbo);
    v("brakes", &FlightPanelLayout::brakes);
    v("orderBtn", &FlightPanelLayout::orderBtn);
    v("editBtn", &FlightPanelLayout::editBtn);
    v("shield", &FlightPanelLayout::shield);
    v("landingHint", &FlightPanelLayout::landingHint);
    v("hand", &FlightPanelLayout::hand);
    v("landingPopUp", &FlightPanelLayout::landingPopUp);
    v("outOfFuel", &FlightPanelLayout::outOfFuel);
    v("crashPopUp", &FlightPanelLayout::crashPopUp);
    v("instruction", &FlightPanelLayout::instruction);
    v("statusY", &FlightPanelLayout::statusY);
    v("statusStep", &FlightPanelLayout::statusStep);
    v("statusSize", &FlightPanelLayout::statusSize);
    v("texts", &FlightPanelLayout::texts);
    v("style", &FlightPanelLayout::style);
  }
};

struct FlightPanel {
  Transform* canvas = nullptr;
  Transform* flight = nullptr;  // the flight panel (`GameManager.UI`)
  std::vector<Text*> statusTexts;
};
// The canvas with its scaler and the flight panel: throttle, joystick, fuel gauge and bar,
// turbo, air brakes, Order and Edit buttons, shield, landing hint, cut-scene overlay, guide
// hand, landing-type popup, out-of-fuel and crash panels, the instruction bar and one status
// line per runway; all wired into the game manager, the tutorial manager and the plane.
FlightPanel BuildFlightPanel(Scene& scene, GameManager& gm, TutorialManager& tm, SimpleAirPlaneController& plane,
                             const std::vector<Runway*>& runways, const FlightPanelLayout& layout);
// The landing fade; made last so that it covers everything.
Image* BuildBlackScreen(Scene& scene, GameManager& gm, Transform* canvas, const FlightPanelLayout& layout);

}  // namespace sky
