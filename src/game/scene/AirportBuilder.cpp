#include "game/scene/AirportBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/flight/AnimationPoint.h"
#include "game/flight/DecreaseThrotal.h"
#include "game/flight/LandingArea.h"
#include "game/flight/Runway.h"
#include "game/flight/RunwayUIManager.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flight/landingTypePopUp.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialManager.h"
#include "game/scene/HintRules.h"
#include "game/scene/WorldArt.h"

#include <cmath>

namespace sky {

using namespace SceneUi;

// Names three layers and returns the masks that BuildPlane hands to the controller. The ground
// mask covers layer 0, water, runway and ground, so the runway counts as ground too; the plane's
// layer is left out, which keeps its own boxes from being taken for ground.
FlightMasks SetUpFlightLayers(Scene& scene) {
  LayerTable& layers = scene.layers();
  layers.SetName(GameLayers::kRunway, "Runway");
  layers.SetName(GameLayers::kGround, "Ground");
  layers.SetName(GameLayers::kPlane, "Plane");
  FlightMasks masks;
  masks.ground = LayerTable::Bit(0) | LayerTable::Bit(GameLayers::kWater) | LayerTable::Bit(GameLayers::kRunway) |
                 LayerTable::Bit(GameLayers::kGround);
  masks.runway = LayerTable::Bit(GameLayers::kRunway);
  return masks;
}

// Lays a square of solid boxes, tilesPerSide on each side, around centre. A tile is 2 high and
// centred at y = -1, so the surface lies at y = 0.
GameObject* BuildSeaBody(Scene& scene, const std::string& name, Vec2 centre, int tilesPerSide, float tileSize) {
  GameObject* sea = Make(scene, name, nullptr);
  sea->SetLayer(GameLayers::kWater);
  // With 4 tiles of 100, i runs from -2 to 1 and the tile centres fall at -150, -50, 50 and 150
  // from the middle. An even count is what keeps the square centred.
  const int half = tilesPerSide / 2;
  for (int i = -half; i < tilesPerSide - half; ++i)
    for (int j = -half; j < tilesPerSide - half; ++j) {
      GameObject* tile = Make(scene, "SeaTile", &sea->transform(),
                              Vec3(centre.x + (i + 0.5f) * tileSize, -1.0f, centre.y + (j + 0.5f) * tileSize));
      tile->SetLayer(GameLayers::kWater);
      BoxCollider* b = tile->AddComponent<BoxCollider>();
      b->center = Vec3(0.0f);
      b->size = Vec3(tileSize, 2.0f, tileSize);
      b->isTrigger = false;
    }
  return sea;
}

namespace {

BoxCollider* AddBox(GameObject& go, const Vec3& center, const Vec3& size, bool trigger) {
  BoxCollider* b = go.AddComponent<BoxCollider>();
  b->center = center;
  b->size = size;
  b->isTrigger = trigger;
  return b;
}

// Bezier points given in the runway's own space (the path holders sit at the runway's origin).
void AddPath(Scene& scene, Transform* runway, const std::string& name, bool isFront, DecreaseThrotal& guide,
             const std::vector<BezierPoint>& points) {
  GameObject* holder = Make(scene, name, runway);
  AnimationPoint* ap = holder->AddComponent<AnimationPoint>();
  GameObject* path = Make(scene, "Path", &holder->transform());
  BezierSpline* spline = path->AddComponent<BezierSpline>();
  spline->points = points;
  // Takes the first point of the path, so points must not be empty.
  Block(scene, "Marker", &path->transform(), points.front().position, Vec3(2.0f), Palette::Accent);
  // Switching the path object off hides its marker as well, while the holder with the
  // AnimationPoint stays active. The spline remains reachable through targetPos.
  path->SetActive(false);
  ap->targetPos = Ref<Transform>(&path->transform());
  guide.animationPoints.push_back(custScenePoint{Ref<AnimationPoint>(ap), isFront});
}

// Works on its own copy, so the spec's path is unchanged and can serve for another airport. Just
// the last position moves to the parking spot; its other values stay, and an empty list comes back
// empty.
std::vector<BezierPoint> EndingAt(std::vector<BezierPoint> points, const Vec3& park) {
  if (!points.empty()) points.back().position = park;
  return points;
}

Vec3 Turned(float yaw, const Vec3& v) { return yaw == 0.0f ? v : Math::AngleAxis(yaw, Math::Up) * v; }

// The runway's solid body: a slab whose top is the runway's top.
constexpr float kRunwayBodyDepth = 1.0f;
// The landing camera wins over the flight camera while it is on.
constexpr int kLandingCameraPriority = 5;

// The markings a runway without an art builder paints on itself, in its own space (+z along
// it): the asphalt sheet, centre stripes and edge lights every `kMarkStep` from the middle.
constexpr float kAsphaltDepth = 0.2f;
constexpr float kMarkStep = 20.0f;
constexpr int kStripesEachWay = 3;
constexpr float kStripeLift = 0.12f;
const Vec3 kStripe{0.6f, 0.05f, 8.0f};
constexpr int kEdgeLightsEachWay = 4;
constexpr float kEdgeLightOut = 0.5f;  // past the runway's edge
constexpr float kEdgeLightLift = 0.3f;
constexpr float kEdgeLightSize = 0.4f;

void PaintRunwayMarks(Scene& scene, GameObject& rwGo, const RunwayShapeData& shape, const RunwayMarksLook& look) {
  AddMesh(rwGo, MeshLibrary::Box(Vec3(shape.width, kAsphaltDepth, shape.length), look.asphalt), look.asphalt);
  for (int i = -kStripesEachWay; i <= kStripesEachWay; ++i)
    Block(scene, "Stripe", &rwGo.transform(), Vec3(0.0f, kStripeLift, i * kMarkStep), kStripe, look.stripe);
  const float edge = shape.width * 0.5f + kEdgeLightOut;
  for (int i = -kEdgeLightsEachWay; i <= kEdgeLightsEachWay; ++i)
    for (float x : {-edge, edge})
      Block(scene, "EdgeLight", &rwGo.transform(), Vec3(x, kEdgeLightLift, i * kMarkStep), Vec3(kEdgeLightSize),
            look.edgeLight);
}

}  // namespace

Airport BuildAirport(Scene& scene, const AirportSetup& setup, Transform* camRig) {
  Airport out;
  GameObject* island =
      Make(scene, setup.objectName, nullptr, Vec3(setup.runwayPosition.x, 0.0f, setup.runwayPosition.z));
  out.root = island;
  // Art only: the blocks have no collider, the runway body is the solid ground here.
  if (setup.dressed)
    for (const BlockData& b : setup.dressing) Block(scene, b.name, &island->transform(), b.offset, b.size, b.color);

  GameObject* rwGo = Make(scene, "Runway", &island->transform(), Vec3(0.0f, setup.runwayPosition.y, 0.0f));
  if (setup.headingYaw != 0.0f) rwGo->transform().SetLocalEulerAngles(Vec3(0.0f, setup.headingYaw, 0.0f));
  rwGo->SetLayer(GameLayers::kRunway);
  const RunwayShapeData& shape = setup.runway;
  AddBox(*rwGo, Vec3(0.0f, -kRunwayBodyDepth * 0.5f, 0.0f), Vec3(shape.width, kRunwayBodyDepth, shape.length), false);
  if (setup.dressed) PaintRunwayMarks(scene, *rwGo, shape, setup.marks);

  Runway* runway = rwGo->AddComponent<Runway>();
  runway->runwayName = setup.runwayName;
  runway->tutorialRole = setup.tutorialRole;
  runway->nameOfAirport = setup.displayName;
  runway->mystoreItems = setup.storeItems;
  GameObject* parking = Make(scene, "LandingFinalPos", &rwGo->transform(), shape.parking);
  runway->landingfinalPos = Ref<Transform>(&parking->transform());
  out.runway = runway;

  GameObject* vcam =
      Make(scene, "LandingCamera", camRig, setup.runwayPosition + Turned(setup.headingYaw, shape.landingCamera));
  vcam->AddComponent<VirtualCamera>()->priority = kLandingCameraPriority;
  vcam->SetActive(false);
  runway->VirtualCamera = Ref<VirtualCamera>(vcam->GetComponent<VirtualCamera>());

  // The approach guide covers the approach and the runway itself, so that a plane standing on
  // the runway is inside it and leaves it on take-off.
  GameObject* guideGo = Make(scene, "ApproachGuide", &rwGo->transform(), setup.approach.guideCentre);
  guideGo->SetLayer(GameLayers::kIgnoreRaycast);
  AddBox(*guideGo, Vec3(0.0f), setup.approach.guideSize, true);
  DecreaseThrotal* guide = guideGo->AddComponent<DecreaseThrotal>();
  guide->myRunway = Ref<Runway>(runway);
  runway->d = Ref<DecreaseThrotal>(guide);
  out.guide = guide;

  const Vec3 park = parking->transform().localPosition;
  AddPath(scene, &rwGo->transform(), "FrontPath", true, *guide, EndingAt(setup.approach.frontPath, park));
  AddPath(scene, &rwGo->transform(), "BackPath", false, *guide, EndingAt(setup.approach.backPath, park));

  // The landing area reaches from the approach end past the point where a take-off from the
  // parking spot ends, so a plane that lands here is still inside when its roll is over.
  GameObject* areaGo = Make(scene, "LandingArea", &rwGo->transform(), setup.approach.landingAreaCentre);
  areaGo->SetLayer(GameLayers::kIgnoreRaycast);
  AddBox(*areaGo, Vec3(0.0f), setup.approach.landingAreaSize, true);
  LandingArea* area = areaGo->AddComponent<LandingArea>();
  area->runway = Ref<Runway>(runway);
  area->decreaseThrotal = Ref<DecreaseThrotal>(guide);
  out.area = area;
  return out;
}

// ---- the plane ----

namespace {

// The flight-test's plane of plain blocks, in the plane's own space (nose +z).
struct PlaneBlock {
  const char* name;
  Vec3 centre, size;
  enum Paint { Body, Wings, Tires } paint;
};
const PlaneBlock kBlockPlane[] = {
    {"Fuselage", {0.0f, -0.2f, 0.0f}, {1.2f, 1.2f, 6.0f}, PlaneBlock::Body},
    {"Wing", {0.0f, -0.2f, 0.5f}, {9.0f, 0.2f, 1.5f}, PlaneBlock::Wings},
    {"Stabilizer", {0.0f, -0.1f, -2.6f}, {3.2f, 0.15f, 0.8f}, PlaneBlock::Wings},
    {"VStabilizer", {0.0f, 0.6f, -2.6f}, {0.15f, 1.2f, 0.8f}, PlaneBlock::Body},
    {"Tires", {0.0f, -1.0f, 0.8f}, {1.6f, 0.4f, 0.4f}, PlaneBlock::Tires},
};
// Two engines on the wings, each with its propeller, its light and a trail at the wing tip
// beyond it (`kWingTipOverEngine` times as far out).
constexpr float kEngineOut = 2.2f;
constexpr float kWingTipOverEngine = 2.0f;
constexpr float kEngineHeight = -0.2f;
constexpr float kPropellerAhead = 1.3f;
const Vec3 kPropellerBlade{0.15f, 1.6f, 0.1f};
constexpr float kEngineLightAhead = 1.5f;
constexpr float kEngineLightRange = 4.0f;
constexpr float kWingTrailAhead = 0.3f;

}  // namespace

PlaneLook BuildBlockPlaneModel(Scene& scene, Transform* planeRoot, const BlockPlaneLook& paint) {
  PlaneLook look;
  GameObject* model = Make(scene, "Model", planeRoot);
  for (const PlaneBlock& b : kBlockPlane)
    Block(scene, b.name, &model->transform(), b.centre, b.size,
          b.paint == PlaneBlock::Body    ? paint.body
          : b.paint == PlaneBlock::Wings ? paint.wings
                                         : paint.tires);
  AudioSource* modelAudio = model->AddComponent<AudioSource>();
  modelAudio->clip = "propeller";
  modelAudio->loop = true;
  modelAudio->volume = 0.0f;
  look.model = model;

  for (float x : {-kEngineOut, kEngineOut}) {
    GameObject* prop = Block(scene, x < 0 ? "Propeller_L" : "Propeller_R", planeRoot,
                             Vec3(x, kEngineHeight, kPropellerAhead), kPropellerBlade, paint.tires);
    look.propellers.push_back(prop);
    GameObject* light =
        Make(scene, x < 0 ? "EngineLight_L" : "EngineLight_R", planeRoot, Vec3(x, kEngineHeight, kEngineLightAhead));
    Light* l = light->AddComponent<Light>();
    l->color = paint.engineLight;
    l->intensity = 0.0f;
    l->range = kEngineLightRange;
    look.engineLights.push_back(l);
    GameObject* tip = Make(scene, x < 0 ? "WingTrail_L" : "WingTrail_R", planeRoot,
                           Vec3(x * kWingTipOverEngine, kEngineHeight, kWingTrailAhead));
    TrailRenderer* trail = tip->AddComponent<TrailRenderer>();
    trail->startWidth = 0.0f;
    trail->SetSharedMaterial(MakeMaterial("Trail", paint.wings));
    look.trails.push_back(trail);
  }
  return look;
}

SimpleAirPlaneController* BuildPlane(Scene& scene, const Vec3& position, float yaw, const FlightMasks& masks,
                                     const PlaneHandlingData& handling, const PlaneModelBuilder& model) {
  GameObject* root = Make(scene, "Airplane", nullptr, position);
  if (yaw != 0.0f) root->transform().SetEulerAngles(Vec3(0.0f, yaw, 0.0f));
  root->tag = "Player";
  root->SetLayer(GameLayers::kPlane);
  SimpleAirPlaneController* plane = root->AddComponent<SimpleAirPlaneController>();
  Rigidbody* rb = root->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  rb->useGravity = false;
  // The plane's origin rides above its wheels by the length of the sink probe: a gliding plane
  // settles with its wheels on the ground.
  AddBox(*root, handling.fuselageSensor.centre, handling.fuselageSensor.size, false);

  const PlaneLook look = model(scene, &root->transform());
  plane->airplanModle = Ref<GameObject>(look.model);
  for (GameObject* p : look.propellers) plane->propellers.emplace_back(p);
  for (Light* l : look.engineLights) plane->turbineLights.emplace_back(l);
  for (TrailRenderer* t : look.trails) plane->wingTrailEffects.emplace_back(t);

  // Crash sensors: the fuselage box on the root and the wings below it.
  GameObject* wingSensor = Make(scene, "WingSensor", &root->transform());
  wingSensor->SetLayer(GameLayers::kPlane);
  AddBox(*wingSensor, handling.wingSensor.centre, handling.wingSensor.size, false);
  plane->crashCollidersRoot = Ref<Transform>(&root->transform());

  AudioSource* engine = root->AddComponent<AudioSource>();
  engine->clip = "engine";
  engine->loop = true;
  engine->volume = 0.0f;
  plane->engineSoundSource = Ref<AudioSource>(engine);

  plane->mask = masks.ground;
  plane->RunWayLayer = masks.runway;
  plane->airplaneState = AirplaneState::Takeoff;
  plane->gravityMultiplier = handling.gravityMultiplier;
  plane->turboHeatingSpeed = handling.turboHeatingSpeed;
  plane->turboCooldownSpeed = handling.turboCooldownSpeed;
  plane->turboOverheatOver = handling.turboOverheatOver;
  return plane;
}

namespace {

ParticleEffect* AddBurst(GameObject& go, const ParticleBurstData& d) {
  ParticleEffect* p = go.AddComponent<ParticleEffect>();
  p->particleCount = d.particleCount;
  p->lifetime = d.lifetime;
  p->startSpeed = d.startSpeed;
  p->startSize = d.startSize;
  p->endSize = d.endSize;
  p->gravity = d.gravity;
  p->startColor = d.startColor;
  p->endColor = d.endColor;
  return p;
}

}  // namespace

FlightCamera BuildFlightCamera(Scene& scene, SimpleAirPlaneController& plane, Transform* camRig,
                               const FlightSetupData& flight, const Color& sky) {
  FlightCamera out;
  const Vec3 behind = plane.transform().position() + plane.transform().rotation() * flight.camera.start;
  GameObject* mainCam = Make(scene, "Main Camera", camRig, behind);
  mainCam->tag = "MainCamera";
  mainCam->AddComponent<Camera>()->backgroundColor = sky;
  mainCam->AddComponent<CameraBrain>();
  GameObject* flightCam = Make(scene, "FlightCam", camRig, mainCam->transform().localPosition);
  VirtualCamera* vc = flightCam->AddComponent<VirtualCamera>();
  vc->follow = Ref<Transform>(&plane.transform());
  vc->lookAt = Ref<Transform>(&plane.transform());
  vc->body.followOffset = flight.camera.followOffset;
  plane.Mycam = Ref<GameObject>(flightCam);
  // The explosion: a burst of fire and a slower cloud of smoke; the crash hides the plane's own
  // renderers, so only the burst shows.
  GameObject* explosion = Make(scene, "Explosion", &plane.transform());
  AddBurst(*explosion, flight.explosion.fire);
  AddBurst(*Make(scene, "Smoke", &explosion->transform()), flight.explosion.smoke);
  explosion->SetActive(false);
  // What the crash hides: the model's renderers (the controller looked for them when it woke,
  // before the model was built under it).
  if (plane.planeRendrer.empty() && plane.airplanModle)
    for (MeshRenderer* m : plane.airplanModle->GetComponentsInChildren<MeshRenderer>(true))
      plane.planeRendrer.emplace_back(m);
  plane.ExplosionEffect = Ref<GameObject>(explosion);
  out.mainCamera = mainCam;
  out.flightCam = flightCam;
  out.follow = vc;
  return out;
}

// ---- the flight panel ----

namespace {

// The needle image's own turn inside its holder: the game turns the holder from +15 degrees
// (empty) to -145 (full); with this the needle meets the dial's ends at 170 and 10 degrees.
constexpr float kNeedleOffset = 65.0f;

// What every part of the flight panel is built with.
struct PanelParts {
  Scene& scene;
  GameManager& gm;
  TutorialManager& tm;
  SimpleAirPlaneController& plane;
  const FlightPanelLayout& layout;
  GameObject* canvasGo = nullptr;
  Transform* canvas = nullptr;
  Transform* flight = nullptr;
  int Font(int size) const { return std::max(8, static_cast<int>(std::lround(size * layout.scale))); }
};

// The proportions of the panel's widgets, fractions of their own placed size: the drawing of
// each widget, not a place on the screen.
constexpr float kThrottleFillInset = 0.3f;  // of the track's width, on each side
const Vec2 kThrottleGrip{1.5f, 0.75f};      // of the track's width
constexpr Color kGripShadow{0.0f, 0.0f, 0.0f, 0.3f};
constexpr float kGripShadowDrop = 3.0f;
constexpr float kStickKnob = 0.42f;  // of the stick's base
constexpr Color kStickKnobShadow{0.0f, 0.0f, 0.0f, 0.4f};
constexpr float kStickShadowDrop = 0.03f;    // of its height
constexpr float kStickShadowSpread = 0.04f;  // of its width
// The dial sprite is 256 by 144 with the needle's pivot 16 above its foot; the needle sprite
// turns about a point 14 above its foot of 128.
const Vec2 kDialSprite{256.0f, 144.0f};
constexpr float kDialPivotY = 16.0f;
constexpr float kNeedlePivotY = 14.0f / 128.0f;
const Vec2 kDialMargin{16.0f, 8.0f};            // inside the gauge, before the layout's scale
const Vec2 kNeedleBlade{0.07f, 0.4f};           // of the dial's width
constexpr float kSwitchLamp = 0.2f;             // of a switch's short side
constexpr float kPopUpGap = 0.08f;              // of the popup's height
constexpr float kPopUpTitle = 0.22f;            // of the popup's height
const Vec2 kOutOfFuelTextInset{60.0f, 220.0f};  // before the layout's scale
const Vec2 kInstructionTextInset{20.0f, 10.0f};
const Vec2 kSkipButton{0.44f, 0.5f};  // of the landing popup
constexpr float kSkipShift = 0.25f;   // of the popup's width: over its Auto button
// Larger than any screen: the fade hides the world even where the canvas is not stretched.
const Vec2 kFadeSheet{4000.0f, 4000.0f};
const Color kClear = Color::Hex(0x000000, 0.0f);

// The air brakes: two upright bars (the brake flaps) with a chevron pointing down between
// them, the "slow down" the button does; two bars alone read as a pause button.
constexpr const char* kBrakesIcon = "hud/icon-airbrakes";
void RegisterBrakesIcon() {
  if (Sprites::Find(kBrakesIcon)) return;
  constexpr int kSide = 96;
  Sprite icon;
  icon.name = kBrakesIcon;
  icon.width = icon.height = kSide;
  // Painted when a renderer first draws it: a headless run paints nothing.
  icon.painter = [] {
    const float s = static_cast<float>(kSide);
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    ShapeCanvas c(kSide, kSide);
    c.FillRoundedRect({s * 0.06f, s * 0.12f}, {s * 0.2f, s * 0.88f}, s * 0.05f, white);
    c.FillRoundedRect({s * 0.8f, s * 0.12f}, {s * 0.94f, s * 0.88f}, s * 0.05f, white);
    for (float top : {0.74f, 0.48f}) {
      c.Line({s * 0.37f, s * top}, {s * 0.5f, s * (top - 0.16f)}, s * 0.09f, white);
      c.Line({s * 0.5f, s * (top - 0.16f)}, {s * 0.63f, s * top}, s * 0.09f, white);
    }
    return c.ToSprite(kBrakesIcon).rgba;
  };
  Sprites::Register(std::move(icon));
}

Image* PlacedImage(Scene& scene, const std::string& name, Transform* parent, const UiPlace& at, const Color& color) {
  return UiImage(scene, name, parent, at.anchor, at.pos, at.size, color);
}

// A full-screen overlay: the portrait-sized sheet of the flight-test layout, or stretched over
// the whole canvas.
Image* Overlay(Scene& scene, const std::string& name, Transform* canvas, Vec2 sheet, const Color& color,
               const FlightPanelLayout& layout) {
  Image* img = UiImage(scene, name, canvas, Vec2(0.5f), Vec2(0.0f), sheet, color);
  if (layout.stretchOverlays) {
    RectTransform* rt = img->gameObject().GetComponent<RectTransform>();
    rt->anchorMin = Vec2(0.0f);
    rt->anchorMax = Vec2(1.0f);
    // With anchors in opposite corners, sizeDelta is what is added to the parent's size. Zero fits
    // the canvas exactly and replaces the sheet size passed above.
    rt->sizeDelta = Vec2(0.0f);
  }
  return img;
}

}  // namespace

bool HudSwitchLight::On() const {
  const SimpleAirPlaneController* p = plane.Get();
  if (!p) return false;
  return kind == Kind::Turbo ? p->inputTurbo && !p->turboOverheat : p->AirBrakesOn();
}

void HudSwitchLight::LateUpdate() {
  const bool on = On();
  if (Image* f = fill.Get()) f->color = on ? fillOn : fillOff;
  if (Image* l = lamp.Get()) l->color = on ? lampOn : lampOff;
}

void HudSwitchLight::Reflect(Reflector<HudSwitchLight>& r) {
  r.Property<bool>("turbo", [](HudSwitchLight& l) { return l.kind == HudSwitchLight::Kind::Turbo; });
  r.Field("plane", &HudSwitchLight::plane);
  r.Field("fill", &HudSwitchLight::fill);
  r.Field("lamp", &HudSwitchLight::lamp);
  r.Property<bool>("on", [](HudSwitchLight& l) { return l.On(); });
}

namespace {

void BuildCanvas(PanelParts& p) {
  p.canvasGo = Make(p.scene, "Canvas", nullptr);
  p.canvasGo->SetLayer(GameLayers::kUi);
  p.canvasGo->AddComponent<RectTransform>();
  p.canvasGo->AddComponent<Canvas>();
  CanvasScaler* scaler = p.canvasGo->AddComponent<CanvasScaler>();
  scaler->referenceResolution = p.layout.referenceResolution;
  scaler->matchWidthOrHeight = p.layout.matchWidthOrHeight;
  scaler->screenMatchMode = p.layout.screenMatchMode;
  scaler->minDpPerUnit = p.layout.minDpPerUnit;
  scaler->maxDpPerUnit = p.layout.maxDpPerUnit;
  p.canvas = &p.canvasGo->transform();
  // The flight panel covers the canvas: what the game hides and shows as one (`GameManager.UI`).
  RectTransform* flight = UiNode(p.scene, "Flight", p.canvas, Vec2(0.5f), Vec2(0.0f), Vec2(0.0f));
  flight->anchorMin = Vec2(0.0f);
  flight->anchorMax = Vec2(1.0f);
  p.gm.UI = Ref<GameObject>(&flight->gameObject());
  p.flight = &flight->transform();
}

// The throttle: a vertical lever, its grip riding a rounded track that fills from below.
void BuildThrottle(PanelParts& p) {
  Image* track = PlacedImage(p.scene, "ThrottleSlider", p.flight, p.layout.throttle, p.layout.style.panel);
  Round(track, true);
  Slider* throttle = track->gameObject().AddComponent<Slider>();
  throttle->direction = SliderDirection::BottomToTop;
  const Vec2 trackSize = track->gameObject().GetComponent<RectTransform>()->sizeDelta;
  // The slider spans the fill's anchors from the bottom to the value, so the fill is sized by
  // its anchors alone (across, inset a little); a fixed height would overflow the track.
  const float inset = trackSize.x * kThrottleFillInset;
  Image* fill = UiImage(p.scene, "Fill", &track->transform(), Vec2(0.5f), Vec2(0.0f), Vec2(-2.0f * inset, 0.0f),
                        p.layout.style.accent);
  fill->raycastTarget = false;
  RectTransform* fillRect = fill->gameObject().GetComponent<RectTransform>();
  fillRect->anchorMin = Vec2(0.0f, 0.0f);
  fillRect->anchorMax = Vec2(1.0f, 0.0f);
  fill->sprite = ShapeSprites::kRounded;
  fill->type = ImageType::Sliced;
  fill->pixelsPerUnitMultiplier = ShapeSprites::RoundedMultiplier(trackSize.x - 2.0f * inset) * 0.5f;
  throttle->fillRect = Ref<RectTransform>(fillRect);
  // The grip travels an area inset by its half height, so that it stays on the track at both ends.
  const Vec2 gripSize = trackSize.x * kThrottleGrip;
  RectTransform* slide =
      UiNode(p.scene, "HandleArea", &track->transform(), Vec2(0.5f), Vec2(0.0f), Vec2(0.0f, -gripSize.y));
  slide->anchorMin = Vec2(0.0f);
  slide->anchorMax = Vec2(1.0f);
  Image* knob = UiImage(p.scene, "Handle", &slide->transform(), Vec2(0.5f), Vec2(0.0f), gripSize, p.layout.style.knob);
  knob->sprite = ShapeSprites::kGrip;
  Shadow* gripShadow = knob->gameObject().AddComponent<Shadow>();
  gripShadow->effectColor = kGripShadow;
  gripShadow->effectDistance = Vec2(0.0f, -kGripShadowDrop);
  throttle->handleRect = Ref<RectTransform>(knob->gameObject().GetComponent<RectTransform>());
  throttle->SetValueWithoutNotify(0.0f);
  p.plane.throttleSlider = Ref<Slider>(throttle);
  p.tm._throtal = Ref<Slider>(throttle);
}

// The stick: a ring on a see-through disc, with a round knob.
void BuildJoystick(PanelParts& p) {
  Image* stickBg = PlacedImage(p.scene, "Joystick", p.flight, p.layout.joystick, p.layout.style.stick);
  stickBg->sprite = ShapeSprites::kStickBase;
  Joystick* stick = stickBg->gameObject().AddComponent<Joystick>();
  const Vec2 stickSize = stickBg->gameObject().GetComponent<RectTransform>()->sizeDelta;
  Image* stickKnob = UiImage(p.scene, "Handle", &stickBg->transform(), Vec2(0.5f), Vec2(0.0f), stickSize * kStickKnob,
                             p.layout.style.accent);
  stickKnob->sprite = ShapeSprites::kDisc;
  Shadow* knobShadow = stickKnob->gameObject().AddComponent<Shadow>();
  knobShadow->sprite = ShapeSprites::kDiscShadow;
  knobShadow->effectColor = kStickKnobShadow;
  knobShadow->effectDistance = Vec2(0.0f, -stickSize.y * kStickShadowDrop);
  knobShadow->spread = stickSize.x * kStickShadowSpread;
  stick->handle = Ref<RectTransform>(stickKnob->gameObject().GetComponent<RectTransform>());
  p.plane.joystick = Ref<Joystick>(stick);
}

// The fuel gauge: a half dial with ticks and the reserve in red, and its needle; then the bar.
void BuildFuelGauge(PanelParts& p) {
  const float scale = p.layout.scale;
  Image* gauge = PlacedImage(p.scene, "FuelGauge", p.flight, p.layout.fuelGauge, p.layout.style.panel);
  Round(gauge, true);
  gauge->raycastTarget = false;
  const Vec2 gaugeSize = gauge->gameObject().GetComponent<RectTransform>()->sizeDelta;
  const float dialW = std::min(gaugeSize.x - kDialMargin.x * scale,
                               (gaugeSize.y - kDialMargin.y * scale) * kDialSprite.x / kDialSprite.y);
  const float dialH = dialW * kDialSprite.y / kDialSprite.x;
  RectTransform* dialRect = UiNode(p.scene, "Dial", &gauge->transform(), Vec2(0.5f, 0.0f),
                                   Vec2(0.0f, kDialMargin.y * 0.5f * scale), Vec2(dialW, dialH));
  dialRect->pivot = Vec2(0.5f, 0.0f);
  Image* dial = dialRect->gameObject().AddComponent<Image>();
  dial->sprite = ShapeSprites::kDial;
  dial->raycastTarget = false;
  // The needle's holder turns with the fuel (0 full-left .. the game's mapping); the needle in
  // it is set so that the mapping's ends meet the dial's ends.
  RectTransform* needle = UiNode(p.scene, "Needle", &dialRect->transform(), Vec2(0.5f, kDialPivotY / kDialSprite.y),
                                 Vec2(0.0f), Vec2(0.0f));
  Image* blade = UiImage(p.scene, "Blade", &needle->transform(), Vec2(0.5f), Vec2(0.0f), dialW * kNeedleBlade,
                         p.layout.style.needle);
  blade->sprite = ShapeSprites::kNeedle;
  blade->raycastTarget = false;
  blade->gameObject().GetComponent<RectTransform>()->pivot = Vec2(0.5f, kNeedlePivotY);
  blade->transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, kNeedleOffset));
  p.gm.pointer = Ref<RectTransform>(needle);
  Image* fuelBar = PlacedImage(p.scene, "FuelBar", p.flight, p.layout.fuelBar, p.layout.style.accent);
  fuelBar->type = ImageType::Filled;
  fuelBar->fillMethod = FillMethod::Horizontal;
  fuelBar->raycastTarget = false;
  p.gm.FuelFillBar = Ref<Image>(fuelBar);
}

