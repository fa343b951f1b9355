/*
 * Runs a moving shine across a logo by feeding a material its direction, width and a time value.
 * Start prepares a private material and Update then only advances the time, so changing the width
 * or direction field later does not reach the material.
 */
#include "game/flow/CustomLogoShine.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/flow/SplashTrigger.h"

#include <glm/geometric.hpp>

namespace sky {

void CustomLogoShine::Awake() {
  if (!logoImage) logoImage = Ref<Image>(gameObject().GetComponent<Image>());
}

void CustomLogoShine::Start() {
  if (!logoImage) logoImage = Ref<Image>(gameObject().GetComponent<Image>());
  // An assigned material is copied, so the writes below stay off the shared one; with none
  // assigned a new one is built.
  mat = mat ? std::make_shared<Material>(*mat) : std::make_shared<Material>("LogoShine", LogoShine::kShader);
  time = LogoShine::kStart;
  const float length = glm::length(shineDirection);
  // A near-zero direction becomes zero instead of being divided by its tiny length; (1, 1) becomes
  // about (0.71, 0.71).
  shineDirection = length < 0.00001f ? Vec2(0.0f) : shineDirection / length;
  mat->SetVector(LogoShine::kDir, Vec4(shineDirection.x, shineDirection.y, 0.0f, 0.0f));
  mat->SetFloat(LogoShine::kWidth, shineWidth);
}

void CustomLogoShine::Update() {
  if (!mat) return;
  // The field named time hides the inherited time() call, hence the qualified name.
  time = LogoShine::Step(time, this->Component::time().unscaledDeltaTime * shineSpeed);
  mat->SetFloat(LogoShine::kTime, time);
}

void CustomLogoShine::Reflect(Reflector<CustomLogoShine>& r) {
  r.Field("logoImage", &CustomLogoShine::logoImage);
  r.Field("shineSpeed", &CustomLogoShine::shineSpeed);
  r.Field("shineWidth", &CustomLogoShine::shineWidth);
  r.Field("shineDirection", &CustomLogoShine::shineDirection);
  r.Field("mat", &CustomLogoShine::mat);
  r.Field("time", &CustomLogoShine::time);
}

}  // namespace sky
