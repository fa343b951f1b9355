#pragma once
// Raises its scene-wired events each time its object is shown or hidden.
#include "engine/Component.h"
#include "engine/ui/UiEvent.h"

namespace sky {

class EnableDisableEvent : public Component {
  SKY_COMPONENT(EnableDisableEvent)

  UiEvent EnableEvent;
  UiEvent DisableEvent;

  EnableDisableEvent() = default;
  // Listeners are bound to the original's targets; a copy starts without them.
  EnableDisableEvent(const EnableDisableEvent& o) : Component(o) {}

  void OnEnable() override { EnableEvent.Invoke(); }
  void OnDisable() override { DisableEvent.Invoke(); }

  static void Reflect(Reflector<EnableDisableEvent>&) {}
};

}  // namespace sky
