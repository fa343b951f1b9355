#pragma once
// "islands": the game's island world with its airports (assets/data/world.json), the plane
// standing on the home runway, and the cargo loop wired: the Order button takes the next
// authored order (assets/data/orders.json), the radio announces it, the cargo panel's pick-up
// buttons and Take button fill the hold at the pick-up airport, and landing at the
// destination completes the order; the cash counter shows the stored balance. The screen's
// layout is assets/data/hud.json. The builders are in IslandsBuild.h.
#include "game/scene/SceneCatalog.h"

#include <string>

namespace sky {

// Fails, building nothing, when a data file cannot be used; the error names the file, the
// place in it and the problem.
bool BuildIslandsScene(Scene& scene, const SceneContext& context, std::string& error);

}  // namespace sky
