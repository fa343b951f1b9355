#pragma once
// The left-handed layout of the flight controls: hud.json's `leftHanded` elements, mirrored
// while the player's setting asks for it.
namespace sky {

struct IslandsBuild;

// After every element is placed (the screen layout included); hands the mirror to the
// player's settings, which apply the stored hand at once.
void BuildHandLayout(IslandsBuild& b);

}  // namespace sky
