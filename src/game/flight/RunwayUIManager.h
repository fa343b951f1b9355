#pragma once
// A status line for one runway: landing, standing ready for launch, or taking off.
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace sky {

class Runway;
class Text;

class RunwayUIManager : public Component {
  SKY_COMPONENT(RunwayUIManager)

  Ref<Runway> runway;
  Ref<Text> debugText;
  Ref<GameObject> uiContent;

  void Update() override;

  static void Reflect(Reflector<RunwayUIManager>& r);
};

}  // namespace sky
