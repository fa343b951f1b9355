/*
 * Builds a small scene in which a plane circles the home island under a stick and a throttle.
 * BuildIslandPreviewScene loads the world and the preview's own numbers, builds the scenery, then
 * the plane, the camera and the controls; the plane comes first because the others are tied to it.
 * In each frame PreviewFlight reads the controls, moves the plane along its circle and adjusts
 * trails, lights and engine sound, after which PreviewFollow sets the camera by the plane's new
 * position.
 */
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
  float degreesPerSecond = 0.0f;
  // The turn is about the object's own axis, so a propeller spins true while the plane banks.
  // Scaling by the frame's time keeps the rate steady: 90 degrees per second over 0.02 s is 1.8
  // degrees.
  void Update() override { transform().Rotate(Math::Forward, degreesPerSecond * time().deltaTime, Space::Self); }
  static void Reflect(Reflector<PreviewSpin>& r) { r.Field("degreesPerSecond", &PreviewSpin::degreesPerSecond); }
};

// Flies the plane on a circle about `centre`; the first joystick widens or tightens the
// turn and climbs or dives, the throttle sets the speed.
class PreviewFlight final : public Component {
  SKY_COMPONENT(PreviewFlight)
  Vec3 centre{0.0f};
  PreviewFlightData d;  // the circle as preview.json gives it
  // The flight's state from frame to frame. BuildPreviewPlane sets the starting values, and Update
  // then keeps radius and altitude within the ranges in `d`.
  float radius = 0.0f;
  float altitude = 0.0f;
  float angle = 0.0f;  // degrees around the circle
  // Both controls may be unset: Update then takes the stick as centred and the throttle from `d`.
  // The plane is built before the controls, which fill these in later.
  Ref<Joystick> joystick;
  Ref<Slider> throttle;
  std::vector<Ref<TrailRenderer>> trails;
  std::vector<Ref<Light>> lights;
  Ref<AudioSource> engine;

  void Update() override {
    const float dt = time().deltaTime;
    const Joystick* j = joystick.Get();
    const float h = j ? j->Horizontal() : 0.0f, v = j ? j->Vertical() : 0.0f;
    const float t = throttle ? throttle->value() : d.throttle;
    // Stick to the right (positive) shrinks the circle. The lower limit also protects the division
    // by radius below; CheckPreview makes sure it is above 0.
    radius = Math::Clamp(radius - h * d.turnRate * dt, d.radiusRange.x, d.radiusRange.y);
    altitude = Math::Clamp(altitude + v * d.climbRate * dt, d.altitudeRange.x, d.altitudeRange.y);
    // idleShare is the part of the speed left at zero throttle. With speed 50 and idleShare 0.4,
    // throttle 0 gives 20, 0.5 gives 35 and 1 gives 50.
    const float s = d.speed * (d.idleShare + (1.0f - d.idleShare) * t);
    constexpr float kCircle = 360.0f;
    // Distance over radius is an angle in radians, so the same speed sweeps a tight circle faster:
    // 50 units per second at radius 100 is 0.5 radians, about 28.6 degrees, per second. Wrapping
    // keeps the angle from growing without end.
    angle = Math::Repeat(angle + s / radius * Math::Rad2Deg * dt, kCircle);
    Place();
    // Each frame closes a share of the gap to the target width, so trails swell and fade smoothly.
    // With trailEase 2 and a frame of 0.02 s that share is 4%. At or below trailThrottle the
    // target is 0.
    for (auto& tr : trails)
      if (tr) tr->startWidth = Math::Lerp(tr->startWidth, t > d.trailThrottle ? d.trailWidth : 0.0f, d.trailEase * dt);
    for (auto& l : lights)
      if (l) l->intensity = Math::Lerp(l->intensity, d.lightBase + d.lightGain * t, d.lightEase * dt);
    if (engine) {
      // In volume and pitch, x is the value at zero throttle and y is what full throttle adds, not
      // a maximum: 0.3 and 0.5 run from 0.3 to 0.8.
      engine->volume = d.volume.x + d.volume.y * t;
      engine->pitch = d.pitch.x + d.pitch.y * t;
    }
  }
  // Where the circle puts the plane: counter-clockwise seen from above, nose along the path,
  // banked into the turn.
  void Place() {
    // At angle 0 the plane is at +x from the centre and heads along +z; at 90 degrees it is at +z
    // and heads along -x. The tangent has unit length and no height, so the nose stays level even
    // while the altitude changes.
    const float a = angle * Math::Deg2Rad;
    const Vec3 pos = centre + Vec3(std::cos(a) * radius, altitude, std::sin(a) * radius);
    const Vec3 tangent{-std::sin(a), 0.0f, std::cos(a)};
    transform().SetPosition(pos);
    // The order matters: the bank is a roll about the plane's own nose, and the heading is applied
    // on top. Swapped, the roll would be about the world's z axis.
    transform().SetRotation(Math::LookRotation(tangent) * Math::AngleAxis(d.bank, Math::Forward));
  }
  static void Reflect(Reflector<PreviewFlight>& r) {
    r.Field("radius", &PreviewFlight::radius)
        .Field("altitude", &PreviewFlight::altitude)
        .Field("angle", &PreviewFlight::angle);
  }
};

