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

GameObject* BuildSeaBody(Scene& scene, const std::string& name, Vec2 centre, int tilesPerSide, float tileSize) {
  GameObject* sea = Make(scene, name, nullptr);
  sea->SetLayer(GameLayers::kWater);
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
  Block(scene, "Marker", &path->transform(), points.front().position, Vec3(2.0f), Palette::Accent);
  path->SetActive(false);
  ap->targetPos = Ref<Transform>(&path->transform());
  guide.animationPoints.push_back(custScenePoint{Ref<AnimationPoint>(ap), isFront});
}

std::vector<BezierPoint> EndingAt(std::vector<BezierPoint> points, const Vec3& park) {
  if (!points.empty()) points.back().position = park;
  return points;
}

Vec3 Turned(float yaw, const Vec3& v) { return yaw == 0.0f ? v : Math::AngleAxis(yaw, Math::Up) * v; }

}  // namespace

ApproachShape LongApproach() {
  ApproachShape a;
  a.guideCentre = Vec3(0.0f, 60.0f, -250.0f);
  a.guideSize = Vec3(240.0f, 120.0f, 700.0f);
  a.frontPath = {{Vec3(0.0f, 60.0f, -450.0f), Vec3(0.0f), Vec3(0.0f, -10.0f, 100.0f)},
                 {Vec3(0.0f, 20.0f, -150.0f), Vec3(0.0f, 10.0f, -80.0f), Vec3(0.0f, -5.0f, 60.0f)},
                 {Vec3(0.0f), Vec3(0.0f, 0.0f, -40.0f), Vec3(0.0f)}};
  a.backPath = {{Vec3(0.0f, 60.0f, 50.0f), Vec3(0.0f), Vec3(-30.0f, 0.0f, -100.0f)},
                {Vec3(-100.0f, 50.0f, -300.0f), Vec3(0.0f, 0.0f, 80.0f), Vec3(0.0f, 0.0f, -80.0f)},
                {Vec3(0.0f, 40.0f, -420.0f), Vec3(-60.0f, 0.0f, 0.0f), Vec3(60.0f, 0.0f, 0.0f)},
                {Vec3(100.0f, 30.0f, -300.0f), Vec3(0.0f, 0.0f, -80.0f), Vec3(0.0f, 0.0f, 80.0f)},
                {Vec3(0.0f), Vec3(0.0f, 5.0f, -80.0f), Vec3(0.0f)}};
  return a;
}

