#pragma once
// A tappable button: a tap that reaches it (see UiHitTest.h) selects it and runs its click
// listeners in the order they were added.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace sky {

class Button final : public Selectable {
  SKY_COMPONENT(Button)

  UiEvent onClick;

  Button() = default;
  // A copy (Instantiate) starts without listeners: they are bound to the original's targets.
  Button(const Button& o) : Selectable(o) {}

  // Runs the listeners as a click does, without the checks a tap makes (scene wiring, tests).
  void Click() const { onClick.Invoke(); }

  // Reads as {"active": object active in the hierarchy, "interactable": the button's switch}.
  static void Reflect(Reflector<Button>& r);
};

}  // namespace sky
