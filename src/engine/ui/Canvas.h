#pragma once
// The root of a drawn UI tree. A root canvas covers the screen; a nested canvas with
// overrideSorting draws (and takes taps) in its own place of the order. Switching the
// component off hides its tree and stops its taps.
#include "engine/Component.h"

namespace sky {

class Canvas final : public Component {
  SKY_COMPONENT(Canvas)

  bool overrideSorting = false;
  int sortingOrder = 0;

  // True when this canvas starts its own place in the draw order.
  bool isRootCanvas() const;
  bool startsOwnOrder() const { return isRootCanvas() || overrideSorting; }
  // Screen pixels per canvas unit (from the root canvas's scaler; 1 without one).
  float scaleFactor() const;

  static void Reflect(Reflector<Canvas>& r);
};

}  // namespace sky
