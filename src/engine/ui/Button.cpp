/*
 * Adds a summary to what Selectable reflects, computed from the button's current state.
 */
#include "engine/ui/Button.h"

#include "engine/GameObject.h"

namespace sky {

void Button::Reflect(Reflector<Button>& r) {
  r.Base<Selectable>().Summary([](Button& b) {
    return Json{{"active", b.gameObject().activeInHierarchy()}, {"interactable", b.interactable}};
  });
}

}  // namespace sky
