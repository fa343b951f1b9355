/*
 * Maps scene names to builders and runs the one asked for. BuildScene searches the table in order,
 * loads the UI look into the scene and then calls the builder; if either fails, the result is
 * false. A name that matches no entry leaves the scene untouched and gives a message listing the
 * known names.
 */
#include "game/scene/SceneCatalog.h"

#include "game/scene/FlightTestScene.h"
#include "game/scene/IslandsScene.h"
#include "game/scene/MenuScene.h"
#include "game/scene/SceneUi.h"

namespace sky {
namespace {

bool BuildEmpty(Scene&, const SceneContext&, std::string&) { return true; }

}  // namespace

const std::vector<SceneEntry>& SceneCatalog() {
  // Built on the first call and kept for the process, so the returned reference stays valid.
  static const std::vector<SceneEntry> catalog = {
      {"islands", "the four island airports with the plane on the hub runway and the cargo loop: the game",
       BuildIslandsScene},
      {"menu", "the start menu over the turning islands: Play loads the islands, Quit ends the game", BuildMenuScene},
      {"empty", "nothing but the clocks: for driver and runtime checks", BuildEmpty},
      {"flight-test", "open water, two airports and the plane on the hub runway: for flying and landing",
       BuildFlightTestScene},
      {"island-preview",
       "the island world with the plane circling the hub island: for looking at the art and the window",
       [](Scene& s, const SceneContext& c, std::string& e) {
         bool BuildIslandPreviewScene(Scene&, const SceneContext&, std::string&);
         return BuildIslandPreviewScene(s, c, e);
       }},
  };
  return catalog;
}

bool BuildScene(std::string_view name, Scene& scene, const SceneContext& context, std::string& error) {
  // The look comes first because builders may use SceneUi helpers that read it; if loading fails,
  // the builder is not run.
  for (const SceneEntry& e : SceneCatalog())
    if (e.name == name) return SceneUi::LoadLook(scene, context.assetDir, error) && e.build(scene, context, error);
  std::string known;
  for (const SceneEntry& e : SceneCatalog()) known += (known.empty() ? "" : ", ") + e.name;
  error = "unknown scene \"" + std::string(name) + "\" (known: " + known + ")";
  return false;
}

}  // namespace sky
