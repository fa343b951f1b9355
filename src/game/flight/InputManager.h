#pragma once
// The crash popup's rebuild button: the parts mounted at the crash are lost, the game goes to
// edit mode as a fresh build, and the next launch starts from the last runway.
#include "engine/Component.h"

namespace sky {

class InputManager : public Component {
  SKY_COMPONENT(InputManager)

  void ReloadScene();

  static void Reflect(Reflector<InputManager>& r);
};

}  // namespace sky
