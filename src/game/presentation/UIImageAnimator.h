#pragma once
// A flip-book on an image: numbered sprites "<folder>/100", "<folder>/101", ... shown at a
// steady rate in real time, looping or stopping on the last frame.
#include "engine/Component.h"
#include "engine/ui/Image.h"

#include <string>

namespace sky {

class UIImageAnimator : public Component {
  SKY_COMPONENT(UIImageAnimator)

  static constexpr int kFirstNumber = 100;

  std::string spriteFolderPath = "Sprites/MyAnimation";
  int32_t totalFrames = 72;
  float framesPerSecond = 10.0f;
  bool loop = true;
  Ref<Image> image;
  int32_t currentSpriteIndex = 0;
  float timer = 0.0f;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // The sprite name of frame i.
  std::string FrameName(int i) const;
  void ShowFrame(int i);

  static void Reflect(Reflector<UIImageAnimator>& r);
};

}  // namespace sky
