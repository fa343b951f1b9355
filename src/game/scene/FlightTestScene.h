#pragma once
// The `flight-test` scene: open water, two airports (Island_Hub and Hospital) with their
// runways, landing areas and approach guides, and the plane standing on the hub runway with a
// small flight panel. Built in code for tests, the automation driver and the desktop build.
#include "engine/Scene.h"
#include "game/core/Layers.h"  // FlightLayers
#include "game/scene/SceneCatalog.h"

#include <string>

namespace sky {

bool BuildFlightTestScene(Scene& scene, const SceneContext& context, std::string& error);

}  // namespace sky
