#pragma once
// The island world as the designer lays it out (assets/data/world.json): the sea, the
// approach shapes, and every airport with its runway, shop, island and scenery. Adding an
// airport is an entry in `airports` (plus art of its own, if the scenery kinds here do not
// fit); the scene builds a runway, landing area, guide, arrow and status line for each.
#include "engine/spline/BezierSpline.h"
#include "game/core/Enums.h"
#include "game/scene/DataFile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace sky {

// One point of an approach path, in the runway's own space (+z its landing direction).
struct PathPointData {
  SKY_RECORD(PathPointData)
  Vec3 position{0.0f};
  Vec3 inTangent{0.0f};
  Vec3 outTangent{0.0f};
  template <typename V>
  static void Fields(V& v) {
    v("position", &PathPointData::position);
    v("inTangent", &PathPointData::inTangent);
    v("outTangent", &PathPointData::outTangent);
  }
  static void Reflect(Reflector<PathPointData>& r) { ReflectFields(r); }
};

// The approach guide's volume, its two authored paths (the last point of each is moved onto
// the parking spot when built) and the landing area over the approach end.
struct ApproachData {
  SKY_RECORD(ApproachData)
  std::string name;
  Vec3 guideCentre{0.0f};
  Vec3 guideSize{0.0f};
  std::vector<PathPointData> frontPath;
  std::vector<PathPointData> backPath;
  Vec3 landingAreaCentre{0.0f};
  Vec3 landingAreaSize{0.0f};
  template <typename V>
  static void Fields(V& v) {
    v("name", &ApproachData::name);
    v("guideCentre", &ApproachData::guideCentre);
    v("guideSize", &ApproachData::guideSize);
    v("frontPath", &ApproachData::frontPath);
    v("backPath", &ApproachData::backPath);
    v("landingAreaCentre", &ApproachData::landingAreaCentre);
    v("landingAreaSize", &ApproachData::landingAreaSize);
  }
  static void Reflect(Reflector<ApproachData>& r) { ReflectFields(r); }
};

// The island's plateau around the runway.
struct IslandLookData {
  SKY_RECORD(IslandLookData)
  Vec2 plateauHalfSize{0.0f};  // flat top (x, z) at the runway's height
  float slopeWidth = 0.0f;     // plateau edge down to the beach
  float beachWidth = 0.0f;
  float hills = 0.0f;  // rolling hills on the far side
  Vec2 offset{0.0f};   // plateau centre from the runway centre
  Color grass;
  Color grassDark;
  uint32_t seed = 1;  // the shore's and the grass's pattern
  template <typename V>
  static void Fields(V& v) {
    v("plateauHalfSize", &IslandLookData::plateauHalfSize);
    v("slopeWidth", &IslandLookData::slopeWidth);
    v("beachWidth", &IslandLookData::beachWidth);
    v("hills", &IslandLookData::hills);
    v("offset", &IslandLookData::offset);
    v("grass", &IslandLookData::grass);
    v("grassDark", &IslandLookData::grassDark);
    v("seed", &IslandLookData::seed);
  }
  static void Reflect(Reflector<IslandLookData>& r) { ReflectFields(r); }
};

// Scenery pieces, placed from the runway centre.
struct HouseData {
  SKY_RECORD(HouseData)
  Vec3 offset{0.0f};
  float yaw = 0.0f;
  Color walls;
  Color roof;
  template <typename V>
  static void Fields(V& v) {
    v("offset", &HouseData::offset);
    v("yaw", &HouseData::yaw);
    v("walls", &HouseData::walls);
    v("roof", &HouseData::roof);
  }
  static void Reflect(Reflector<HouseData>& r) { ReflectFields(r); }
};

struct BlockData {
  SKY_RECORD(BlockData)
  std::string name;
  Vec3 offset{0.0f};
  Vec3 size{1.0f};
  Color color;
  template <typename V>
  static void Fields(V& v) {
    v("name", &BlockData::name);
    v("offset", &BlockData::offset);
    v("size", &BlockData::size);
    v("color", &BlockData::color);
  }
  static void Reflect(Reflector<BlockData>& r) { ReflectFields(r); }
};

struct PlacedData {
  SKY_RECORD(PlacedData)
  Vec3 offset{0.0f};
  float yaw = 0.0f;
  template <typename V>
  static void Fields(V& v) {
    v("offset", &PlacedData::offset);
    v("yaw", &PlacedData::yaw);
  }
  static void Reflect(Reflector<PlacedData>& r) { ReflectFields(r); }
};

