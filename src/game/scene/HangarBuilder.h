#pragma once
// The hangar of the islands scene: the plane roster built from assets/data/planes.json as
// models under the player aircraft, the hangar interior far below the sea, the edit cameras,
// the glow pulse and the edit panel (part-kind buttons, catalogue tiles, ready-to-fly button,
// roster, unlock and lock popups), wired into the game manager, the tutorial and the edit
// manager.
#include "game/building/PlaneCatalogue.h"
#include "game/scene/HangarData.h"

#include <filesystem>
#include <string>
#include <vector>

namespace sky {

class Scene;
class GameObject;
class Transform;
class GameManager;
class TutorialManager;
class SimpleAirPlaneController;
class PlanBuilderManager;
class PlanEditManager;
struct IslandsBuild;

struct HangarInput {
  Scene* scene = nullptr;
  GameManager* gm = nullptr;
  TutorialManager* tm = nullptr;
  SimpleAirPlaneController* plane = nullptr;
  GameObject* flightCamera = nullptr;  // the play-mode camera (`GameManager.cam` when unset)
  Transform* canvas = nullptr;
  Transform* managers = nullptr;  // where the edit manager goes
};

struct Hangar {
  GameObject* room = nullptr;
  GameObject* editCamera = nullptr;
  GameObject* editUi = nullptr;
  PlanEditManager* edit = nullptr;
  std::vector<PlanBuilderManager*> planes;
};

// ---- in the islands scene ----
// planes.json and hangar.json; false with "FILE: PLACE: REASON" when one cannot be used.
bool LoadHangarData(IslandsBuild& b, PlaneCatalogue& catalogue, HangarData& screen, std::string& error);
// The whole hangar: after the flight panel, before the flow's mode groups and the fade.
Hangar BuildHangar(IslandsBuild& b, const PlaneCatalogue& catalogue, const HangarData& screen);

namespace HangarBuilder {

// The catalogue and roster; a file that cannot be used stops the start (the error names it).
bool LoadCatalogue(const std::filesystem::path& assetDir, PlaneCatalogue& out, std::string& error);

// One model per roster plane under the aircraft, each with its part slots, part models,
// close-up cameras and trails; the aircraft's own model gives way to the first plane.
std::vector<PlanBuilderManager*> BuildRosterPlanes(const HangarInput& in, const PlaneCatalogue& catalogue,
                                                   const HangarData& screen);
// Floor, walls, work lights, tool racks and the turntable around the hangar spot.
GameObject* BuildRoom(Scene& scene, const HangarRoomData& room);
// The edit camera with its brain, the drag view (first child) and the orbit view.
GameObject* BuildEditCameras(const HangarInput& in, const HangarCamerasData& cams);
// The edit panel and its popups.
GameObject* BuildEditPanel(const HangarInput& in, PlanEditManager& edit, const PlaneCatalogue& catalogue,
                           const HangarData& screen);

// All of the above, in order.
Hangar Build(const HangarInput& in, const PlaneCatalogue& catalogue, const HangarData& screen);

}  // namespace HangarBuilder
}  // namespace sky