Button* PanelButton(PanelParts& p, const std::string& name, Transform* parent, const UiPlace& at,
                    const std::string& label, const char* icon) {
  Button* b = UiButton(p.scene, name, parent, at.anchor, at.pos, at.size, label, p.Font(p.layout.style.buttonFont));
  b->gameObject().GetComponent<Image>()->color = p.layout.style.accent;
  if (icon) AddIcon(b, icon);
  return b;
}

// The lit state of a switch: its fill and a lamp at its upper-right corner.
void AddSwitchLight(PanelParts& p, Button* b, HudSwitchLight::Kind kind) {
  const FlightPanelStyle& style = p.layout.style;
  const Vec2 size = b->gameObject().GetComponent<RectTransform>()->sizeDelta;
  const float d = std::min(size.x, size.y) * kSwitchLamp;
  Image* lamp = UiImage(p.scene, "Lamp", &b->transform(), Vec2(1.0f, 1.0f), Vec2(-d, -d), Vec2(d), style.lampOff);
  lamp->sprite = ShapeSprites::kDisc;
  lamp->raycastTarget = false;
  HudSwitchLight* l = b->gameObject().AddComponent<HudSwitchLight>();
  l->kind = kind;
  l->plane = Ref<SimpleAirPlaneController>(&p.plane);
  l->fill = Ref<Image>(b->gameObject().GetComponent<Image>());
  l->lamp = Ref<Image>(lamp);
  l->fillOff = style.accent;
  l->fillOn = style.toggleOn;
  l->lampOff = style.lampOff;
  l->lampOn = style.lampOn;
}

