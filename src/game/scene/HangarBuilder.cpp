#include "game/scene/HangarBuilder.h"
#include "game/scene/ServicesBuilder.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/audio/AudioListener.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Distance.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/building/GlowingMaterial_Setting.h"
#include "game/building/MouseDragRotator.h"
#include "game/building/OutlineAnimation.h"
#include "game/building/PlanBuilderManager.h"
#include "game/building/PlanEditManager.h"
#include "game/building/PlaneUnlockBYAd.h"
#include "game/building/TemplateObject.h"
#include "game/economy/CurrencyManager.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flow/GameManager.h"
#include "game/flow/LockItemPopUp.h"
#include "game/flow/RotateAbleFans.h"
#include "game/flow/TutorialManager.h"
#include "game/scene/AirportBuilder.h"
#include "game/scene/IslandsBuild.h"
#include "game/scene/PlanePartArt.h"
#include "game/scene/WorldArt.h"

#include <array>
#include <cmath>
#include <functional>

namespace sky {
namespace {

using SceneUi::Bold;
using SceneUi::FlatButton;
using SceneUi::FlatPanel;
using SceneUi::Label;
using SceneUi::Make;
using SceneUi::Panel;
using SceneUi::PanelLook;
using SceneUi::Picture;
using SceneUi::RegisterDiscSprite;
using SceneUi::UiImage;
using SceneUi::UiNode;
using SceneUi::UiText;

// ---- sprites drawn here ----

// Small pictures by signed distance (inside < 0), white, so an image's colour tints them.
void ShapeSprite(const std::string& name, int size, const std::function<float(Vec2)>& sdf) {
  if (Sprites::Find(name)) return;
  ShapeSprites::RegisterDistanceSprite(name, size, size, sdf);
}

void RegisterShapes() {
  ShapeSprite("hangar_tick", 48, [](Vec2 p) {
    return std::min(distance::Segment(p, {-0.55f, 0.0f}, {-0.15f, -0.45f}, 0.14f),
                    distance::Segment(p, {-0.15f, -0.45f}, {0.6f, 0.5f}, 0.14f));
  });
  ShapeSprite("hangar_lock", 48, [](Vec2 p) {
    const Vec2 q = glm::abs(p - Vec2(0.0f, -0.3f)) - Vec2(0.55f, 0.4f);
    const float body = glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - 0.05f;
    const float shackle = std::abs(glm::length(p - Vec2(0.0f, 0.15f)) - 0.35f) - 0.1f;
    return std::min(body, std::max(shackle, -(p.y - 0.1f)));
  });
  ShapeSprite("hangar_play", 48, [](Vec2 p) {
    return std::max({-p.x - 0.45f, p.x * 0.87f + std::abs(p.y) * 0.5f - 0.45f});
  });
  ShapeSprite("hangar_close", 48, [](Vec2 p) {
    return std::min(distance::Segment(p, {-0.5f, -0.5f}, {0.5f, 0.5f}, 0.13f),
                    distance::Segment(p, {-0.5f, 0.5f}, {0.5f, -0.5f}, 0.13f));
  });
  ShapeSprite("hangar_ring", 64, [](Vec2 p) { return std::abs(glm::length(p) - 0.8f) - 0.12f; });
  RegisterDiscSprite("hangar_coin", 32, Palette::Accent);
}

// ---- UI helpers ----

// Pictures drawn in their own colours.
const Color kUntinted = Color::Hex(0xFFFFFF);

// A picture of the data file's on its parent's middle.
Image* PlacedPicture(Scene& s, const std::string& name, Transform* parent, const HangarPictureData& d,
                     const std::string& sprite) {
  return Picture(s, name, parent, Vec2(0.5f), d.pos, Vec2(d.size), sprite, d.color);
}

// Drops the listener's id, so a handler added here cannot be removed singly. Capture Refs in it,
// not raw pointers.
void OnClick(Button* b, std::function<void()> fn) { b->onClick.AddListener(std::move(fn)); }

// A popup's panel with its title, placed by the data file.
Image* Popup(Scene& s, const std::string& name, Transform* parent, const HangarPopupData& d) {
  Image* p = FlatPanel(s, name, parent, d.panel);
  Label(s, "Title", &p->transform(), d.title);
  return p;
}

Button* PopupButton(Scene& s, const std::string& name, Transform* parent, const HangarData& screen,
                    const UiButtonData& d, const std::string& icon) {
  return FlatButton(s, name, parent, d, icon, screen.buttonLook);
}

// Binds a catalogue tile's button to its own tile once the copy is shown, and names the copy
// after its entry ("Tile0"), so a tap (or the driver's `press`) reaches the right one.
class TileTap final : public Component {
  SKY_COMPONENT(TileTap)
  void OnEnable() override {
    Button* b = gameObject().GetComponent<Button>();
    TemplateObject* tile = gameObject().GetComponent<TemplateObject>();
    if (!b || !tile) return;
    // The Id has to be set before the copy is switched on, since the name is taken at this moment.
    gameObject().name = "Tile" + std::to_string(tile->Id);
    // The handler may run after the tile is gone, so it holds a Ref and looks the tile up at each
    // tap.
    Ref<TemplateObject> ref(tile);
    listener_ = b->onClick.AddListener([ref] {
      if (TemplateObject* t = ref.Get()) t->PurchaseItem();
    });
  }
  void OnDisable() override {
    // Taking the listener off here keeps a tile that is hidden and shown again from buying twice
    // on one tap.
    if (Button* b = gameObject().GetComponent<Button>(); b && listener_) b->onClick.RemoveListener(listener_);
    listener_ = 0;
  }

