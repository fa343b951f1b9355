#pragma once
// Owns the scene's one glow material and pulses its opacity. Every part that carries the
// glow lists the same material, so all glowing parts pulse together.
#include "engine/Component.h"
#include "engine/render/Material.h"

namespace sky {

class OutlineAnimation : public Component {
  SKY_COMPONENT(OutlineAnimation)

  // The glow material's name; a glow already on a renderer is recognised by it.
  static constexpr const char* kGlowName = "DecayMaterial";

  bool pingPong = false;      // no effect on the pulse
  float Speed = 1.0f;         // opacity change per second
  int32_t IsInvert = 1;       // 1 brightening, -1 fading
  float current_Time = 0.0f;  // no effect on the pulse
  MaterialPtr GlowMaterial;

  void Update() override;

  static void Reflect(Reflector<OutlineAnimation>& r);
};

}  // namespace sky