// TURBO and BRAKE, then the Order and Edit buttons and the shield.
void BuildPanelButtons(PanelParts& p) {
  const FlightPanelLayout& l = p.layout;
  Ref<SimpleAirPlaneController> planeRef(&p.plane);
  Button* turbo = PanelButton(p, "TurboBtn", p.flight, l.turbo, l.texts.turbo, ShapeSprites::kIconFlame);
  AddSwitchLight(p, turbo, HudSwitchLight::Kind::Turbo);
  turbo->onClick.AddListener([planeRef] {
    if (planeRef) planeRef->ActiveDeactiveTurbo();
  });
  Button* brakes = PanelButton(p, "AirBrakesBtn", p.flight, l.brakes, l.texts.brakes, kBrakesIcon);
  AddSwitchLight(p, brakes, HudSwitchLight::Kind::AirBrakes);
  brakes->onClick.AddListener([planeRef] {
    if (planeRef) planeRef->AirBrakes();
  });
  p.gm.OrderBtn =
      Ref<Button>(PanelButton(p, "OrderBtn", p.flight, l.orderBtn, l.texts.order, ShapeSprites::kIconClipboard));
  p.gm.EditPlanButton =
      Ref<Button>(PanelButton(p, "EditBtn", p.flight, l.editBtn, l.texts.edit, ShapeSprites::kIconWrench));
  GameObject* shield = &PlacedImage(p.scene, "Shield", p.flight, l.shield, l.style.shield)->gameObject();
  shield->SetActive(false);
  p.gm.allShields = {Ref<GameObject>(shield)};
}