struct ForestData {
  SKY_RECORD(ForestData)
  Vec3 offset{0.0f};
  float radius = 0.0f;
  int count = 0;
  uint32_t seed = 1;
  Color leaves;
  float keepClearHalfZ = 0.0f;  // the runway strip stays clear of trees
  template <typename V>
  static void Fields(V& v) {
    v("offset", &ForestData::offset);
    v("radius", &ForestData::radius);
    v("count", &ForestData::count);
    v("seed", &ForestData::seed);
    v("leaves", &ForestData::leaves);
    v("keepClearHalfZ", &ForestData::keepClearHalfZ);
  }
  static void Reflect(Reflector<ForestData>& r) { ReflectFields(r); }
};

struct SceneryData {
  SKY_RECORD(SceneryData)
  std::vector<HouseData> houses;
  std::vector<BlockData> blocks;  // piers, sheds: plain boxes
  std::vector<PlacedData> hospitals;
  std::vector<PlacedData> windTurbines;
  std::vector<ForestData> forests;
  template <typename V>
  static void Fields(V& v) {
    v("houses", &SceneryData::houses);
    v("blocks", &SceneryData::blocks);
    v("hospitals", &SceneryData::hospitals);
    v("windTurbines", &SceneryData::windTurbines);
    v("forests", &SceneryData::forests);
  }
  static void Reflect(Reflector<SceneryData>& r) { ReflectFields(r); }
};

struct AirportData {
  SKY_RECORD(AirportData)
  std::string name;  // the airport's object and identifier text
  // The identifier orders, cards, arrows and stored keys use: one of the shipped four, a new
  // name (which the world adds to the airports orders can name), or "None" for an airport that
  // only takes landings. Read as text; `runwayName` is what it resolves to once the world is read.
  std::string runwayId;
  RunWayName runwayName = RunWayName::None;
  std::string displayName;
  Vec3 runwayCentre{0.0f};  // centre of the runway's top
  float heading = 0.0f;     // direction of landing and take-off, degrees
  std::vector<ItemName> mystoreItems;
  bool orderDestination = false;  // orders may be sent here: it has a card on the order screen
  TutorialRole tutorialRole = TutorialRole::None;
  std::string approach;  // name of one of the world's approaches
  IslandLookData island;
  SceneryData scenery;
  template <typename V>
  static void Fields(V& v) {
    v("name", &AirportData::name);
    v("runwayName", &AirportData::runwayId);
    v("displayName", &AirportData::displayName);
    v("runwayCentre", &AirportData::runwayCentre);
    v("heading", &AirportData::heading);
    v("mystoreItems", &AirportData::mystoreItems);
    v("orderDestination", &AirportData::orderDestination);
    v("tutorialRole", &AirportData::tutorialRole);
    v("approach", &AirportData::approach);
    v("island", &AirportData::island);
    v("scenery", &AirportData::scenery);
  }
  static void Reflect(Reflector<AirportData>& r) { ReflectFields(r); }
};

// The sea: the drawn sheet and the solid body under it share one grid of square tiles.
struct SeaData {
  SKY_RECORD(SeaData)
  Vec2 centre{0.0f};
  int tilesPerSide = 1;
  float tileSize = 0.0f;
  template <typename V>
  static void Fields(V& v) {
    v("centre", &SeaData::centre);
    v("tilesPerSide", &SeaData::tilesPerSide);
    v("tileSize", &SeaData::tileSize);
  }
  static void Reflect(Reflector<SeaData>& r) { ReflectFields(r); }
};

// A plain box about its centre: one of the plane's crash sensors.
struct BoxData {
  SKY_RECORD(BoxData)
  Vec3 centre{0.0f};
  Vec3 size{0.0f};
  template <typename V>
  static void Fields(V& v) {
    v("centre", &BoxData::centre);
    v("size", &BoxData::size);
  }
  static void Reflect(Reflector<BoxData>& r) { ReflectFields(r); }
};

// How the plane flies, as the scene tunes its controller: its weight, the turbo's heat, and
// the sensors whose contacts are crashes (they hug the fuselage core and the wings, so that a
// pull-up just after take-off does not strike the runway with the tail).
struct PlaneHandlingData {
  SKY_RECORD(PlaneHandlingData)
  float gravityMultiplier = 0.0f;
  float turboHeatingSpeed = 0.0f;
  float turboCooldownSpeed = 0.0f;
  float turboOverheatOver = 0.0f;
  BoxData fuselageSensor;
  BoxData wingSensor;
  template <typename V>
  static void Fields(V& v) {
    v("gravityMultiplier", &PlaneHandlingData::gravityMultiplier);
    v("turboHeatingSpeed", &PlaneHandlingData::turboHeatingSpeed);
    v("turboCooldownSpeed", &PlaneHandlingData::turboCooldownSpeed);
    v("turboOverheatOver", &PlaneHandlingData::turboOverheatOver);
    v("fuselageSensor", &PlaneHandlingData::fuselageSensor);
    v("wingSensor", &PlaneHandlingData::wingSensor);
  }
  static void Reflect(Reflector<PlaneHandlingData>& r) { ReflectFields(r); }
};

