#include "game/scene/TutorialBuilder.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/camera/CameraBrain.h"
#include "engine/input/Input.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Distance.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprites.h"
#include "game/building/PlanEditManager.h"
#include "game/building/PlaneUnlockBYAd.h"
#include "game/building/PlanesInventory.h"
#include "game/building/TemplateObject.h"
#include "game/cargo/AirportRequestHandler.h"
#include "game/cargo/callUiHandler.h"
#include "game/flight/Runway.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flow/CutOutMaskUI.h"
#include "game/flow/DeactiveInTutorial.h"
#include "game/flow/GameManager.h"
#include "game/flow/HighlightMaskRenderer.h"
#include "game/flow/TutorialFader.h"
#include "game/flow/TutorialManager.h"
#include "game/scene/IslandsBuild.h"
#include "game/scene/SceneUi.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace sky {

using namespace SceneUi;

namespace {

constexpr const char* kRing = "tutorial_ring";
constexpr const char* kHand = "tutorial_hand";

// A white picture by signed distance (inside < 0) over -1..1, so an image's colour tints it.
void ShapeSprite(const std::string& name, int w, int h, const std::function<float(Vec2)>& sdf) {
  if (Sprites::Find(name)) return;
  ShapeSprites::RegisterDistanceSprite(name, w, h, sdf);
}

void RegisterShapes(float thickness) {
  // A rounded frame: stretched over controls of any shape, its corners stay round enough.
  ShapeSprite(kRing, 128, 128, [thickness](Vec2 p) {
    const float outer = distance::RoundedBox(p, Vec2(0.98f), 0.45f);
    return std::max(outer, -(outer + thickness * 2.0f));
  });
  // A hand pointing up and to the left: one long finger over a broad fist with a short thumb.
  ShapeSprite(kHand, 72, 88, [](Vec2 p) {
    const float finger = distance::Segment(p, Vec2(-0.2f, -0.1f), Vec2(-0.62f, 0.86f), 0.15f);
    const float fist = distance::RoundedBox(p - Vec2(0.12f, -0.45f), Vec2(0.5f, 0.42f), 0.32f);
    const float thumb = distance::Segment(p, Vec2(0.1f, -0.2f), Vec2(0.32f, 0.02f), 0.12f);
    return std::min(finger, std::min(fist, thumb));
  });
}

// One marker template: the ring around the control with the tapping hand at its corner.
GameObject* MarkerTemplate(Scene& scene, const std::string& name, Transform* parent, const TutorialData& d) {
  RectTransform* rt = UiNode(scene, name, parent, Vec2(0.5f), Vec2(0.0f), Vec2(0.0f));
  // Stretched over the control it is made on, a little beyond it.
  rt->anchorMin = Vec2(0.0f);
  rt->anchorMax = Vec2(1.0f);
  rt->sizeDelta = d.marker.padding * 2.0f;
  GameObject& go = rt->gameObject();
  Image* ring = go.AddComponent<Image>();
  ring->sprite = kRing;
  ring->color = d.marker.color;
  ring->raycastTarget = false;  // taps go through to the control
  TutorialFader* fader = go.AddComponent<TutorialFader>();
  fader->buttonImage = Ref<Image>(ring);
  Image* hand = UiImage(scene, "Hand", &go.transform(), Vec2(1.0f, 0.0f), d.hand.offset, d.hand.size, d.hand.color);
  hand->sprite = kHand;
  hand->raycastTarget = false;
  RectTransform* handRt = hand->gameObject().GetComponent<RectTransform>();
  fader->handTransform = Ref<RectTransform>(handRt);
  TutorialHandTap* tap = hand->gameObject().AddComponent<TutorialHandTap>();
  tap->rest = d.hand.offset;
  tap->travel = d.hand.travel;
  tap->period = d.hand.period;
  tap->pressShare = d.hand.pressShare;
  go.SetActive(false);
  return &go;
}

Transform* Child(GameObject* parent, const std::string& name) {
  if (!parent) return nullptr;
  for (Transform* c : parent->transform().children())
    if (c->gameObject().name == name) return c;
  return nullptr;
}

Image* ImageUnder(Transform* marked) {
  for (Transform* t = marked; t; t = t->parent())
    if (Image* i = t->gameObject().GetComponent<Image>()) return i;
  return nullptr;
}

// The home island's art as one object to show and hide: its land and everything of the world
// standing on it (found by place, as the world is built flat under one root).
GameObject* HomeIsland(Scene& scene, IslandsBuild& b) {
  Transform* land = b.worldArt ? Child(b.worldArt, b.world.home + " Island") : nullptr;
  MeshFilter* f = land ? land->gameObject().GetComponent<MeshFilter>() : nullptr;
  if (!f || !f->mesh) return nullptr;
  Vec2 reach(0.0f);
  for (const Vec3& v : f->mesh->vertices) reach = glm::max(reach, Vec2(std::fabs(v.x), std::fabs(v.z)));
  const Vec3 at = land->position();
  GameObject* group = scene.CreateGameObject(b.world.home + " Base");
  ShownTogether* together = group->AddComponent<ShownTogether>();
  for (Transform* c : b.worldArt->transform().children()) {
    const Vec3 p = c->position();
    if (std::fabs(p.x - at.x) <= reach.x && std::fabs(p.z - at.z) <= reach.y)
      together->members.emplace_back(&c->gameObject());
  }
  return group;
}

// The plane chooser: its close button is the one the tutorial locks (the player must pick the
// marked plane), and its cards become a scroll view, the plane list the tutorial holds still.
// The cards keep their places: the list's content fills the chooser exactly.
void WirePlaneChooser(Scene& scene, TutorialManager& tm, GameObject* chooser) {
  if (!chooser) return;
  if (Transform* close = Child(chooser, "CloseBtn"))
    tm.BackBtn = Ref<Button>(close->gameObject().GetComponent<Button>());
  std::vector<Transform*> cards;
  for (Transform* c : chooser->transform().children())
    if (c->gameObject().name.starts_with("Roster_")) cards.push_back(c);
  RectTransform* list = UiNode(scene, "Roster", &chooser->transform(), Vec2(0.5f), Vec2(0.0f), Vec2(0.0f));
  list->anchorMin = Vec2(0.0f);
  list->anchorMax = Vec2(1.0f);
  for (Transform* c : cards) c->SetParent(&list->transform(), false);
  ScrollRect* scroll = chooser->AddComponent<ScrollRect>();
  scroll->content = Ref<RectTransform>(list);
  scroll->horizontal = true;
  scroll->vertical = false;
  tm.PlaneReact = Ref<ScrollRect>(scroll);
}

}  // namespace