void BuildLandingHint(PanelParts& p) {
  const UiPlace& at = p.layout.landingHint;
  Image* landHint = PlacedImage(p.scene, "LandingHint", p.canvas, at, p.layout.style.panel);
  Round(landHint, true);
  landHint->raycastTarget = false;
  UiText(p.scene, "Text", &landHint->transform(), Vec2(0.5f), Vec2(0.0f), at.size - Vec2(at.size.y * 0.5f, 0.0f),
         p.layout.texts.landingHint, p.Font(p.layout.style.hintFont))
      ->raycastTarget = false;
  landHint->gameObject().SetActive(false);
  p.gm.airpotLandUi = {Ref<GameObject>(&landHint->gameObject())};
  LandingHintTruth* truth = p.canvasGo->AddComponent<LandingHintTruth>();
  truth->plane = Ref<SimpleAirPlaneController>(&p.plane);
  truth->gameManager = Ref<GameManager>(&p.gm);
  truth->hints = p.gm.airpotLandUi;
}

// The cut-scene's clear overlay that holds taps, and the guide hand.
void BuildCutSceneAndHand(PanelParts& p) {
  Image* cut = Overlay(p.scene, "CutSceneUI", p.canvas, p.layout.referenceResolution, kClear, p.layout);
  cut->raycastTarget = true;
  cut->gameObject().SetActive(false);
  p.gm.CutSceneUI = Ref<GameObject>(&cut->gameObject());
  Image* hand = PlacedImage(p.scene, "Hand", p.canvas, p.layout.hand, p.layout.style.knob);
  hand->sprite = ShapeSprites::kHand;
  hand->preserveAspect = true;
  hand->raycastTarget = false;
  hand->gameObject().SetActive(false);
  p.gm.hand = Ref<GameObject>(&hand->gameObject());
}

