#pragma once
// The component on every tutorial highlight marker. A marker is made as a child of the control
// it points at, so it lands on it; a fifth of a second later (real time) it moves under the
// canvas that draws its control (the top-level one, or the popup's own) at the same place on
// screen, so it draws above lists and panels and is not clipped by a scroll view, and the hint
// panels are lifted above it again. It never reaches past the screen's edges.
#include "engine/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace sky {

class TutorialFader final : public Component {
  SKY_COMPONENT(TutorialFader)

  Ref<Image> buttonImage;            // not used by the logic
  Ref<Transform> parentRoot;         // the canvas that draws the marked control
  Ref<RectTransform> handTransform;  // the animated hand

  static constexpr double kReparentDelay = 0.2;  // real seconds

  void Start() override;
  // The ring stays on the screen: a control at an edge gets its ring pushed inside (and
  // shrunk to the screen where it is larger).
  void LateUpdate() override;
  void OnDestroy() override;

  static void Reflect(Reflector<TutorialFader>& r);

 private:
  void MoveToRoot();
};

// Puts `rt` at that rectangle of the screen (pixels, origin bottom-left) under its present
// parent, whatever the parent's anchors, scale or canvas scaler.
void PlaceOnScreen(RectTransform& rt, const Rect& screen);

}  // namespace sky
