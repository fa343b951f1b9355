/*
 * Runs one tween per target and keeps the scale each element had when first seen, so that repeated
 * plays do not drift. Awake records the scales, OnEnable schedules PlayAnimation, and that stops
 * the previous run before asking Animate for new tweens. The three maps share the element's
 * address as their key.
 */
#include "game/presentation/UIAnimator.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/UiTweens.h"

namespace sky {

// Copies the settings but leaves the three maps empty, since their keys are addresses of the
// source's elements. A new setting must be added to this list too, or a copy gets its default.
UIAnimator::UIAnimator(const UIAnimator& o)
    : Component(o),
      StartDelay(o.StartDelay),
      targets(o.targets),
      animationType(o.animationType),
      animationDuration(o.animationDuration),
      scaleMultiplier(o.scaleMultiplier),
      startScale(o.startScale),
      targetScale(o.targetScale),
      loop(o.loop) {}

void UIAnimator::Awake() {
  const bool fades = animationType == UIAnimationType::FadeIn || animationType == UIAnimationType::FadeOut;
  for (auto& t : targets) {
    RectTransform* element = t.Get();
    if (!element) continue;
    // try_emplace keeps an existing entry, so a scale met later, perhaps halfway through a tween,
    // cannot replace the first one.
    originalScales.try_emplace(element, element->transform().localScale);
    if (fades) {
      CanvasGroup* group = element->gameObject().GetComponent<CanvasGroup>();
      if (!group) group = element->gameObject().AddComponent<CanvasGroup>();
      canvasGroups[element] = Ref<CanvasGroup>(group);
    }
  }
}

void UIAnimator::OnEnable() {
  // Awake fills `canvasGroups` for the two fades only, so elements of the other kinds stay visible
  // while they wait.
  if (StartDelay > 0.0f)
    for (auto& [element, group] : canvasGroups)
      if (CanvasGroup* g = group.Get()) g->alpha = 0.0f;  // nothing shows during the delay
  Ref<UIAnimator> self(this);
  // A delay of 0 still waits for the next frame, so every element has been laid out.
  scene().scheduler().InvokeRealtime(this, StartDelay, [self] {
    // The component may be gone or switched off by the time the delay ends; both are checked
    // before playing.
    if (UIAnimator* a = self.Get(); a && a->isActiveAndEnabled()) a->PlayAnimation();
  });
}

const Vec3* UIAnimator::RecordedScale(const Object* element) const {
  auto it = originalScales.find(element);
  return it == originalScales.end() ? nullptr : &it->second;
}

bool UIAnimator::IsAnimating(const Object* element) const {
  auto it = activeTweens.find(element);
  // A handle stays in the map after its tween has ended, so finding one is not enough.
  return it != activeTweens.end() && it->second.IsActive();
}

// The key is only compared, not dereferenced: the element is reached through `targets`, so one
// that is no longer listed there is skipped.
void UIAnimator::RestoreScale(const Object* element) {
  auto it = originalScales.find(element);
  if (it == originalScales.end()) return;
  for (auto& t : targets)
    if (t.Get() == element) t->transform().localScale = it->second;
}

void UIAnimator::StopAnimation() {
  // Taken out first: a killed tween's callback restores scales and must not find itself.
  auto running = std::move(activeTweens);
  activeTweens.clear();
  for (auto& [element, tween] : running) tween.Kill(false);
  // Shake and the fades have no kill callback, so scales are put back here for every target still
  // present. Alpha is not touched.
  for (auto& t : targets)
    if (RectTransform* element = t.Get())
      if (const Vec3* s = RecordedScale(element)) element->transform().localScale = *s;
}

void UIAnimator::PlayAnimation() {
  StopAnimation();
  // Undoes the hiding done for the delay. A fade in sets its alpha back to 0 in Animate, within
  // this same call.
  for (auto& [element, group] : canvasGroups)
    if (CanvasGroup* g = group.Get()) g->alpha = 1.0f;
  for (auto& t : targets) {
    RectTransform* element = t.Get();
    if (!element) continue;
    // Covers a target added after Awake: Animate dereferences the recorded scale without a check,
    // so an entry must exist first.
    originalScales.try_emplace(element, element->transform().localScale);
    TweenHandle tween = Animate(*element);
    tween.SetUpdate(true);
    activeTweens[element] = tween;
  }
}

TweenHandle UIAnimator::Animate(RectTransform& element) {
  TweenManager& tweens = scene().tweens();
  Transform& tr = element.transform();
  const Vec3 recorded = *RecordedScale(&element);
  Ref<UIAnimator> self(this);
  const Object* key = &element;
  auto restore = [self, key] {
    if (UIAnimator* a = self.Get()) a->RestoreScale(key);
  };
  // Calm motion: the element stands still at its own scale; only fades still play.
  if (tweens.calmMotion() && animationType != UIAnimationType::FadeIn && animationType != UIAnimationType::FadeOut)
    return {};
  switch (animationType) {
    case UIAnimationType::Pulse:
      // A single pulse is two legs, out and back, each half the duration: with 0.5 s and a
      // multiplier of 1.2, it grows to 1.2 times the recorded scale in 0.25 s and returns in the
      // next 0.25 s.
      return tweens.Scale(tr, recorded * scaleMultiplier, animationDuration / 2.0f)
          .SetEase(Ease::OutQuad)
          .SetLoops(loop ? -1 : 2, LoopType::Yoyo)
          .OnKill(restore);
    case UIAnimationType::Pop:
      tr.localScale = Vec3(0.0f);
      // OutBack overshoots the recorded scale before settling on it, which gives the pop.
      return tweens.Scale(tr, recorded, animationDuration)
          .SetEase(Ease::OutBack)
          .SetLoops(loop ? -1 : 1, LoopType::Yoyo)
          .OnKill(restore);
    case UIAnimationType::Shake:
      // Shake moves the anchored position and leaves the scale alone, so it needs no `restore`.
      return UiTweens::ShakeAnchorPos(element, animationDuration, kShakeStrength, kShakeVibrato, kShakeRandomness, true)
          .SetLoops(loop ? -1 : 1, LoopType::Restart);
    case UIAnimationType::FadeIn:
    case UIAnimationType::FadeOut: {
      const bool in = animationType == UIAnimationType::FadeIn;
      CanvasGroup* group = element.gameObject().GetComponent<CanvasGroup>();
      // Reached when the type became a fade after Awake. Registering the group lets later plays
      // and delays set its alpha.
      if (!group) {
        group = element.gameObject().AddComponent<CanvasGroup>();
        canvasGroups[&element] = Ref<CanvasGroup>(group);
      }
      // The tween is given only its end value, so the starting alpha has to be written first.
      group->alpha = in ? 0.0f : 1.0f;
      return UiTweens::Fade(*group, in ? 1.0f : 0.0f, animationDuration)
          .SetEase(in ? Ease::OutQuad : Ease::InQuad)
          .SetLoops(loop ? -1 : 1, LoopType::Yoyo);
    }
    case UIAnimationType::Scale:
      // `startScale` and `targetScale` are absolute, not multiples of the recorded scale, which
      // returns once the tween is killed.
      tr.localScale = startScale;
      return tweens.Scale(tr, targetScale, animationDuration).SetEase(Ease::InOutSine).OnKill(restore);
  }
  return {};
}

void UIAnimator::Reflect(Reflector<UIAnimator>& r) {
  r.Field("StartDelay", &UIAnimator::StartDelay);
  r.Field("targets", &UIAnimator::targets);
  r.Field("animationType", &UIAnimator::animationType);
  r.Field("animationDuration", &UIAnimator::animationDuration);
  r.Field("scaleMultiplier", &UIAnimator::scaleMultiplier);
  r.Field("startScale", &UIAnimator::startScale);
  r.Field("targetScale", &UIAnimator::targetScale);
  r.Field("loop", &UIAnimator::loop);
  r.Op("PlayAnimation", &UIAnimator::PlayAnimation);
  r.Op("StopAnimation", &UIAnimator::StopAnimation);
}

}  // namespace sky
