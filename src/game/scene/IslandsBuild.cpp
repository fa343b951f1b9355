/*
 * Builds the islands scene in steps that share one IslandsBuild: each step reads what earlier ones
 * left there and adds its own pointers. LoadIslandsData comes first and can stop the build with an
 * error; then come the managers (created switched off), the world's art and colliders, the
 * airports, the plane, the cameras, the HUD with its panels, and the landing fade. The steps
 * mostly connect objects by handing Refs to the managers, so a step run too early would work with
 * pointers that are not set yet. WakeIslandsManagers is last, because the managers read their
 * settings and references as they wake.
 */
#include "game/scene/IslandsBuild.h"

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
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Text.h"
#include "game/cargo/AirportRequestHandler.h"
#include "game/cargo/InventoryManager.h"
#include "game/cargo/InventoryUiTamplate.h"
#include "game/cargo/MyPurchaseAbleItem1.h"
#include "game/cargo/OrderManager.h"
#include "game/cargo/OrderScreenUIUpdater.h"
#include "game/core/StrictReader.h"
#include "game/economy/CoinsManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/flight/DecreaseThrotal.h"
#include "game/flight/Runway.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialManager.h"
#include "game/scene/PanelRules.h"
#include "game/scene/ScreenLayout.h"
#include "game/scene/WorldArt.h"

#include <cmath>

