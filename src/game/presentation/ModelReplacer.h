#pragma once
// Scene-authoring aid: swaps a list of placeholder objects for copies of one model, keeping each
// placeholder's place, turn and size. Run from the scene tools, never during play.
#include "engine/Component.h"
#include "engine/GameObject.h"

#include <vector>

namespace sky {

class ModelReplacer : public Component {
  SKY_COMPONENT(ModelReplacer)

  Ref<GameObject> prefab;
  std::vector<Ref<GameObject>> targets;

  // Returns how many placeholders were replaced.
  int Replace();

  static void Reflect(Reflector<ModelReplacer>& r);
};

}  // namespace sky