 private:
  // 0 means that nothing is bound.
  UiEvent::Id listener_ = 0;
};

// Hands the drag's orbit to the edit view's framing each frame (after the drag has moved).
class DragViewFraming final : public Component {
  SKY_COMPONENT(DragViewFraming)
  Ref<MouseDragRotator> rotator;
  void LateUpdate() override {
    MouseDragRotator* r = rotator.Get();
    VirtualCamera* vc = gameObject().GetComponent<VirtualCamera>();
    // Until the rotator has started its angles are not used; the offset set by BuildEditCameras
    // holds the view meanwhile.
    if (!r || !vc || !r->HasStarted()) return;
    // Turns the drag's pitch (`y`) and yaw (`x`) into a place on a sphere around the pivot. With
    // both at 0 and a distance of 13 the offset is (0, 0, -13), straight behind it.
    vc->body.followOffset = Math::Euler(Vec3(r->y(), r->x(), 0.0f)) * Vec3(0.0f, 0.0f, -r->distance);
  }
};

// In the hangar, where a slot is still empty its first entry shows as the pulsing glow
// outline, so the player sees which parts are missing and where they go.
class MissingPartGlow final : public Component {
  SKY_COMPONENT(MissingPartGlow)
  Ref<GameManager> gm;
  void LateUpdate() override {
    GameManager* g = gm.Get();
    PlanBuilderManager* plane = g ? g->currentPlane.Get() : nullptr;
    // Rests unless the edit panel is on screen, and also while a part is being mounted, so it
    // leaves the materials alone during the mount.
    if (!plane || !g->PlanEditUi || !g->PlanEditUi->activeInHierarchy() || TemplateObject::MountInProgress()) return;
    for (PlanParts& slot : plane->_parts) {
      // A filled slot needs no hint, and one without entries has no model to show.
      if (slot.myPartSet || slot.item.empty()) continue;
      // Null when the first entry is locked, because BuildRosterPlanes gives locked entries no
      // model; the slot is then skipped.
      GameObject* model = slot.item.front()._partModle.Get();
      MeshRenderer* r = model ? model->GetComponent<MeshRenderer>() : nullptr;
      auto* glow = model ? model->GetComponent<GlowingMaterial_Setting>() : nullptr;
      if (!r || !glow || !r->sharedMaterials.empty()) continue;  // shown as a part, or no glow
      // Remove comes before Add so that the glow is put on afresh. This branch is reached only
      // with an empty material list, so a model that has a material is not touched.
      glow->all_Renders = {r};
      glow->Remove_Glowing();  // a hidden model lost its glow with its materials
      glow->Add_Glowing();
    }
  }
  static void Reflect(Reflector<MissingPartGlow>& r) { r.Field("gm", &MissingPartGlow::gm); }
};

// The balance on the hangar's counter, as it stands: the hangar is where it is spent.
class HangarCash final : public Component {
  SKY_COMPONENT(HangarCash)
  Ref<Text> cashText;
  void LateUpdate() override {
    if (Text* t = cashText.Get()) {
      std::string shown = CurrencyManager::FormatCash(CurrencyManager::currentCash);
      if (t->text != shown) t->text = std::move(shown);
    }
  }
  static void Reflect(Reflector<HangarCash>& r) { r.Field("cashText", &HangarCash::cashText); }
};

// The flight's places for the hint bar fall across the part-kind column (upright), under the
// plane choice (sideways) or under its top edge (a desktop window): while the hangar is shown
// the bar stands at the hangar's own place for the screen, and it goes back to where it stood
// (the screen's place for it) when the hangar closes.
class HangarHintPlace final : public Component {
  SKY_COMPONENT(HangarHintPlace)
  Ref<RectTransform> bar;
  HangarHintData places;
  void OnEnable() override { Keep(); }
  void LateUpdate() override { Keep(); }
  void OnDisable() override { GiveBack(); }
  static void Reflect(Reflector<HangarHintPlace>& r) { r.Field("bar", &HangarHintPlace::bar); }