// ---- data ----

bool TutorialData::Parse(std::string_view text, std::string_view fileName, TutorialData& out, std::string& error) {
  TutorialData d;
  if (!ParseDataFile(text, fileName, d, error)) return false;
  std::string problem;
  if (!(d.marker.thickness > 0.0f && d.marker.thickness < 1.0f))
    problem = "marker.thickness: must be between 0 and 1";
  else if (!(d.hand.period > 0.05f && d.hand.period < 10.0f))
    problem = "hand.period: must be between 0.05 and 10 seconds";
  else if (!(d.hand.pressShare > 0.0f && d.hand.pressShare < 1.0f))
    problem = "hand.pressShare: must be between 0 and 1";
  else if (!(d.hand.size.x > 0.0f && d.hand.size.y > 0.0f))
    problem = "hand.size: must be positive";
  else if (!(std::fabs(d.hand.travel) <= 200.0f))
    problem = "hand.travel: must be between -200 and 200";
  else if (!(d.cameraBlend.time >= 0.0f && d.cameraBlend.time <= 10.0f))
    problem = "cameraBlend.time: must be between 0 and 10";
  else if (d.hints.choosePlane.empty() || d.hints.readyToFly.empty() || d.hints.openOrders.empty())
    problem = "hints: choosePlane, readyToFly and openOrders must not be empty";
  else if (!(d.hints.held.seconds >= 0.0f && d.hints.held.seconds <= 10.0f))
    problem = "hints.held.seconds: must be between 0 and 10";
  for (size_t i = 0; i < d.hints.markers.size() && problem.empty(); ++i)
    if (d.hints.markers[i].control.empty() || d.hints.markers[i].hint.empty())
      problem = "hints.markers[" + std::to_string(i) + "]: control and hint must not be empty";
  if (problem.empty())
    for (size_t i = 0; i < d.hints.touch.size() && problem.empty(); ++i)
      if (d.hints.touch[i].desktop.empty() || d.hints.touch[i].touch.empty())
        problem = "hints.touch[" + std::to_string(i) + "]: desktop and touch must not be empty";
  if (!problem.empty()) {
    error = std::string(fileName) + ": " + problem;
    return false;
  }
  out = std::move(d);
  return true;
}