Airport BuildAirport(Scene& scene, const AirportSetup& setup, Transform* camRig) {
  Airport out;
  GameObject* island =
      Make(scene, setup.objectName, nullptr, Vec3(setup.runwayPosition.x, 0.0f, setup.runwayPosition.z));
  out.root = island;
  if (setup.dressed) {
    // Art only: the plateau has no collider, the runway body is the solid ground here.
    Block(scene, "Beach", &island->transform(), Vec3(0.0f, 1.0f, 0.0f), Vec3(90.0f, 2.0f, 260.0f), Palette::Sand);
    Block(scene, "Plateau", &island->transform(), Vec3(0.0f, 2.4f, 0.0f), Vec3(70.0f, 5.0f, 230.0f), Palette::Grass);
    Block(scene, "Building", &island->transform(), Vec3(30.0f, 10.0f, 60.0f), Vec3(12.0f, 10.0f, 16.0f),
          setup.buildingColor);
    if (setup.runwayName == RunWayName::Hospital)
      Block(scene, "Cross", &island->transform(), Vec3(30.0f, 15.2f, 60.0f), Vec3(8.0f, 0.4f, 2.5f),
            Palette::HospitalRed);
  }

  GameObject* rwGo = Make(scene, "Runway", &island->transform(), Vec3(0.0f, setup.runwayPosition.y, 0.0f));
  if (setup.headingYaw != 0.0f) rwGo->transform().SetLocalEulerAngles(Vec3(0.0f, setup.headingYaw, 0.0f));
  rwGo->SetLayer(GameLayers::kRunway);
  AddBox(*rwGo, Vec3(0.0f, -0.5f, 0.0f), Vec3(20.0f, 1.0f, 160.0f), false);
  if (setup.dressed) {
    AddMesh(*rwGo, MeshLibrary::Box(Vec3(20.0f, 0.2f, 160.0f), Palette::Asphalt), Palette::Asphalt);
    for (int i = -3; i <= 3; ++i)
      Block(scene, "Stripe", &rwGo->transform(), Vec3(0.0f, 0.12f, i * 20.0f), Vec3(0.6f, 0.05f, 8.0f),
            Palette::Stripe);
    for (int i = -4; i <= 4; ++i)
      for (float x : {-10.5f, 10.5f})
        Block(scene, "EdgeLight", &rwGo->transform(), Vec3(x, 0.3f, i * 20.0f), Vec3(0.4f), Palette::EdgeLight);
  }

  Runway* runway = rwGo->AddComponent<Runway>();
  runway->runwayName = setup.runwayName;
  runway->nameOfAirport = setup.displayName;
  runway->mystoreItems = setup.storeItems;
  GameObject* parking = Make(scene, "LandingFinalPos", &rwGo->transform(), Vec3(0.0f, 1.5f, -5.0f));
  runway->landingfinalPos = Ref<Transform>(&parking->transform());
  out.runway = runway;

  GameObject* vcam =
      Make(scene, "LandingCamera", camRig, setup.runwayPosition + Turned(setup.headingYaw, Vec3(40.0f, 25.0f, -60.0f)));
  vcam->AddComponent<VirtualCamera>()->priority = 5;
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

PlaneLook BuildBlockPlaneModel(Scene& scene, Transform* planeRoot) {
  PlaneLook look;
  GameObject* model = Make(scene, "Model", planeRoot);
  const Color body = Color::Hex(0xE84A3C), wing = Color::Hex(0xF5F5F5), dark = Color::Hex(0x2B2B2B);
  Block(scene, "Fuselage", &model->transform(), Vec3(0.0f, -0.2f, 0.0f), Vec3(1.2f, 1.2f, 6.0f), body);
  Block(scene, "Wing", &model->transform(), Vec3(0.0f, -0.2f, 0.5f), Vec3(9.0f, 0.2f, 1.5f), wing);
  Block(scene, "Stabilizer", &model->transform(), Vec3(0.0f, -0.1f, -2.6f), Vec3(3.2f, 0.15f, 0.8f), wing);
  Block(scene, "VStabilizer", &model->transform(), Vec3(0.0f, 0.6f, -2.6f), Vec3(0.15f, 1.2f, 0.8f), body);
  Block(scene, "Tires", &model->transform(), Vec3(0.0f, -1.0f, 0.8f), Vec3(1.6f, 0.4f, 0.4f), dark);
  AudioSource* modelAudio = model->AddComponent<AudioSource>();
  modelAudio->clip = "propeller";
  modelAudio->loop = true;
  modelAudio->volume = 0.0f;
  look.model = model;

  for (float x : {-2.2f, 2.2f}) {
    GameObject* prop = Block(scene, x < 0 ? "Propeller_L" : "Propeller_R", planeRoot, Vec3(x, -0.2f, 1.3f),
                             Vec3(0.15f, 1.6f, 0.1f), dark);
    look.propellers.push_back(prop);
    GameObject* light = Make(scene, x < 0 ? "EngineLight_L" : "EngineLight_R", planeRoot, Vec3(x, -0.2f, 1.5f));
    Light* l = light->AddComponent<Light>();
    l->color = Palette::Accent;
    l->intensity = 0.0f;
    l->range = 4.0f;
    look.engineLights.push_back(l);
    GameObject* tip = Make(scene, x < 0 ? "WingTrail_L" : "WingTrail_R", planeRoot, Vec3(x * 2.0f, -0.2f, 0.3f));
    TrailRenderer* trail = tip->AddComponent<TrailRenderer>();
    trail->startWidth = 0.0f;
    trail->SetSharedMaterial(MakeMaterial("Trail", wing));
    look.trails.push_back(trail);
  }
  return look;
}

SimpleAirPlaneController* BuildPlane(Scene& scene, const Vec3& position, float yaw, const FlightMasks& masks,
                                     const PlaneModelBuilder& model) {
  GameObject* root = Make(scene, "Airplane", nullptr, position);
  if (yaw != 0.0f) root->transform().SetEulerAngles(Vec3(0.0f, yaw, 0.0f));
  root->tag = "Player";
  root->SetLayer(GameLayers::kPlane);
  SimpleAirPlaneController* plane = root->AddComponent<SimpleAirPlaneController>();
  Rigidbody* rb = root->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  rb->useGravity = false;
  // The plane's origin rides 1.2 above its wheels, the length of the sink probe: a gliding
  // plane settles with its wheels on the ground. The sensor boxes hug the fuselage core and
  // the wings, so that a pull-up just after take-off does not strike the runway with the tail.
  AddBox(*root, Vec3(0.0f, -0.2f, 0.5f), Vec3(1.0f, 1.0f, 3.0f), false);

  const PlaneLook look = model(scene, &root->transform());
  plane->airplanModle = Ref<GameObject>(look.model);
  for (GameObject* p : look.propellers) plane->propellers.emplace_back(p);
  for (Light* l : look.engineLights) plane->turbineLights.emplace_back(l);
  for (TrailRenderer* t : look.trails) plane->wingTrailEffects.emplace_back(t);

  // Crash sensors: the fuselage box on the root and the wings below it.
  GameObject* wingSensor = Make(scene, "WingSensor", &root->transform());
  wingSensor->SetLayer(GameLayers::kPlane);
  AddBox(*wingSensor, Vec3(0.0f, -0.2f, 0.5f), Vec3(9.0f, 0.3f, 1.5f), false);
  plane->crashCollidersRoot = Ref<Transform>(&root->transform());

  AudioSource* engine = root->AddComponent<AudioSource>();
  engine->clip = "engine";
  engine->loop = true;
  engine->volume = 0.0f;
  plane->engineSoundSource = Ref<AudioSource>(engine);

  plane->mask = masks.ground;
  plane->RunWayLayer = masks.runway;
  plane->airplaneState = AirplaneState::Takeoff;
  plane->gravityMultiplier = 2.0f;
  plane->turboHeatingSpeed = 10.0f;
  plane->turboCooldownSpeed = 5.0f;
  plane->turboOverheatOver = 50.0f;
  return plane;
}

FlightCamera BuildFlightCamera(Scene& scene, SimpleAirPlaneController& plane, Transform* camRig) {
  FlightCamera out;
  const Vec3 behind = plane.transform().position() + plane.transform().rotation() * Vec3(0.0f, 6.0f, -16.0f);
  GameObject* mainCam = Make(scene, "Main Camera", camRig, behind);
  mainCam->tag = "MainCamera";
  mainCam->AddComponent<Camera>()->backgroundColor = Palette::SkyZenith;
  mainCam->AddComponent<CameraBrain>();
  GameObject* flightCam = Make(scene, "FlightCam", camRig, mainCam->transform().localPosition);
  VirtualCamera* vc = flightCam->AddComponent<VirtualCamera>();
  vc->follow = Ref<Transform>(&plane.transform());
  vc->lookAt = Ref<Transform>(&plane.transform());
  vc->body.followOffset = Vec3(0.0f, 5.0f, -16.0f);
  plane.Mycam = Ref<GameObject>(flightCam);
  // The explosion: a burst of fire and a slower cloud of smoke; the crash hides the plane's own
  // renderers, so only the burst shows.
  GameObject* explosion = Make(scene, "Explosion", &plane.transform());
  ParticleEffect* fire = explosion->AddComponent<ParticleEffect>();
  fire->particleCount = 56;
  fire->lifetime = 1.1f;
  fire->startSpeed = 16.0f;
  fire->startSize = 2.4f;
  fire->endSize = 0.6f;
  fire->startColor = Color::Hex(0xFFD34D);
  fire->endColor = Color::Hex(0xE2561B, 0.0f);
  ParticleEffect* smoke = Make(scene, "Smoke", &explosion->transform())->AddComponent<ParticleEffect>();
  smoke->particleCount = 28;
  smoke->lifetime = 2.4f;
  smoke->startSpeed = 6.0f;
  smoke->startSize = 3.0f;
  smoke->endSize = 5.5f;
  smoke->gravity = -1.5f;  // smoke rises
  smoke->startColor = Color::Hex(0x5A5A5A, 0.85f);
  smoke->endColor = Color::Hex(0xC9D3D6, 0.0f);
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

// Top-level placement: the layout's own, or the default scaled.
struct Placer {
  const FlightPanelLayout& layout;
  UiPlace operator()(const std::optional<UiPlace>& own, Vec2 anchor, Vec2 pos, Vec2 size) const {
    if (own) return *own;
    return UiPlace{anchor, pos * layout.scale, size * layout.scale};
  }
  Vec2 S(Vec2 v) const { return v * layout.scale; }
  int Font(int size) const { return std::max(8, static_cast<int>(std::lround(size * layout.scale))); }
};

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

FlightPanel BuildFlightPanel(Scene& scene, GameManager& gameManager, TutorialManager& tutorial,
                             SimpleAirPlaneController& player, const std::vector<Runway*>& runways,
                             const FlightPanelLayout& layout) {
  RegisterBrakesIcon();
  GameManager* gm = &gameManager;
  TutorialManager* tm = &tutorial;
  SimpleAirPlaneController* plane = &player;
  const Placer at{layout};
  FlightPanel out;

  GameObject* canvasGo = Make(scene, "Canvas", nullptr);
  canvasGo->SetLayer(GameLayers::kUi);
  canvasGo->AddComponent<RectTransform>();
  canvasGo->AddComponent<Canvas>();
  CanvasScaler* scaler = canvasGo->AddComponent<CanvasScaler>();
  scaler->referenceResolution = layout.referenceResolution;
  scaler->matchWidthOrHeight = layout.matchWidthOrHeight;
  scaler->screenMatchMode = layout.screenMatchMode;
  scaler->minDpPerUnit = layout.minDpPerUnit;
  scaler->maxDpPerUnit = layout.maxDpPerUnit;
  Transform* canvas = &canvasGo->transform();
  out.canvas = canvas;

  RectTransform* flight = UiNode(scene, "Flight", canvas, Vec2(0.5f), Vec2(0.0f), Vec2(1080.0f, 1920.0f));
  flight->anchorMin = Vec2(0.0f);
  flight->anchorMax = Vec2(1.0f);
  flight->sizeDelta = Vec2(0.0f);
  gm->UI = Ref<GameObject>(&flight->gameObject());
  out.flight = &flight->transform();

  // The throttle: a vertical lever, its grip riding a rounded track that fills from below.
  Image* track = PlacedImage(scene, "ThrottleSlider", &flight->transform(),
                             at(layout.throttle, Vec2(1.0f, 0.0f), Vec2(-120.0f, 420.0f), Vec2(90.0f, 520.0f)),
                             layout.style.panel);
  Round(track, true);
  Slider* throttle = track->gameObject().AddComponent<Slider>();
  throttle->direction = SliderDirection::BottomToTop;
  const Vec2 trackSize = track->gameObject().GetComponent<RectTransform>()->sizeDelta;
  // The slider spans the fill's anchors from the bottom to the value, so the fill is sized by
  // its anchors alone (across, inset a little); a fixed height would overflow the track.
  const float inset = trackSize.x * 0.3f;
  Image* fill = UiImage(scene, "Fill", &track->transform(), Vec2(0.5f), Vec2(0.0f), Vec2(-2.0f * inset, 0.0f),
                        layout.style.accent);
  fill->raycastTarget = false;
  RectTransform* fillRect = fill->gameObject().GetComponent<RectTransform>();
  fillRect->anchorMin = Vec2(0.0f, 0.0f);
  fillRect->anchorMax = Vec2(1.0f, 0.0f);
  fill->sprite = ShapeSprites::kRounded;
  fill->type = ImageType::Sliced;
  fill->pixelsPerUnitMultiplier = ShapeSprites::RoundedMultiplier(trackSize.x - 2.0f * inset) * 0.5f;
  throttle->fillRect = Ref<RectTransform>(fillRect);
  // The grip travels an area inset by its half height, so that it stays on the track at both ends.
  const Vec2 gripSize(trackSize.x * 1.5f, trackSize.x * 0.75f);
  RectTransform* slide =
      UiNode(scene, "HandleArea", &track->transform(), Vec2(0.5f), Vec2(0.0f), Vec2(0.0f, -gripSize.y));
  slide->anchorMin = Vec2(0.0f);
  slide->anchorMax = Vec2(1.0f);
  Image* knob = UiImage(scene, "Handle", &slide->transform(), Vec2(0.5f), Vec2(0.0f), gripSize, layout.style.knob);
  knob->sprite = ShapeSprites::kGrip;
  Shadow* gripShadow = knob->gameObject().AddComponent<Shadow>();
  gripShadow->effectColor = Color{0, 0, 0, 0.3f};
  gripShadow->effectDistance = Vec2(0.0f, -3.0f);
  throttle->handleRect = Ref<RectTransform>(knob->gameObject().GetComponent<RectTransform>());
  throttle->SetValueWithoutNotify(0.0f);
  plane->throttleSlider = Ref<Slider>(throttle);
  tm->_throtal = Ref<Slider>(throttle);

  // The stick: a ring on a see-through disc, with a round knob.
  Image* stickBg = PlacedImage(scene, "Joystick", &flight->transform(),
                               at(layout.joystick, Vec2(0.0f, 0.0f), Vec2(220.0f, 300.0f), Vec2(300.0f, 300.0f)),
                               Color::Hex(0xFFFFFF));
  stickBg->sprite = ShapeSprites::kStickBase;
  Joystick* stick = stickBg->gameObject().AddComponent<Joystick>();
  const Vec2 stickSize = stickBg->gameObject().GetComponent<RectTransform>()->sizeDelta;
  Image* stickKnob =
      UiImage(scene, "Handle", &stickBg->transform(), Vec2(0.5f), Vec2(0.0f), stickSize * 0.42f, layout.style.accent);
  stickKnob->sprite = ShapeSprites::kDisc;
  Shadow* knobShadow = stickKnob->gameObject().AddComponent<Shadow>();
  knobShadow->sprite = ShapeSprites::kDiscShadow;
  knobShadow->effectColor = Color{0, 0, 0, 0.4f};
  knobShadow->effectDistance = Vec2(0.0f, -stickSize.y * 0.03f);
  knobShadow->spread = stickSize.x * 0.04f;
  stick->handle = Ref<RectTransform>(stickKnob->gameObject().GetComponent<RectTransform>());
  plane->joystick = Ref<Joystick>(stick);

  // The fuel gauge: a half dial with ticks and the reserve in red, and its needle.
  Image* gauge = PlacedImage(scene, "FuelGauge", &flight->transform(),
                             at(layout.fuelGauge, Vec2(0.0f, 1.0f), Vec2(160.0f, -160.0f), Vec2(200.0f, 200.0f)),
                             layout.style.panel);
  Round(gauge, true);
  gauge->raycastTarget = false;
  const Vec2 gaugeSize = gauge->gameObject().GetComponent<RectTransform>()->sizeDelta;
  const float dialW =
      std::min(gaugeSize.x - 16.0f * layout.scale, (gaugeSize.y - 8.0f * layout.scale) * 256.0f / 144.0f);
  const float dialH = dialW * 144.0f / 256.0f;
  RectTransform* dialRect =
      UiNode(scene, "Dial", &gauge->transform(), Vec2(0.5f, 0.0f), Vec2(0.0f, 4.0f * layout.scale), Vec2(dialW, dialH));
  dialRect->pivot = Vec2(0.5f, 0.0f);
  Image* dial = dialRect->gameObject().AddComponent<Image>();
  dial->sprite = ShapeSprites::kDial;
  dial->raycastTarget = false;
  // The needle's holder turns with the fuel (0 full-left .. the game's mapping); the needle in
  // it is set so that the mapping's ends meet the dial's ends.
  RectTransform* needle =
      UiNode(scene, "Needle", &dialRect->transform(), Vec2(0.5f, 16.0f / 144.0f), Vec2(0.0f), Vec2(0.0f));
  Image* blade = UiImage(scene, "Blade", &needle->transform(), Vec2(0.5f), Vec2(0.0f),
                         Vec2(dialW * 0.07f, dialW * 0.4f), layout.style.needle);
  blade->sprite = ShapeSprites::kNeedle;
  blade->raycastTarget = false;
  blade->gameObject().GetComponent<RectTransform>()->pivot = Vec2(0.5f, 14.0f / 128.0f);
  blade->transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, kNeedleOffset));
  gm->pointer = Ref<RectTransform>(needle);
  Image* fuelBar =
      PlacedImage(scene, "FuelBar", &flight->transform(),
                  at(layout.fuelBar, Vec2(0.5f, 1.0f), Vec2(0.0f, -80.0f), Vec2(500.0f, 36.0f)), layout.style.accent);
  fuelBar->type = ImageType::Filled;
  fuelBar->fillMethod = FillMethod::Horizontal;
  fuelBar->raycastTarget = false;
  gm->FuelFillBar = Ref<Image>(fuelBar);

  auto button = [&](const std::string& name, Transform* parent, const UiPlace& p, const std::string& label,
                    const char* icon = nullptr) {
    Button* b = UiButton(scene, name, parent, p.anchor, p.pos, p.size, label, at.Font(layout.style.buttonFont));
    b->gameObject().GetComponent<Image>()->color = layout.style.accent;
    if (icon) AddIcon(b, icon);
    return b;
  };
  Button* turbo = button("TurboBtn", &flight->transform(),
                         at(layout.turbo, Vec2(1.0f, 0.0f), Vec2(-300.0f, 180.0f), Vec2(180.0f, 120.0f)),
                         layout.texts.turbo, ShapeSprites::kIconFlame);
  Ref<SimpleAirPlaneController> planeRef(plane);
  // The lit state of a switch: its fill and a lamp at its upper-right corner.
  auto light = [&](Button* b, HudSwitchLight::Kind kind) {
    const Vec2 size = b->gameObject().GetComponent<RectTransform>()->sizeDelta;
    const float d = std::min(size.x, size.y) * 0.2f;
    Image* lamp =
        UiImage(scene, "Lamp", &b->transform(), Vec2(1.0f, 1.0f), Vec2(-d, -d), Vec2(d), layout.style.lampOff);
    lamp->sprite = ShapeSprites::kDisc;
    lamp->raycastTarget = false;
    HudSwitchLight* l = b->gameObject().AddComponent<HudSwitchLight>();
    l->kind = kind;
    l->plane = planeRef;
    l->fill = Ref<Image>(b->gameObject().GetComponent<Image>());
    l->lamp = Ref<Image>(lamp);
    l->fillOff = layout.style.accent;
    l->fillOn = layout.style.toggleOn;
    l->lampOff = layout.style.lampOff;
    l->lampOn = layout.style.lampOn;
  };
  light(turbo, HudSwitchLight::Kind::Turbo);
  turbo->onClick.AddListener([planeRef] {
    if (planeRef) planeRef->ActiveDeactiveTurbo();
  });
  Button* brakes = button("AirBrakesBtn", &flight->transform(),
                          at(layout.brakes, Vec2(1.0f, 0.0f), Vec2(-300.0f, 330.0f), Vec2(180.0f, 120.0f)),
                          layout.texts.brakes, kBrakesIcon);
  light(brakes, HudSwitchLight::Kind::AirBrakes);
  brakes->onClick.AddListener([planeRef] {
    if (planeRef) planeRef->AirBrakes();
  });
  gm->OrderBtn = Ref<Button>(button("OrderBtn", &flight->transform(),
                                    at(layout.orderBtn, Vec2(0.5f, 1.0f), Vec2(0.0f, -200.0f), Vec2(260.0f, 110.0f)),
                                    layout.texts.order, ShapeSprites::kIconClipboard));
  gm->EditPlanButton =
      Ref<Button>(button("EditBtn", &flight->transform(),
                         at(layout.editBtn, Vec2(1.0f, 1.0f), Vec2(-160.0f, -160.0f), Vec2(200.0f, 110.0f)),
                         layout.texts.edit, ShapeSprites::kIconWrench));

  GameObject* shield =
      &PlacedImage(scene, "Shield", &flight->transform(),
                   at(layout.shield, Vec2(0.0f, 1.0f), Vec2(340.0f, -160.0f), Vec2(90.0f, 90.0f)), layout.style.shield)
           ->gameObject();
  shield->SetActive(false);
  gm->allShields = {Ref<GameObject>(shield)};

  const UiPlace hintAt = at(layout.landingHint, Vec2(0.5f, 0.5f), Vec2(0.0f, 300.0f), Vec2(700.0f, 100.0f));
  Image* landHint = PlacedImage(scene, "LandingHint", canvas, hintAt, layout.style.panel);
  Round(landHint, true);
  landHint->raycastTarget = false;
  UiText(scene, "Text", &landHint->transform(), Vec2(0.5f), Vec2(0.0f), hintAt.size - Vec2(hintAt.size.y * 0.5f, 0.0f),
         layout.texts.landingHint, at.Font(layout.style.hintFont))
      ->raycastTarget = false;
  landHint->gameObject().SetActive(false);
  gm->airpotLandUi = {Ref<GameObject>(&landHint->gameObject())};
  LandingHintTruth* truth = canvasGo->AddComponent<LandingHintTruth>();
  truth->plane = Ref<SimpleAirPlaneController>(plane);
  truth->gameManager = Ref<GameManager>(gm);
  truth->hints = gm->airpotLandUi;

  Image* cut =
      Overlay(scene, "CutSceneUI", canvas, Vec2(1080.0f, 1920.0f) * layout.scale, Color::Hex(0x000000, 0.0f), layout);
  cut->raycastTarget = true;
  cut->gameObject().SetActive(false);
  gm->CutSceneUI = Ref<GameObject>(&cut->gameObject());

  Image* hand =
      PlacedImage(scene, "Hand", canvas, at(layout.hand, Vec2(1.0f, 0.0f), Vec2(-240.0f, 420.0f), Vec2(100.0f, 100.0f)),
                  layout.style.knob);
  hand->sprite = ShapeSprites::kHand;
  hand->preserveAspect = true;
  hand->raycastTarget = false;
  hand->gameObject().SetActive(false);
  gm->hand = Ref<GameObject>(&hand->gameObject());

  Image* popupBg =
      PlacedImage(scene, "LandingPopUp", canvas,
                  at(layout.landingPopUp, Vec2(0.5f), Vec2(0.0f, 200.0f), Vec2(760.0f, 360.0f)), layout.style.panel);
  Round(popupBg, true);
  landingTypePopUp* popup = popupBg->gameObject().AddComponent<landingTypePopUp>();
  // Laid out from the popup's own size: the title across the top, the two choices side by side.
  const Vec2 popSize = popupBg->gameObject().GetComponent<RectTransform>()->sizeDelta;
  const float gap = popSize.y * 0.08f;
  const Vec2 choice((popSize.x - 3.0f * gap) * 0.5f,
                    std::min(popSize.y * 0.5f, popSize.y - 3.0f * gap - popSize.y * 0.22f));
  UiText(scene, "Title", &popupBg->transform(), Vec2(0.5f, 1.0f), Vec2(0.0f, -gap - popSize.y * 0.11f),
         Vec2(popSize.x - 2.0f * gap, popSize.y * 0.22f), layout.texts.landingTitle, at.Font(layout.style.titleFont))
      ->raycastTarget = false;
  popup->Manual =
      Ref<Button>(button("Manual", &popupBg->transform(),
                         UiPlace{Vec2(0.5f, 0.0f), Vec2(-(choice.x + gap) * 0.5f, gap + choice.y * 0.5f), choice},
                         layout.texts.manual, ShapeSprites::kIconHand));
  popup->Auto =
      Ref<Button>(button("Auto", &popupBg->transform(),
                         UiPlace{Vec2(0.5f, 0.0f), Vec2((choice.x + gap) * 0.5f, gap + choice.y * 0.5f), choice},
                         layout.texts.automatic, ShapeSprites::kIconAuto));
  Ref<GameManager> gmRef(gm);
  popup->Manual->onClick.AddListener([gmRef] {
    if (gmRef) gmRef->OnClickManualLanding();
  });
  popupBg->gameObject().SetActive(false);
  gm->landingPOpUp = Ref<landingTypePopUp>(popup);

  const UiPlace fuelAt = at(layout.outOfFuel, Vec2(0.5f), Vec2(0.0f), Vec2(760.0f, 420.0f));
  Image* outOfFuel = PlacedImage(scene, "OutOfFuel", canvas, fuelAt, layout.style.panel);
  Round(outOfFuel, true);
  UiText(scene, "Text", &outOfFuel->transform(), Vec2(0.5f), Vec2(0.0f),
         fuelAt.size - Vec2(60.0f, 220.0f) * layout.scale, layout.texts.outOfFuel, at.Font(layout.style.outOfFuelFont));
  outOfFuel->gameObject().SetActive(false);
  gm->outOfFuel = Ref<GameObject>(&outOfFuel->gameObject());

  Image* crash = PlacedImage(scene, "CrashPopUp", canvas,
                             at(layout.crashPopUp, Vec2(0.5f), Vec2(0.0f), Vec2(760.0f, 420.0f)), layout.style.panel);
  Round(crash, true);
  crash->gameObject().SetActive(false);
  gm->CrashPopUp = Ref<GameObject>(&crash->gameObject());

  const UiPlace barAt = at(layout.instruction, Vec2(0.5f, 1.0f), Vec2(0.0f, -330.0f), Vec2(960.0f, 100.0f));
  Image* instruction = PlacedImage(scene, "Instruction", canvas, barAt, layout.style.panel);
  Round(instruction, true);
  instruction->raycastTarget = false;  // the hint bar only informs: taps reach what it overlaps
  tm->Instruction = Ref<GameObject>(&instruction->gameObject());
  tm->instructionText =
      Ref<Text>(UiText(scene, "Text", &instruction->transform(), Vec2(0.5f), Vec2(0.0f),
                       barAt.size - Vec2(20.0f, 10.0f) * layout.scale, "", at.Font(layout.style.instructionFont)));
  instruction->gameObject().SetActive(false);

  const int n = static_cast<int>(runways.size());
  for (int i = 0; i < n; ++i) {
    Runway* r = runways[static_cast<size_t>(i)];
    Text* status = UiText(scene, r->nameOfAirport + " Status", canvas, Vec2(0.5f, 0.0f),
                          Vec2(0.0f, layout.statusY + layout.statusStep * static_cast<float>(n - 1 - i)),
                          layout.statusSize, "", at.Font(layout.style.statusFont));
    Outlined(status);  // over the world: sand, sea and sky
    // The manager hides and shows the status text, so it must not sit on the text itself: a
    // hidden object's components stop updating and the text would never come back.
    GameObject* holder = scene.CreateGameObject(r->nameOfAirport + " Status", &r->transform());
    RunwayUIManager* ui = holder->AddComponent<RunwayUIManager>();
    ui->runway = Ref<Runway>(r);
    ui->debugText = Ref<Text>(status);
    ui->uiContent = Ref<GameObject>(&status->gameObject());
    out.statusTexts.push_back(status);
  }
  return out;
}

