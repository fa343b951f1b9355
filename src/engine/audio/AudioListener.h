#pragma once
// Where the player hears from: the front end puts the device's listener at this object
// (the main camera carries it).
#include "engine/Component.h"

namespace sky {

class AudioListener final : public Component {
  SKY_COMPONENT(AudioListener)

  static void Reflect(Reflector<AudioListener>&) {}
};

}  // namespace sky
