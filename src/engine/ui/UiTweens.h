#pragma once
// Tween shortcuts for UI elements, on the element's scene tweens (game time unless
// SetUpdate(true) is chained). Each tween's target is the element, so it dies silently with it
// and scene().tweens().Kill(&element) stops it.
//
//   UiTweens::Fade(group, 0.0f, 0.3f).SetUpdate(true).OnComplete([&] { ... });
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace sky::UiTweens {

inline TweenHandle Fade(CanvasGroup& g, float alpha, float duration) {
  CanvasGroup* p = &g;
  return g.scene().tweens().To([p] { return p->alpha; }, [p](float v) { p->alpha = v; }, alpha, duration).SetTarget(p);
}

// The colour's alpha of a picture or label.
inline TweenHandle Fade(Graphic& g, float alpha, float duration) {
  Graphic* p = &g;
  return g.scene()
      .tweens()
      .To([p] { return p->color.a; }, [p](float v) { p->color.a = v; }, alpha, duration)
      .SetTarget(p);
}

inline TweenHandle ColorTo(Graphic& g, Color c, float duration) {
  Graphic* p = &g;
  return g.scene().tweens().To([p] { return p->color; }, [p](Color v) { p->color = v; }, c, duration).SetTarget(p);
}

inline TweenHandle FillAmount(Image& img, float value, float duration) {
  Image* p = &img;
  return img.scene()
      .tweens()
      .To([p] { return p->fillAmount; }, [p](float v) { p->fillAmount = Math::Clamp01(v); }, Math::Clamp01(value),
          duration)
      .SetTarget(p);
}

inline TweenHandle AnchorMove(RectTransform& rt, Vec2 anchoredPosition, float duration) {
  RectTransform* p = &rt;
  return rt.scene()
      .tweens()
      .To([p] { return p->anchoredPosition; }, [p](Vec2 v) { p->anchoredPosition = v; }, anchoredPosition, duration)
      .SetTarget(p);
}

inline TweenHandle SizeDelta(RectTransform& rt, Vec2 size, float duration) {
  RectTransform* p = &rt;
  return rt.scene()
      .tweens()
      .To([p] { return p->sizeDelta; }, [p](Vec2 v) { p->sizeDelta = v; }, size, duration)
      .SetTarget(p);
}

// Shakes the anchored position about where it starts (see TweenManager::Shake).
inline TweenHandle ShakeAnchorPos(RectTransform& rt, float duration, float strength, int vibrato = 10,
                                  float randomness = 90.0f, bool fadeOut = true) {
  RectTransform* p = &rt;
  return rt.scene()
      .tweens()
      .Shake([p] { return Vec3(p->anchoredPosition, 0.0f); }, [p](Vec3 v) { p->anchoredPosition = Vec2(v.x, v.y); },
             rt.scene().random(), duration, Vec3(strength, strength, 0.0f), vibrato, randomness, fadeOut)
      .SetTarget(p);
}

}  // namespace sky::UiTweens
