// The islands come from their data files: an airport added to world.json is built with its
// runway, landing area, guide, arrow and status line, and a plane put on it stands on it; a bad world file
// stops the start naming the file, the place and the reason.
#include "DrivenRun.h"
#include "engine/physics/Collider.h"
#include "engine/ui/RectTransform.h"
#include "game/cargo/runwayOrder.h"
#include "game/flight/Runway.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace sky {
namespace {

// A copy of the game's data files, with world.json edited.
void WriteAssets(const std::filesystem::path& dir, const std::function<void(Json&)>& editWorld) {
  std::filesystem::create_directories(dir / "data");
  // Every other data file as shipped, so that subsystems adding files of their own still start.
  for (const auto& f : std::filesystem::directory_iterator(test::AssetDir() / "data")) {
    if (f.is_directory())  // the strings tables
      std::filesystem::copy(f.path(), dir / "data" / f.path().filename(), std::filesystem::copy_options::recursive);
    else if (f.path().extension() == ".json" && f.path().filename() != "world.json")
      std::filesystem::copy_file(f.path(), dir / "data" / f.path().filename());
  }
  std::ifstream in(test::AssetDir() / "data" / "world.json");
  Json world = Json::parse(in);
  editWorld(world);
  std::ofstream(dir / "data" / "world.json") << world.dump(2);
}

// A fifth airport: a rocky islet with a lighthouse keeper's shed, selling tools.
void AddLighthouse(Json& w) {
  Json a = w["airports"][1];  // the hospital's island as a start
  a["name"] = "Lighthouse_Rock";
  a["runwayName"] = "None";
  a["tutorialRole"] = "None";  // the hospital stays the tutorial's destination
  a["orderDestination"] = false;
  a["displayName"] = "Lighthouse Rock";
  a["runwayCentre"] = {420.0f, 5.0f, 250.0f};
  a["mystoreItems"] = {"Tools"};
  a["island"]["seed"] = 71;
  a["scenery"] = {{"blocks", {{{"name", "Shed"}, {"offset", {20, 0, 30}}, {"size", {6, 4, 6}}, {"color", "#C9D3D6"}}}}};
  w["airports"].push_back(a);
}

struct IslandsRun : test::DrivenRun {
  std::string error;
  bool started = false;