// One burst of particles of the crash's explosion.
struct ParticleBurstData {
  SKY_RECORD(ParticleBurstData)
  int particleCount = 0;
  float lifetime = 0.0f;
  float startSpeed = 0.0f;
  float startSize = 0.0f;
  float endSize = 0.0f;
  float gravity = 0.0f;  // below 0 the particles rise
  Color startColor;
  Color endColor;
  template <typename V>
  static void Fields(V& v) {
    v("particleCount", &ParticleBurstData::particleCount);
    v("lifetime", &ParticleBurstData::lifetime);
    v("startSpeed", &ParticleBurstData::startSpeed);
    v("startSize", &ParticleBurstData::startSize);
    v("endSize", &ParticleBurstData::endSize);
    v("gravity", &ParticleBurstData::gravity);
    v("startColor", &ParticleBurstData::startColor);
    v("endColor", &ParticleBurstData::endColor);
  }
  static void Reflect(Reflector<ParticleBurstData>& r) { ReflectFields(r); }
};

// The crash's explosion: a burst of fire and a slower cloud of smoke.
struct ExplosionData {
  SKY_RECORD(ExplosionData)
  ParticleBurstData fire;
  ParticleBurstData smoke;
  template <typename V>
  static void Fields(V& v) {
    v("fire", &ExplosionData::fire);
    v("smoke", &ExplosionData::smoke);
  }
  static void Reflect(Reflector<ExplosionData>& r) { ReflectFields(r); }
};

// The flight camera, in the plane's own space: where it starts and how it follows.
struct FlightCameraData {
  SKY_RECORD(FlightCameraData)
  Vec3 start{0.0f};
  Vec3 followOffset{0.0f};
  template <typename V>
  static void Fields(V& v) {
    v("start", &FlightCameraData::start);
    v("followOffset", &FlightCameraData::followOffset);
  }
  static void Reflect(Reflector<FlightCameraData>& r) { ReflectFields(r); }
};

// What every runway shares: its size (the solid body and the drawn strip), the parking spot
// (`landingfinalPos`, in the runway's own space) and the landing camera's place from the
// runway's centre (turned with its heading).
struct RunwayShapeData {
  SKY_RECORD(RunwayShapeData)
  float width = 0.0f;
  float length = 0.0f;
  Vec3 parking{0.0f};
  Vec3 landingCamera{0.0f};
  template <typename V>
  static void Fields(V& v) {
    v("width", &RunwayShapeData::width);
    v("length", &RunwayShapeData::length);
    v("parking", &RunwayShapeData::parking);
    v("landingCamera", &RunwayShapeData::landingCamera);
  }
  static void Reflect(Reflector<RunwayShapeData>& r) { ReflectFields(r); }
};

// The flight as a scene that flies sets it up: the plane's handling, its explosion, the
// flight camera and the runways' shape.
struct FlightSetupData {
  SKY_RECORD(FlightSetupData)
  PlaneHandlingData handling;
  ExplosionData explosion;
  FlightCameraData camera;
  RunwayShapeData runway;
  template <typename V>
  static void Fields(V& v) {
    v("handling", &FlightSetupData::handling);
    v("explosion", &FlightSetupData::explosion);
    v("camera", &FlightSetupData::camera);
    v("runway", &FlightSetupData::runway);
  }
  static void Reflect(Reflector<FlightSetupData>& r) { ReflectFields(r); }
};

// What the form of a flight setup cannot say: "PLACE: REASON" under `at` ("flight"), empty
// when the scene can fly with it.
std::string CheckFlightSetup(const FlightSetupData& f, const std::string& at);

