#pragma once
// The game's run-wide state: what its components keep class-wide (the cash balance, the last
// runway a landing area saw, the last order, the launch spot, the retry count of the country
// lookup, the selection of the hangar's drag chain, …) lives as long as the process, not as long
// as a scene. A new run starts from nothing: the session calls ResetRunState before it builds a
// run's first scene (at start and at every restart), and tests call the same before each case.
namespace sky {

void ResetRunState();

}  // namespace sky
