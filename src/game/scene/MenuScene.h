#pragma once
// The start scene: the island world slowly turning behind the main menu (the logo with its
// shine, Play and Quit) and the loading screen that Play opens before the game scene loads.
#include "game/scene/SceneCatalog.h"

namespace sky {

bool BuildMenuScene(Scene& scene, const SceneContext& context, std::string& error);

}  // namespace sky