bool TutorialData::Load(const std::filesystem::path& file, TutorialData& out, std::string& error) {
  std::string text;
  if (!data::ReadText(file, text, error)) return false;
  return Parse(text, file.string(), out, error);
}

// ---- the hand ----

void TutorialHandTap::LateUpdate() {
  RectTransform* rt = gameObject().GetComponent<RectTransform>();
  Transform* parent = transform().parent();
  RectTransform* ring = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
  if (!rt || !ring || !(period > 0.0f)) return;
  // Which side of the ring: the right and below unless the hand would leave the screen there.
  const Vec2 screen = scene().System<Screen>().size();
  const Rect r = ring->ScreenRect();
  const Vec2 scale = ring->ScreenScale();
  const Vec2 half = glm::abs(rt->sizeDelta * scale) * 0.5f;
  const float reach = std::max(half.x, half.y);  // turned a quarter, the hand's sides swap
  const bool left = r.x + r.width + rest.x * scale.x + reach > screen.x && r.x - rest.x * scale.x - reach >= 0.0f;
  const bool above = r.y + rest.y * scale.y - reach < 0.0f && r.y + r.height - rest.y * scale.y + reach <= screen.y;
  rt->anchorMin = rt->anchorMax = Vec2(left ? 0.0f : 1.0f, above ? 1.0f : 0.0f);
  const Vec2 side(left ? -1.0f : 1.0f, above ? -1.0f : 1.0f);
  // The picture points up-left; a quarter or half turn points it at the ring from the other sides.
  const float turn = left ? (above ? 180.0f : -90.0f) : (above ? 90.0f : 0.0f);
  transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, turn));
  // Towards the control and back: a quick press, a slower lift.
  const float phase = static_cast<float>(std::fmod(scene().time().unscaledTime, static_cast<double>(period))) / period;
  const float push = phase < pressShare ? phase / pressShare : 1.0f - (phase - pressShare) / (1.0f - pressShare);
  const float eased = push * push * (3.0f - 2.0f * push);
  constexpr float kDiagonal = 0.7071f;  // along the hand's finger, half-way between the axes
  Vec2 at = rest * side + Vec2(-side.x, side.y) * (travel * eased * kDiagonal);
  // A ring as wide or tall as the screen leaves no side free: the hand is pushed back inside.
  const Vec2 corner(left ? r.x : r.x + r.width, above ? r.y + r.height : r.y);
  const Vec2 centre = corner + at * scale;
  const Vec2 inside(std::clamp(centre.x, reach, std::max(reach, screen.x - reach)),
                    std::clamp(centre.y, reach, std::max(reach, screen.y - reach)));
  if (scale.x != 0.0f && scale.y != 0.0f) at += (inside - centre) / scale;
  rt->anchoredPosition = at;
}

void TutorialHandTap::Reflect(Reflector<TutorialHandTap>& r) {
  r.Field("rest", &TutorialHandTap::rest);
  r.Field("travel", &TutorialHandTap::travel);
  r.Field("period", &TutorialHandTap::period);
  r.Field("pressShare", &TutorialHandTap::pressShare);
}

// ---- shown together ----

void ShownTogether::OnEnable() {
  for (auto& m : members)
    if (m) m->SetActive(true);
}

void ShownTogether::OnDisable() {
  for (auto& m : members)
    if (m) m->SetActive(false);
}

void ShownTogether::Reflect(Reflector<ShownTogether>& r) { r.Field("members", &ShownTogether::members); }

// ---- the hooks ----

void TutorialSceneHooks::Start() {
  TutorialManager* t = tutorial.Get();
  wasTutorial_ = t && t->isTutorial;
  if (!wasTutorial_) return;
  // The plane list is where the tutorial's first marker is.
  if (GameManager* gm = gameManager.Get())
    if (GameObject* list = gm->planeSelection.Get()) list->SetActive(true);
  for (DeactiveInTutorial* d : scene().FindObjectsOfType<DeactiveInTutorial>(true)) {
    if (!d->gameObject().activeSelf()) continue;
    d->gameObject().SetActive(false);
    putAway.emplace_back(&d->gameObject());
  }
}