// Keeps the camera behind and above its target, looking just over it.
class PreviewFollow final : public Component {
  SKY_COMPONENT(PreviewFollow)
  Ref<Transform> target;
  PreviewFollowData d;
  // Runs after the Update calls, so the camera uses the place the plane has taken in this frame
  // and does not lag behind it.
  void LateUpdate() override {
    Transform* t = target.Get();
    if (!t) return;
    Vec3 fwd = t->forward();
    // Dropping the height keeps the camera's distance and level independent of the target's pitch.
    // SafeNormalize covers a target pointing straight up or down, which leaves no horizontal
    // direction.
    fwd.y = 0.0f;
    fwd = Math::SafeNormalize(fwd);
    // For a target at (100, 30, 0) heading along +z, with back 20 and up 6, the camera stands at
    // (100, 36, -20).
    transform().SetPosition(t->position() - fwd * d.back + Vec3(0.0f, d.up, 0.0f));
    transform().LookAt(t->position() + fwd * d.lookAhead + Vec3(0.0f, d.lookAbove, 0.0f));
  }
  static void Reflect(Reflector<PreviewFollow>& r) { r.Field("target", &PreviewFollow::target); }
};

// One point serves as both anchors and the pivot, so `size` is the element's real size and `pos`
// is measured from the matching corner of the parent. Anchor (1, 0) with pos (-20, 20) puts the
// bottom right corner 20 units in from the parent's.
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

// Returns the image so that a caller can go on to change it, as the knob and the throttle's fill
// do to let presses through.
Image* AddImage(RectTransform* rt, const Color& c, const std::string& sprite = {}) {
  auto* img = rt->gameObject().AddComponent<Image>();
  img->color = c;
  img->sprite = sprite;
  return img;
}

// The wind turbines' rotors turn.
void SpinRotors(Scene& scene, float degreesPerSecond) {
  // Searches under the children of the scene's root objects for the name "Rotor", so the world
  // must already be built. The list is finished before any component is added.
  for (GameObject* rotor : [&] {
         std::vector<GameObject*> out;
         for (Transform* t : scene.roots())
           for (Transform* c : t->children())
             if (Transform* r = c->Find("Rotor")) out.push_back(&r->gameObject());
         return out;
       }())
    rotor->AddComponent<PreviewSpin>()->degreesPerSecond = degreesPerSecond;
}

// The plane circling the hub island, its propellers, trails, lights and engine running.
PreviewFlight* BuildPreviewPlane(Scene& scene, const WorldData& world, const IslandPreviewData& d, GameObject*& plane) {
  const Vec3 hub = world.Airport(world.home)->runwayCentre;
  plane = scene.CreateGameObject("Plane");
  PlaneModel model = WorldArt::BuildPlaneModel(scene, &plane->transform(), world.look.plane);
  for (GameObject* p : model.propellers) p->AddComponent<PreviewSpin>()->degreesPerSecond = d.propellerSpin;
  auto* flight = plane->AddComponent<PreviewFlight>();
  flight->d = d.flight;
  flight->radius = d.flight.radius;
  flight->altitude = d.flight.altitude;
  // Only the runway's x and z are used, so altitude counts from y = 0 and not from the runway's
  // height.
  flight->centre = Vec3(hub.x, 0.0f, hub.z);
  flight->angle = 0.0f;  // east of the island, flying north along its east side
  for (TrailRenderer* t : model.trails) flight->trails.emplace_back(t);
  for (Light* l : model.engineLights) flight->lights.emplace_back(l);
  flight->engine.Reset(model.engineSound);
  // Puts the plane on its circle now, because BuildPreviewCamera takes its first view from the
  // plane's position before any Update has run.
  flight->Place();
  model.engineSound->Play();

  return flight;
}

