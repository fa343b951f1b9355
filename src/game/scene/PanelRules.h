#pragma once
// The islands' panel rules that are not a single tap's forward: who closes the completion
// panel, and when the cargo panel may open.
#include "engine/Component.h"
#include "engine/ui/Button.h"

namespace sky {

class AirportRequestHandler;
class GameManager;
class SimpleAirPlaneController;
class TutorialManager;

// Stands in for the order screen's claim until that screen exists: the completion panel's
// OK button (`ok`) also closes the panel it sits on and brings back the flight panel, which
// the runway hid when the order completed. The runway rebinds the button on every completion
// (its listeners are replaced), so the closing listener is added each time the panel opens,
// after that binding, and taken off when it closes.
class OrderCompleteDismiss final : public Component {
  SKY_COMPONENT(OrderCompleteDismiss)
 public:
  Ref<Button> ok;

  // Closes the panel and shows the flight panel again.
  void Dismiss();

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(Reflector<OrderCompleteDismiss>& r);

 private:
  UiEvent::Id listener_ = 0;
};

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
