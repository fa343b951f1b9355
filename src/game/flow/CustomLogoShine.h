#pragma once
// The main menu logo's shine: like the loading screen's, with its own band width and
// direction, and in real time, so it keeps shining while the game is frozen.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

namespace sky {

class CustomLogoShine : public Component {
  SKY_COMPONENT(CustomLogoShine)

  Ref<Image> logoImage;  // its own image
  float shineSpeed = 1.0f;
  float shineWidth = 0.05f;
  Vec2 shineDirection{1.0f, 1.0f};
  MaterialPtr mat;
  float time = 0.0f;

  void Awake() override;
  void Start() override;
  void Update() override;

  static void Reflect(Reflector<CustomLogoShine>& r);
};

}  // namespace sky
