#include "game/scene/IslandsScene.h"

#include "engine/Log.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/cargo/AirportRequestHandler.h"
#include "game/cargo/InventoryManager.h"
#include "game/cargo/InventoryUiTamplate.h"
#include "game/cargo/MyPurchaseAbleItem1.h"
#include "game/cargo/OrderBook.h"
#include "game/cargo/OrderManager.h"
#include "game/cargo/OrderScreenUIUpdater.h"
#include "game/cargo/callUiHandler.h"
#include "game/economy/CoinsManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/flight/DecreaseThrotal.h"
#include "game/flight/Runway.h"
#include "game/flight/landingTypePopUp.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialManager.h"
#include "game/scene/AirportBuilder.h"
#include "game/scene/HangarBuilder.h"
#include "game/scene/WorldArt.h"

#include <array>
#include <cmath>

namespace sky {
namespace {

using namespace SceneBuild;

// Stands in for the order screen's claim until that screen exists: the completion panel's
// OK button also closes the panel and brings back the flight panel, which the runway hid when
// the order completed. The runway rebinds the button on every completion (its listeners are
// replaced), so the closing listener is added each time the panel opens, after that binding.
class OrderCompleteDismiss final : public Component {
  SKY_COMPONENT(OrderCompleteDismiss)
  Ref<Button> ok;

  void OnEnable() override {
    Button* b = ok.Get();
    if (!b) return;
    Ref<GameObject> panel(&gameObject());
    listener_ = b->onClick.AddListener([panel] {
      if (GameObject* p = panel.Get()) p->SetActive(false);
      if (GameManager* gm = GameManager::Instance()) gm->ShowUI();
    });
  }
  void OnDisable() override {
    if (Button* b = ok.Get(); b && listener_) b->onClick.RemoveListener(listener_);
    listener_ = 0;
  }
  static void Reflect(Reflector<OrderCompleteDismiss>& r) { r.Field("ok", &OrderCompleteDismiss::ok); }

