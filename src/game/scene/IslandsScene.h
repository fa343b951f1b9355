#pragma once
// "islands": the game's island world with its four airports, the plane standing on the hub
// runway, and the cargo loop wired: the Order button takes the next authored order (read from
// assets/data/orders.json at start), the radio announces it, the cargo panel's pick-up buttons
// and Take button fill the hold at the pick-up airport, and landing at the destination
// completes the order; the cash counter shows the stored balance.
#include "game/core/Enums.h"
#include "game/scene/SceneCatalog.h"

#include <string>
#include <vector>

namespace sky {

// The store items each airport offers (`mystoreItems`), as the world's layout lists them.
std::vector<ItemName> IslandStoreItems(RunWayName airport);

// Fails, building nothing, when the order file cannot be used; the error names the file and
// the problem.
bool BuildIslandsScene(Scene& scene, const SceneContext& context, std::string& error);

}  // namespace sky
