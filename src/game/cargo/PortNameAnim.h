#pragma once
// The banner that flies an airport's name across the screen as the plane nears it: it waits,
// pops in to the middle (growing past full size and fading in), holds, and leaves while
// settling to full size and fading out. It runs on real time and draws above the other panels while flying.
#include "engine/Component.h"
#include "engine/Tween.h"

#include <string>

namespace sky {

class Canvas;
class CanvasGroup;
class RectTransform;
class Text;

class PortNameAnim : public Component {
  SKY_COMPONENT(PortNameAnim)

  Ref<Canvas> can;
  Ref<Text> text;
  Ref<RectTransform> startPos;
  Ref<RectTransform> midPos;
  Ref<RectTransform> endPos;
  Ref<CanvasGroup> canvasGroup;      // taken from the banner if not set
  Ref<RectTransform> rectTransform;  // taken from the banner if not set
  SequenceTween currentSequence;
  float startDelay = 2.5f;  // real seconds before the banner flies in

  void Awake() override;

  void PlayAnimation(std::string name);
  // The same without the start delay.
  void PlayAnimation1(std::string name);

  static void Reflect(Reflector<PortNameAnim>& r);

 private:
  void Play(const std::string& name, float delay);
};

}  // namespace sky
