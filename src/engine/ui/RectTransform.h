#pragma once
// Where a UI element sits inside its parent's rectangle: two anchors (fractions of the parent's
// rectangle), a pivot (fraction of its own), the pivot's offset from the anchors and the size
// beyond the anchors' span. Scale is the object's Transform::localScale; the draw order among
// siblings is the Transform's sibling order. The rotation about z (Transform::localRotation)
// turns the element and its children about its pivot on screen; rectangles, taps and hit
// tests stay those of the unturned element.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Rect.h"

namespace sky {

class RectTransform final : public Component {
  SKY_COMPONENT(RectTransform)

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition{0.0f, 0.0f};
  Vec2 sizeDelta{100.0f, 100.0f};
  Vec2 pivot{0.5f, 0.5f};
  // A root canvas lays its children out in its safe area (the screen less the margins the
  // device keeps clear); an element that bleeds is anchored to the whole screen instead,
  // wherever it sits in the tree, as a backdrop that dims everything is.
  bool bleed = false;

  // The rectangle in its own units, relative to its pivot.
  Rect rect() const;
  // The final rectangle on the screen in pixels (origin bottom-left), through every parent,
  // the canvas scaler and the screen size.
  Rect ScreenRect() const;
  // Screen pixels per local unit, on each axis (canvas scale times every scale above and own).
  Vec2 ScreenScale() const;
  // A screen point in this element's local units, relative to its pivot.
  Vec2 ScreenToLocal(Vec2 screenPoint) const;

  // Known to the scene's UI walk while alive (see UiRegistry.h).
  void Awake() override;
  void OnDestroy() override;

  // Sizes along one axis keeping the anchors: sets sizeDelta so that rect() has that size.
  void SetSizeWithCurrentAnchors(int axis, float size);

  static void Reflect(Reflector<RectTransform>& r);
};

}  // namespace sky
