#include "game/scene/FlightTestScene.h"

#include "engine/render/Light.h"
#include "engine/render/MeshLibrary.h"
#include "game/flight/DecreaseThrotal.h"
#include "game/flight/Runway.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialManager.h"
#include "game/scene/AirportBuilder.h"
#include "game/scene/WorldArt.h"

namespace sky {

using namespace SceneUi;

bool BuildFlightTestScene(Scene& scene, const SceneContext& context, std::string& error) {
  (void)context;
  (void)error;
  const FlightMasks masks = SetUpFlightLayers(scene);

  // Managers first, so that they exist before anything asks for them.
  GameObject* managers = Make(scene, "Managers", nullptr);
  GameManager* gm = managers->AddComponent<GameManager>();
  TutorialManager* tm = managers->AddComponent<TutorialManager>();
  tm->isTutorial = false;

  // Open water: a solid body, so flying into it is a crash contact.
  GameObject* sea = BuildSeaBody(scene, "Sea", Vec2(0.0f), 8, 800.0f);
  AddMesh(*sea, MeshLibrary::Plane(6400.0f, 6400.0f, 8, Palette::SeaDeep), Palette::SeaDeep);

  GameObject* sun = Make(scene, "Sun", nullptr);
  sun->transform().SetEulerAngles(Vec3(50.0f, -30.0f, 0.0f));
  Light* sunLight = sun->AddComponent<Light>();
  sunLight->type = LightType::Directional;
  sunLight->intensity = 1.0f;

  GameObject* camRig = Make(scene, "Cameras", nullptr);
  AirportSetup hubSpec;
  hubSpec.objectName = "Island_Hub";
  hubSpec.runwayName = RunWayName::Island_Hub;
  hubSpec.displayName = "Skyhop Island Hub";
  hubSpec.runwayPosition = Vec3(0.0f, 5.0f, 0.0f);
  hubSpec.buildingColor = Color::Hex(0xC98B5B);
  Runway* hub = BuildAirport(scene, hubSpec, &camRig->transform()).runway;
  AirportSetup hospitalSpec;
  hospitalSpec.objectName = "Hospital";
  hospitalSpec.runwayName = RunWayName::Hospital;
  hospitalSpec.displayName = "Hospital";
  hospitalSpec.runwayPosition = Vec3(0.0f, 5.0f, 1500.0f);
  hospitalSpec.buildingColor = Palette::HospitalWhite;
  Runway* hospital = BuildAirport(scene, hospitalSpec, &camRig->transform()).runway;
  // The plane starts standing on the hub runway, as if put back there: the hub's guide
  // ignores it until it has left the guide.
  hub->d->Default = true;
  gm->AllRunways = {Ref<Runway>(hub), Ref<Runway>(hospital)};

  SimpleAirPlaneController* plane =
      BuildPlane(scene, hub->transform().position() + Vec3(0.0f, 1.2f, 0.0f), 0.0f, masks, BuildBlockPlaneModel);
  gm->PlaneController = Ref<SimpleAirPlaneController>(plane);

  // Flight camera: the brain on the real camera follows the plane's virtual camera.
  BuildFlightCamera(scene, *plane, &camRig->transform());

  const FlightPanelLayout layout;  // the portrait layout
  const FlightPanel panel = BuildFlightPanel(scene, *gm, *tm, *plane, {hub, hospital}, layout);
  // Last on screen: the landing fade covers everything.
  BuildBlackScreen(scene, *gm, panel.canvas, layout);
  return true;
}

}  // namespace sky
