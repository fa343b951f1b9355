#include "game/scene/IslandPreviewScene.h"

#include "game/core/Strings.h"

#include "game/scene/AirportBuilder.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/scene/WorldArt.h"

#include <cmath>

namespace sky {
namespace {

// Turns its object about its own z at a steady rate (propellers, turbine rotors).
class PreviewSpin final : public Component {
  SKY_COMPONENT(PreviewSpin)
  float degreesPerSecond = 720.0f;
  void Update() override { transform().Rotate(Math::Forward, degreesPerSecond * time().deltaTime, Space::Self); }
  static void Reflect(Reflector<PreviewSpin>& r) { r.Field("degreesPerSecond", &PreviewSpin::degreesPerSecond); }
};

// Flies the plane on a circle about `centre`; the first joystick widens or tightens the
// turn and climbs or dives, the throttle sets the speed.
class PreviewFlight final : public Component {
  SKY_COMPONENT(PreviewFlight)
  Vec3 centre{0.0f};
  float radius = 260.0f;
  float altitude = 42.0f;
  float speed = 30.0f;  // units per second at full throttle
  float angle = 0.0f;   // degrees around the circle
  Ref<Joystick> joystick;
  Ref<Slider> throttle;
  std::vector<Ref<TrailRenderer>> trails;
  std::vector<Ref<Light>> lights;
  Ref<AudioSource> engine;

  void Update() override {
    const float dt = time().deltaTime;
    const Joystick* j = joystick.Get();
    const float h = j ? j->Horizontal() : 0.0f, v = j ? j->Vertical() : 0.0f;
    const float t = throttle ? throttle->value() : 0.7f;
    radius = Math::Clamp(radius - h * 60.0f * dt, 160.0f, 420.0f);
    altitude = Math::Clamp(altitude + v * 15.0f * dt, 15.0f, 140.0f);
    const float s = speed * (0.35f + 0.65f * t);
    angle = Math::Repeat(angle + s / radius * Math::Rad2Deg * dt, 360.0f);
    Place();
    for (auto& tr : trails)
      if (tr) tr->startWidth = Math::Lerp(tr->startWidth, t > 0.5f ? 0.12f : 0.0f, 3.0f * dt);
    for (auto& l : lights)
      if (l) l->intensity = Math::Lerp(l->intensity, 1.0f + 4.0f * t, 5.0f * dt);
    if (engine) {
      engine->volume = 0.25f + 0.35f * t;
      engine->pitch = 0.8f + 0.6f * t;
    }
  }
  // Where the circle puts the plane: counter-clockwise seen from above, nose along the path,
  // banked into the turn.
  void Place() {
    const float a = angle * Math::Deg2Rad;
    const Vec3 pos = centre + Vec3(std::cos(a) * radius, altitude, std::sin(a) * radius);
    const Vec3 tangent{-std::sin(a), 0.0f, std::cos(a)};
    transform().SetPosition(pos);
    transform().SetRotation(Math::LookRotation(tangent) * Math::AngleAxis(18.0f, Math::Forward));
  }
  static void Reflect(Reflector<PreviewFlight>& r) {
    r.Field("radius", &PreviewFlight::radius)
        .Field("altitude", &PreviewFlight::altitude)
        .Field("speed", &PreviewFlight::speed)
        .Field("angle", &PreviewFlight::angle);
  }
};

// Keeps the camera behind and above its target, looking just over it.
class PreviewFollow final : public Component {
  SKY_COMPONENT(PreviewFollow)
  Ref<Transform> target;
  float back = 16.0f;
  float up = 5.0f;
  void LateUpdate() override {
    Transform* t = target.Get();
    if (!t) return;
    Vec3 fwd = t->forward();
    fwd.y = 0.0f;
    fwd = Math::SafeNormalize(fwd);
    transform().SetPosition(t->position() - fwd * back + Vec3(0, up, 0));
    transform().LookAt(t->position() + fwd * 6.0f + Vec3(0, 1.0f, 0));
  }
  static void Reflect(Reflector<PreviewFollow>& r) {
    r.Field("target", &PreviewFollow::target).Field("back", &PreviewFollow::back).Field("up", &PreviewFollow::up);
  }
};

RectTransform* PreviewNode(Scene& scene, const char* name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject* go = scene.CreateGameObject(name, parent);
  go->SetLayer(GameLayers::kUi);
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->pivot = anchor;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return rt;
}

Image* AddImage(RectTransform* rt, const Color& c, const std::string& sprite = {}) {
  auto* img = rt->gameObject().AddComponent<Image>();
  img->color = c;
  img->sprite = sprite;
  return img;
}

// The wind turbines' rotors turn.
void SpinRotors(Scene& scene) {
  for (GameObject* rotor : [&] {
         std::vector<GameObject*> out;
         for (Transform* t : scene.roots())
           for (Transform* c : t->children())
             if (Transform* r = c->Find("Rotor")) out.push_back(&r->gameObject());
         return out;
       }())
    rotor->AddComponent<PreviewSpin>()->degreesPerSecond = 60.0f;
}

// The plane circling the hub island, its propellers, trails, lights and engine running.
PreviewFlight* BuildPreviewPlane(Scene& scene, const WorldData& world, GameObject*& plane) {
  const Vec3 hub = world.Airport(world.home)->runwayCentre;
  plane = scene.CreateGameObject("Plane");
  PlaneModel model = WorldArt::BuildPlaneModel(scene, &plane->transform(), world.look.plane);
  for (GameObject* p : model.propellers) p->AddComponent<PreviewSpin>()->degreesPerSecond = 1440.0f;
  auto* flight = plane->AddComponent<PreviewFlight>();
  flight->centre = Vec3(hub.x, 0.0f, hub.z);
  flight->angle = 0.0f;  // east of the island, flying north along its east side
  for (TrailRenderer* t : model.trails) flight->trails.emplace_back(t);
  for (Light* l : model.engineLights) flight->lights.emplace_back(l);
  flight->engine.Reset(model.engineSound);
  flight->Place();
  model.engineSound->Play();

  return flight;
}

void BuildPreviewCamera(Scene& scene, GameObject* plane) {
  GameObject* cam = scene.CreateGameObject("Main Camera");
  cam->tag = "MainCamera";
  auto* camera = cam->AddComponent<Camera>();
  camera->fieldOfView = 60.0f;
  camera->nearClipPlane = 0.5f;
  camera->farClipPlane = 1300.0f;  // the fog has swallowed everything by then
  cam->AddComponent<AudioListener>();
  auto* follow = cam->AddComponent<PreviewFollow>();
  follow->target.Reset(&plane->transform());
  follow->LateUpdate();  // placed before the first frame is drawn
}

// The HUD's canvas: a title panel, the stick and the throttle go on it.
Transform* BuildPreviewCanvas(Scene& scene) {
  SceneUi::RegisterDiscSprite("circle", 128, Color{1, 1, 1, 1});
  SceneUi::RegisterDiscSprite("ring", 128, Color{1, 1, 1, 1}, 10.0f);
  GameObject* canvasGo = scene.CreateGameObject("Canvas");
  canvasGo->SetLayer(GameLayers::kUi);
  canvasGo->AddComponent<RectTransform>();
  canvasGo->AddComponent<Canvas>();
  auto* scaler = canvasGo->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1280.0f, 720.0f};
  scaler->matchWidthOrHeight = 0.5f;
  Transform* ui = &canvasGo->transform();
  scene.CreateGameObject("EventSystem")->AddComponent<EventSystem>();

