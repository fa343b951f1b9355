#pragma once
// Draws a logo shine with the interface's own pictures: a bright band slides across the logo
// as the shine material's "_ShineTime" runs from 0 to 1 (and is hidden outside that), for
// the renderers that draw interface images without custom shaders.
#include "engine/Component.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace sky {

class ShineBand : public Component {
  SKY_COMPONENT(ShineBand)

  Ref<Component> shine;     // a CustomLogoShine or SplashTrigger
  Ref<RectTransform> area;  // the logo
  Ref<Image> band;
  float peakAlpha = 0.45f;

  void LateUpdate() override;

  static void Reflect(Reflector<ShineBand>& r);
};

}  // namespace sky
