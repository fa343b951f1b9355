#pragma once
// "island-preview": the island world with the plane flying a wide circle around the hub
// island and a camera following it, a small HUD, a joystick and a throttle. A scene to look
// at the art and to check the window front end, with no game logic in it.
#include "game/scene/SceneCatalog.h"

namespace sky {

bool BuildIslandPreviewScene(Scene& scene, const SceneContext& context, std::string& error);

}  // namespace sky