void TutorialSceneHooks::LateUpdate() {
  TutorialManager* t = tutorial.Get();
  const bool running = t && t->isTutorial;
  if (wasTutorial_ && !running) {
    // Over: nothing the tutorial put away stays away.
    for (auto& o : putAway)
      if (o) o->SetActive(true);
    putAway.clear();
  }
  wasTutorial_ = running;
  // A touch device says so from the start; elsewhere the first finger on the screen does.
  if (t && !t->touchScreen && (scene().System<Screen>().touch() || scene().System<Input>().touchCount() > 0))
    t->SetTouchScreen(true);
  if (running) KeepStepTrue(*t, gameManager.Get());

  GameObject* marker = running ? t->lastHeighLighter.Get() : nullptr;
  HighlightMaskRenderer* m = mask.Get();
  if (m && marker != marker_.Get()) {
    // A new marker sits on its control until it moves to the canvas: its parent is the hole.
    marker_ = Ref<GameObject>(marker);
    m->highlightImages.clear();
    if (marker)
      if (Image* i = ImageUnder(marker->transform().parent())) m->highlightImages.emplace_back(i);
  }
  bool flying = false;
  if (GameManager* gm = gameManager.Get())
    if (SimpleAirPlaneController* p = gm->PlaneController.Get())
      flying = p->isActiveAndEnabled() && p->airplaneState == AirplaneState::Flying;
  const bool shaded = marker && marker->activeInHierarchy() && !flying && m && !m->highlightImages.empty();
  if (GameObject* s = shade.Get(); s && s->activeSelf() != shaded) s->SetActive(shaded);
}

void TutorialSceneHooks::KeepStepTrue(TutorialManager& t, GameManager* gm) {
  // The chooser is open: choosing the plane is the step, whatever the hangar's own hint says.
  // Closed with nothing new to say (a plane chosen again), the hint before it comes back.
  const bool chooserOpen = gm && gm->planeSelection && gm->planeSelection->activeInHierarchy();
  if (chooserOpen && !t.choosePlaneHint.empty() && t.authoredHint() != t.choosePlaneHint) {
    beforeChooser_ = t.authoredHint();
    t.ShowInstruction(t.choosePlaneHint);
  } else if (!chooserOpen && !t.choosePlaneHint.empty() && t.authoredHint() == t.choosePlaneHint) {
    t.ShowInstruction(beforeChooser_);
  }

  // A mount in progress takes no tap in the hangar: the next step's marker and hint wait.
  GameObject* marker = t.lastHeighLighter.Get();
  if (TemplateObject::MountInProgress()) {
    if (marker && marker->activeSelf()) {
      marker->SetActive(false);
      mountHidden_ = Ref<GameObject>(marker);
    }
    if (GameObject* bar = t.Instruction.Get(); bar && bar->activeSelf()) {
      bar->SetActive(false);
      hintMountHidden_ = true;
    }
  } else {
    if (GameObject* m = mountHidden_.Get(); m && m == marker) m->SetActive(true);
    mountHidden_ = nullptr;
    if (hintMountHidden_) {
      if (GameObject* bar = t.Instruction.Get()) bar->SetActive(!t.authoredHint().empty());
      hintMountHidden_ = false;
    }
  }

  // In the air, the arrow to where the step sends the plane: the hospital before the order,
  // then the pick-up, then the order's destination.
  SimpleAirPlaneController* plane = gm ? gm->PlaneController.Get() : nullptr;
  if (!plane || !plane->isActiveAndEnabled() || plane->airplaneState != AirplaneState::Flying || plane->planeIsDead)
    return;
  const Runway* destination = gm->RunwayWithRole(TutorialRole::Destination);
  RunWayName target = destination ? destination->runwayName : RunWayName::None;
  if (AirportRequestHandler* h = AirportRequestHandler::Instance(); h && h->requests && h->requestGenerated) {
    target = h->requests->id;
    if (CargoRequest* line = h->CanFullyServeRequest()) target = line->canBeFoundOn;
  }
  for (ArrowsWRTAirport& a : gm->arrows)
    if (GameObject* arrow = a.arrow.Get(); arrow && arrow->activeSelf() != (a.RunWayName == target))
      arrow->SetActive(a.RunWayName == target);
}

void TutorialSceneHooks::Reflect(Reflector<TutorialSceneHooks>& r) {
  r.Field("tutorial", &TutorialSceneHooks::tutorial);
  r.Field("gameManager", &TutorialSceneHooks::gameManager);
  r.Field("mask", &TutorialSceneHooks::mask);
  r.Field("shade", &TutorialSceneHooks::shade);
  r.Field("putAway", &TutorialSceneHooks::putAway);
}

