#pragma once
// Greys a button's picture while the button cannot be pressed, so accent only ever marks what
// a tap would do (the daily reward's Collect between rewards).
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace sky {

class InteractableTint : public Component {
  SKY_COMPONENT(InteractableTint)

  Ref<Selectable> control;
  Ref<Image> picture;
  Color normalColor{1, 1, 1, 1};
  Color disabledColor{0.45f, 0.47f, 0.53f, 1.0f};

  void LateUpdate() override {
    Selectable* c = control.Get();
    Image* p = picture.Get();
    if (c && p) p->color = c->IsInteractable() ? normalColor : disabledColor;
  }

  static void Reflect(Reflector<InteractableTint>& r) {
    r.Field("control", &InteractableTint::control).Field("picture", &InteractableTint::picture);
    r.Field("normalColor", &InteractableTint::normalColor).Field("disabledColor", &InteractableTint::disabledColor);
  }
};

}  // namespace sky
