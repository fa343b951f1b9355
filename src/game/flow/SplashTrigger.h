#pragma once
// Runs a shine across the logo on the loading screen, in game time: the logo's own copy of
// the shine material gets "_ShineTime" running from -1 to 2, then again.
#include "engine/Component.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

namespace sky {

// The shine material's parameters and their shader, shared by both logo shines.
namespace LogoShine {
inline constexpr const char* kShader = "UIShine";
inline constexpr const char* kTime = "_ShineTime";
inline constexpr const char* kDir = "_ShineDir";
inline constexpr const char* kWidth = "_ShineWidth";
inline constexpr float kStart = -1.0f;
inline constexpr float kEnd = 2.0f;
// The next shine time after a step: past the end it jumps back to the start.
inline float Step(float time, float delta) {
  time += delta;
  return time > kEnd ? kStart : time;
}
}  // namespace LogoShine

class SplashTrigger : public Component {
  SKY_COMPONENT(SplashTrigger)

  Ref<Image> logoImage;
  float shineSpeed = 1.0f;
  MaterialPtr mat;
  float time = 0.0f;

  void Start() override;
  void Update() override;

  static void Reflect(Reflector<SplashTrigger>& r);
};

}  // namespace sky
