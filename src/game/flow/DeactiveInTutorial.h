#pragma once
// A tag for objects that stay out of the way while the tutorial runs. It has no fields and no
// behaviour of its own: the tutorial's builder hides what carries it until the tutorial ends.
#include "engine/Component.h"

namespace sky {

class DeactiveInTutorial final : public Component {
  SKY_COMPONENT(DeactiveInTutorial)
  static void Reflect(Reflector<DeactiveInTutorial>&) {}
};

}  // namespace sky