// The landing-type popup, laid out from its own size: the title across the top, the two
// choices side by side.
void BuildLandingPopUp(PanelParts& p) {
  const FlightPanelLayout& l = p.layout;
  Image* popupBg = PlacedImage(p.scene, "LandingPopUp", p.canvas, l.landingPopUp, l.style.panel);
  Round(popupBg, true);
  landingTypePopUp* popup = popupBg->gameObject().AddComponent<landingTypePopUp>();
  const Vec2 popSize = popupBg->gameObject().GetComponent<RectTransform>()->sizeDelta;
  const float gap = popSize.y * kPopUpGap;
  const Vec2 choice((popSize.x - 3.0f * gap) * 0.5f,
                    std::min(popSize.y * 0.5f, popSize.y - 3.0f * gap - popSize.y * kPopUpTitle));
  UiText(p.scene, "Title", &popupBg->transform(), Vec2(0.5f, 1.0f), Vec2(0.0f, -gap - popSize.y * kPopUpTitle * 0.5f),
         Vec2(popSize.x - 2.0f * gap, popSize.y * kPopUpTitle), l.texts.landingTitle, p.Font(l.style.titleFont))
      ->raycastTarget = false;
  const float side = (choice.x + gap) * 0.5f;
  popup->Manual = Ref<Button>(PanelButton(p, "Manual", &popupBg->transform(),
                                          UiPlace{Vec2(0.5f, 0.0f), Vec2(-side, gap + choice.y * 0.5f), choice},
                                          l.texts.manual, ShapeSprites::kIconHand));
  popup->Auto = Ref<Button>(PanelButton(p, "Auto", &popupBg->transform(),
                                        UiPlace{Vec2(0.5f, 0.0f), Vec2(side, gap + choice.y * 0.5f), choice},
                                        l.texts.automatic, ShapeSprites::kIconAuto));
  Ref<GameManager> gmRef(&p.gm);
  popup->Manual->onClick.AddListener([gmRef] {
    if (gmRef) gmRef->OnClickManualLanding();
  });
  popupBg->gameObject().SetActive(false);
  p.gm.landingPOpUp = Ref<landingTypePopUp>(popup);
}