 private:
  // The hangar's place for the present screen.
  const HangarSpotData* Wanted() const {
    const Screen& screen = scene().System<Screen>();
    if (screen.height() > screen.width()) return &places.upright;
    return screen.touch() ? &places.touch : &places.wide;
  }
  static bool At(const RectTransform& rt, const HangarSpotData& spot) {
    return rt.anchorMin == spot.anchor && rt.anchorMax == spot.anchor && rt.anchoredPosition == spot.pos;
  }
  static void Put(RectTransform& rt, Vec2 anchor, Vec2 pos) {
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = pos;
  }
  void Keep() {
    RectTransform* rt = bar.Get();
    if (!rt) return;
    const HangarSpotData* wanted = Wanted();
    if (wanted != placed_) GiveBack();
    if (At(*rt, *wanted)) return;
    // Moved by someone else (the screen's layout after a turn): that is the place to give back.
    outside_ = UiPlace{rt->anchorMin, rt->anchoredPosition, rt->sizeDelta};
    placed_ = wanted;
    Put(*rt, wanted->anchor, wanted->pos);
  }
  void GiveBack() {
    RectTransform* rt = bar.Get();
    const HangarSpotData* placed = placed_;
    placed_ = nullptr;
    // Moved on since (the layout of a screen turned): it stands where it should.
    if (!rt || !placed || !At(*rt, *placed)) return;
    Put(*rt, outside_.anchor, outside_.pos);
  }
  const HangarSpotData* placed_ = nullptr;  // the place the bar was put at, if any
  UiPlace outside_;
};

// Returns its argument so that an object can be hidden and stored in one statement.
GameObject* Hidden(GameObject* go) {
  go->SetActive(false);
  return go;
}

}  // namespace

namespace HangarBuilder {

// The glow draws after the solid world, blended over it.
constexpr int kTransparentQueue = 3000;

// Fixes the catalogue's place under the asset folder; false leaves the reason in `error`.
bool LoadCatalogue(const std::filesystem::path& assetDir, PlaneCatalogue& out, std::string& error) {
  return PlaneCatalogue::Load(assetDir / "data" / "planes.json", out, error);
}

namespace {

// A catalogue entry of a roster plane's slot, with its part model and close-up camera (a
// locked entry carries no model).
item RosterItem(Scene& s, GameObject* model, const CataloguePlane& cp, const CatalogueSlot& cs, size_t i,
                const MaterialPtr& paint, const Vec3& spot, const HangarCamerasData& cams) {
  const CatalogueEntry& ce = cs.items[i];
  item e;
  e._iconSprite = ce.icon;
  e.price = ce.price;
  e.Id = static_cast<int>(i);  // numbered per slot from 0
  e.isLocked = ce.isLocked;
  e.mat = {paint};
  e.speedBonus = ce.speedBonus;
  e.fuelBonus = ce.fuelBonus;
  e.handlingBonus = ce.handlingBonus;
  if (!ce.isLocked) {  // locked entries carry no model
    GameObject* part = Make(s, ToString(cs.partName) + "_" + std::to_string(i), &model->transform(), spot);
    part->AddComponent<MeshFilter>()->mesh = PlanePartArt::PartMesh(cs.partName, cp.look, ce, static_cast<int>(i));
    MeshRenderer* r = part->AddComponent<MeshRenderer>();
    // As authored the plane wears its first entries; the others show once mounted.
    if (i == 0) r->sharedMaterials = {paint};
    if (cs.partName == PartName::Propeller) part->AddComponent<RotateAbleFans>()->fans = {&part->transform()};
    if (i == 0) part->AddComponent<GlowingMaterial_Setting>()->all_Renders = {r};
    GameObject* close = Make(s, "CloseUp", &part->transform(), PlanePartArt::CloseUpOffset(cs.partName, cp.look));
    VirtualCamera* vc = close->AddComponent<VirtualCamera>();
    vc->priority = cams.closeUpPriority;  // wins over the flight and edit cameras while its kind is open
    vc->follow = &part->transform();
    vc->lookAt = &part->transform();
    vc->body.followOffset = PlanePartArt::CloseUpOffset(cs.partName, cp.look);
    vc->body.xDamping = vc->body.yDamping = vc->body.zDamping = 0.0f;
    vc->lens.fieldOfView = cams.closeUpFieldOfView;
    close->SetActive(false);
    e._partModle = part;
  }
  return e;
}

}  // namespace

std::vector<PlanBuilderManager*> BuildRosterPlanes(const HangarInput& in, const PlaneCatalogue& catalogue,
                                                   const HangarData& screen) {
  Scene& s = *in.scene;
  SimpleAirPlaneController& plane = *in.plane;
  GameManager& gm = *in.gm;
  // The aircraft's own model keeps its lights and sound; its meshes give way to the roster's.
  if (GameObject* old = plane.airplanModle.Get())
    for (MeshRenderer* r : old->GetComponentsInChildren<MeshRenderer>(true)) r->SetEnabled(false);
  const float baseYaw = plane.yawSpeed, basePitch = plane.pitchSpeed, baseRoll = plane.rollSpeed;
  MaterialPtr paint = WorldArt::WorldMaterial();

  std::vector<PlanBuilderManager*> out;
  for (size_t pi = 0; pi < catalogue.planes.size(); ++pi) {
    const CataloguePlane& cp = catalogue.planes[pi];
    GameObject* model = Make(s, "Plane_" + cp.planeName, &plane.transform());
    model->SetActive(false);
    PlanBuilderManager* pb = model->AddComponent<PlanBuilderManager>();
    pb->airplaneController = &plane;
    pb->PlaneName = cp.planeName;
    pb->maxSpeed = cp.maxSpeed;
    pb->maxFuel = cp.maxFuel;
    pb->yawSpeed = baseYaw * cp.turnRate;
    pb->pitchSpeed = basePitch * cp.turnRate;
    pb->rollSpeed = baseRoll * cp.turnRate;
    for (const CatalogueSlot& cs : cp.parts) {
      PlanParts slot;
      slot.partName = cs.partName;
      slot.Instruction = cs.Instruction;
      slot.CameraValues = cs.values;
      const Vec3 spot = PlanePartArt::PartSpot(cs.partName, cp.look);
      for (size_t i = 0; i < cs.items.size(); ++i)
        slot.item.push_back(RosterItem(s, model, cp, cs, i, paint, spot, screen.cameras));
      pb->_parts.push_back(std::move(slot));
    }
    const float tip = PlanePartArt::WingTip(cp.look);
    for (float x : {-tip, tip}) {
      GameObject* t = Make(s, "WingTrail", &model->transform(),
                           Vec3(x, PlanePartArt::PartSpot(PartName::Wing, cp.look).y, screen.planeLook.trailBack));
      auto* trail = t->AddComponent<TrailRenderer>();
      trail->sharedMaterials = {WorldArt::TrailMaterial()};
      trail->startWidth = 0.0f;
      trail->time = screen.planeLook.trailSeconds;
      trail->SetEnabled(false);
      pb->trails.emplace_back(trail);
    }
    PlanesInventory entry;
    entry.planeName = cp.planeName;
    entry.model = model;
    entry.isUnlock = cp.isUnlock;
    entry.planeIcon = cp.planeIcon;
    gm.allPlanes.push_back(entry);
    out.push_back(pb);
  }
  for (PlanBuilderManager* a : out) a->_build.assign(out.begin(), out.end());
  if (!out.empty()) {
    out.front()->gameObject().SetActive(true);
    gm.currentPlane = out.front();
    gm.lastSlectedPlane = gm.allPlanes.front();
    plane.airplanModle = &out.front()->gameObject();
  }
  return out;
}

namespace {

// A box of the room's world material, under the room unless another parent is given.
struct RoomKit {
  Scene& s;
  Transform* room;
  MaterialPtr mat;
  GameObject* Block(const std::string& name, const Vec3& pos, const Vec3& size, const Color& c,
                    Transform* parent = nullptr) const {
    GameObject* go = WorldArt::MakeMeshObject(s, name, MeshLibrary::Box(size, c), mat, parent ? parent : room, true);
    go->transform().localPosition = pos;
    return go;
  }
};

void BuildRoomShell(const RoomKit& k, const HangarRoomData& d) {
  for (const RoomBlockData& b : d.blocks) k.Block(b.name, b.pos + Vec3(0.0f, d.floorY, 0.0f), b.size, b.color);
  // The door's ribs, bottom to top, on the back wall's door stripe.
  const RoomBlockData& rib = d.doorRib;
  for (int i = 0; i < d.doorRibs; ++i)
    k.Block(rib.name, {rib.pos.x, d.floorY + rib.pos.y + i * d.doorRibStep, rib.pos.z}, rib.size, rib.color);
}

void BuildTurntable(const RoomKit& k, const HangarRoomData& d) {
  const RoomTurntableData& t = d.turntableShape;
  GameObject* table = WorldArt::MakeMeshObject(
      k.s, "Turntable", MeshLibrary::Cylinder(t.radius, t.height, t.sides, d.turntable), k.mat, k.room, true);
  table->transform().localPosition = {0, d.floorY - t.drop, 0};
  GameObject* ring = WorldArt::MakeMeshObject(
      k.s, "TurntableRing", MeshLibrary::Cylinder(t.ringRadius, t.ringHeight, t.sides, d.turntableRing), k.mat, k.room,
      true);
  ring->transform().localPosition = {0, d.floorY - t.ringDrop, 0};
}

// Both side walls are alike: a piece at x stands at -x on the other.
constexpr float kSides[] = {-1.0f, 1.0f};

// One rack: its two uprights, and its shelves with their boxes of tools.
void BuildRack(const RoomKit& k, const HangarRoomData& d, Transform* unit, int u) {
  const RoomRackData& r = d.racks;
  const size_t colours = d.toolBoxes.size();
  for (float z : kSides)
    k.Block("Upright", {r.upright.pos.x, r.upright.pos.y, z * r.upright.pos.z}, r.upright.size, d.rack, unit);
  for (int shelf = 0; shelf < r.shelves; ++shelf) {
    const float y = r.firstShelfY + shelf * r.shelfStep;
    k.Block("Shelf", {0, y, 0}, r.shelfSize, d.rack, unit);
    for (int b = 0; b < r.boxes; ++b)
      k.Block("Box", {0, y + r.boxRise, r.firstBoxZ + b * r.boxStep}, r.boxSize,
              d.toolBoxes[static_cast<size_t>(shelf + b + u) % colours], unit);
  }
}

// Tool racks along the side walls; and a workbench with a spare propeller on it.
void BuildToolRacks(const RoomKit& k, const HangarRoomData& d) {
  const RoomRackData& r = d.racks;
  const RoomBenchData& w = d.bench;
  for (float side : kSides) {
    for (int u = 0; u < r.units; ++u) {
      GameObject* unit = Make(k.s, "Rack", k.room, Vec3(side * r.x, d.floorY, r.firstZ + u * r.zStep));
      BuildRack(k, d, &unit->transform(), u);
    }
    GameObject* bench = Make(k.s, "Workbench", k.room, Vec3(side * w.at.x, d.floorY + w.at.y, w.at.z));
    k.Block("Top", w.top.pos, w.top.size, d.benchTop, &bench->transform());
    for (float x : kSides)
      k.Block("Leg", {x * w.leg.pos.x, w.leg.pos.y, w.leg.pos.z}, w.leg.size, d.rack, &bench->transform());
    k.Block("Spare", w.spare.pos, w.spare.size, d.spare, &bench->transform());
  }
}

// Work lights: glowing lamps under the ceiling with point lights below them.
void BuildWorkLights(const RoomKit& k, const HangarRoomData& d) {
  const RoomLampsData& l = d.lamps;
  for (float sx : kSides)
    for (float sz : kSides) {
      const float x = sx * l.at.x, z = sz * l.at.z;
      GameObject* lamp = WorldArt::MakeMeshObject(k.s, "Lamp", MeshLibrary::Box(l.size, d.lamp),
                                                  WorldArt::GlowMaterial(), k.room, true);
      lamp->transform().localPosition = {x, d.floorY + l.at.y, z};
      GameObject* go = Make(k.s, "WorkLight", k.room, Vec3(x, d.floorY + l.lightY, z));
      Light* light = go->AddComponent<Light>();
      light->type = LightType::Point;
      light->color = d.lightColor;
      light->intensity = d.lightIntensity;
      light->range = d.lightRange;
    }
}

}  // namespace

GameObject* BuildRoom(Scene& s, const HangarRoomData& d) {
  GameObject* room = Make(s, "Hangar", nullptr, GameManager::kHangarSpot);
  const RoomKit kit{s, &room->transform(), WorldArt::WorldMaterial()};
  BuildRoomShell(kit, d);
  BuildTurntable(kit, d);
  BuildToolRacks(kit, d);
  BuildWorkLights(kit, d);
  return room;
}

GameObject* BuildEditCameras(const HangarInput& in, const HangarCamerasData& cams) {
  Scene& s = *in.scene;
  GameManager& gm = *in.gm;
  const Vec3 spot = GameManager::kHangarSpot;
  GameObject* rig = Make(s, "EditCamera", nullptr, spot + cams.rig);
  rig->tag = "MainCamera";
  Camera* cam = rig->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = cams.background;
  cam->farClipPlane = cams.farClip;
  CameraBrain* brain = rig->AddComponent<CameraBrain>();
  brain->defaultBlend.time = cams.blendSeconds;
  rig->AddComponent<AudioListener>();

  // The default edit view (first child): orbits the turntable under a drag. The brain moves
  // this rig, so the view frames from its follow target rather than from its own transform.
  GameObject* pivot = Make(s, "TurntablePivot", nullptr, spot + cams.pivot);
  GameObject* view = Make(s, "EditView", &rig->transform());
  VirtualCamera* vc = view->AddComponent<VirtualCamera>();
  vc->priority = cams.dragPriority;
  vc->follow = &pivot->transform();
  vc->lookAt = &pivot->transform();
  vc->body.xDamping = vc->body.yDamping = vc->body.zDamping = 0.0f;
  vc->lens.fieldOfView = cams.dragFieldOfView;
  MouseDragRotator* drag = view->AddComponent<MouseDragRotator>();
  drag->target = &pivot->transform();
  drag->distance = cams.dragDistance;
  drag->yMinLimit = cams.dragPitch.x;
  drag->yMaxLimit = cams.dragPitch.y;
  const Quat start = Math::Euler(Vec3(cams.dragStart.x, cams.dragStart.y, 0.0f));
  view->transform().SetRotation(start);
  view->transform().SetPosition(start * Vec3(0, 0, -drag->distance) + pivot->transform().position());
  view->AddComponent<DragViewFraming>()->rotator = drag;
  vc->body.followOffset = start * Vec3(0, 0, -drag->distance);

  // The orbit the game manager recentres; it waits below the drag view.
  GameObject* orbitGo = Make(s, "OrbitView", &rig->transform());
  FreeLookCamera* orbit = orbitGo->AddComponent<FreeLookCamera>();
  orbit->priority = cams.orbitPriority;
  orbit->SetAxisInput(false);
  for (size_t i = 0; i < orbit->orbits.size() && i < cams.orbits.size(); ++i)
    orbit->orbits[i] = Orbit{cams.orbits[i].height, cams.orbits[i].radius};
  if (!gm.freeLookCamera) gm.freeLookCamera = orbit;
  if (!gm.EditCamera) gm.EditCamera = rig;
  // The flight camera itself goes off in the hangar, so the edit camera is the main one.
  if (!gm.cam && in.flightCamera) gm.cam = in.flightCamera;
  rig->SetActive(false);  // shown by edit mode
  return rig;
}

namespace {

// What every part of the edit panel is built with.
struct EditParts {
  Scene& s;
  GameManager& gm;
  TutorialManager& tm;
  PlanEditManager& edit;
  const PlaneCatalogue& catalogue;
  const HangarData& screen;
  Transform* root = nullptr;
  Ref<GameManager> gmRef;
  Ref<PlanEditManager> editRef;
  Ref<GameObject> catalogueRef;  // the catalogue bar, hidden while a popup covers it
  std::string firstIcon;         // the first roster plane's icon
};

// What a part-kind button opens.
void (PlanEditManager::*KindOp(PartName k))() {
  switch (k) {
    case PartName::body:
      return &PlanEditManager::OnclickBodyBtn;
    case PartName::Wing:
      return &PlanEditManager::ClickWings;
    case PartName::Stabilizer:
      return &PlanEditManager::clickHstablizer;
    case PartName::VStabilizer:
      return &PlanEditManager::ClickVstablizer;
    case PartName::Propeller:
      return &PlanEditManager::ClickFan;
    case PartName::Tires:
      return &PlanEditManager::OnclickTiersBtn;
    case PartName::none:
      break;
  }
  return nullptr;
}

// Part-kind buttons down the left side, each with its yellow frame behind and its tick.
void BuildKindColumn(EditParts& p) {
  Scene& s = p.s;
  GameManager& gm = p.gm;
  TutorialManager& tm = p.tm;
  PlanEditManager& edit = p.edit;
  const PlaneCatalogue& catalogue = p.catalogue;
  const HangarData& screen = p.screen;
  Transform* root = p.root;
  const Ref<PlanEditManager>& editRef = p.editRef;
  const UiPlace& col = screen.kindColumn;
  RectTransform* kinds = UiNode(s, "Kinds", root, col.anchor, col.pos, col.size);
  const Vec2 kb = screen.kindButton;
  const HangarKindPartsData& kp = screen.kindParts;
  for (size_t i = 0; i < screen.kinds.size(); ++i) {
    const PartName k = screen.kinds[i].kind;
    const float top = (static_cast<float>(screen.kinds.size()) - 1.0f) * 0.5f * screen.kindStep;
    const Vec2 at(0.0f, top - static_cast<float>(i) * screen.kindStep);
    RectTransform* slot = UiNode(s, ToString(k), &kinds->transform(), Vec2(0.5f), at, kb + kp.slotGrow);
    Image* frame = Panel(s, "Yellow", &slot->transform(), Vec2(0.5f), Vec2(0.0f), kb + kp.frameGrow, screen.frameColor,
                         PanelLook::Flat);
    frame->raycastTarget = false;
    frame->gameObject().SetActive(false);
    const UiButtonData look{Vec2(0.5f), Vec2(0.0f), kb, kp.color, screen.kinds[i].text, screen.kindFont};
    Button* b = FlatButton(s, "Button", &slot->transform(), look, PlanePartArt::KindIconName(k), screen.buttonLook);
    void (PlanEditManager::*op)() = KindOp(k);
    OnClick(b, [editRef, op] {
      if (PlanEditManager* e = editRef.Get(); e && op) (e->*op)();
    });
    Image* tick = Panel(s, "Tick", &slot->transform(), Vec2(0.5f), kb * 0.5f - kp.tickCorner, Vec2(kp.tickSize),
                        screen.tickColor, PanelLook::Flat);
    tick->raycastTarget = false;
    Picture(s, "Mark", &tick->transform(), Vec2(0.5f), Vec2(0.0f), Vec2(kp.tickMarkSize), "hangar_tick", kUntinted);
    tick->gameObject().SetActive(false);
    gm._menuBtns.push_back(AirPlanePartsMenu{&slot->gameObject(), k, &tick->gameObject()});
    edit.allYellowBtn.push_back(BtnwithType{&frame->gameObject(), k});
    tm.AirPlanBtns.emplace_back(&b->transform());
    if (!catalogue.planes.empty())
      if (const CatalogueSlot* cs = catalogue.planes.front().Slot(k)) tm.instructions.push_back(cs->Instruction);
  }
}

// The catalogue: one tile per entry of the open kind, along the bottom.
void BuildCatalogue(EditParts& p) {
  Scene& s = p.s;
  GameManager& gm = p.gm;
  PlanEditManager& edit = p.edit;
  const HangarData& screen = p.screen;
  Transform* root = p.root;
  const UiBoxData& cat = screen.catalogue;
  Image* catalogueBg = FlatPanel(s, "Catalogue", root, cat);
  RectTransform* tiles =
      UiNode(s, "Tiles", &catalogueBg->transform(), Vec2(0.5f), Vec2(0.0f), cat.size - screen.tileParts.rowInset);
  HorizontalLayoutGroup* row = tiles->gameObject().AddComponent<HorizontalLayoutGroup>();
  row->spacing = screen.tileSpacing;
  row->childAlignment = TextAnchor::MiddleCenter;
  const Vec2 ts = screen.tile;
  const HangarTileData& tp = screen.tileParts;
  Image* tileBg = Panel(s, "Tile", &tiles->transform(), Vec2(0.5f), Vec2(0.0f), ts, screen.tileColor, PanelLook::Flat);
  // The template stays switched off: only its copies come alive (and bind their taps).
  tileBg->gameObject().SetActive(false);
  tileBg->gameObject().AddComponent<Button>();
  TemplateObject* tile = tileBg->gameObject().AddComponent<TemplateObject>();
  Transform* t = &tileBg->transform();
  tile->icon = Picture(s, "Icon", t, Vec2(0.5f), Vec2(0.0f, ts.y * tp.iconRise), Vec2(tp.iconSize), "", kUntinted);
  // Over the icon, under the price: a part the balance cannot pay for is dimmed, its price
  // still readable in the warning colour.
  Image* dim = Panel(s, "ShortOfCash", t, Vec2(0.5f), Vec2(0.0f), ts, screen.shortTint, PanelLook::Flat);
  dim->raycastTarget = false;
  dim->gameObject().SetActive(false);
  tile->shortOfCash = &dim->gameObject();
  tile->priceColor = screen.priceColor;
  tile->shortPriceColor = screen.shortPriceColor;
  Image* tag = Panel(s, "PriceTag", t, Vec2(0.5f), Vec2(0.0f, -ts.y * 0.5f + tp.tagRise),
                     Vec2(ts.x - tp.tagShrink, tp.tagHeight), tp.tagColor, PanelLook::Flat);
  tag->raycastTarget = false;
  Picture(s, "Coin", &tag->transform(), Vec2(0.5f), tp.coinPos, Vec2(tp.coinSize), "hangar_coin", tp.coinColor);
  tile->price = Label(s, "Price", &tag->transform(), Vec2(0.5f), tp.pricePos, tp.priceSize, "0", tp.priceFont, true);
  tile->price->color = screen.priceColor;
  tile->priceParent = &tag->gameObject();
  Image* lock = Panel(s, "Lock", t, Vec2(0.5f), Vec2(0.0f), ts, tp.lockColor, PanelLook::Flat);
  lock->raycastTarget = false;
  Picture(s, "Padlock", &lock->transform(), Vec2(0.5f), tp.padlockPos, Vec2(tp.padlockSize), "hangar_lock",
          tp.padlockColor);
  Label(s, "Locked", &lock->transform(), Vec2(0.5f), tp.lockedPos, tp.lockedSize, tp.lockedText, tp.lockedFont, true);
  tile->Lock = &lock->gameObject();
  Image* tick =
      Panel(s, "Tick", t, Vec2(0.5f), ts * 0.5f - tp.tickCorner, Vec2(tp.tickSize), screen.tickColor, PanelLook::Flat);
  tick->raycastTarget = false;
  Picture(s, "Mark", &tick->transform(), Vec2(0.5f), Vec2(0.0f), Vec2(tp.tickMarkSize), "hangar_tick", kUntinted);
  tile->tick = &tick->gameObject();
  tileBg->gameObject().AddComponent<TileTap>();
  tileBg->gameObject().SetActive(false);
  edit.mainPanel = &tiles->gameObject();
  edit.tamplateObject = &tileBg->gameObject();
  gm.partParent = &catalogueBg->gameObject();

  p.catalogueRef = Ref<GameObject>(&catalogueBg->gameObject());
}

// Ready to fly: grey while parts are missing, the ready colour once the plane is complete.
void BuildReadyButton(EditParts& p) {
  Scene& s = p.s;
  PlanEditManager& edit = p.edit;
  const HangarData& screen = p.screen;
  Transform* root = p.root;
  const Ref<GameManager>& gmRef = p.gmRef;
  const std::string& firstIcon = p.firstIcon;
  const UiButtonData& rd = screen.ready;
  const HangarReadyPartsData& parts = screen.readyParts;
  // Its two looks are pictures of their own colours, swapped as the plane is completed.
  const int rw = static_cast<int>(rd.size.x), rh = static_cast<int>(rd.size.y);
  edit.PlaneNotReady = SceneUi::RoundedSpriteOf("hangar_not_ready", rw, rh, 0.0f, screen.notReadyColor);
  edit.planeReady = SceneUi::RoundedSpriteOf("hangar_ready", rw, rh, 0.0f, rd.color);
  Image* doneBg = UiImage(s, "ReadyToFly", root, rd.anchor, rd.pos, rd.size, kUntinted);
  doneBg->sprite = edit.PlaneNotReady;
  Button* done = doneBg->gameObject().AddComponent<Button>();
  PlacedPicture(s, "Icon", &doneBg->transform(), parts.icon, firstIcon);
  Text* doneWord = Label(s, "Label", &doneBg->transform(), parts.word.anchor, parts.word.pos, parts.word.size, rd.text,
                         rd.fontSize, true);
  doneWord->color = screen.buttonLook.ink;
  OnClick(done, [gmRef] {
    if (GameManager* g = gmRef.Get()) g->OnClickEditDoneBtn();
  });
  edit.DoneBtn = done;
}

// "Mount every part first" when the plane is launched unfinished.
void BuildNotBuiltPopup(EditParts& p) {
  Scene& s = p.s;
  GameManager& gm = p.gm;
  const HangarData& screen = p.screen;
  Transform* root = p.root;
  if (!gm.planeNotBuild) {
    Image* notBuilt = Popup(s, "PlaneNotBuilt", root, screen.notBuilt);
    Button* ok = PopupButton(s, "OkBtn", &notBuilt->transform(), screen, screen.notBuilt.button, "hangar_tick");
    Ref<GameObject> ref(&notBuilt->gameObject());
    OnClick(ok, [ref] {
      if (GameObject* g = ref.Get()) g->SetActive(false);
    });
    gm.planeNotBuild = Hidden(&notBuilt->gameObject());
  }
}

// The balance, a coin beside a bold number.
void BuildHangarCash(EditParts& p) {
  Scene& s = p.s;
  const HangarData& screen = p.screen;
  Transform* root = p.root;
  const HangarCashData& cd = screen.cash;
  Image* counter = FlatPanel(s, "Cash", root, cd.counter);
  counter->raycastTarget = false;
  Image* coin = UiImage(s, "Coin", &counter->transform(), cd.coin.anchor, cd.coin.pos, cd.coin.size, cd.coin.color);
  coin->sprite = ShapeSprites::kCoin;
  coin->preserveAspect = true;
  coin->raycastTarget = false;
  Text* cashText = Label(s, "HangarCashText", &counter->transform(), cd.text);
  Bold(cashText);
  cashText->text = CurrencyManager::FormatCash(CurrencyManager::currentCash);
  counter->gameObject().AddComponent<HangarCash>()->cashText = cashText;
}

// A roster plane's card in the plane choice; a locked plane carries the lock overlay.
void BuildRosterCard(EditParts& p, Image* selection, size_t i, size_t n) {
  Scene& s = p.s;
  GameManager& gm = p.gm;
  const HangarData& screen = p.screen;
  const Ref<GameManager>& gmRef = p.gmRef;
  PlanesInventory& pi = gm.allPlanes[i];
  const Vec2 cs = screen.rosterCard;
  const float x = (static_cast<float>(i) - (static_cast<float>(n) - 1.0f) * 0.5f) * screen.rosterStep;
  const HangarRosterCardData& rp = screen.rosterParts;
  Image* card = Panel(s, "Roster_" + pi.planeName, &selection->transform(), Vec2(0.5f), Vec2(x, -rp.drop), cs,
                      screen.tileColor, PanelLook::Flat);
  Button* b = card->gameObject().AddComponent<Button>();
  Buttonstates* states = card->gameObject().AddComponent<Buttonstates>();
  Image* hl = Panel(s, "Highlight", &card->transform(), Vec2(0.5f, 0.0f), Vec2(0.0f, rp.highlightRise),
                    Vec2(cs.x - rp.highlightShrink, rp.highlightHeight), screen.frameColor, PanelLook::Flat);
  hl->raycastTarget = false;
  hl->gameObject().SetActive(i == 0);
  Image* icon = Picture(s, "Icon", &card->transform(), Vec2(0.5f), Vec2(0.0f, cs.y * rp.iconRise),
                        Vec2(cs.y * rp.iconShare), pi.planeIcon, kUntinted);
  Label(s, "Name", &card->transform(), Vec2(0.5f), Vec2(0.0f, -cs.y * rp.nameDrop),
        Vec2(cs.x - rp.nameInset, rp.nameHeight), pi.planeName, rp.nameFont);
  Image* overlay =
      Panel(s, "Overlay", &card->transform(), Vec2(0.5f), Vec2(0.0f), cs, rp.overlayColor, PanelLook::Flat);
  overlay->raycastTarget = false;
  // The padlock and its words sit above the name with room between, so the player's larger
  // text sizes do not run them into each other.
  PlacedPicture(s, "Padlock", &overlay->transform(), rp.padlock, "hangar_lock");
  Label(s, "Watch", &overlay->transform(), Vec2(0.5f), Vec2(0.0f, rp.wordsY), Vec2(cs.x - rp.nameInset, rp.wordsHeight),
        screen.unlock.button.text, rp.wordsFont, true);
  overlay->gameObject().SetActive(!pi.isUnlock);
  states->heighlight = &hl->gameObject();
  states->_iocn = &icon->gameObject();
  states->Overlay = &overlay->gameObject();
  pi.button = states;
  const int id = static_cast<int>(i);
  OnClick(b, [gmRef, id] {
    if (GameManager* g = gmRef.Get()) g->SelectAPlane(id);
  });
}

// Plane choice: a button per roster plane.
void BuildPlaneChoice(EditParts& p) {
  Scene& s = p.s;
  GameManager& gm = p.gm;
  const HangarData& screen = p.screen;
  Transform* root = p.root;
  const Ref<GameManager>& gmRef = p.gmRef;
  const Ref<GameObject>& catalogueRef = p.catalogueRef;
  const std::string& firstIcon = p.firstIcon;
  const UiButtonData& pd = screen.planes;
  Button* planesBtn = FlatButton(s, "PlanesBtn", root, pd, firstIcon, screen.buttonLook);
  Image* selection = Popup(s, "PlaneSelection", root, screen.selection);
  Ref<GameObject> selectionRef(&selection->gameObject());
  OnClick(planesBtn, [selectionRef, catalogueRef] {
    if (GameObject* sel = selectionRef.Get()) sel->SetActive(true);
    if (GameObject* c = catalogueRef.Get()) c->SetActive(false);
  });
  Button* closeSel =
      PopupButton(s, "CloseBtn", &selection->transform(), screen, screen.selection.button, "hangar_close");
  OnClick(closeSel, [selectionRef, catalogueRef, gmRef] {
    if (GameObject* sel = selectionRef.Get()) sel->SetActive(false);
    GameManager* g = gmRef.Get();
    if (GameObject* c = catalogueRef.Get(); c && g && g->currentPlane) c->SetActive(true);
  });
  const size_t n = gm.allPlanes.size();
  for (size_t i = 0; i < n; ++i) {
    BuildRosterCard(p, selection, i, n);
  }
  if (!gm.allPlanes.empty()) gm.lastSlectedPlane = gm.allPlanes.front();
  selection->gameObject().SetActive(false);
  gm.planeSelection = &selection->gameObject();
}

// Unlock by a rewarded ad.
void BuildUnlockPopup(EditParts& p) {
  Scene& s = p.s;
  GameManager& gm = p.gm;
  const HangarData& screen = p.screen;
  Transform* root = p.root;
  const Ref<GameManager>& gmRef = p.gmRef;
  const Ref<GameObject>& catalogueRef = p.catalogueRef;
  Image* unlock = Popup(s, "UnlockByAd", root, screen.unlock);
  PlaneUnlockBYAd* byAd = unlock->gameObject().AddComponent<PlaneUnlockBYAd>();
  byAd->planIcon = PlacedPicture(s, "PlaneIcon", &unlock->transform(), screen.popupPictures.unlockPlane, "");
  Button* watch = PopupButton(s, "WatchAdBtn", &unlock->transform(), screen, screen.unlock.button, "hangar_play");
  MarkRewardedButton(*watch);  // pressable only while a rewarded ad is ready
  Ref<PlaneUnlockBYAd> byAdRef(byAd);
  OnClick(watch, [byAdRef] {
    if (PlaneUnlockBYAd* p = byAdRef.Get()) p->UnlockAirPlane1();
  });
  Button* closeUnlock =
      PopupButton(s, "CloseBtn", &unlock->transform(), screen, screen.selection.button, "hangar_close");
  Ref<GameObject> unlockRef(&unlock->gameObject());
  OnClick(closeUnlock, [unlockRef, catalogueRef, gmRef] {
    if (GameObject* u = unlockRef.Get()) u->SetActive(false);
    GameManager* g = gmRef.Get();
    if (GameObject* c = catalogueRef.Get(); c && g && g->currentPlane) c->SetActive(true);
  });
  unlock->gameObject().SetActive(false);
  gm.lockitemPopUp = byAd;
}

// The gift of the second plane (free, or by an ad).
void BuildGiftPopup(EditParts& p) {
  Scene& s = p.s;
  const HangarData& screen = p.screen;
  Transform* root = p.root;
  Image* gift = Popup(s, "NewPlanePopup", root, screen.gift);
  UnlockPopUp* giftPopup = gift->gameObject().AddComponent<UnlockPopUp>();
  giftPopup->planIcon = PlacedPicture(s, "PlaneIcon", &gift->transform(), screen.popupPictures.giftPlane, "");
  Button* free = PopupButton(s, "FreeBtn", &gift->transform(), screen, screen.gift.button, "hangar_tick");
  Button* giftAd = PopupButton(s, "WatchAdBtn", &gift->transform(), screen, screen.giftWatch, "hangar_play");
  MarkRewardedButton(*giftAd);
  Ref<UnlockPopUp> giftRef(giftPopup);
  OnClick(free, [giftRef] {
    if (UnlockPopUp* p = giftRef.Get()) p->UnlockAirPlane1();
  });
  OnClick(giftAd, [giftRef] {
    if (UnlockPopUp* p = giftRef.Get()) p->UnlockAirPlane();
  });
  gift->gameObject().SetActive(false);
}

// A locked catalogue entry.
void BuildLockedPopup(EditParts& p) {
  Scene& s = p.s;
  GameManager& gm = p.gm;
  const HangarData& screen = p.screen;
  Transform* root = p.root;
  Image* locked = Popup(s, "LockedItem", root, screen.lockedItem);
  PlacedPicture(s, "Padlock", &locked->transform(), screen.popupPictures.lockedPadlock, "hangar_lock");
  LockItemPopUp* lockPopup = locked->gameObject().AddComponent<LockItemPopUp>();
  lockPopup->_icon = PlacedPicture(s, "Icon", &locked->transform(), screen.popupPictures.lockedIcon, "");
  Button* lockOk = PopupButton(s, "OkBtn", &locked->transform(), screen, screen.lockedItem.button, "hangar_tick");
  Ref<GameObject> lockedRef(&locked->gameObject());
  OnClick(lockOk, [lockedRef] {
    if (GameObject* l = lockedRef.Get()) l->SetActive(false);
  });
  locked->gameObject().SetActive(false);
  gm.lockitemPopUp1 = lockPopup;
}

// The tutorial's markers for tiles and part-kind buttons: an accent ring.
void BuildTutorialRing(EditParts& p) {
  Scene& s = p.s;
  TutorialManager& tm = p.tm;
  Image* marker = PlacedPicture(s, "TutorialRing", p.root, p.screen.tutorialRing, "hangar_ring");
  marker->gameObject().SetActive(false);
  if (!tm.TutorialScroller) tm.TutorialScroller = &marker->gameObject();
  if (!tm.TutorialFader) tm.TutorialFader = &marker->gameObject();
}

}  // namespace

GameObject* BuildEditPanel(const HangarInput& in, PlanEditManager& edit, const PlaneCatalogue& catalogue,
                           const HangarData& screen) {
  Scene& s = *in.scene;
  RegisterShapes();
  PlanePartArt::RegisterIcons(catalogue);

  RectTransform* ui = UiNode(s, "EditPanel", in.canvas, Vec2(0.5f), Vec2(0.0f), Vec2(0.0f));
  ui->anchorMin = Vec2(0.0f);
  ui->anchorMax = Vec2(1.0f);
  EditParts p{s, *in.gm, *in.tm, edit, catalogue, screen};
  p.root = &ui->transform();
  p.gmRef = Ref<GameManager>(in.gm);
  p.editRef = Ref<PlanEditManager>(&edit);
  p.firstIcon = catalogue.planes.empty() ? std::string() : catalogue.planes.front().planeIcon;
  BuildKindColumn(p);
  BuildCatalogue(p);
  BuildReadyButton(p);
  BuildNotBuiltPopup(p);
  BuildHangarCash(p);
  BuildPlaneChoice(p);
  BuildUnlockPopup(p);
  BuildGiftPopup(p);
  BuildLockedPopup(p);
  BuildTutorialRing(p);

  if (GameObject* bar = in.tm->Instruction.Get())
    if (auto* rt = bar->GetComponent<RectTransform>()) {
      HangarHintPlace* hint = ui->gameObject().AddComponent<HangarHintPlace>();
      hint->bar = rt;
      hint->places = screen.hint;
    }
  if (!in.gm->PlanEditUi) in.gm->PlanEditUi = &ui->gameObject();
  ui->gameObject().SetActive(false);  // shown by edit mode
  return &ui->gameObject();
}

Hangar Build(const HangarInput& in, const PlaneCatalogue& catalogue, const HangarData& screen) {
  Scene& s = *in.scene;
  Hangar h;
  GameObject* pulse = Make(s, "GlowPulse", in.managers);
  OutlineAnimation* outline = pulse->AddComponent<OutlineAnimation>();
  outline->GlowMaterial = MakeMaterial(OutlineAnimation::kGlowName, screen.planeLook.glow, "Glow");
  outline->GlowMaterial->renderQueue = kTransparentQueue;

  pulse->AddComponent<MissingPartGlow>()->gm = in.gm;

  GameObject* editGo = Make(s, "PlanEditManager", in.managers);
  h.edit = editGo->AddComponent<PlanEditManager>();
  h.planes = BuildRosterPlanes(in, catalogue, screen);
  if (!h.planes.empty()) h.edit->planBuilderManager = h.planes.front();
  h.room = BuildRoom(s, screen.room);
  in.gm->ObjectToOnDuringBuildScene.emplace_back(h.room);
  h.editCamera = BuildEditCameras(in, screen.cameras);
  h.editUi = BuildEditPanel(in, *h.edit, catalogue, screen);
  Log::Info("Hangar: {} planes, {} on the first", h.planes.size(),
            h.planes.empty() ? 0 : h.planes.front()->_parts.size());
  return h;
}

}  // namespace HangarBuilder

// Stops at the first file that fails, so `error` speaks of that one and `screen` is not read after
// a bad catalogue.
bool LoadHangarData(IslandsBuild& b, PlaneCatalogue& catalogue, HangarData& screen, std::string& error) {
  if (!HangarBuilder::LoadCatalogue(b.context.assetDir, catalogue, error)) return false;
  return HangarData::Load(HangarData::File(b.context.assetDir), screen, error);
}

// Translates the islands build into the hangar's own input, which keeps HangarBuilder free of that
// type. Call it once the game manager, tutorial and plane exist, and with data that LoadHangarData
// accepted.
Hangar BuildHangar(IslandsBuild& b, const PlaneCatalogue& catalogue, const HangarData& screen) {
  HangarInput in;
  in.scene = &b.scene;
  in.gm = b.gm;
  in.tm = b.tm;
  in.plane = b.plane;
  in.flightCamera = b.mainCamera;
  in.canvas = b.canvas;
  // Without a managers object the hangar's helpers are made with no parent.
  in.managers = b.managers ? &b.managers->transform() : nullptr;
  return HangarBuilder::Build(in, catalogue, screen);
}

}  // namespace sky
