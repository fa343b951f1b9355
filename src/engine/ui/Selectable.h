#pragma once
// Base of the controls a tap can select (buttons, sliders): the interactable switch, and the
// answer to "would a tap reach this control now" including the opacity groups above it.
#include "engine/Component.h"

namespace sky {

class Selectable : public Component {
 public:
  static constexpr const char* TypeName = "Selectable";

  bool interactable = true;

  // interactable, and no enabled opacity group above (up to one that ignores its parents)
  // switches interaction off.
  bool IsInteractable() const;

  static void Reflect(Reflector<Selectable>& r) { r.Field("interactable", &Selectable::interactable); }
};

}  // namespace sky