// The out-of-fuel and crash panels.
void BuildFailurePanels(PanelParts& p) {
  const FlightPanelLayout& l = p.layout;
  Image* outOfFuel = PlacedImage(p.scene, "OutOfFuel", p.canvas, l.outOfFuel, l.style.panel);
  Round(outOfFuel, true);
  UiText(p.scene, "Text", &outOfFuel->transform(), Vec2(0.5f), Vec2(0.0f),
         l.outOfFuel.size - kOutOfFuelTextInset * l.scale, l.texts.outOfFuel, p.Font(l.style.outOfFuelFont));
  outOfFuel->gameObject().SetActive(false);
  p.gm.outOfFuel = Ref<GameObject>(&outOfFuel->gameObject());
  Image* crash = PlacedImage(p.scene, "CrashPopUp", p.canvas, l.crashPopUp, l.style.panel);
  Round(crash, true);
  crash->gameObject().SetActive(false);
  p.gm.CrashPopUp = Ref<GameObject>(&crash->gameObject());
}

void BuildInstruction(PanelParts& p) {
  const FlightPanelLayout& l = p.layout;
  Image* instruction = PlacedImage(p.scene, "Instruction", p.canvas, l.instruction, l.style.panel);
  Round(instruction, true);
  instruction->raycastTarget = false;  // the hint bar only informs: taps reach what it overlaps
  p.tm.Instruction = Ref<GameObject>(&instruction->gameObject());
  p.tm.instructionText =
      Ref<Text>(UiText(p.scene, "Text", &instruction->transform(), Vec2(0.5f), Vec2(0.0f),
                       l.instruction.size - kInstructionTextInset * l.scale, "", p.Font(l.style.instructionFont)));
  instruction->gameObject().SetActive(false);
}