 private:
  UiEvent::Id listener_ = 0;
};

constexpr float kPlaneHeight = 1.2f;  // the plane's origin above its wheels
constexpr float kHeading = -90.0f;    // every runway's take-off heading: -x

const std::array<ItemName, 5> kAllKinds = {ItemName::Medicine, ItemName::Tools, ItemName::Lumber, ItemName::Batteries,
                                           ItemName::Food};

Color KindColor(ItemName kind) {
  switch (kind) {
    case ItemName::Medicine: return Palette::HospitalRed;
    case ItemName::Tools: return Color::Hex(0x7A8CA0);
    case ItemName::Lumber: return Color::Hex(0xA0703C);
    case ItemName::Batteries: return Color::Hex(0x4CAF50);
    case ItemName::Food: return Color::Hex(0xFF9F43);
  }
  return Palette::Accent;
}

std::string IconName(ItemName kind) { return "cargo_" + ToString(kind); }


Text* Label(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
            const std::string& text, int fontSize, TextAnchor align = TextAnchor::MiddleCenter) {
  Text* t = UiText(scene, name, parent, anchor, pos, size, text, fontSize);
  t->alignment = align;
  t->raycastTarget = false;
  return t;
}

// The approach of the islands: the airports are 390 to 580 apart, so each guide reaches 300
// past its runway's centre on the approach side and 100 on the far side, clear of its
// neighbours' runways and guides.
ApproachShape IslandApproach() {
  ApproachShape a;
  a.guideCentre = Vec3(0.0f, 60.0f, -100.0f);
  a.guideSize = Vec3(240.0f, 120.0f, 400.0f);
  a.frontPath = {{Vec3(0.0f, 50.0f, -280.0f), Vec3(0.0f), Vec3(0.0f, -10.0f, 70.0f)},
                 {Vec3(0.0f, 20.0f, -130.0f), Vec3(0.0f, 8.0f, -50.0f), Vec3(0.0f, -5.0f, 40.0f)},
                 {Vec3(0.0f), Vec3(0.0f, 0.0f, -40.0f), Vec3(0.0f)}};
  a.backPath = {{Vec3(0.0f, 60.0f, 60.0f), Vec3(0.0f), Vec3(-25.0f, 0.0f, -60.0f)},
                {Vec3(-70.0f, 50.0f, -170.0f), Vec3(0.0f, 0.0f, 50.0f), Vec3(0.0f, 0.0f, -50.0f)},
                {Vec3(0.0f, 40.0f, -270.0f), Vec3(-40.0f, 0.0f, 0.0f), Vec3(40.0f, 0.0f, 0.0f)},
                {Vec3(70.0f, 30.0f, -170.0f), Vec3(0.0f, 0.0f, -50.0f), Vec3(0.0f, 0.0f, 50.0f)},
                {Vec3(0.0f), Vec3(0.0f, 5.0f, -60.0f), Vec3(0.0f)}};
  return a;
}

std::string DisplayName(const std::string& siteName) {
  std::string s = siteName;
  for (char& c : s)
    if (c == '_') c = ' ';
  return s;
}

// The art builder draws the islands and buildings; they are made solid here (a crash contact
// for the plane), all but the sea sheet and the runway strips, whose bodies the airports have.
void MakeSolid(Transform& t) {
  GameObject& go = t.gameObject();
  if (go.name == "Sea" || go.name == "Runway") return;
  if (MeshFilter* f = go.GetComponent<MeshFilter>(); f && f->mesh && !f->mesh->indices.empty()) {
    go.SetLayer(FlightLayers::kGround);
    go.AddComponent<MeshCollider>(f->mesh->vertices, f->mesh->indices, false);
  }
  for (Transform* c : t.children()) MakeSolid(*c);
}

PlaneLook ArtPlane(Scene& scene, Transform* root) {
  PlaneModel m = WorldArt::BuildPlaneModel(scene, root);
  // The controller gives the model's own sound the throttle's volume: the propeller's whirr;
  // the engine hum is the plane's own source.
  if (m.engineSound) m.engineSound->clip = "propeller";
  PlaneLook look;
  look.model = m.root;
  look.propellers = m.propellers;
  look.engineLights = m.engineLights;
  look.trails = m.trails;
  return look;
}

// The landscape layout of the flight panel (reference 1280 x 720; the scaler keeps it on
// wider and taller phones): stick bottom left, throttle and the flight buttons bottom right,
// fuel top left, Order top centre, Edit and cash top right, popups in the middle.
FlightPanelLayout IslandPanelLayout() {
  FlightPanelLayout l;
  l.referenceResolution = Vec2(1280.0f, 720.0f);
  l.matchWidthOrHeight = 0.5f;
  l.scale = 0.55f;
  l.stretchOverlays = true;
  l.throttle = UiPlace{Vec2(1.0f, 0.0f), Vec2(-60.0f, 200.0f), Vec2(50.0f, 290.0f)};
  l.joystick = UiPlace{Vec2(0.0f, 0.0f), Vec2(130.0f, 140.0f), Vec2(190.0f, 190.0f)};
  l.fuelGauge = UiPlace{Vec2(0.0f, 1.0f), Vec2(70.0f, -70.0f), Vec2(110.0f, 110.0f)};
  l.shield = UiPlace{Vec2(0.0f, 1.0f), Vec2(165.0f, -45.0f), Vec2(50.0f, 50.0f)};
  l.fuelBar = UiPlace{Vec2(0.5f, 1.0f), Vec2(0.0f, -28.0f), Vec2(320.0f, 18.0f)};
  l.orderBtn = UiPlace{Vec2(0.5f, 1.0f), Vec2(0.0f, -80.0f), Vec2(160.0f, 60.0f)};
  l.editBtn = UiPlace{Vec2(1.0f, 1.0f), Vec2(-75.0f, -50.0f), Vec2(110.0f, 56.0f)};
  l.turbo = UiPlace{Vec2(1.0f, 0.0f), Vec2(-160.0f, 85.0f), Vec2(110.0f, 64.0f)};
  l.brakes = UiPlace{Vec2(1.0f, 0.0f), Vec2(-160.0f, 160.0f), Vec2(110.0f, 64.0f)};
  l.hand = UiPlace{Vec2(1.0f, 0.0f), Vec2(-60.0f, 385.0f), Vec2(55.0f, 55.0f)};
  l.instruction = UiPlace{Vec2(0.5f, 1.0f), Vec2(0.0f, -145.0f), Vec2(660.0f, 52.0f)};
  l.landingHint = UiPlace{Vec2(0.5f, 0.5f), Vec2(0.0f, 110.0f), Vec2(440.0f, 52.0f)};
  l.landingPopUp = UiPlace{Vec2(0.5f, 0.5f), Vec2(0.0f, -40.0f), Vec2(440.0f, 200.0f)};
  l.outOfFuel = UiPlace{Vec2(0.5f, 0.5f), Vec2(0.0f), Vec2(440.0f, 240.0f)};
  l.crashPopUp = UiPlace{Vec2(0.5f, 0.5f), Vec2(0.0f), Vec2(440.0f, 240.0f)};
  l.statusY = 30.0f;
  l.statusStep = 0.0f;  // one runway at a time has something to say
  l.statusSize = Vec2(520.0f, 32.0f);
  return l;
}

// Only while the plane stands on a runway: landed (it no longer rolls), or not yet rolling.
bool PlaneStands(const SimpleAirPlaneController& plane) {
  if (plane.airplaneState == AirplaneState::Landing) return true;
  return plane.airplaneState == AirplaneState::Takeoff && plane.currentSpeed <= 0.0f;
}

}  // namespace

std::vector<ItemName> IslandStoreItems(RunWayName airport) {
  switch (airport) {
    case RunWayName::Island_Hub: return {ItemName::Tools, ItemName::Food};
    case RunWayName::Hospital: return {ItemName::Medicine};
    case RunWayName::Wind_Turbine: return {ItemName::Batteries, ItemName::Tools};
    case RunWayName::Foggy_Island: return {ItemName::Lumber, ItemName::Food};
    case RunWayName::None: break;
  }
  return {};
}

bool BuildIslandsScene(Scene& scene, const SceneContext& context, std::string& error) {
  // The authored orders first: a file that cannot be used stops the start, before anything is built.
  OrderBook book;
  if (!OrderBook::Load(context.assetDir / "data" / "orders.json", book, error)) return false;
  PlaneCatalogue planes;
  if (!HangarBuilder::LoadCatalogue(context.assetDir, planes, error)) return false;

  const FlightMasks masks = SetUpFlightLayers(scene);

  // Managers are built switched off and woken together once wired: their creation reads the
  // settings store (order position, cash) under the names and references set here.
  GameObject* managers = Make(scene, "Managers", nullptr);
  managers->SetActive(false);
  GameManager* gm = managers->AddComponent<GameManager>();
  TutorialManager* tm = managers->AddComponent<TutorialManager>();
  // The tutorial's own steps are not part of this scene, so it never runs here; the cash
  // manager still gives 500 at every start until "TutorialCompleted" is stored.
  tm->isTutorial = false;
  OrderManager* orders = managers->AddComponent<OrderManager>();
  managers->AddComponent<OrderScreenUIUpdater>();
  InventoryManager* hold = Make(scene, "CargoHold", &managers->transform())->AddComponent<InventoryManager>();
  for (ItemName k : kAllKinds) hold->allItemicons.push_back({k, IconName(k)});
  AirportRequestHandler* handler = Make(scene, "Requests", &managers->transform())->AddComponent<AirportRequestHandler>();
  // Orders are taken at the hub: the position is read and written under the same key.
  handler->airportID = ToString(RunWayName::Island_Hub);
  handler->runwayMask = masks.runway;
  book.ApplyTo(*handler);
  CurrencyManager* cash = Make(scene, "Cash", &managers->transform())->AddComponent<CurrencyManager>();

  // ---- the world ----
  WorldArt::ApplyLook(scene, true);
  WorldArt::BuildSun(scene);
  GameObject* world = WorldArt::BuildWorld(scene);
  MakeSolid(world->transform());
  BuildSeaBody(scene, "SeaBody", Vec2(-100.0f, -190.0f), 4, 800.0f);

  GameObject* camRig = Make(scene, "Cameras", nullptr);
  std::vector<Runway*> runways;
  for (const AirportSite& site : AirportSites()) {
    AirportSpec spec;
    spec.objectName = site.name;
    EnumFromString(site.name, spec.runwayName);
    spec.displayName = DisplayName(site.name);
    spec.runwayPosition = site.runwayCentre;
    spec.headingYaw = kHeading;
    spec.dressed = false;
    spec.storeItems = IslandStoreItems(spec.runwayName);
    spec.approach = IslandApproach();
    Runway* r = BuildAirport(scene, spec, &camRig->transform()).runway;
    r->airportRequestHandler = Ref<AirportRequestHandler>(handler);
    runways.push_back(r);
  }
  Runway* hub = runways.front();
  // The plane starts standing on the hub runway, as if put back there: the hub's guide
  // ignores it until it has left the guide.
  hub->d->Default = true;
  for (Runway* r : runways) gm->AllRunways.emplace_back(r);

  // A beacon over every airport: the direction arrow the runways show for the next airport.
  GameObject* arrows = Make(scene, "Arrows", nullptr);
  for (Runway* r : runways) {
    MeshPtr cone = MeshLibrary::Cone(4.0f, 9.0f, 10, Palette::Accent);
    GameObject* arrow = WorldArt::MakeMeshObject(scene, "Arrow_" + ToString(r->runwayName), cone, WorldArt::GlowMaterial(),
                                                 &arrows->transform(), false);
    arrow->transform().SetPosition(r->transform().position() + Vec3(0.0f, 40.0f, 0.0f));
    arrow->transform().SetEulerAngles(Vec3(180.0f, 0.0f, 0.0f));  // pointing down at the runway
    arrow->SetActive(false);
    gm->arrows.push_back(ArrowsWRTAirport{r->runwayName, Ref<GameObject>(arrow)});
  }

  SimpleAirPlaneController* plane =
      BuildPlane(scene, hub->transform().position() + Vec3(0.0f, kPlaneHeight, 0.0f), kHeading, masks, ArtPlane);
  gm->PlaneController = Ref<SimpleAirPlaneController>(plane);

  const FlightCamera cams = BuildFlightCamera(scene, *plane, &camRig->transform());
  if (Camera* cam = cams.mainCamera->GetComponent<Camera>()) cam->farClipPlane = 2200.0f;
  cams.follow->lens.farClipPlane = 2200.0f;
  cams.mainCamera->AddComponent<AudioListener>();

  // ---- UI ----
  for (ItemName k : kAllKinds) SceneBuild::RegisterDiscSprite(IconName(k), 40, KindColor(k));
  SceneBuild::RegisterDiscSprite("coin", 32, Palette::Accent);
  const FlightPanelLayout layout = IslandPanelLayout();
  const FlightPanel panel = BuildFlightPanel(scene, *gm, *tm, *plane, runways, layout);
  for (Text* t : panel.statusTexts) t->raycastTarget = false;
  Transform* canvas = panel.canvas;
  Transform* flight = panel.flight;
  Make(scene, "EventSystem", nullptr)->AddComponent<EventSystem>();

  // The new-order mark on the Order button's corner.
  Image* mark = UiImage(scene, "OrderMark", flight, Vec2(0.5f, 1.0f), Vec2(86.0f, -54.0f), Vec2(28.0f, 28.0f),
                        Palette::HospitalRed);
  mark->sprite = "coin";
  mark->raycastTarget = false;
  Label(scene, "Text", &mark->transform(), Vec2(0.5f), Vec2(0.0f), Vec2(28.0f, 28.0f), "!", 20);
  mark->gameObject().SetActive(false);
  orders->exclemenationMark = Ref<GameObject>(&mark->gameObject());

  // The cash counter, top right beside Edit.
  Image* counter = UiImage(scene, "CashCounter", flight, Vec2(1.0f, 1.0f), Vec2(-235.0f, -50.0f), Vec2(160.0f, 56.0f),
                           Palette::PanelNavy);
  counter->raycastTarget = false;
  Image* coinIcon = UiImage(scene, "CoinIcon", &counter->transform(), Vec2(0.5f), Vec2(-52.0f, 0.0f), Vec2(36.0f, 36.0f),
                            Color::Hex(0xFFFFFF));
  coinIcon->sprite = "coin";
  coinIcon->raycastTarget = false;
  cash->cashText = Ref<Text>(Label(scene, "CashText", &counter->transform(), Vec2(0.5f), Vec2(20.0f, 0.0f),
                                   Vec2(100.0f, 40.0f), "0", 26, TextAnchor::MiddleLeft));

  // The hold: one row per cargo kind held, under the fuel gauge.
  Image* holdBar = UiImage(scene, "Hold", flight, Vec2(0.0f, 1.0f), Vec2(165.0f, -160.0f), Vec2(300.0f, 48.0f),
                           Color::Hex(0x1F2A44, 0.0f));  // only the rows show
  holdBar->raycastTarget = false;
  HorizontalLayoutGroup* rowsLayout = holdBar->gameObject().AddComponent<HorizontalLayoutGroup>();
  rowsLayout->spacing = 6.0f;
  rowsLayout->padding = RectOffset{6, 6, 2, 2};
  rowsLayout->childAlignment = TextAnchor::MiddleLeft;
  Image* row = UiImage(scene, "Row", &holdBar->transform(), Vec2(0.5f), Vec2(0.0f), Vec2(80.0f, 44.0f), Palette::PanelNavy);
  row->raycastTarget = false;
  InventoryUiTamplate* rowUi = row->gameObject().AddComponent<InventoryUiTamplate>();
  Image* rowIcon = UiImage(scene, "Icon", &row->transform(), Vec2(0.5f), Vec2(-18.0f, 0.0f), Vec2(36.0f, 36.0f),
                           Color::Hex(0xFFFFFF));
  rowIcon->raycastTarget = false;
  rowUi->icon = Ref<Image>(rowIcon);
  rowUi->QuantityText = Ref<Text>(Label(scene, "Qty", &row->transform(), Vec2(0.5f), Vec2(20.0f, 0.0f), Vec2(36.0f, 40.0f),
                                        "0", 24));
  row->gameObject().SetActive(false);
  hold->inventoryText = Ref<GameObject>(&row->gameObject());

  // The radio panel: caller portrait and the typed call, left of centre.
  Image* radioBg = UiImage(scene, "Radio", canvas, Vec2(0.0f, 0.5f), Vec2(220.0f, 70.0f), Vec2(400.0f, 130.0f),
                           Palette::PanelNavy);
  radioBg->raycastTarget = false;
  callUiHandler* radio = radioBg->gameObject().AddComponent<callUiHandler>();
  Image* caller = UiImage(scene, "Caller", &radioBg->transform(), Vec2(0.5f), Vec2(-150.0f, 0.0f), Vec2(80.0f, 80.0f),
                          Palette::Accent);
  caller->raycastTarget = false;
  radio->callerIcon = Ref<Image>(caller);
  radio->text = Ref<Text>(Label(scene, "RadioText", &radioBg->transform(), Vec2(0.5f), Vec2(45.0f, 0.0f),
                                Vec2(290.0f, 116.0f), "", 20, TextAnchor::MiddleLeft));
  radioBg->gameObject().SetActive(false);
  handler->callUi = Ref<callUiHandler>(radio);

  // The cargo panel: a pick-up button per cargo kind (only those the current order needs here
  // are shown), Take and Close.
  Image* cargoBg = UiImage(scene, "CargoPanel", canvas, Vec2(0.5f), Vec2(100.0f, -20.0f), Vec2(600.0f, 300.0f),
                           Palette::PanelNavy);
  Label(scene, "Title", &cargoBg->transform(), Vec2(0.5f, 1.0f), Vec2(0.0f, -30.0f), Vec2(560.0f, 40.0f), "Cargo", 30);
  Button* take = UiButton(scene, "TakeBtn", &cargoBg->transform(), Vec2(0.5f, 0.0f), Vec2(90.0f, 45.0f), Vec2(160.0f, 56.0f),
                          "TAKE", 26);
  take->interactable = false;
  gm->TakeBtn = Ref<Button>(take);
  float x = -220.0f;
  for (ItemName k : kAllKinds) {
    Image* bg = UiImage(scene, "Pick" + ToString(k), &cargoBg->transform(), Vec2(0.5f), Vec2(x, 25.0f), Vec2(100.0f, 110.0f),
                        Color::Hex(0x2E3D5E));
    x += 110.0f;
    Button* b = bg->gameObject().AddComponent<Button>();
    Image* icon = UiImage(scene, "Icon", &bg->transform(), Vec2(0.5f), Vec2(0.0f, 12.0f), Vec2(56.0f, 56.0f),
                          Color::Hex(0xFFFFFF));
    icon->sprite = IconName(k);
    icon->raycastTarget = false;
    Label(scene, "Name", &bg->transform(), Vec2(0.5f, 0.0f), Vec2(0.0f, 16.0f), Vec2(96.0f, 24.0f), ToString(k), 16);
    Text* count = Label(scene, "Count", &bg->transform(), Vec2(1.0f, 1.0f), Vec2(-16.0f, -14.0f), Vec2(28.0f, 24.0f), "0", 18);
    Image* frame = UiImage(scene, "Frame", &bg->transform(), Vec2(0.5f, 0.0f), Vec2(0.0f, -6.0f), Vec2(100.0f, 6.0f),
                           Palette::Accent);
    frame->raycastTarget = false;
    frame->gameObject().SetActive(false);
    MyPurchaseAbleItem1* item = bg->gameObject().AddComponent<MyPurchaseAbleItem1>();
    item->itemName = k;
    item->ownQuantity = Ref<Text>(count);
    item->HeighLighter = Ref<GameObject>(&frame->gameObject());
    Ref<MyPurchaseAbleItem1> itemRef(item);
    b->onClick.AddListener([itemRef] {
      if (itemRef) itemRef->SelectItem();
    });
    bg->gameObject().SetActive(false);
    gm->alLPurchasedAbleItems.emplace_back(item);
  }
  Button* close = UiButton(scene, "CloseBtn", &cargoBg->transform(), Vec2(0.5f, 0.0f), Vec2(-90.0f, 45.0f),
                           Vec2(160.0f, 56.0f), "CLOSE", 26);
  Ref<Button> takeRef(take);
  Ref<GameObject> cargoPanel(&cargoBg->gameObject());
  close->onClick.AddListener([takeRef, cargoPanel] {
    if (GameObject* frame = MyPurchaseAbleItem1::LastHeighLighter.Get()) frame->SetActive(false);
    if (takeRef) takeRef->interactable = false;
    if (cargoPanel) cargoPanel->SetActive(false);
  });
  cargoBg->gameObject().SetActive(false);

  // The cargo button opens the panel while the plane stands on a runway.
  Button* cargoBtn = UiButton(scene, "CargoBtn", flight, Vec2(1.0f, 0.0f), Vec2(-285.0f, 85.0f), Vec2(120.0f, 64.0f),
                              "CARGO", 26);
  tm->CargoBtn = Ref<Transform>(&cargoBtn->transform());
  Ref<SimpleAirPlaneController> planeRef(plane);
  Ref<AirportRequestHandler> handlerRef(handler);
  Ref<TutorialManager> tmRef(tm);
  Ref<GameManager> gmRef(gm);
  cargoBtn->onClick.AddListener([planeRef, handlerRef, cargoPanel, tmRef, gmRef] {
    SimpleAirPlaneController* p = planeRef.Get();
    if (!p || !PlaneStands(*p) || !cargoPanel) return;
    if (AirportRequestHandler* h = handlerRef.Get()) h->RefreshPanelInventoryItems(p->currentRunway.Get());
    // A plane on the ground has no landing left to choose: the approach's popup goes.
    if (GameManager* g = gmRef.Get(); g && g->landingPOpUp) g->landingPOpUp->gameObject().SetActive(false);
    cargoPanel->SetActive(true);
    if (tmRef) tmRef->ShowInstruction("");
  });

  // The completion panel, shown 3.5 s after an order completes.
  Image* doneBg = UiImage(scene, "OrderCompletePanel", canvas, Vec2(0.5f), Vec2(0.0f, 10.0f), Vec2(460.0f, 250.0f),
                          Palette::PanelNavy);
  Label(scene, "Title", &doneBg->transform(), Vec2(0.5f, 1.0f), Vec2(0.0f, -40.0f), Vec2(420.0f, 50.0f), "Order complete!", 34);
  Label(scene, "Currency", &doneBg->transform(), Vec2(0.5f), Vec2(-40.0f, 10.0f), Vec2(40.0f, 50.0f), "$", 40,
        TextAnchor::MiddleRight);
  orders->completeOrderReward = Ref<Text>(Label(scene, "Reward", &doneBg->transform(), Vec2(0.5f), Vec2(25.0f, 10.0f),
                                                Vec2(90.0f, 50.0f), "0", 40, TextAnchor::MiddleLeft));
  Button* ok = UiButton(scene, "OkBtn", &doneBg->transform(), Vec2(0.5f, 0.0f), Vec2(0.0f, 45.0f), Vec2(180.0f, 60.0f), "OK", 30);
  gm->orderComplete = Ref<Button>(ok);
  doneBg->gameObject().SetActive(false);
  doneBg->gameObject().AddComponent<OrderCompleteDismiss>()->ok = Ref<Button>(ok);
  orders->CompleteOrder = Ref<GameObject>(&doneBg->gameObject());

  // Not enough cash for a purchase.
  Image* broke = UiImage(scene, "OutOfCash", canvas, Vec2(0.5f), Vec2(0.0f), Vec2(440.0f, 200.0f), Palette::PanelNavy);
  Label(scene, "Text", &broke->transform(), Vec2(0.5f), Vec2(0.0f, 30.0f), Vec2(400.0f, 60.0f), "Not enough cash", 32);
  Button* brokeOk = UiButton(scene, "OkBtn", &broke->transform(), Vec2(0.5f, 0.0f), Vec2(0.0f, 45.0f), Vec2(160.0f, 56.0f), "OK", 26);
  Ref<GameObject> brokeRef(&broke->gameObject());
  brokeOk->onClick.AddListener([brokeRef] {
    if (brokeRef) brokeRef->SetActive(false);
  });
  broke->gameObject().SetActive(false);
  cash->OutofcashPanel = Ref<GameObject>(&broke->gameObject());

  // Coins that fly to the counter when cash changes.
  RectTransform* coinGroup = UiNode(scene, "Coins", canvas, Vec2(0.5f), Vec2(0.0f), Vec2(10.0f, 10.0f));
  coinGroup->gameObject().SetActive(false);
  CoinsManager* coins = coinGroup->gameObject().AddComponent<CoinsManager>();
  coins->target = Ref<Transform>(&coinIcon->transform());
  for (int i = 0; i < 10; ++i) {
    const float a = static_cast<float>(i) * 36.0f * Math::Deg2Rad;
    Image* coin = UiImage(scene, "Coin", &coinGroup->transform(), Vec2(0.5f), Vec2(0.0f), Vec2(28.0f, 28.0f),
                          Color::Hex(0xFFFFFF));
    coin->sprite = "coin";
    coin->raycastTarget = false;
    coin->transform().localPosition = Vec3(std::cos(a) * 40.0f, std::sin(a) * 40.0f, 0.0f);
    coins->coinsQueue.emplace_back(&coin->gameObject());
  }
  cash->_cashAnimation = Ref<CoinsManager>(coins);

  HangarBuilder::Build({&scene, gm, tm, plane, cams.mainCamera, canvas, &managers->transform()}, planes);

  // Last on screen: the landing fade covers everything.
  BuildBlackScreen(scene, *gm, canvas, layout);

  coinGroup->gameObject().SetActive(true);
  managers->SetActive(true);
  Log::Info("Islands: {} authored orders, next is number {}", handler->predefinedOrders.size(),
            handler->currentOrderIndex + 1);
  return true;
}

}  // namespace sky