void BuildPreviewCamera(Scene& scene, GameObject* plane, const IslandPreviewData& d) {
  GameObject* cam = scene.CreateGameObject("Main Camera");
  cam->tag = "MainCamera";
  auto* camera = cam->AddComponent<Camera>();
  camera->fieldOfView = d.camera.fieldOfView;
  camera->nearClipPlane = d.camera.near;
  camera->farClipPlane = d.camera.far;
  cam->AddComponent<AudioListener>();
  auto* follow = cam->AddComponent<PreviewFollow>();
  // The target and the distances must be set before the direct LateUpdate call below, which does
  // nothing without a target.
  follow->target.Reset(&plane->transform());
  follow->d = d.follow;
  follow->LateUpdate();  // placed before the first frame is drawn
}

// The HUD's canvas: a title panel, the stick and the throttle go on it.
Transform* BuildPreviewCanvas(Scene& scene, const PreviewCanvasData& d) {
  // These names are how BuildPreviewStick asks for its pad and knob. Both shapes are white, and
  // their colours come from the images that use them.
  SceneUi::RegisterDiscSprite("circle", d.discSize, Color{1, 1, 1, 1});
  SceneUi::RegisterDiscSprite("ring", d.discSize, Color{1, 1, 1, 1}, d.ringWidth);
  GameObject* canvasGo = scene.CreateGameObject("Canvas");
  canvasGo->SetLayer(GameLayers::kUi);
  canvasGo->AddComponent<RectTransform>();
  canvasGo->AddComponent<Canvas>();
  auto* scaler = canvasGo->AddComponent<CanvasScaler>();
  scaler->referenceResolution = d.referenceResolution;
  scaler->matchWidthOrHeight = d.matchWidthOrHeight;
  Transform* ui = &canvasGo->transform();
  scene.CreateGameObject("EventSystem")->AddComponent<EventSystem>();

  return ui;
}

RectTransform* PreviewNode(Scene& scene, const char* name, Transform* parent, const UiPlace& at) {
  return PreviewNode(scene, name, parent, at.anchor, at.pos, at.size);
}

void BuildPreviewTitle(Scene& scene, Transform* ui, const PreviewTitleData& d) {
  RectTransform* panel = PreviewNode(scene, "Title", ui, d.panel);
  AddImage(panel, Palette::PanelNavy);
  RectTransform* accent = PreviewNode(scene, "Accent", &panel->transform(), d.accent);
  AddImage(accent, Palette::Accent);
  RectTransform* title = PreviewNode(scene, "TitleText", &panel->transform(), d.text);
  // Replaces the pivot PreviewNode took from the anchor: the place now marks the middle of the
  // text's left edge.
  title->pivot = {0, 0.5f};
  auto* text = title->gameObject().AddComponent<Text>();
  text->text = Strings::Text("preview.title");
  text->fontSize = d.font;
  text->color = Palette::Text;
  text->alignment = TextAnchor::MiddleLeft;
  text->raycastTarget = false;
}

void BuildPreviewStick(Scene& scene, Transform* ui, PreviewFlight* flight, const PreviewStickData& d) {
  RectTransform* stickBg = PreviewNode(scene, "Joystick", ui, d.pad);
  AddImage(stickBg, d.padColor, "ring");
  RectTransform* knob = PreviewNode(scene, "Handle", &stickBg->transform(), {0.5f, 0.5f}, {0, 0}, Vec2(d.knob));
  knob->pivot = {0.5f, 0.5f};
  // The knob ignores presses, so one that lands on it reaches the pad beneath, which carries the
  // Joystick.
  AddImage(knob, d.knobColor, "circle")->raycastTarget = false;
  auto* stick = stickBg->gameObject().AddComponent<Joystick>();
  stick->handle.Reset(knob);
  stick->handleRange = d.range;
  flight->joystick.Reset(stick);
}

