#include "game/building/OutlineAnimation.h"

#include "engine/Time.h"

namespace sky {

void OutlineAnimation::Update() {
  if (!GlowMaterial) return;
  Color c = GlowMaterial->GetColor("_Color");
  // Not clamped: the opacity may overshoot by one frame's step before it turns.
  const float a = c.a + time().deltaTime * Speed * static_cast<float>(IsInvert);
  if (a >= 0.75f)
    IsInvert = -1;
  else if (a <= 0.0f)
    IsInvert = 1;
  c.a = a;
  GlowMaterial->SetColor("_Color", c);
}

void OutlineAnimation::Reflect(Reflector<OutlineAnimation>& r) {
  r.Field("pingPong", &OutlineAnimation::pingPong);
  r.Field("Speed", &OutlineAnimation::Speed);
  r.Field("IsInvert", &OutlineAnimation::IsInvert);
  r.Field("current_Time", &OutlineAnimation::current_Time);
  r.Field("GlowMaterial", &OutlineAnimation::GlowMaterial);
}

}  // namespace sky
