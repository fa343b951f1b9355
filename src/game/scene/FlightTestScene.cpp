// LEAD NOTE (temporary, removed at integration): the islands-scene engineer is refactoring this
// file into AirportBuilder.*; the flight reviewer must NOT edit FlightTestScene.* (report needed
// scene changes to the lead instead).
#include "game/scene/FlightTestScene.h"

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
#include "engine/render/TrailRenderer.h"
#include "engine/spline/BezierSpline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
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

namespace sky {
namespace {

constexpr int kIgnoreRaycast = 2;
constexpr int kWater = 4;
constexpr int kUi = 5;

const Color kSea = Color::Hex(0x1B6FA8);
const Color kSand = Color::Hex(0xF2D59B);
const Color kGrass = Color::Hex(0x7CC36B);
const Color kAsphalt = Color::Hex(0x4A4E57);
const Color kStripe = Color::Hex(0xFFFFFF);
const Color kEdgeLight = Color::Hex(0xFFD34D);
const Color kHospital = Color::Hex(0xF7F7F7);
const Color kCross = Color::Hex(0xE23B3B);
const Color kPanel = Color::Hex(0x1F2A44, 0.9f);
const Color kAccent = Color::Hex(0xFFB400);

GameObject* Make(Scene& scene, const std::string& name, Transform* parent, const Vec3& localPos = Vec3(0.0f)) {
  GameObject* go = scene.CreateGameObject(name, parent);
  go->transform().localPosition = localPos;
  return go;
}

MeshRenderer* AddMesh(GameObject& go, MeshPtr mesh, const Color& color) {
  go.AddComponent<MeshFilter>()->mesh = std::move(mesh);
  MeshRenderer* r = go.AddComponent<MeshRenderer>();
  r->SetSharedMaterial(MakeMaterial(go.name, color));
  return r;
}

GameObject* Block(Scene& scene, const std::string& name, Transform* parent, const Vec3& pos, const Vec3& size,
                  const Color& color) {
  GameObject* go = Make(scene, name, parent, pos);
  AddMesh(*go, MeshLibrary::Box(size, color), color);
  return go;
}

BoxCollider* AddBox(GameObject& go, const Vec3& center, const Vec3& size, bool trigger) {
  BoxCollider* b = go.AddComponent<BoxCollider>();
  b->center = center;
  b->size = size;
  b->isTrigger = trigger;
  return b;
}

// ---- UI ----

RectTransform* UiNode(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject* go = Make(scene, name, parent);
  go->SetLayer(kUi);
  RectTransform* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = anchor;
  rt->anchorMax = anchor;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return rt;
}

Image* UiImage(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
               const Color& color) {
  RectTransform* rt = UiNode(scene, name, parent, anchor, pos, size);
  Image* img = rt->gameObject().AddComponent<Image>();
  img->color = color;
  return img;
}

Text* UiText(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
             const std::string& text, int fontSize) {
  RectTransform* rt = UiNode(scene, name, parent, anchor, pos, size);
  Text* t = rt->gameObject().AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = Color::Hex(0xFFFFFF);
  t->alignment = TextAnchor::MiddleCenter;
  return t;
}

Button* UiButton(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                 const std::string& label) {
  Image* bg = UiImage(scene, name, parent, anchor, pos, size, kAccent);
  Button* b = bg->gameObject().AddComponent<Button>();
  UiText(scene, "Label", &bg->transform(), Vec2(0.5f), Vec2(0.0f), size, label, 40);
  return b;
}

// ---- airports ----

struct AirportSpec {
  std::string objectName;
  RunWayName runwayName;
  std::string displayName;
  Vec3 runwayPosition;
  Color buildingColor;
};

// Bezier points given in the runway's own space (the path holders sit at the runway's origin).
void AddPath(Scene& scene, Transform* runway, const std::string& name, bool isFront, DecreaseThrotal& guide,
             const std::vector<BezierPoint>& points) {
  GameObject* holder = Make(scene, name, runway);
  AnimationPoint* ap = holder->AddComponent<AnimationPoint>();
  GameObject* path = Make(scene, "Path", &holder->transform());
  BezierSpline* spline = path->AddComponent<BezierSpline>();
  spline->points = points;
  Block(scene, "Marker", &path->transform(), points.front().position, Vec3(2.0f), kAccent);
  path->SetActive(false);
  ap->targetPos = Ref<Transform>(&path->transform());
  guide.animationPoints.push_back(custScenePoint{Ref<AnimationPoint>(ap), isFront});
}

Runway* BuildAirport(Scene& scene, const AirportSpec& spec, Transform* camRig) {
  GameObject* island = Make(scene, spec.objectName, nullptr, Vec3(spec.runwayPosition.x, 0.0f, spec.runwayPosition.z));
  // Art only: the plateau has no collider, the runway body is the solid ground here.
  Block(scene, "Beach", &island->transform(), Vec3(0.0f, 1.0f, 0.0f), Vec3(90.0f, 2.0f, 260.0f), kSand);
  Block(scene, "Plateau", &island->transform(), Vec3(0.0f, 2.4f, 0.0f), Vec3(70.0f, 5.0f, 230.0f), kGrass);
  Block(scene, "Building", &island->transform(), Vec3(30.0f, 10.0f, 60.0f), Vec3(12.0f, 10.0f, 16.0f), spec.buildingColor);
  if (spec.runwayName == RunWayName::Hospital)
    Block(scene, "Cross", &island->transform(), Vec3(30.0f, 15.2f, 60.0f), Vec3(8.0f, 0.4f, 2.5f), kCross);

  GameObject* rwGo = Make(scene, "Runway", &island->transform(), Vec3(0.0f, spec.runwayPosition.y, 0.0f));
  rwGo->SetLayer(FlightLayers::kRunway);
  AddBox(*rwGo, Vec3(0.0f, -0.5f, 0.0f), Vec3(20.0f, 1.0f, 160.0f), false);
  AddMesh(*rwGo, MeshLibrary::Box(Vec3(20.0f, 0.2f, 160.0f), kAsphalt), kAsphalt);
  for (int i = -3; i <= 3; ++i)
    Block(scene, "Stripe", &rwGo->transform(), Vec3(0.0f, 0.12f, i * 20.0f), Vec3(0.6f, 0.05f, 8.0f), kStripe);
  for (int i = -4; i <= 4; ++i)
    for (float x : {-10.5f, 10.5f})
      Block(scene, "EdgeLight", &rwGo->transform(), Vec3(x, 0.3f, i * 20.0f), Vec3(0.4f), kEdgeLight);

  Runway* runway = rwGo->AddComponent<Runway>();
  runway->runwayName = spec.runwayName;
  runway->nameOfAirport = spec.displayName;
  GameObject* parking = Make(scene, "LandingFinalPos", &rwGo->transform(), Vec3(0.0f, 1.5f, -5.0f));
  runway->landingfinalPos = Ref<Transform>(&parking->transform());

  GameObject* vcam = Make(scene, "LandingCamera", camRig, spec.runwayPosition + Vec3(40.0f, 25.0f, -60.0f));
  vcam->AddComponent<VirtualCamera>()->priority = 5;
  vcam->SetActive(false);
  runway->VirtualCamera = Ref<VirtualCamera>(vcam->GetComponent<VirtualCamera>());

  // The approach guide covers the approach and the runway itself, so that a plane standing on
  // the runway is inside it and leaves it on take-off.
  GameObject* guideGo = Make(scene, "ApproachGuide", &rwGo->transform(), Vec3(0.0f, 60.0f, -250.0f));
  guideGo->SetLayer(kIgnoreRaycast);
  AddBox(*guideGo, Vec3(0.0f), Vec3(240.0f, 120.0f, 700.0f), true);
  DecreaseThrotal* guide = guideGo->AddComponent<DecreaseThrotal>();
  guide->myRunway = Ref<Runway>(runway);
  runway->d = Ref<DecreaseThrotal>(guide);

  const Vec3 park = parking->transform().localPosition;
  AddPath(scene, &rwGo->transform(), "FrontPath", true, *guide,
          {{Vec3(0.0f, 60.0f, -450.0f), Vec3(0.0f), Vec3(0.0f, -10.0f, 100.0f)},
           {Vec3(0.0f, 20.0f, -150.0f), Vec3(0.0f, 10.0f, -80.0f), Vec3(0.0f, -5.0f, 60.0f)},
           {park, Vec3(0.0f, 0.0f, -40.0f), Vec3(0.0f)}});
  AddPath(scene, &rwGo->transform(), "BackPath", false, *guide,
          {{Vec3(0.0f, 60.0f, 50.0f), Vec3(0.0f), Vec3(-30.0f, 0.0f, -100.0f)},
           {Vec3(-100.0f, 50.0f, -300.0f), Vec3(0.0f, 0.0f, 80.0f), Vec3(0.0f, 0.0f, -80.0f)},
           {Vec3(0.0f, 40.0f, -420.0f), Vec3(-60.0f, 0.0f, 0.0f), Vec3(60.0f, 0.0f, 0.0f)},
           {Vec3(100.0f, 30.0f, -300.0f), Vec3(0.0f, 0.0f, -80.0f), Vec3(0.0f, 0.0f, 80.0f)},
           {park, Vec3(0.0f, 5.0f, -80.0f), Vec3(0.0f)}});

  // The landing area reaches from the approach end past the point where a take-off from the
  // parking spot ends, so a plane that lands here is still inside when its roll is over.
  GameObject* areaGo = Make(scene, "LandingArea", &rwGo->transform(), Vec3(0.0f, 12.5f, -42.5f));
  areaGo->SetLayer(kIgnoreRaycast);
  AddBox(*areaGo, Vec3(0.0f), Vec3(60.0f, 25.0f, 175.0f), true);
  LandingArea* area = areaGo->AddComponent<LandingArea>();
  area->runway = Ref<Runway>(runway);
  area->decreaseThrotal = Ref<DecreaseThrotal>(guide);
  return runway;
}

// ---- the plane ----

SimpleAirPlaneController* BuildPlane(Scene& scene, const Vec3& position, LayerMask groundMask, LayerMask runwayMask) {
  GameObject* root = Make(scene, "Airplane", nullptr, position);
  root->tag = "Player";
  root->SetLayer(FlightLayers::kPlane);
  SimpleAirPlaneController* plane = root->AddComponent<SimpleAirPlaneController>();
  Rigidbody* rb = root->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  rb->useGravity = false;
  // The plane's origin rides 1.2 above its wheels, the length of the sink probe: a gliding
  // plane settles with its wheels on the ground. The sensor boxes hug the fuselage core and
  // the wings, so that a pull-up just after take-off does not strike the runway with the tail.
  AddBox(*root, Vec3(0.0f, -0.2f, 0.5f), Vec3(1.0f, 1.0f, 3.0f), false);

  GameObject* model = Make(scene, "Model", &root->transform());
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
  plane->airplanModle = Ref<GameObject>(model);

  for (float x : {-2.2f, 2.2f}) {
    GameObject* prop = Block(scene, x < 0 ? "Propeller_L" : "Propeller_R", &root->transform(), Vec3(x, -0.2f, 1.3f),
                             Vec3(0.15f, 1.6f, 0.1f), dark);
    plane->propellers.emplace_back(prop);
    GameObject* light = Make(scene, x < 0 ? "EngineLight_L" : "EngineLight_R", &root->transform(), Vec3(x, -0.2f, 1.5f));
    Light* l = light->AddComponent<Light>();
    l->color = kAccent;
    l->intensity = 0.0f;
    l->range = 4.0f;
    plane->turbineLights.emplace_back(l);
    GameObject* tip = Make(scene, x < 0 ? "WingTrail_L" : "WingTrail_R", &root->transform(), Vec3(x * 2.0f, -0.2f, 0.3f));
    TrailRenderer* trail = tip->AddComponent<TrailRenderer>();
    trail->startWidth = 0.0f;
    trail->SetSharedMaterial(MakeMaterial("Trail", wing));
    plane->wingTrailEffects.emplace_back(trail);
  }

  // Crash sensors: the fuselage box on the root and the wings below it.
  GameObject* wingSensor = Make(scene, "WingSensor", &root->transform());
  wingSensor->SetLayer(FlightLayers::kPlane);
  AddBox(*wingSensor, Vec3(0.0f, -0.2f, 0.5f), Vec3(9.0f, 0.3f, 1.5f), false);
  plane->crashCollidersRoot = Ref<Transform>(&root->transform());

  AudioSource* engine = root->AddComponent<AudioSource>();
  engine->clip = "engine";
  engine->loop = true;
  engine->volume = 0.0f;
  plane->engineSoundSource = Ref<AudioSource>(engine);

  plane->mask = groundMask;
  plane->RunWayLayer = runwayMask;
  plane->airplaneState = AirplaneState::Takeoff;
  plane->gravityMultiplier = 2.0f;
  plane->turboHeatingSpeed = 10.0f;
  plane->turboCooldownSpeed = 5.0f;
  plane->turboOverheatOver = 50.0f;
  return plane;
}

}  // namespace

bool BuildFlightTestScene(Scene& scene, const SceneContext& context, std::string& error) {
  (void)context;
  (void)error;
  LayerTable& layers = scene.layers();
  layers.SetName(FlightLayers::kRunway, "Runway");
  layers.SetName(FlightLayers::kGround, "Ground");
  layers.SetName(FlightLayers::kPlane, "Plane");
  const LayerMask groundMask =
      LayerTable::Bit(0) | LayerTable::Bit(kWater) | LayerTable::Bit(FlightLayers::kRunway) | LayerTable::Bit(FlightLayers::kGround);
  const LayerMask runwayMask = LayerTable::Bit(FlightLayers::kRunway);

  // Managers first, so that they exist before anything asks for them.
  GameObject* managers = Make(scene, "Managers", nullptr);
  GameManager* gm = managers->AddComponent<GameManager>();
  TutorialManager* tm = managers->AddComponent<TutorialManager>();
  tm->isTutorial = false;

  // Open water: a solid body, so flying into it is a crash contact.
  GameObject* sea = Make(scene, "Sea", nullptr);
  sea->SetLayer(kWater);
  // Tiles rather than one huge box: ray and contact tests lose precision on very large shapes.
  constexpr float kTile = 800.0f;
  for (int i = -4; i < 4; ++i)
    for (int j = -4; j < 4; ++j) {
      GameObject* tile = Make(scene, "SeaTile", &sea->transform(), Vec3((i + 0.5f) * kTile, -1.0f, (j + 0.5f) * kTile));
      tile->SetLayer(kWater);
      AddBox(*tile, Vec3(0.0f), Vec3(kTile, 2.0f, kTile), false);
    }
  AddMesh(*sea, MeshLibrary::Plane(6400.0f, 6400.0f, 8, kSea), kSea);

  GameObject* sun = Make(scene, "Sun", nullptr);
  sun->transform().SetEulerAngles(Vec3(50.0f, -30.0f, 0.0f));
  Light* sunLight = sun->AddComponent<Light>();
  sunLight->type = LightType::Directional;
  sunLight->intensity = 1.0f;

  GameObject* camRig = Make(scene, "Cameras", nullptr);
  Runway* hub = BuildAirport(scene, {"Island_Hub", RunWayName::Island_Hub, "Skyhop Island Hub", Vec3(0.0f, 5.0f, 0.0f), Color::Hex(0xC98B5B)},
                             &camRig->transform());
  Runway* hospital = BuildAirport(scene, {"Hospital", RunWayName::Hospital, "Hospital", Vec3(0.0f, 5.0f, 1500.0f), kHospital},
                                  &camRig->transform());
  // The plane starts standing on the hub runway, as if put back there: the hub's guide
  // ignores it until it has left the guide.
  hub->d->Default = true;
  gm->AllRunways = {Ref<Runway>(hub), Ref<Runway>(hospital)};

  SimpleAirPlaneController* plane =
      BuildPlane(scene, hub->transform().position() + Vec3(0.0f, 1.2f, 0.0f), groundMask, runwayMask);
  gm->PlaneController = Ref<SimpleAirPlaneController>(plane);

  // Flight camera: the brain on the real camera follows the plane's virtual camera.
  GameObject* mainCam = Make(scene, "Main Camera", &camRig->transform(), plane->transform().position() + Vec3(0.0f, 6.0f, -16.0f));
  mainCam->tag = "MainCamera";
  mainCam->AddComponent<Camera>()->backgroundColor = Color::Hex(0x6EC6FF);
  mainCam->AddComponent<CameraBrain>();
  GameObject* flightCam = Make(scene, "FlightCam", &camRig->transform(), mainCam->transform().localPosition);
  VirtualCamera* vc = flightCam->AddComponent<VirtualCamera>();
  vc->follow = Ref<Transform>(&plane->transform());
  vc->lookAt = Ref<Transform>(&plane->transform());
  vc->body.followOffset = Vec3(0.0f, 5.0f, -16.0f);
  plane->Mycam = Ref<GameObject>(flightCam);
  GameObject* explosion = Block(scene, "Explosion", &plane->transform(), Vec3(0.0f), Vec3(4.0f), kAccent);
  explosion->SetActive(false);
  plane->ExplosionEffect = Ref<GameObject>(explosion);

  // ---- UI ----
  GameObject* canvasGo = Make(scene, "Canvas", nullptr);
  canvasGo->SetLayer(kUi);
  canvasGo->AddComponent<RectTransform>();
  canvasGo->AddComponent<Canvas>();
  canvasGo->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
  Transform* canvas = &canvasGo->transform();

  RectTransform* flight = UiNode(scene, "Flight", canvas, Vec2(0.5f), Vec2(0.0f), Vec2(1080.0f, 1920.0f));
  flight->anchorMin = Vec2(0.0f);
  flight->anchorMax = Vec2(1.0f);
  flight->sizeDelta = Vec2(0.0f);
  gm->UI = Ref<GameObject>(&flight->gameObject());

  Image* track = UiImage(scene, "ThrottleSlider", &flight->transform(), Vec2(1.0f, 0.0f), Vec2(-120.0f, 420.0f),
                         Vec2(90.0f, 520.0f), kPanel);
  Slider* throttle = track->gameObject().AddComponent<Slider>();
  throttle->direction = SliderDirection::BottomToTop;
  Image* fill = UiImage(scene, "Fill", &track->transform(), Vec2(0.5f), Vec2(0.0f), Vec2(70.0f, 500.0f), kAccent);
  throttle->fillRect = Ref<RectTransform>(fill->gameObject().GetComponent<RectTransform>());
  Image* knob = UiImage(scene, "Handle", &track->transform(), Vec2(0.5f), Vec2(0.0f), Vec2(110.0f, 60.0f), Color::Hex(0xFFFFFF));
  throttle->handleRect = Ref<RectTransform>(knob->gameObject().GetComponent<RectTransform>());
  throttle->SetValueWithoutNotify(0.0f);
  plane->throttleSlider = Ref<Slider>(throttle);
  tm->_throtal = Ref<Slider>(throttle);

  Image* stickBg = UiImage(scene, "Joystick", &flight->transform(), Vec2(0.0f, 0.0f), Vec2(220.0f, 300.0f),
                           Vec2(300.0f, 300.0f), kPanel);
  Joystick* stick = stickBg->gameObject().AddComponent<Joystick>();
  Image* stickKnob = UiImage(scene, "Handle", &stickBg->transform(), Vec2(0.5f), Vec2(0.0f), Vec2(120.0f, 120.0f), kAccent);
  stick->handle = Ref<RectTransform>(stickKnob->gameObject().GetComponent<RectTransform>());
  plane->joystick = Ref<Joystick>(stick);

  Image* gauge = UiImage(scene, "FuelGauge", &flight->transform(), Vec2(0.0f, 1.0f), Vec2(160.0f, -160.0f),
                         Vec2(200.0f, 200.0f), kPanel);
  RectTransform* needle = UiNode(scene, "Needle", &gauge->transform(), Vec2(0.5f), Vec2(0.0f), Vec2(12.0f, 90.0f));
  needle->pivot = Vec2(0.5f, 0.0f);
  needle->gameObject().AddComponent<Image>()->color = kCross;
  gm->pointer = Ref<RectTransform>(needle);
  Image* fuelBar = UiImage(scene, "FuelBar", &flight->transform(), Vec2(0.5f, 1.0f), Vec2(0.0f, -80.0f),
                           Vec2(500.0f, 36.0f), kAccent);
  fuelBar->type = ImageType::Filled;
  fuelBar->fillMethod = FillMethod::Horizontal;
  gm->FuelFillBar = Ref<Image>(fuelBar);

  Button* turbo = UiButton(scene, "TurboBtn", &flight->transform(), Vec2(1.0f, 0.0f), Vec2(-300.0f, 180.0f),
                           Vec2(180.0f, 120.0f), "TURBO");
  Ref<SimpleAirPlaneController> planeRef(plane);
  turbo->onClick.AddListener([planeRef] {
    if (planeRef) planeRef->ActiveDeactiveTurbo();
  });
  Button* brakes = UiButton(scene, "AirBrakesBtn", &flight->transform(), Vec2(1.0f, 0.0f), Vec2(-300.0f, 330.0f),
                            Vec2(180.0f, 120.0f), "BRAKE");
  brakes->onClick.AddListener([planeRef] {
    if (planeRef) planeRef->AirBrakes();
  });
  gm->OrderBtn = Ref<Button>(UiButton(scene, "OrderBtn", &flight->transform(), Vec2(0.5f, 1.0f), Vec2(0.0f, -200.0f),
                                      Vec2(260.0f, 110.0f), "ORDER"));
  gm->EditPlanButton = Ref<Button>(UiButton(scene, "EditBtn", &flight->transform(), Vec2(1.0f, 1.0f),
                                            Vec2(-160.0f, -160.0f), Vec2(200.0f, 110.0f), "EDIT"));

  GameObject* shield = &UiImage(scene, "Shield", &flight->transform(), Vec2(0.0f, 1.0f), Vec2(340.0f, -160.0f),
                                Vec2(90.0f, 90.0f), Color::Hex(0x4FC3F7))->gameObject();
  shield->SetActive(false);
  gm->allShields = {Ref<GameObject>(shield)};

  Image* landHint = UiImage(scene, "LandingHint", canvas, Vec2(0.5f, 0.5f), Vec2(0.0f, 300.0f), Vec2(700.0f, 100.0f), kPanel);
  UiText(scene, "Text", &landHint->transform(), Vec2(0.5f), Vec2(0.0f), Vec2(700.0f, 100.0f), "Lower the plane onto the runway", 40);
  landHint->gameObject().SetActive(false);
  gm->airpotLandUi = {Ref<GameObject>(&landHint->gameObject())};

  Image* cut = UiImage(scene, "CutSceneUI", canvas, Vec2(0.5f), Vec2(0.0f), Vec2(1080.0f, 1920.0f), Color::Hex(0x000000, 0.0f));
  cut->raycastTarget = true;
  cut->gameObject().SetActive(false);
  gm->CutSceneUI = Ref<GameObject>(&cut->gameObject());

  Image* hand = UiImage(scene, "Hand", canvas, Vec2(1.0f, 0.0f), Vec2(-240.0f, 420.0f), Vec2(100.0f, 100.0f), Color::Hex(0xFFFFFF));
  hand->gameObject().SetActive(false);
  gm->hand = Ref<GameObject>(&hand->gameObject());

  Image* popupBg = UiImage(scene, "LandingPopUp", canvas, Vec2(0.5f), Vec2(0.0f, 200.0f), Vec2(760.0f, 360.0f), kPanel);
  landingTypePopUp* popup = popupBg->gameObject().AddComponent<landingTypePopUp>();
  UiText(scene, "Title", &popupBg->transform(), Vec2(0.5f, 1.0f), Vec2(0.0f, -60.0f), Vec2(700.0f, 80.0f), "Landing", 48);
  popup->Manual = Ref<Button>(UiButton(scene, "Manual", &popupBg->transform(), Vec2(0.5f, 0.0f), Vec2(-180.0f, 100.0f),
                                       Vec2(300.0f, 120.0f), "MANUAL"));
  popup->Auto = Ref<Button>(UiButton(scene, "Auto", &popupBg->transform(), Vec2(0.5f, 0.0f), Vec2(180.0f, 100.0f),
                                     Vec2(300.0f, 120.0f), "AUTO"));
  Ref<GameManager> gmRef(gm);
  popup->Manual->onClick.AddListener([gmRef] {
    if (gmRef) gmRef->OnClickManualLanding();
  });
  popupBg->gameObject().SetActive(false);
  gm->landingPOpUp = Ref<landingTypePopUp>(popup);

  Image* outOfFuel = UiImage(scene, "OutOfFuel", canvas, Vec2(0.5f), Vec2(0.0f), Vec2(760.0f, 420.0f), kPanel);
  UiText(scene, "Text", &outOfFuel->transform(), Vec2(0.5f), Vec2(0.0f), Vec2(700.0f, 200.0f), "Out of fuel", 56);
  outOfFuel->gameObject().SetActive(false);
  gm->outOfFuel = Ref<GameObject>(&outOfFuel->gameObject());

  Image* crash = UiImage(scene, "CrashPopUp", canvas, Vec2(0.5f), Vec2(0.0f), Vec2(760.0f, 420.0f), kPanel);
  crash->gameObject().SetActive(false);
  gm->CrashPopUp = Ref<GameObject>(&crash->gameObject());

  Image* instruction = UiImage(scene, "Instruction", canvas, Vec2(0.5f, 1.0f), Vec2(0.0f, -330.0f), Vec2(960.0f, 100.0f), kPanel);
  tm->Instruction = Ref<GameObject>(&instruction->gameObject());
  tm->instructionText = Ref<Text>(UiText(scene, "Text", &instruction->transform(), Vec2(0.5f), Vec2(0.0f),
                                         Vec2(940.0f, 90.0f), "", 38));
  instruction->gameObject().SetActive(false);

  for (Runway* r : {hub, hospital}) {
    Text* status = UiText(scene, r->nameOfAirport + " Status", canvas, Vec2(0.5f, 0.0f),
                          Vec2(0.0f, r == hub ? 120.0f : 60.0f), Vec2(800.0f, 50.0f), "", 32);
    RunwayUIManager* ui = status->gameObject().AddComponent<RunwayUIManager>();
    ui->runway = Ref<Runway>(r);
    ui->debugText = Ref<Text>(status);
    ui->uiContent = Ref<GameObject>(&status->gameObject());
  }

  // Last on screen: the landing fade covers everything.
  Image* black = UiImage(scene, "BlackScreen", canvas, Vec2(0.5f), Vec2(0.0f), Vec2(4000.0f, 4000.0f), Color::Hex(0x000000, 0.0f));
  black->gameObject().SetActive(false);
  gm->blackScreen = Ref<Image>(black);
  return true;
}

}  // namespace sky