  explicit IslandsRun(const std::filesystem::path& assets, bool pastFirstRun = true, AppOptions o = {})
      : DrivenRun(StartLater{}) {
    o.assetDir = assets.string();
    o.sceneName = "islands";
    started = TryStart(o, error);
    // Past the first run: these checks are about the world, not the tutorial.
    if (started && pastFirstRun) LeaveTheFirstRun();
  }
};

TEST(IslandsData, AFifthAirportInTheWorldFileIsBuilt) {
  test::TempDir assets;
  WriteAssets(assets.path(), AddLighthouse);
  IslandsRun run(assets.path());
  ASSERT_TRUE(run.started) << run.error;

  const std::string rockRunway = "Runway[nameOfAirport=Lighthouse Rock]";
  run.Frames("built", 2);
  EXPECT_EQ(run.Get("built", rockRunway + ".transform.position"), Json::parse("[420.0, 5.0, 250.0]"));
  EXPECT_EQ(run.Get("built", rockRunway + ".mystoreItems"), Json::parse(R"(["Tools"])"));
  EXPECT_FALSE(run.Get("built", "LandingArea[runway.nameOfAirport=Lighthouse Rock].runway").is_null());
  EXPECT_EQ(run.Get("built", "GameManager.AllRunways").size(), 5u);
  // Put down on it, the plane finds the runway under its wheels.
  run.Do("put down",
         R"({"cmd":"place","target":"SimpleAirPlaneController","position":[420,6.2,250],"euler":[0,-90,0]})");
  run.Frames("put down", 30);
  EXPECT_EQ(run.Get("put down", "SimpleAirPlaneController.currentRunway.nameOfAirport"), "Lighthouse Rock");

  Scene& scene = run.session->scene();
  Runway* rock = nullptr;
  for (Runway* r : scene.FindObjectsOfType<Runway>())
    if (r->nameOfAirport == "Lighthouse Rock") rock = r;
  ASSERT_NE(rock, nullptr);
  ASSERT_TRUE(rock->d);
  EXPECT_TRUE(rock->d->gameObject().GetComponent<Collider>()->bounds().Contains(Vec3(420.0f, 7.0f, 250.0f)));
  EXPECT_NE(scene.Find("Canvas/Lighthouse Rock Status", true), nullptr);
  EXPECT_NE(scene.Find("Arrows/Arrow_Lighthouse_Rock", true), nullptr);
  // Orders do not go there: the order screen keeps its four cards.
  for (runwayOrder* card : scene.FindObjectsOfType<runwayOrder>(true))
    EXPECT_NE(card->nameOfPort->text, "Lighthouse Rock");
  EXPECT_EQ(scene.FindObjectsOfType<runwayOrder>(true).size(), 4u);
  // Its island and scenery are drawn and solid.
  GameObject* world = scene.Find("World");
  ASSERT_NE(world, nullptr);
  EXPECT_NE(world->transform().Find("Lighthouse_Rock Island"), nullptr);
  Transform* shed = world->transform().Find("Shed");
  ASSERT_NE(shed, nullptr);
  EXPECT_NE(shed->gameObject().GetComponent<Collider>(), nullptr);
}

// A data file of `dir`'s copy, edited in place.
void EditData(const std::filesystem::path& dir, const std::string& file, const std::function<void(Json&)>& edit) {
  Json j;
  {
    std::ifstream in(dir / "data" / file);
    j = Json::parse(in);
  }
  edit(j);
  std::ofstream(dir / "data" / file, std::ios::trunc) << j.dump(2);
}

// A fifth airport that takes orders, under a name the game does not ship, whose order (the
// second authored one) asks for a crate of tools from the hub; the order screen gets a third
// column so its card has room.
constexpr float kBeaconX = 500.0f, kBeaconZ = 300.0f;
void WriteAssetsWithBeaconPoint(const std::filesystem::path& dir) {
  WriteAssets(dir, [](Json& w) {
    Json a = w["airports"][0];  // the hub's island, without its scenery
    a["name"] = "Beacon_Point";
    a["runwayName"] = "Beacon_Point";
    a["displayName"] = "Beacon Point";
    a["runwayCentre"] = {kBeaconX, 5.0f, kBeaconZ};
    a["mystoreItems"] = {"Food"};
    for (const char* kind : {"houses", "blocks", "hospitals", "windTurbines", "forests"})
      a["scenery"][kind] = Json::array();
    w["airports"].push_back(a);
  });
  EditData(dir, "orders.json", [](Json& o) {
    Json order = o["predefinedOrders"][0];
    order["analyticsEventName"] = "beacon_tools";
    order["id"] = "Beacon_Point";
    order["orderItems"] =
        Json::parse(R"([{"canBeFoundOn":"Island_Hub","itemName":"Tools","quantity":1,"orderCost":70}])");
    o["predefinedOrders"].insert(o["predefinedOrders"].begin() + 1, order);
  });
  EditData(dir, "orderscreen.json", [](Json& s) {
    s["screen"]["columns"] = 3;
    s["screen"]["panel"]["size"] = {900, 616};
  });
}

TEST(IslandsData, AFifthAirportFromDataTakesAnOrderAndPaysIt) {
  test::TempDir assets;
  WriteAssetsWithBeaconPoint(assets.path());
  IslandsRun d(assets.path());
  ASSERT_TRUE(d.started) << d.error;
  d.Frames("start", 2);
  const double cashAtStart = d.Get("CurrencyManager.currentCash").get<double>();
  EXPECT_EQ(d.Get("start", "Runway[runwayName=Beacon_Point].nameOfAirport"), "Beacon Point");
  // The order screen has a card for it beside the shipped four.
  EXPECT_EQ(d.Get("cards", "runwayOrder[BtnCat=Beacon_Point].nameOfPort.text"), "Beacon Point");
  EXPECT_EQ(d.Get("cards", "runwayOrder[BtnCat=Hospital].nameOfPort.text"), "Hospital");

  // The position past the first authored order: the new airport's order is next.
  d.Set("next order", "AirportRequestHandler.currentOrderIndex", "1");
  d.Press("order", "Canvas/Flight/OrderBtn");
  EXPECT_EQ(d.Get("order", "AirportRequestHandler.requests.analyticsEventName"), "beacon_tools");
  EXPECT_EQ(d.Get("order", "AirportRequestHandler.requests.id"), "Beacon_Point");
  d.Advance("call", 0.5);

  // The tools are at the hub: loaded before leaving; the beacon then points at the new airport.
  d.Press("cargo", "Canvas/Flight/CargoBtn");
  EXPECT_EQ(d.Get("cargo", "MyPurchaseAbleItem1[itemName=Tools].gameObject.active"), true);
  d.Press("take", "Canvas/CargoPanel/TakeBtn");
  EXPECT_EQ(d.Get("take", "InventoryManager.inventory"), Json::parse(R"([{"itemName":"Tools","quantity":1}])"));
  d.Press("close cargo", "Canvas/CargoPanel/CloseBtn");
  EXPECT_TRUE(d.session->scene().Find("Arrows/Arrow_Beacon_Point", true)->activeSelf());

  d.TakeOff("take-off at the hub");
  d.OnApproach("beacon point", kBeaconX, kBeaconZ);
  d.Advance("landing", 14);
  EXPECT_EQ(d.Get("landing", "Runway[runwayName=Beacon_Point].landingCompleted"), true);
  EXPECT_EQ(d.Get("landing", "SimpleAirPlaneController.planeIsDead"), false);
  EXPECT_EQ(d.Get("delivered", "InventoryManager.inventory"), Json::array());
  EXPECT_EQ(d.Get("delivered", "AirportRequestHandler.requests"), nullptr);
  EXPECT_EQ(d.Get("delivered", "AirportRequestHandler.currentOrderIndex"), 2);

  d.Advance("completion", 3.6);
  EXPECT_EQ(d.Get("completion", "OrderManager.completeOrderReward"), "70");
  d.Press("claim", "Canvas/OrderCompletePanel/Panel/ClaimBtn");
  EXPECT_DOUBLE_EQ(d.Get("claim", "CurrencyManager.currentCash").get<double>(), cashAtStart + 70.0);
}

// On an upright phone the order screen grows a row for the fifth card: every card lies inside
// the panel and the safe area, clear of the others, and the new airport's Accept takes the
// player's tap.
TEST(IslandsData, AFifthAirportsCardIsShownAndTakesATapOnAPhone) {
  test::TempDir assets;
  WriteAssetsWithBeaconPoint(assets.path());
  AppOptions phone;
  phone.windowWidth = 1080;
  phone.windowHeight = 2340;
  IslandsRun d(assets.path(), true, phone);
  ASSERT_TRUE(d.started) << d.error;
  d.Set("next order", "AirportRequestHandler.currentOrderIndex", "1");
  d.Press("order", "Canvas/Flight/OrderBtn");
  d.Advance("call", 0.5);
  d.Press("orders", "Canvas/Flight/OrdersBtn");
  d.Advance("order screen", 0.5);
  const Json screen = d.Do("order screen", R"({"cmd":"screen"})");
  const float W = screen["window"]["width"].get<float>(), H = screen["window"]["height"].get<float>();
  const Json& safe = screen["safeArea"];
  auto inside = [](const Json& r, float left, float top, float right, float bottom) {
    return r[0].get<float>() >= left - 0.6f && r[1].get<float>() >= top - 0.6f &&
           r[0].get<float>() + r[2].get<float>() <= right + 0.6f &&
           r[1].get<float>() + r[3].get<float>() <= bottom + 0.6f;
  };
  Json panel;
  for (const Json& p : screen["panels"])
    if (p["path"] == "Canvas/OrderScreen") panel = p;
  ASSERT_TRUE(panel.is_object()) << screen["panels"].dump();
  Scene& scene = d.session->scene();
  GameObject* plate = scene.Find("Canvas/OrderScreen/Panel", true);
  ASSERT_NE(plate, nullptr);
  const Rect p = plate->GetComponent<RectTransform>()->ScreenRect();
  const float pl = p.x, pt = H - p.y - p.height, pr = p.x + p.width, pb = H - p.y;
  std::vector<Rect> placed;
  for (const char* airport : {"Island_Hub", "Hospital", "Wind_Turbine", "Foggy_Island", "Beacon_Point"}) {
    SCOPED_TRACE(airport);
    GameObject* card = scene.Find(std::string("Canvas/OrderScreen/Panel/Card_") + airport, true);
    ASSERT_NE(card, nullptr);
    const Rect c = card->GetComponent<RectTransform>()->ScreenRect();
    for (const Rect& o : placed)
      EXPECT_FALSE(c.x < o.x + o.width && o.x < c.x + c.width && c.y < o.y + o.height && o.y < c.y + c.height)
          << "over another card";
    placed.push_back(c);
    const Json rect = Json::array({c.x, H - c.y - c.height, c.width, c.height});
    EXPECT_TRUE(inside(rect, safe["left"].get<float>(), safe["top"].get<float>(), W - safe["right"].get<float>(),
                       H - safe["bottom"].get<float>()))
        << "outside the safe area: " << rect.dump();
    EXPECT_TRUE(inside(rect, pl, pt, pr, pb)) << "outside the order panel: " << rect.dump();
  }
  // The new airport's Accept, tapped where it is drawn.
  const std::string accept = "Canvas/OrderScreen/Panel/Card_Beacon_Point/AcceptBtn";
  Json control;
  for (const Json& c : screen["controls"])
    if (c["path"] == accept) control = c;
  ASSERT_TRUE(control.is_object()) << "no Accept on the new airport's card";
  EXPECT_TRUE(control["takesTaps"].get<bool>());
  EXPECT_TRUE(inside(control["rect"], safe["left"].get<float>(), safe["top"].get<float>(),
                     W - safe["right"].get<float>(), H - safe["bottom"].get<float>()));
  const Json& r = control["rect"];
  const Json took = d.Do("accept", R"({"cmd":"tap","x":)" + std::to_string(r[0].get<float>() + r[2].get<float>() / 2) +
                                       R"(,"y":)" + std::to_string(r[1].get<float>() + r[3].get<float>() / 2) + "}");
  ASSERT_TRUE(took["took"].is_object()) << took.dump();
  EXPECT_EQ(took["took"]["path"], accept);
  d.Advance("accepted", 0.3);
  // Taken: the screen closes and the arrow shows where the tools wait.
  EXPECT_EQ(d.Get("accepted", "OrderScreenUIUpdater.panel.active"), false);
  EXPECT_TRUE(scene.Find("Arrows/Arrow_Island_Hub", true)->activeSelf());
}

// The home airport is the world's say too: the plane starts there and the Order button there
// gives the next order.
TEST(IslandsData, OrdersAreTakenAtTheHomeTheWorldNames) {
  test::TempDir assets;
  WriteAssetsWithBeaconPoint(assets.path());
  EditData(assets.path(), "world.json", [](Json& w) { w["home"] = "Beacon_Point"; });
  IslandsRun d(assets.path());
  ASSERT_TRUE(d.started) << d.error;
  d.Frames("start", 2);
  EXPECT_EQ(d.Get("start", "SimpleAirPlaneController.currentRunway.runwayName"), "Beacon_Point");
  EXPECT_EQ(d.Get("start", "Runway[runwayName=Beacon_Point].homeAirport"), true);
  EXPECT_EQ(d.Get("start", "Runway[runwayName=Island_Hub].homeAirport"), false);
  d.Press("order", "Canvas/Flight/OrderBtn");
  EXPECT_EQ(d.Get("order", "AirportRequestHandler.requests.analyticsEventName"), "hospital_batteries");
}

// Which runways wait for the tutorial to end is the world's say: here the new airport waits
// and the foggy island, given no role, is not held back.
TEST(IslandsData, TheTutorialClosesTheRunwaysTheWorldSays) {
  test::TempDir assets;
  WriteAssetsWithBeaconPoint(assets.path());
  EditData(assets.path(), "world.json", [](Json& w) {
    for (Json& a : w["airports"]) {
      if (a["name"] == "Beacon_Point") a["tutorialRole"] = "Closed";
      if (a["name"] == "Foggy_Island") a["tutorialRole"] = "None";
    }
  });
  IslandsRun d(assets.path(), false);
  ASSERT_TRUE(d.started) << d.error;
  d.Frames("first run", 2);
  ASSERT_EQ(d.Get("first run", "TutorialManager.isTutorial"), true);
  // The tutorial holds back exactly the runways the world closes, whatever their names.
  Scene& scene = d.session->scene();
  TutorialManager* tm = scene.FindObjectOfType<TutorialManager>();
  ASSERT_NE(tm, nullptr);
  std::vector<std::string> closed;
  for (const Ref<GameObject>& o : tm->TutorialRunway)
    if (GameObject* go = o.Get())
      if (Runway* r = go->GetComponent<Runway>()) closed.push_back(ToString(r->runwayName));
  EXPECT_EQ(closed, std::vector<std::string>{"Beacon_Point"});
}

TEST(IslandsData, ABadWorldFileStopsTheStartNamingThePlace) {
  test::TempDir assets;
  WriteAssets(assets.path(), [](Json& w) {
    AddLighthouse(w);
    w["airports"][4]["runwayCentre"] = {420, 5};
  });
  IslandsRun run(assets.path());
  EXPECT_FALSE(run.started);
  EXPECT_NE(run.error.find("world.json: airports[4].runwayCentre: expects a list of 3 numbers"), std::string::npos)
      << run.error;
}

// Orders may only go where the world takes them, for cargo found on airports it names.
TEST(IslandsData, AnOrderTheWorldCannotServeStopsTheStartNamingThePlace) {
  const auto none = [](Json&) {};
  const struct {
    const char* what;
    std::function<void(Json&)> editWorld, editOrders;
    std::string expected;
  } cases[] = {
      {"to an airport not taking orders", [](Json& w) { w["airports"][4]["orderDestination"] = false; }, none,
       "orders.json: predefinedOrders[1].id: Beacon_Point is no order destination of the world"},
      {"to an airport only landed on",
       [](Json& w) {
         w["airports"][4]["orderDestination"] = false;
         w["airports"][4]["runwayName"] = "None";
       },
       none,
       "orders.json: predefinedOrders[1].id: unknown airport \"Beacon_Point\" (known: Hospital, Wind_Turbine, "
       "Foggy_Island, Island_Hub)"},
      {"to an airport the world does not have", none, [](Json& o) { o["predefinedOrders"][1]["id"] = "Gull_Rock"; },
       "orders.json: predefinedOrders[1].id: unknown airport \"Gull_Rock\" (known: Hospital, Wind_Turbine, "
       "Foggy_Island, Island_Hub, Beacon_Point)"},
      {"cargo from an airport only landed on",
       [](Json& w) {
         w["airports"][4]["orderDestination"] = false;
         w["airports"][4]["runwayName"] = "None";
       },
       [](Json& o) {
         o["predefinedOrders"][1]["id"] = "Hospital";
         o["predefinedOrders"][1]["orderItems"][0]["canBeFoundOn"] = "Beacon_Point";
       },
       "orders.json: predefinedOrders[1].orderItems[0].canBeFoundOn: unknown airport \"Beacon_Point\""},
  };
  for (const auto& c : cases) {
    test::TempDir assets;
    WriteAssetsWithBeaconPoint(assets.path());
    EditData(assets.path(), "world.json", c.editWorld);
    EditData(assets.path(), "orders.json", c.editOrders);
    IslandsRun run(assets.path());
    EXPECT_FALSE(run.started) << c.what;
    EXPECT_NE(run.error.find(c.expected), std::string::npos) << c.what << ": " << run.error;
  }
}

}  // namespace
}  // namespace sky