namespace sky {

using namespace SceneUi;

namespace {

constexpr float kPlaneHeight = 1.2f;  // the plane's origin above its wheels

// The art builder draws the islands and buildings; they are made solid here (a crash contact
// for the plane), all but the sea sheet and the runway strips, whose bodies the airports have.
void MakeSolid(Transform& t) {
  // Walks the whole tree from `t`, so one call on the world's root covers all of the art.
  GameObject& go = t.gameObject();
  // Returning here also skips whatever hangs below such an object, not just the object itself.
  if (go.name == "Sea" || go.name == "Runway") return;
  // A node without a mesh, or with one that has no triangles, gets no collider, but its children
  // are still visited below.
  if (MeshFilter* f = go.GetComponent<MeshFilter>(); f && f->mesh && !f->mesh->indices.empty()) {
    go.SetLayer(GameLayers::kGround);
    go.AddComponent<MeshCollider>(f->mesh->vertices, f->mesh->indices, false);
  }
  for (Transform* c : t.children()) MakeSolid(*c);
}

// Handed to BuildPlane as the step that makes the visible plane: it builds the model under `root`
// and passes on the parts that have to be driven later, namely propellers, engine lights and
// trails.
PlaneLook ArtPlane(Scene& scene, Transform* root, const WorldLookData& world) {
  PlaneModel m = WorldArt::BuildPlaneModel(scene, root, world.plane);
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

// Turns the data file's path points into curve points one for one, keeping their order; an empty
// list gives an empty path.
std::vector<BezierPoint> Path(const std::vector<PathPointData>& points) {
  std::vector<BezierPoint> out;
  for (const PathPointData& p : points) out.push_back(BezierPoint{p.position, p.inTangent, p.outTangent});
  return out;
}

}  // namespace

// Matches by position: runways[i] belongs to world.airports[i], which holds because
// BuildIslandsAirports adds the runways in the airports' order. The second bound keeps the search
// inside the runways built so far. An unknown name gives null, and of two airports with the same
// name the first is found.
Runway* IslandsBuild::RunwayOf(const std::string& airportName) const {
  for (size_t i = 0; i < world.airports.size() && i < runways.size(); ++i)
    if (world.airports[i].name == airportName) return runways[i];
  return nullptr;
}

// Finds the canvas's layout or adds it on first use, so all callers share one. The canvas must
// exist already, which BuildIslandsHud sees to.
ScreenLayout& IslandsBuild::CanvasLayout() {
  GameObject& go = canvas->gameObject();
  if (ScreenLayout* layout = go.GetComponent<ScreenLayout>()) return *layout;
  return *go.AddComponent<ScreenLayout>();
}

// A plain copy from the data's record to the panel builder's own type. A field added to both must
// be added here too, or the panel keeps its default and the value in hud.json has no effect.
FlightPanelLayout PanelLayoutFrom(const FlightPanelData& d) {
  FlightPanelLayout l;
  l.referenceResolution = d.referenceResolution;
  l.matchWidthOrHeight = d.matchWidthOrHeight;
  l.screenMatchMode = d.screenMatchMode;
  l.minDpPerUnit = d.minDpPerUnit;
  l.maxDpPerUnit = d.maxDpPerUnit;
  l.scale = d.scale;
  l.stretchOverlays = d.stretchOverlays;
  l.throttle = d.throttle;
  l.joystick = d.joystick;
  l.fuelGauge = d.fuelGauge;
  l.fuelBar = d.fuelBar;
  l.turbo = d.turbo;
  l.brakes = d.brakes;
  l.orderBtn = d.orderBtn;
  l.editBtn = d.editBtn;
  l.shield = d.shield;
  l.landingHint = d.landingHint;
  l.hand = d.hand;
  l.landingPopUp = d.landingPopUp;
  l.outOfFuel = d.outOfFuel;
  l.crashPopUp = d.crashPopUp;
  l.instruction = d.instruction;
  l.statusY = d.statusY;
  l.statusStep = d.statusStep;
  l.statusSize = d.statusSize;
  l.texts = d.texts;
  l.style = d.style;
  return l;
}

// Copies one approach's boxes and turns both of its paths into curve points; BuildIslandsAirports
// calls it for each airport with the approach that airport names.
ApproachShape ApproachFrom(const ApproachData& d) {
  ApproachShape a;
  a.guideCentre = d.guideCentre;
  a.guideSize = d.guideSize;
  a.frontPath = Path(d.frontPath);
  a.backPath = Path(d.backPath);
  a.landingAreaCentre = d.landingAreaCentre;
  a.landingAreaSize = d.landingAreaSize;
  return a;
}

// Every order goes to an order destination of the world (orders can only name the world's
// airports, so where the cargo waits needs no check): "PLACE: REASON" for the first that does
// not, empty when all do.
std::string CheckOrdersAgainstWorld(const OrderBook& book, const WorldData& world) {
  // An order without a destination must not match an airport that has no runway name, so None is
  // ruled out before the names are compared.
  auto airportOf = [&](RunWayName id) -> const AirportData* {
    for (const AirportData& a : world.airports)
      if (id != RunWayName::None && a.runwayName == id) return &a;
    return nullptr;
  };
  for (size_t i = 0; i < book.predefinedOrders.size(); ++i) {
    const PredefinedAirportOrder& o = book.predefinedOrders[i];
    const std::string at = ListEntry("predefinedOrders", i);
    const AirportData* to = airportOf(o.id);
    // Two ways to fail share one message: no airport has the name, or it has one but takes no
    // orders.
    if (!to || !to->orderDestination) return at + ".id: " + ToString(o.id) + " is no order destination of the world";
  }
  return {};
}

// Stops at the first failure with the reason in `error`; what was loaded before that stays in `b`,
// so on false the build must not go on. The later steps rely on the data, masks and panel layout
// set here.
bool LoadIslandsData(IslandsBuild& b, std::string& error) {
  const std::filesystem::path& assets = b.context.assetDir;
  // The world first: it names the airports the orders may go to.
  if (!WorldData::Load(WorldData::File(assets), b.world, error)) return false;
  if (!OrderBook::Load(assets / "data" / "orders.json", b.orderBook, error)) return false;
  if (std::string wrong = CheckOrdersAgainstWorld(b.orderBook, b.world); !wrong.empty()) {
    // The check knows only the place and the reason, so the file's name is put in front here.
    error = (assets / "data" / "orders.json").string() + ": " + wrong;
    return false;
  }
  if (!HudData::Load(HudData::File(assets), b.hud, error)) return false;
  // The layers are set up before anything is built, since the managers take the runway mask and
  // the plane takes all the masks.
  b.masks = SetUpFlightLayers(b.scene);
  b.panelLayout = PanelLayoutFrom(b.hud.flightPanel);
  return true;
}

// Creates the managers and fills in what the data alone can give them. References to runways, the
// plane and the HUD are filled in by the later steps, while the managers are still asleep.
void BuildIslandsManagers(IslandsBuild& b) {
  Scene& scene = b.scene;
  // Switched off until woken: their creation reads the settings store (order position, cash)
  // under the names and references set during the build.
  b.managers = Make(scene, "Managers", nullptr);
  b.managers->SetActive(false);
  b.gm = b.managers->AddComponent<GameManager>();
  b.tm = b.managers->AddComponent<TutorialManager>();
  // Whether the tutorial runs is decided when the managers wake, from "TutorialCompleted".
  b.orders = b.managers->AddComponent<OrderManager>();
  b.managers->AddComponent<OrderScreenUIUpdater>();
  // The hold, the requests and the cash are children of the managers' object, so switching that
  // one object on wakes them all.
  b.hold = Make(scene, "CargoHold", &b.managers->transform())->AddComponent<InventoryManager>();
  // Only the sprite's name is stored here; BuildIslandsHud registers the picture under the same
  // name, so both must get it from CargoIconSprite.
  for (const CargoKindLook& k : b.hud.cargoKinds) b.hold->allItemicons.push_back({k.kind, CargoIconSprite(k.kind)});
  b.requests = Make(scene, "Requests", &b.managers->transform())->AddComponent<AirportRequestHandler>();
  // Orders are taken at the home airport: the position is read and written under its name.
  b.requests->airportID = b.world.home;
  b.requests->runwayMask = b.masks.runway;
  b.orderBook.ApplyTo(*b.requests);
  b.cash = Make(scene, "Cash", &b.managers->transform())->AddComponent<CurrencyManager>();
}

// The art has to be complete before MakeSolid walks it, because anything added to it afterwards
// would have no collider.
void BuildIslandsWorld(IslandsBuild& b) {
  WorldArt::ApplyLook(b.scene, b.world.look, true);
  WorldArt::BuildSun(b.scene, b.world.look);
  b.worldArt = WorldArt::BuildWorld(b.scene, b.world);
  MakeSolid(b.worldArt->transform());
  // MakeSolid leaves out the sea's sheet, so the sea gets a separate body, made from the same
  // centre, tile count and tile size as the world data gives.
  BuildSeaBody(b.scene, "SeaBody", b.world.sea.centre, b.world.sea.tilesPerSide, b.world.sea.tileSize);
}

// Needs the managers, as each runway is given the request handler and the game manager gets the
// list of runways. The camera rig is made here because the airports are built with it, and
// BuildIslandsCameras uses the same one.
void BuildIslandsAirports(IslandsBuild& b) {
  Scene& scene = b.scene;
  b.cameraRig = &Make(scene, "Cameras", nullptr)->transform();
  for (const AirportData& a : b.world.airports) {
    AirportSetup setup;
    setup.objectName = a.name;
    setup.runwayName = a.runwayName;
    setup.displayName = a.displayName;
    setup.runwayPosition = a.runwayCentre;
    setup.headingYaw = a.heading;
    setup.runway = b.world.flight.runway;
    setup.dressed = false;  // the world's art dresses it
    setup.storeItems = a.mystoreItems;
    setup.tutorialRole = a.tutorialRole;
    setup.approach = ApproachFrom(*b.world.Approach(a.approach));
    const Airport built = BuildAirport(scene, setup, b.cameraRig);
    built.runway->airportRequestHandler = Ref<AirportRequestHandler>(b.requests);
    b.airports.push_back(built);
    // One runway per airport in the world's order, without skipping any: RunwayOf and the beacons
    // below pair the two lists by index.
    b.runways.push_back(built.runway);
  }
  // Can only be looked up after the loop, when the home airport's runway is in the list.
  b.home = b.RunwayOf(b.world.home);
  // The plane starts standing on the home runway, as if put back there: its guide ignores it
  // until it has left the guide.
  b.home->d->Default = true;
  b.home->homeAirport = true;
  for (Runway* r : b.runways) b.gm->AllRunways.emplace_back(r);

  // A beacon over every airport: the direction arrow the runways show for the next airport.
  GameObject* arrows = Make(scene, "Arrows", nullptr);
  for (size_t i = 0; i < b.runways.size(); ++i) {
    Runway* r = b.runways[i];
    MeshPtr cone = MeshLibrary::Cone(4.0f, 9.0f, 10, Palette::Accent);
    // Named by the airport's identifier; an airport the orders do not name gets its own name.
    const std::string id = r->runwayName == RunWayName::None ? b.world.airports[i].name : ToString(r->runwayName);
    GameObject* arrow =
        WorldArt::MakeMeshObject(scene, "Arrow_" + id, cone, WorldArt::GlowMaterial(), &arrows->transform(), false);
    // Placed in world space 40 units above the runway's origin: a runway at height 12 has its
    // beacon at 52.
    arrow->transform().SetPosition(r->transform().position() + Vec3(0.0f, 40.0f, 0.0f));
    arrow->transform().SetEulerAngles(Vec3(180.0f, 0.0f, 0.0f));  // pointing down at the runway
    // Hidden from the start; the game manager gets it below together with its runway's name, so
    // the right one can be picked and shown.
    arrow->SetActive(false);
    b.gm->arrows.push_back(ArrowsWRTAirport{r->runwayName, Ref<GameObject>(arrow)});
  }
}

// The home runway must exist, as the plane is placed on it and turned to its heading. With the
// runway at height 10 the plane's origin is at 11.2, which puts the wheels on the surface.
void BuildIslandsPlane(IslandsBuild& b) {
  b.plane = BuildPlane(b.scene, b.home->transform().position() + Vec3(0.0f, kPlaneHeight, 0.0f),
                       b.HomeAirport().heading, b.masks, b.world.flight.handling,
                       [&b](Scene& s, Transform* root) { return ArtPlane(s, root, b.world.look); });
  b.gm->PlaneController = Ref<SimpleAirPlaneController>(b.plane);
}

// Follows the finished plane, so it runs after BuildIslandsPlane.
void BuildIslandsCameras(IslandsBuild& b) {
  const FlightCamera cams = BuildFlightCamera(b.scene, *b.plane, b.cameraRig, b.world.flight, b.world.look.skyZenith);
  b.mainCamera = cams.mainCamera;
  b.flightCam = cams.flightCam;
  b.flightVcam = cams.follow;
  // The real camera and the follow camera's lens get the same view distance, so the world is cut
  // off at the same range whichever of the two values is in force.
  if (Camera* cam = cams.mainCamera->GetComponent<Camera>()) cam->farClipPlane = b.world.viewDistance;
  cams.follow->lens.farClipPlane = b.world.viewDistance;
  // The listener sits on the main camera, so sounds are heard from where the player looks and not
  // from the plane.
  cams.mainCamera->AddComponent<AudioListener>();
}

// Registers the pictures by name, then builds the flight panel. The canvas and flight panel it
// stores are the parents of the order mark, the counters and the other panels, so those steps come
// after it.
void BuildIslandsHud(IslandsBuild& b) {
  // Each kind's own shape (hud.json has checked that it is a symbol), painted when first drawn.
  for (const CargoKindLook& k : b.hud.cargoKinds)
    if (!ShapeSprites::RegisterSymbol(CargoIconSprite(k.kind), k.icon, b.hud.sprites.cargoIconSize, k.color))
      Log::Error("hud.json: cargoKinds: {} has no icon \"{}\"", ToString(k.kind), k.icon);
  // BuildOrderMark asks for its picture by this same name.
  RegisterDiscSprite("coin", b.hud.sprites.coinSize, b.hud.sprites.coinColor);
  ShapeSprites::RegisterHud();
  for (const PortraitData& c : b.hud.callers)
    // At the radio's portrait size: the radio sizes the picture to its own pixels.
    ShapeSprites::RegisterPortrait(c.name, PortraitLook{c.background, c.skin, c.hair, c.outfit, c.headwear},
                                   static_cast<int>(b.hud.radio.caller.size.y));
  const FlightPanel panel = BuildFlightPanel(b.scene, *b.gm, *b.tm, *b.plane, b.runways, b.panelLayout);
  // The status lines are only for reading; left as touch targets they could catch presses meant
  // for controls under them.
  for (Text* t : panel.statusTexts) t->raycastTarget = false;
  b.canvas = panel.canvas;
  b.flightPanel = panel.flight;
  Make(b.scene, "EventSystem", nullptr)->AddComponent<EventSystem>();
}

// The mark starts hidden, and the order manager gets the reference through which it can show it.
void BuildOrderMark(IslandsBuild& b) {
  const OrderMarkData& d = b.hud.orderMark;
  Image* mark = Panel(b.scene, "OrderMark", b.flightPanel, d.mark, false);
  mark->sprite = "coin";
  Label(b.scene, "Text", &mark->transform(), d.text);
  mark->gameObject().SetActive(false);
  b.orders->exclemenationMark = Ref<GameObject>(&mark->gameObject());
}

void BuildCashCounter(IslandsBuild& b) {
  const CashCounterData& d = b.hud.cashCounter;
  Image* counter = Panel(b.scene, "CashCounter", b.flightPanel, d.counter, false);
  // Kept in the build because BuildCoins makes this icon the place its coins fly to; the counter
  // must therefore be built before the coins.
  b.coinIcon = Panel(b.scene, "CoinIcon", &counter->transform(), d.coin, false);
  b.coinIcon->sprite = ShapeSprites::kCoin;
  b.coinIcon->preserveAspect = true;
  Text* cashText = Label(b.scene, "CashText", &counter->transform(), d.cash);
  Bold(cashText);
  // The counter's text is filled by the currency manager, which has slept so far and gets its
  // label here in time for waking.
  b.cash->cashText = Ref<Text>(cashText);
}

// Builds the bar and a single row for the cargo on board. The row stays hidden and goes to the
// inventory manager, with its icon and quantity text reachable through the row's own component.
void BuildHoldBar(IslandsBuild& b) {
  const HoldData& d = b.hud.hold;
  Image* bar = Panel(b.scene, "Hold", b.flightPanel, d.bar, false);  // only the rows show
  HorizontalLayoutGroup* rows = bar->gameObject().AddComponent<HorizontalLayoutGroup>();
  rows->spacing = d.spacing;
  // The padding is whole units, so fractions from the data are cut off and not rounded: 7.9
  // becomes 7.
  rows->padding = RectOffset{static_cast<int>(d.padding.x), static_cast<int>(d.padding.y),
                             static_cast<int>(d.padding.z), static_cast<int>(d.padding.w)};
  rows->childAlignment = TextAnchor::MiddleLeft;
  Image* row = Panel(b.scene, "Row", &bar->transform(), d.row, false);
  InventoryUiTamplate* rowUi = row->gameObject().AddComponent<InventoryUiTamplate>();
  rowUi->icon = Ref<Image>(Panel(b.scene, "Icon", &row->transform(), d.icon, false));
  Text* quantity = Label(b.scene, "Qty", &row->transform(), d.quantity);
  Bold(quantity);
  rowUi->QuantityText = Ref<Text>(quantity);
  row->gameObject().SetActive(false);
  b.hold->inventoryText = Ref<GameObject>(&row->gameObject());
}

// Needs the canvas, the flight panel and the plane. The panel and its pick buttons are built once
// and hidden, and showing them later is a matter of switching objects on.
void BuildCargoPanel(IslandsBuild& b) {
  Scene& scene = b.scene;
  const CargoPanelData& d = b.hud.cargo;
  // A pick-up button per cargo kind (only those the current order needs here are shown),
  // Take and Close.
  Image* bg = Panel(scene, "CargoPanel", b.canvas, d.panel);
  Label(scene, "Title", &bg->transform(), d.title);
  Button* take = MakeButton(scene, "TakeBtn", &bg->transform(), d.take);
  AddIcon(take, ShapeSprites::kIconCheck);
  // Take cannot be pressed at first; the game manager and the panel's control both get the button,
  // so they can enable it.
  take->interactable = false;
  b.gm->TakeBtn = Ref<Button>(take);
  // A working copy that moves on by pickStep after each kind. With a start of (0, 100) and a step
  // of (50, 0), the third button is at (100, 100).
  UiBoxData at = d.pick;
  for (const CargoKindLook& k : b.hud.cargoKinds) {
    Image* pick = Panel(scene, "Pick" + ToString(k.kind), &bg->transform(), at);
    at.pos += d.pickStep;
    Button* button = pick->gameObject().AddComponent<Button>();
    Image* icon = Panel(scene, "Icon", &pick->transform(), d.pickIcon, false);
    icon->sprite = CargoIconSprite(k.kind);
    // Copied for each kind so that the kind's name can replace the text without changing the
    // loaded data.
    UiTextData name = d.pickName;
    name.text = ToString(k.kind);
    Label(scene, "Name", &pick->transform(), name);
    Text* count = Label(scene, "Count", &pick->transform(), d.pickCount);
    Bold(count);
    Image* frame = Panel(scene, "Frame", &pick->transform(), d.pickFrame, false);
    // The frame marks a selected item; it starts off, and the item below holds it as its
    // highlighter.
    frame->gameObject().SetActive(false);
    MyPurchaseAbleItem1* item = pick->gameObject().AddComponent<MyPurchaseAbleItem1>();
    item->itemName = k.kind;
    item->ownQuantity = Ref<Text>(count);
    item->HeighLighter = Ref<GameObject>(&frame->gameObject());
    Ref<MyPurchaseAbleItem1> itemRef(item);
    // The listener holds a Ref and tests it at the click, so a click after the item is gone does
    // nothing.
    button->onClick.AddListener([itemRef] {
      if (itemRef) itemRef->SelectItem();
    });
    pick->gameObject().SetActive(false);
    b.gm->alLPurchasedAbleItems.emplace_back(item);
  }
  Button* close = MakeButton(scene, "CloseBtn", &bg->transform(), d.close);
  AddIcon(close, ShapeSprites::kIconCross);
  // The control sits on the panel it opens and closes, and gets its references here before the
  // panel is hidden.
  CargoPanelControl* control = bg->gameObject().AddComponent<CargoPanelControl>();
  control->plane = Ref<SimpleAirPlaneController>(b.plane);
  control->requests = Ref<AirportRequestHandler>(b.requests);
  control->gameManager = Ref<GameManager>(b.gm);
  control->tutorial = Ref<TutorialManager>(b.tm);
  control->take = Ref<Button>(take);
  Ref<CargoPanelControl> controlRef(control);
  close->onClick.AddListener([controlRef] {
    if (controlRef) controlRef->Close();
  });
  // Hidden only when all is in place; the close button lies inside it and the cargo button
  // outside, on the flight panel, so the panel can still be opened while it is off.
  bg->gameObject().SetActive(false);
  b.cargoPanel = &bg->gameObject();

  // The flight panel's cargo button opens it (while the plane stands on a runway).
  Button* cargoBtn = MakeButton(scene, "CargoBtn", b.flightPanel, d.cargoButton);
  AddIcon(cargoBtn, ShapeSprites::kIconBox);
  b.tm->CargoBtn = Ref<Transform>(&cargoBtn->transform());
  cargoBtn->onClick.AddListener([controlRef] {
    if (controlRef) controlRef->Open();
  });
}

// A notice that starts hidden. The currency manager gets the reference to show it, and its button
// only hides it again, changing nothing else.
void BuildOutOfCashPanel(IslandsBuild& b) {
  const OutOfCashData& d = b.hud.outOfCash;
  Image* broke = Panel(b.scene, "OutOfCash", b.canvas, d.panel);
  Label(b.scene, "Text", &broke->transform(), d.text);
  Button* ok = MakeButton(b.scene, "OkBtn", &broke->transform(), d.ok);
  Ref<GameObject> brokeRef(&broke->gameObject());
  ok->onClick.AddListener([brokeRef] {
    if (brokeRef) brokeRef->SetActive(false);
  });
  broke->gameObject().SetActive(false);
  b.cash->OutofcashPanel = Ref<GameObject>(&broke->gameObject());
}

void BuildCoins(IslandsBuild& b) {
  const CoinsData& d = b.hud.coins;
  // Coins that fly to the counter when cash changes; woken with the managers.
  RectTransform* group = UiNode(b.scene, "Coins", b.canvas, Vec2(0.5f), Vec2(0.0f), Vec2(10.0f, 10.0f));
  // Off before the component is added, so the coins manager does not wake before its target and
  // its coins are set.
  group->gameObject().SetActive(false);
  CoinsManager* coins = group->gameObject().AddComponent<CoinsManager>();
  coins->target = Ref<Transform>(&b.coinIcon->transform());
  // Spreads the coins evenly round a circle; a count of zero would divide by zero, so the step is
  // then 0 and the loop makes none. Four coins are 90 degrees apart, and with a radius of 30 they
  // lie at (30, 0), (0, 30), (-30, 0) and (0, -30).
  const float step = d.count > 0 ? 360.0f / static_cast<float>(d.count) : 0.0f;
  for (int i = 0; i < d.count; ++i) {
    const float a = static_cast<float>(i) * step * Math::Deg2Rad;
    Image* coin = UiImage(b.scene, "Coin", &group->transform(), Vec2(0.5f), Vec2(0.0f), d.size, d.color);
    coin->sprite = ShapeSprites::kCoin;
    coin->raycastTarget = false;
    coin->transform().localPosition = Vec3(std::cos(a) * d.radius, std::sin(a) * d.radius, 0.0f);
    coins->coinsQueue.emplace_back(&coin->gameObject());
  }
  b.cash->_cashAnimation = Ref<CoinsManager>(coins);
  // Kept so that WakeIslandsManagers can switch the group on.
  b.coins = &group->gameObject();
}

// Must follow all the steps that build panels, since hud.json names screen elements by path and
// they are looked up here. Renaming an object in one of those steps breaks the paths that mention
// it.
void BuildLandingFade(IslandsBuild& b) {
  BuildBlackScreen(b.scene, *b.gm, b.canvas, b.panelLayout);
  // Every panel exists now: the upright and touch places of hud.json can be given to them.
  ScreenLayout* layout = &b.CanvasLayout();
  // A path that leads nowhere is logged with its list's name and skipped, so one wrong entry does
  // not stop the others or the build.
  auto element = [&](const std::string& list, const std::string& path) -> GameObject* {
    GameObject* go = b.scene.Find(path, true);
    if (!go) Log::Error("hud.json: {}: no screen element at \"{}\"", list, path);
    return go;
  };
  // The three place lists are treated alike and differ only in the set they are added to: upright
  // screens, touch screens, and upright touch screens. An element without a RectTransform is
  // passed over.
  for (const PortraitPlace& p : b.hud.portrait)
    if (GameObject* go = element("portrait", p.path))
      if (auto* rt = go->GetComponent<RectTransform>()) layout->Add(*rt, UiPlace{p.anchor, p.pos, p.size});
  for (const PortraitPlace& p : b.hud.touch)
    if (GameObject* go = element("touch", p.path))
      if (auto* rt = go->GetComponent<RectTransform>()) layout->AddTouch(*rt, UiPlace{p.anchor, p.pos, p.size});
  for (const PortraitPlace& p : b.hud.uprightTouch)
    if (GameObject* go = element("uprightTouch", p.path))
      if (auto* rt = go->GetComponent<RectTransform>()) layout->AddUprightTouch(*rt, UiPlace{p.anchor, p.pos, p.size});
  for (const TouchFont& f : b.hud.touchFonts)
    if (GameObject* go = element("touchFonts", f.path)) {
      if (Text* t = go->GetComponent<Text>())
        layout->AddTouchFont(*t, f.fontSize);
      else
        Log::Error("hud.json: touchFonts: \"{}\" is not a text", f.path);
    }
  // Once at the end, so that the places are chosen with all the sets filled.
  layout->Apply();
}

// The last step, when every reference is set. The coins go first, so the currency manager finds
// its animation awake when it wakes itself. The log line comes after waking, because the order
// position is read then; the index counts from 0, so index 0 is logged as number 1.
void WakeIslandsManagers(IslandsBuild& b) {
  if (b.coins) b.coins->SetActive(true);
  b.managers->SetActive(true);
  Log::Info("Islands: {} airports, {} authored orders, next is number {}", b.runways.size(),
            b.requests->predefinedOrders.size(), b.requests->currentOrderIndex + 1);
}

}  // namespace sky
