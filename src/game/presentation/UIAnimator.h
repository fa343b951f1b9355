#pragma once
// Plays one stock animation (pulse, pop, shake, fade in or out, scale) on a list of interface
// elements each time it is enabled, after an optional delay. Everything runs in real time, so
// panels still animate while the game is frozen behind them.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/UIAnimationType.h"

#include <map>
#include <vector>

namespace sky {

class UIAnimator : public Component {
  SKY_COMPONENT(UIAnimator)

  static constexpr float kShakeStrength = 10.0f;
  static constexpr int kShakeVibrato = 10;
  static constexpr float kShakeRandomness = 90.0f;

  float StartDelay = 0.0f;
  std::vector<Ref<RectTransform>> targets;
  UIAnimationType animationType = UIAnimationType::Pulse;
  float animationDuration = 0.5f;
  float scaleMultiplier = 1.2f;
  Vec3 startScale{0.0f};
  Vec3 targetScale{1.0f};
  bool loop = false;

  UIAnimator() = default;
  // A copy records its own elements when it wakes.
  UIAnimator(const UIAnimator& o);

  void Awake() override;
  void OnEnable() override;

  void PlayAnimation();
  void StopAnimation();

  // The scale first seen on an element, or nothing for an element never seen.
  const Vec3* RecordedScale(const Object* element) const;
  bool IsAnimating(const Object* element) const;

  static void Reflect(Reflector<UIAnimator>& r);

 private:
  TweenHandle Animate(RectTransform& element);
  void RestoreScale(const Object* element);
  std::map<const Object*, Vec3> originalScales;
  std::map<const Object*, TweenHandle> activeTweens;
  std::map<const Object*, Ref<CanvasGroup>> canvasGroups;
};

}  // namespace sky
