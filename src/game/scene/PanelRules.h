#pragma once
// The islands' panel rules that are not a single tap's forward: when the cargo panel may open.
#include "engine/Component.h"
#include "engine/ui/Button.h"

namespace sky {

class AirportRequestHandler;
class GameManager;
class SimpleAirPlaneController;
class TutorialManager;

// The cargo panel (the object it sits on) opens only while the plane stands on a runway:
// landed, or not yet rolling. Opening fills the panel for the runway the plane stands on,
// closes the approach's landing popup (a plane on the ground has no landing left to choose)
// and clears the instruction bar; closing drops the pick-up highlight and disables Take.
class CargoPanelControl final : public Component {
  SKY_COMPONENT(CargoPanelControl)
 public:
  Ref<SimpleAirPlaneController> plane;
  Ref<AirportRequestHandler> requests;
  Ref<GameManager> gameManager;
  Ref<TutorialManager> tutorial;
  Ref<Button> take;

  static bool PlaneStands(const SimpleAirPlaneController& plane);
  // False, changing nothing, while the plane flies or rolls.
  bool Open();
  void Close();

  static void Reflect(Reflector<CargoPanelControl>& r);
};

}  // namespace sky