void BuildPreviewThrottle(Scene& scene, Transform* ui, PreviewFlight* flight, const IslandPreviewData& d) {
  RectTransform* track = PreviewNode(scene, "ThrottleSlider", ui, d.throttle);
  AddImage(track, Palette::PanelNavy);
  RectTransform* fill = PreviewNode(scene, "Fill", &track->transform(), {0, 0}, {0, 0}, {0, 0});
  // With anchors at opposite corners and a size of 0 the fill spans the whole track; the slider
  // takes it over as its fillRect.
  fill->anchorMax = {1, 1};
  AddImage(fill, Palette::Accent)->raycastTarget = false;
  auto* slider = track->gameObject().AddComponent<Slider>();
  slider->direction = SliderDirection::BottomToTop;
  slider->fillRect.Reset(fill);
  // Starts at the throttle the flight falls back on without a slider, so attaching it changes no
  // speed.
  slider->SetValueWithoutNotify(d.flight.throttle);
  flight->throttle.Reset(slider);
}

// What the file's form cannot say: "PLACE: REASON", empty when it can be used.
std::string CheckPreview(const IslandPreviewData& d) {
  const PreviewFlightData& f = d.flight;
  // The chain of comparisons also rules out an upside-down range, and, being negated, NaN. Radius
  // 80 in a range of 50 to 120 passes; 130 does not.
  if (!(f.radiusRange.x > 0.0f && f.radiusRange.x <= f.radius && f.radius <= f.radiusRange.y))
    return "flight.radius: must lie in radiusRange, above 0";
  if (!(f.altitudeRange.x <= f.altitude && f.altitude <= f.altitudeRange.y))
    return "flight.altitude: must lie in altitudeRange";
  if (!(f.idleShare >= 0.0f && f.idleShare <= 1.0f)) return "flight.idleShare: must be 0 to 1";
  if (!(f.throttle >= 0.0f && f.throttle <= 1.0f)) return "flight.throttle: must be 0 to 1";
  // A perspective view cannot have its near plane at 0, and near equal to far would leave no depth
  // to draw.
  if (!(d.camera.near > 0.0f && d.camera.near < d.camera.far)) return "camera.near: must be above 0 and below far";
  if (d.canvas.discSize < 8 || d.canvas.discSize > 512) return "canvas.discSize: must be 8 to 512 pixels";
  if (d.title.font < 8 || d.title.font > 120) return "title.font: a text size from 8 to 120";
  return {};
}

}  // namespace

bool IslandPreviewData::Parse(std::string_view text, std::string_view fileName, IslandPreviewData& out,
                              std::string& error) {
  return ParseDataFile(text, fileName, out, error, CheckPreview);
}

bool IslandPreviewData::Load(const std::filesystem::path& file, IslandPreviewData& out, std::string& error) {
  return LoadDataFile(file, out, error, CheckPreview);
}

bool BuildIslandPreviewScene(Scene& scene, const SceneContext& context, std::string& error) {
  WorldData world;
  // Both files are read before the scene is touched, so a failed load returns false with nothing
  // built.
  if (!WorldData::Load(WorldData::File(context.assetDir), world, error)) return false;
  IslandPreviewData d;
  if (!IslandPreviewData::Load(IslandPreviewData::File(context.assetDir), d, error)) return false;
  WorldArt::ApplyLook(scene, world.look, true);
  WorldArt::BuildSun(scene, world.look);
  WorldArt::BuildWorld(scene, world);
  SpinRotors(scene, d.rotorSpin);
  GameObject* plane = nullptr;
  PreviewFlight* flight = BuildPreviewPlane(scene, world, d, plane);
  BuildPreviewCamera(scene, plane, d);
  Transform* ui = BuildPreviewCanvas(scene, d.canvas);
  BuildPreviewTitle(scene, ui, d.title);
  BuildPreviewStick(scene, ui, flight, d.stick);
  BuildPreviewThrottle(scene, ui, flight, d);
  return true;
}

}  // namespace sky