// One status line per runway, the first on top.
void BuildStatusLines(PanelParts& p, const std::vector<Runway*>& runways, FlightPanel& out) {
  const FlightPanelLayout& l = p.layout;
  const int n = static_cast<int>(runways.size());
  for (int i = 0; i < n; ++i) {
    Runway* r = runways[static_cast<size_t>(i)];
    Text* status = UiText(p.scene, r->nameOfAirport + " Status", p.canvas, Vec2(0.5f, 0.0f),
                          Vec2(0.0f, l.statusY + l.statusStep * static_cast<float>(n - 1 - i)), l.statusSize, "",
                          p.Font(l.style.statusFont));
    Outlined(status);  // over the world: sand, sea and sky
    // The manager hides and shows the status text, so it must not sit on the text itself: a
    // hidden object's components stop updating and the text would never come back.
    GameObject* holder = p.scene.CreateGameObject(r->nameOfAirport + " Status", &r->transform());
    RunwayUIManager* ui = holder->AddComponent<RunwayUIManager>();
    ui->runway = Ref<Runway>(r);
    ui->debugText = Ref<Text>(status);
    ui->uiContent = Ref<GameObject>(&status->gameObject());
    out.statusTexts.push_back(status);
  }
}

}  // namespace

FlightPanel BuildFlightPanel(Scene& scene, GameManager& gameManager, TutorialManager& tutorial,
                             SimpleAirPlaneController& player, const std::vector<Runway*>& runways,
                             const FlightPanelLayout& layout) {
  RegisterBrakesIcon();
  PanelParts p{scene, gameManager, tutorial, player, layout};
  BuildCanvas(p);
  BuildThrottle(p);
  BuildJoystick(p);
  BuildFuelGauge(p);
  BuildPanelButtons(p);
  BuildLandingHint(p);
  BuildCutSceneAndHand(p);
  BuildLandingPopUp(p);
  BuildFailurePanels(p);
  BuildInstruction(p);
  FlightPanel out;
  out.canvas = p.canvas;
  out.flight = p.flight;
  BuildStatusLines(p, runways, out);
  return out;
}

Image* BuildBlackScreen(Scene& scene, GameManager& gm, Transform* canvas, const FlightPanelLayout& layout) {
  Image* black = Overlay(scene, "BlackScreen", canvas, kFadeSheet, kClear, layout);
  black->gameObject().SetActive(false);
  // A fade only hides the world for a moment: it is no popup, and the landing's skip stays
  // the way forward while it is dark.
  black->raycastTarget = false;
  gm.blackScreen = Ref<Image>(black);
  // The automatic landing's skip, made after the fade so that it stays on top of it; it takes
  // the place of the popup's Auto button, under the finger that chose the landing.
  const UiPlace& popup = layout.landingPopUp;
  const Vec2 size = popup.size * kSkipButton;
  const int font = std::max(8, static_cast<int>(std::lround(layout.style.buttonFont * layout.scale)));
  Button* skip = UiButton(scene, "SkipLanding", canvas, popup.anchor, popup.pos + Vec2(popup.size.x * kSkipShift, 0.0f),
                          size, layout.texts.skipLanding, font);
  skip->gameObject().GetComponent<Image>()->color = layout.style.accent;
  skip->gameObject().SetActive(false);
  gm.skipLanding = Ref<Button>(skip);
  return black;
}

}  // namespace sky