  return ui;
}

void BuildPreviewTitle(Scene& scene, Transform* ui) {
  RectTransform* panel = PreviewNode(scene, "Title", ui, {0, 1}, {16, -16}, {360, 64});
  AddImage(panel, Palette::PanelNavy);
  RectTransform* accent = PreviewNode(scene, "Accent", &panel->transform(), {0, 0}, {0, 0}, {360, 4});
  AddImage(accent, Palette::Accent);
  RectTransform* title = PreviewNode(scene, "TitleText", &panel->transform(), {0, 0.5f}, {16, 0}, {330, 40});
  title->pivot = {0, 0.5f};
  auto* text = title->gameObject().AddComponent<Text>();
  text->text = Strings::Text("preview.title");
  text->fontSize = 24;
  text->color = Palette::Text;
  text->alignment = TextAnchor::MiddleLeft;
  text->raycastTarget = false;
}

void BuildPreviewStick(Scene& scene, Transform* ui, PreviewFlight* flight) {
  RectTransform* stickBg = PreviewNode(scene, "Joystick", ui, {0, 0}, {40, 40}, {200, 200});
  AddImage(stickBg, Color{1, 1, 1, 0.35f}, "ring");
  RectTransform* knob = PreviewNode(scene, "Handle", &stickBg->transform(), {0.5f, 0.5f}, {0, 0}, {90, 90});
  knob->pivot = {0.5f, 0.5f};
  AddImage(knob, Color{1, 1, 1, 0.8f}, "circle")->raycastTarget = false;
  auto* stick = stickBg->gameObject().AddComponent<Joystick>();
  stick->handle.Reset(knob);
  stick->handleRange = 0.6f;
  flight->joystick.Reset(stick);
}

void BuildPreviewThrottle(Scene& scene, Transform* ui, PreviewFlight* flight) {
  RectTransform* track = PreviewNode(scene, "ThrottleSlider", ui, {1, 0}, {-60, 40}, {56, 240});
  AddImage(track, Palette::PanelNavy);
  RectTransform* fill = PreviewNode(scene, "Fill", &track->transform(), {0, 0}, {0, 0}, {0, 0});
  fill->anchorMax = {1, 1};
  AddImage(fill, Palette::Accent)->raycastTarget = false;
  auto* slider = track->gameObject().AddComponent<Slider>();
  slider->direction = SliderDirection::BottomToTop;
  slider->fillRect.Reset(fill);
  slider->SetValueWithoutNotify(0.7f);
  flight->throttle.Reset(slider);
}

}  // namespace

bool BuildIslandPreviewScene(Scene& scene, const SceneContext& context, std::string& error) {
  WorldData world;
  if (!WorldData::Load(WorldData::File(context.assetDir), world, error)) return false;
  WorldArt::ApplyLook(scene, world.look, true);
  WorldArt::BuildSun(scene, world.look);
  WorldArt::BuildWorld(scene, world);
  SpinRotors(scene);
  GameObject* plane = nullptr;
  PreviewFlight* flight = BuildPreviewPlane(scene, world, plane);
  BuildPreviewCamera(scene, plane);
  Transform* ui = BuildPreviewCanvas(scene);
  BuildPreviewTitle(scene, ui);
  BuildPreviewStick(scene, ui, flight);
  BuildPreviewThrottle(scene, ui, flight);
  return true;
}

}  // namespace sky
