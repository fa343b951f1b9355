#pragma once
// Every layer the game's scenes use, in one table. The numbers are part of the scenes' masks
// (the plane's ground probe, the runway search), so they never change; the names are what
// the scenes give the layers they add to the engine's built-in ones.
namespace sky {

namespace GameLayers {
inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kWater = 4;
inline constexpr int kUi = 5;
inline constexpr int kRunway = 8;  // "Runway": the runway bodies the plane searches for
inline constexpr int kGround = 9;  // "Ground": islands and buildings, a crash contact
inline constexpr int kPlane = 10;  // "Plane": the player's plane and its sensors
}  // namespace GameLayers

// The older names, kept so that code written against them still reads the same table.
namespace FlightLayers = GameLayers;
namespace SceneLayers = GameLayers;

}  // namespace sky
