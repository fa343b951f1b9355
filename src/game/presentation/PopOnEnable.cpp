/*
 * Two chained tweens run at each enable: from zero up to popScale, then, from the first one's
 * completion callback, on to a scale of 1.
 */
#include "game/presentation/PopOnEnable.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace sky {

void PopOnEnable::OnEnable() {
  Transform& t = transform();
  TweenManager& tweens = scene().tweens();
  tweens.Kill(&t);  // shown again mid-pop: start over
  t.localScale = Vec3(0.0f);
  // The callback runs later, so it looks the component up again instead of keeping a raw this.
  Ref<PopOnEnable> self(this);
  tweens.Scale(t, popScale, popDuration).SetEase(Ease::OutBack).OnComplete([self] {
    if (PopOnEnable* p = self.Get())
      p->scene().tweens().Scale(p->transform(), 1.0f, p->settleDuration).SetEase(Ease::InOutSine);
  });
}

void PopOnEnable::Reflect(Reflector<PopOnEnable>& r) {
  r.Field("popScale", &PopOnEnable::popScale);
  r.Field("popDuration", &PopOnEnable::popDuration);
  r.Field("settleDuration", &PopOnEnable::settleDuration);
}

}  // namespace sky