// ---- building ----

namespace {

// The shade with its hole, above the panels built so far; markers move above it.
struct TutorialShade {
  HighlightMaskRenderer* mask = nullptr;
  GameObject* shade = nullptr;
};
TutorialShade BuildTutorialShade(IslandsBuild& b, const TutorialData& d) {
  Scene& scene = b.scene;
  RectTransform* maskRoot = UiNode(scene, "TutorialShade", b.canvas, Vec2(0.5f), Vec2(0.0f), Vec2(0.0f));
  maskRoot->anchorMin = Vec2(0.0f);
  maskRoot->anchorMax = Vec2(1.0f);
  maskRoot->bleed = true;  // the shade darkens the whole screen, the device's margins too
  HighlightMaskRenderer* mask = maskRoot->gameObject().AddComponent<HighlightMaskRenderer>();
  Image* shade = UiImage(scene, "Shade", &maskRoot->transform(), Vec2(0.5f), Vec2(0.0f), Vec2(0.0f), d.shade);
  RectTransform* shadeRt = shade->gameObject().GetComponent<RectTransform>();
  shadeRt->anchorMin = Vec2(0.0f);
  shadeRt->anchorMax = Vec2(1.0f);
  shadeRt->bleed = true;
  shade->raycastTarget = false;  // it darkens; the stick and throttle stay usable around it
  shade->gameObject().AddComponent<CutOutMaskUI>();
  mask->overlay = Ref<Image>(shade);
  shade->gameObject().SetActive(false);

  return TutorialShade{mask, &shade->gameObject()};
}

// Marker templates, kept switched off.
void BuildMarkerTemplates(IslandsBuild& b, const TutorialData& d) {
  Scene& scene = b.scene;
  TutorialManager* tm = b.tm;
  GameObject* templates = Make(scene, "TutorialMarkers", b.canvas);
  templates->AddComponent<RectTransform>();
  templates->SetActive(false);
  Transform* tt = &templates->transform();
  tm->TutorialFader = Ref<GameObject>(MarkerTemplate(scene, "PartMarker", tt, d));
  tm->TutorialFader1 = Ref<GameObject>(MarkerTemplate(scene, "ButtonMarker", tt, d));
  tm->TutorialScroller = Ref<GameObject>(MarkerTemplate(scene, "ListMarker", tt, d));
  tm->SliderHeighLighter = Ref<GameObject>(MarkerTemplate(scene, "ThrottleMarker", tt, d));
  tm->JoyStickHeighLighter = Ref<GameObject>(MarkerTemplate(scene, "StickMarker", tt, d));
}

// What the steps point at.
void WireTutorialTargets(IslandsBuild& b, const TutorialData& d) {
  Scene& scene = b.scene;
  TutorialManager* tm = b.tm;
  GameManager* gm = b.gm;
  if (!gm->allPlanes.empty())
    if (Buttonstates* first = gm->allPlanes.front().button.Get()) tm->Plane1Btn = Ref<Transform>(&first->transform());
  if (Slider* throttle = tm->_throtal.Get()) tm->slider = Ref<Transform>(&throttle->transform());
  if (b.plane) {
    if (Joystick* stick = b.plane->joystick.Get()) tm->joystick = Ref<Transform>(&stick->transform());
    tm->airplane = Ref<Transform>(&b.plane->transform());
  }
  if (b.mainCamera)
    if (CameraBrain* brain = b.mainCamera->GetComponent<CameraBrain>()) tm->brain = Ref<CameraBrain>(brain);
  tm->blend = CameraBlend{d.cameraBlend.style, d.cameraBlend.time, {}};
  tm->cargoBtnHeighlighter = tm->CargoBtn;
  if (Transform* battery = Child(b.cargoPanel, "Pick" + ToString(ItemName::Batteries)))
    tm->batteryBtn = Ref<Transform>(battery);
  if (Button* take = gm->TakeBtn.Get()) tm->TakeBtn = Ref<Transform>(&take->transform());
  // The tutorial's refuel is the free one: its cash went on the parts.
  if (Transform* refuel = Child(gm->outOfFuel.Get(), "WatchAdBtn")) {
    tm->fuelHeighlighter = Ref<Transform>(refuel);
    tm->fuelBtn = Ref<Button>(refuel->gameObject().GetComponent<Button>());
  }
  if (GameObject* events = scene.Find("EventSystem")) tm->eventSystem = Ref<GameObject>(events);
  WirePlaneChooser(scene, *tm, gm->planeSelection.Get());
  if (PlanEditManager* edit = scene.FindObjectOfType<PlanEditManager>(true)) tm->ReadyBtn = edit->DoneBtn;
  if (Transform* orders = Child(b.flightPanel ? &b.flightPanel->gameObject() : nullptr, "OrdersBtn"))
    tm->OrdersBtn = Ref<Transform>(orders);
}

void WireTutorialHints(TutorialManager& t, const TutorialData& d) {
  TutorialManager* tm = &t;
  tm->choosePlaneHint = d.hints.choosePlane;
  tm->readyToFlyHint = d.hints.readyToFly;
  tm->openOrdersHint = d.hints.openOrders;
  tm->heldHint = d.hints.held.text;
  tm->heldHintSeconds = d.hints.held.seconds;
  tm->touchHints = d.hints.touch;
  tm->markerHints = d.hints.markers;
}

// What the tutorial changes in the world while it runs.
void WireTutorialWorld(IslandsBuild& b) {
  Scene& scene = b.scene;
  TutorialManager* tm = b.tm;
  GameManager* gm = b.gm;
  // The runway stops hide the home island while the tutorial flies elsewhere; its end brings
  // it back. All of it goes together: its land, runway, houses and harbour.
  if (GameObject* home = HomeIsland(scene, b)) tm->baseIsland = Ref<GameObject>(home);
  // The radio panel is where a call's hint stays after the call is cut short: the markers keep
  // it above them, and the doubled claim takes it down.
  if (b.requests)
    if (callUiHandler* radio = b.requests->callUi.Get()) gm->callInstruction = Ref<GameObject>(&radio->gameObject());
  if (!tm->newplaneUnlockPopUP)
    if (UnlockPopUp* gift = scene.FindObjectOfType<UnlockPopUp>(true)) tm->newplaneUnlockPopUP = Ref<UnlockPopUp>(gift);
  // Airports off the tutorial's road: their runways wait until the tutorial ends.
  for (Runway* r : b.runways)
    if (r && r->tutorialRole == TutorialRole::Closed) tm->TutorialRunway.emplace_back(&r->gameObject());
  // The edit button would leave the flight the tutorial walks through.
  if (Button* edit = gm->EditPlanButton.Get()) edit->gameObject().AddComponent<DeactiveInTutorial>();
}

// Scene bindings of the steps that no gameplay code calls.
void BindTutorialSteps(TutorialManager* tm, GameManager* gm) {
  Ref<TutorialManager> tmRef(tm);
  Ref<GameManager> gmRef(gm);
  if (Slider* throttle = tm->_throtal.Get())
    throttle->onValueChanged.AddListener([tmRef, gmRef](float v) {
      // Only a throttle raised in flight mode: the launch and resets set it as well.
      TutorialManager* t = tmRef.Get();
      GameManager* g = gmRef.Get();
      if (!t || !t->isTutorial || !(v > 0.0f) || !g || !g->UI || !g->UI->activeInHierarchy()) return;
      t->ShowHeighlighterOnJoystick();
    });
  if (Transform* cargo = tm->CargoBtn.Get())
    if (Button* button = cargo->gameObject().GetComponent<Button>())
      button->onClick.AddListener([tmRef] {
        if (tmRef) tmRef->OnClickCargoButton();
      });
}

}  // namespace

void BuildTutorial(IslandsBuild& b, const TutorialData& d) {
  TutorialManager* tm = b.tm;
  GameManager* gm = b.gm;
  RegisterShapes(d.marker.thickness);
  const TutorialShade shade = BuildTutorialShade(b, d);
  BuildMarkerTemplates(b, d);
  WireTutorialTargets(b, d);
  WireTutorialHints(*tm, d);
  WireTutorialWorld(b);
  BindTutorialSteps(tm, gm);

  TutorialSceneHooks* hooks = b.managers->AddComponent<TutorialSceneHooks>();
  hooks->tutorial = Ref<TutorialManager>(tm);
  hooks->gameManager = Ref<GameManager>(gm);
  hooks->mask = Ref<HighlightMaskRenderer>(shade.mask);
  hooks->shade = Ref<GameObject>(shade.shade);
  Log::Info("Tutorial: {} part buttons, {} hints", tm->AirPlanBtns.size(), tm->instructions.size());
}

}  // namespace sky
