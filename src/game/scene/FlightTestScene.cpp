#include "game/scene/FlightTestScene.h"

#include "engine/render/Light.h"
#include "engine/render/MeshLibrary.h"
#include "game/flight/DecreaseThrotal.h"
#include "game/flight/Runway.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialManager.h"
#include "game/scene/AirportBuilder.h"
#include "game/scene/FlightTestData.h"
#include "game/scene/IslandsBuild.h"
#include "game/scene/WorldArt.h"

namespace sky {

using namespace SceneUi;

namespace {

// The plane's origin rides this far above its wheels (the length of its sink probe).
constexpr float kPlaneOriginOverWheels = 1.2f;

}  // namespace

bool BuildFlightTestScene(Scene& scene, const SceneContext& context, std::string& error) {
  FlightTestData data;
  if (!FlightTestData::Load(FlightTestData::File(context.assetDir), data, error)) return false;
  const FlightMasks masks = SetUpFlightLayers(scene);

  // Managers first, so that they exist before anything asks for them.
  GameObject* managers = Make(scene, "Managers", nullptr);
  GameManager* gm = managers->AddComponent<GameManager>();
  TutorialManager* tm = managers->AddComponent<TutorialManager>();
  tm->isTutorial = false;

  // Open water: a solid body, so flying into it is a crash contact.
  GameObject* sea = BuildSeaBody(scene, "Sea", data.sea.centre, data.sea.tilesPerSide, data.sea.tileSize);
  const float seaSide = data.sea.tileSize * static_cast<float>(data.sea.tilesPerSide);
  AddMesh(*sea, MeshLibrary::Plane(seaSide, seaSide, data.sea.tilesPerSide, data.look.sea), data.look.sea);

  GameObject* sun = Make(scene, "Sun", nullptr);
  sun->transform().SetEulerAngles(data.sunAngles);
  Light* sunLight = sun->AddComponent<Light>();
  sunLight->type = LightType::Directional;
  sunLight->intensity = 1.0f;

  GameObject* camRig = Make(scene, "Cameras", nullptr);
  std::vector<Runway*> runways;
  for (const TestAirportData& a : data.airports) {
    AirportSetup setup;
    setup.objectName = a.objectName;
    setup.runwayName = a.runwayName;
    setup.tutorialRole = a.tutorialRole;
    setup.displayName = a.displayName;
    setup.runwayPosition = a.runwayPosition;
    setup.runway = data.flight.runway;
    setup.dressing = a.dressing;
    setup.marks = data.look.runway;
    setup.approach = ApproachFrom(data.approach);
    runways.push_back(BuildAirport(scene, setup, &camRig->transform()).runway);
    gm->AllRunways.emplace_back(runways.back());
  }
  // The plane starts standing on the first runway, as if put back there: its guide ignores it
  // until it has left the guide.
  Runway* start = runways.front();
  start->d->Default = true;
  start->homeAirport = true;

  SimpleAirPlaneController* plane =
      BuildPlane(scene, start->transform().position() + Vec3(0.0f, kPlaneOriginOverWheels, 0.0f), 0.0f, masks,
                 data.flight.handling,
                 [&data](Scene& s, Transform* root) { return BuildBlockPlaneModel(s, root, data.look.plane); });
  gm->PlaneController = Ref<SimpleAirPlaneController>(plane);

  // Flight camera: the brain on the real camera follows the plane's virtual camera.
  BuildFlightCamera(scene, *plane, &camRig->transform(), data.flight, data.look.sky);

  const FlightPanel panel = BuildFlightPanel(scene, *gm, *tm, *plane, runways, data.flightPanel);
  // Last on screen: the landing fade covers everything.
  BuildBlackScreen(scene, *gm, panel.canvas, data.flightPanel);
  return true;
}

}  // namespace sky