// The colours of the islands' plane model.
struct PlaneModelLook {
  SKY_RECORD(PlaneModelLook)
  Color body;
  Color wings;
  Color cockpit;
  Color tires;
  Color spinner;
  Color blades;
  Color engineLight;
  template <typename V>
  static void Fields(V& v) {
    v("body", &PlaneModelLook::body);
    v("wings", &PlaneModelLook::wings);
    v("cockpit", &PlaneModelLook::cockpit);
    v("tires", &PlaneModelLook::tires);
    v("spinner", &PlaneModelLook::spinner);
    v("blades", &PlaneModelLook::blades);
    v("engineLight", &PlaneModelLook::engineLight);
  }
  static void Reflect(Reflector<PlaneModelLook>& r) { ReflectFields(r); }
};

// The world's light and the colours its things share: sky, fog, ambient light, the sun, the
// sea's shading, the shore, the runways' paint and lights, the buildings, the turbines, the
// windows, doors, helipads and tree trunks, and the plane.
struct WorldLookData {
  SKY_RECORD(WorldLookData)
  Color skyZenith;
  Color skyHorizon;  // also the fog's colour
  float fogDensity = 0.0f;
  Color ambient;
  Vec3 sunAngles{0.0f};  // Euler degrees
  Color sunColor;
  float sunIntensity = 0.0f;
  Color seaDeep;
  Color seaShallow;
  float shallowReach = 0.0f;  // how far from a shore the sea shades from shallow to deep
  Color sand;
  Color rock;
  Color asphalt;
  Color runwayPaint;
  Color edgeLight;
  Color hospitalWalls;
  Color hospitalCross;
  Color turbineTower;
  Color turbineBlades;
  Color glass;
  Color hospitalDoor;
  Color helipad;
  Color houseDoor;
  Color trunk;
  PlaneModelLook plane;
  template <typename V>
  static void Fields(V& v) {
    v("skyZenith", &WorldLookData::skyZenith);
    v("skyHorizon", &WorldLookData::skyHorizon);
    v("fogDensity", &WorldLookData::fogDensity);
    v("ambient", &WorldLookData::ambient);
    v("sunAngles", &WorldLookData::sunAngles);
    v("sunColor", &WorldLookData::sunColor);
    v("sunIntensity", &WorldLookData::sunIntensity);
    v("seaDeep", &WorldLookData::seaDeep);
    v("seaShallow", &WorldLookData::seaShallow);
    v("shallowReach", &WorldLookData::shallowReach);
    v("sand", &WorldLookData::sand);
    v("rock", &WorldLookData::rock);
    v("asphalt", &WorldLookData::asphalt);
    v("runwayPaint", &WorldLookData::runwayPaint);
    v("edgeLight", &WorldLookData::edgeLight);
    v("hospitalWalls", &WorldLookData::hospitalWalls);
    v("hospitalCross", &WorldLookData::hospitalCross);
    v("turbineTower", &WorldLookData::turbineTower);
    v("turbineBlades", &WorldLookData::turbineBlades);
    v("glass", &WorldLookData::glass);
    v("hospitalDoor", &WorldLookData::hospitalDoor);
    v("helipad", &WorldLookData::helipad);
    v("houseDoor", &WorldLookData::houseDoor);
    v("trunk", &WorldLookData::trunk);
    v("plane", &WorldLookData::plane);
  }
  static void Reflect(Reflector<WorldLookData>& r) { ReflectFields(r); }
};

struct WorldData {
  SKY_RECORD(WorldData)
  std::string home;           // the airport the plane starts on and where orders are taken
  float viewDistance = 0.0f;  // the cameras' far clip
  SeaData sea;
  WorldLookData look;
  FlightSetupData flight;
  std::vector<ApproachData> approaches;
  std::vector<AirportData> airports;
  template <typename V>
  static void Fields(V& v) {
    v("home", &WorldData::home);
    v("viewDistance", &WorldData::viewDistance);
    v("sea", &WorldData::sea);
    v("look", &WorldData::look);
    v("flight", &WorldData::flight);
    v("approaches", &WorldData::approaches);
    v("airports", &WorldData::airports);
  }
  static void Reflect(Reflector<WorldData>& r) { ReflectFields(r); }

  const AirportData* Airport(const std::string& airportName) const;
  const ApproachData* Approach(const std::string& approachName) const;

  // Reads and checks the world: the file's form, then that names resolve and are unique. A world
  // that is read makes its airports' new identifiers the airports orders can name (replacing
  // those of any world read before), so orders must be read after the world.
  static bool Parse(std::string_view text, std::string_view fileName, WorldData& out, std::string& error);
  static bool Load(const std::filesystem::path& file, WorldData& out, std::string& error);
  static std::filesystem::path File(const std::filesystem::path& assetDir) { return assetDir / "data" / "world.json"; }
};

}  // namespace sky
