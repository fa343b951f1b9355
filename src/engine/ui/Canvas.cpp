/*
 * Answers a canvas's place in the tree and its pixel scale by walking up the parent transforms on
 * each call, so reparenting needs no update here.
 */
#include "engine/ui/Canvas.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"

namespace sky {

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

float Canvas::scaleFactor() const {
  // The walk goes on past the first canvas found, so the topmost one supplies the scaler; a scaler
  // on a nested canvas is ignored.
  const Canvas* root = this;
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
  const CanvasScaler* scaler = root->gameObject().GetComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled()) return 1.0f;
  const Screen& screen = scene().System<Screen>();
  return scaler->ScaleFor(screen.size(), screen.pixelsPerDp(), screen.touch());
}

void Canvas::Reflect(Reflector<Canvas>& r) {
  r.Field("overrideSorting", &Canvas::overrideSorting).Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace sky
