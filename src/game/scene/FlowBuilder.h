#pragma once
// The game flow in the islands scene: the buttons of the out-of-fuel and crash popups, the
// shield popup, the altitude and speed readouts, the flight camera's lens, the orbit controls
// of the edit camera, the two scene groups of the mode switch, the foggy island's fog and the
// rebuild button's manager. Each function does one job; call them after the panels they dress
// (the flight panel, and the hangar when there is one) and before the landing fade.
#include "game/scene/FlowData.h"
#include "game/scene/IslandsBuild.h"

namespace sky {

// The popups' buttons bound to the refuel, recovery and rebuild operations; the shield popup.
void BuildFlowPopUps(IslandsBuild& b, const FlowData& flow);
// The four-digit altitude and speed readouts on the flight panel.
void BuildFlowReadouts(IslandsBuild& b, const FlowData& flow);
// The flight camera's turbo lens and the stick's reset when hidden.
void BuildFlowFlightControls(IslandsBuild& b);
// What the modes switch: the world, flight camera and flight panel, the play-only objects,
// the orbit controls of the edit camera (once the hangar made one), the island fog and the
// rebuild button's input manager.
void BuildFlowModes(IslandsBuild& b, const FlowData& flow);
// The panel queue and every popup that blocks taps registered with it, in its priority and
// mode; the radio and the port banner as play-mode overlays. Call it once every panel exists
// (after the services and the tutorial), before the landing fade.
void BuildPanelQueue(IslandsBuild& b);

}  // namespace sky