Image* BuildBlackScreen(Scene& scene, GameManager& gm, Transform* canvas, const FlightPanelLayout& layout) {
  Image* black = Overlay(scene, "BlackScreen", canvas, Vec2(4000.0f, 4000.0f), Color::Hex(0x000000, 0.0f), layout);
  black->gameObject().SetActive(false);
  // A fade only hides the world for a moment: it is no popup, and the landing's skip stays
  // the way forward while it is dark.
  black->raycastTarget = false;
  gm.blackScreen = Ref<Image>(black);
  // The automatic landing's skip, made after the fade so that it stays on top of it; it takes
  // the place of the popup's Auto button, under the finger that chose the landing.
  const Placer at{layout};
  const UiPlace popup = at(layout.landingPopUp, Vec2(0.5f), Vec2(0.0f, 200.0f), Vec2(760.0f, 360.0f));
  const Vec2 size(popup.size.x * 0.44f, popup.size.y * 0.5f);
  Button* skip = UiButton(scene, "SkipLanding", canvas, popup.anchor, popup.pos + Vec2(popup.size.x * 0.25f, 0.0f),
                          size, layout.texts.skipLanding, at.Font(layout.style.buttonFont));
  skip->gameObject().GetComponent<Image>()->color = layout.style.accent;
  skip->gameObject().SetActive(false);
  gm.skipLanding = Ref<Button>(skip);
  return black;
}

}  // namespace sky
