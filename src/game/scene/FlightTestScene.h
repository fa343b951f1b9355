#pragma once
// The `flight-test` scene: open water, two airports (Island_Hub and Hospital) with their
// runways, landing areas and approach guides, and the plane standing on the hub runway with a
// small flight panel. Built in code for tests, the automation driver and the desktop build.
#include "engine/Scene.h"
#include "game/scene/SceneCatalog.h"

#include <string>

namespace sky {

// Layers the scene names; the plane's probes and searches use them.
namespace FlightLayers {
inline constexpr int kRunway = 8;
inline constexpr int kGround = 9;
inline constexpr int kPlane = 10;
}  // namespace FlightLayers

bool BuildFlightTestScene(Scene& scene, const SceneContext& context, std::string& error);

}  // namespace sky
