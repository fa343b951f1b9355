/*
 * Steps through a numbered run of sprites on unscaled time. Enabling rewinds to frame 0 and shows
 * it at once; Update then collects time in timer and calls ShowFrame whenever a full period has
 * passed.
 */
#include "game/presentation/UIImageAnimator.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Sprites.h"

namespace sky {

void UIImageAnimator::Awake() { image = Ref<Image>(gameObject().GetComponent<Image>()); }

void UIImageAnimator::OnEnable() {
  currentSpriteIndex = 0;
  timer = 0.0f;
  ShowFrame(0);
}

std::string UIImageAnimator::FrameName(int i) const {
  // Frame 0 is number 100, so a run of 72 frames ends at 171.
  return spriteFolderPath + "/" + std::to_string(i + kFirstNumber);
}

void UIImageAnimator::ShowFrame(int i) {
  const std::string name = FrameName(i);
  const Sprite* sprite = Sprites::Find(name);
  if (!sprite) {
    // The picture already on the image stays when a sprite is missing.
    Log::Warning("Sprite not found at Resources/{}", name);
    return;
  }
  if (Image* img = image.Get()) {
    img->sprite = name;
    img->SetNativeSize();
  }
}

void UIImageAnimator::Update() {
  // Also keeps the division below away from zero.
  if (totalFrames <= 0 || framesPerSecond <= 0.0f) return;
  if (!loop && currentSpriteIndex >= totalFrames - 1) return;
  timer += time().unscaledDeltaTime;
  const float period = 1.0f / framesPerSecond;
  if (timer < period) return;
  // Subtracting keeps the remainder: at 10 frames per second a timer of 0.13 leaves about 0.03
  // towards the next picture.
  timer -= period;
  // One frame per rendered frame at most: a slow frame does not skip pictures.
  if (currentSpriteIndex + 1 >= totalFrames)
    currentSpriteIndex = loop ? 0 : totalFrames - 1;
  else
    ++currentSpriteIndex;
  ShowFrame(currentSpriteIndex);
}

void UIImageAnimator::Reflect(Reflector<UIImageAnimator>& r) {
  r.Field("spriteFolderPath", &UIImageAnimator::spriteFolderPath);
  r.Field("totalFrames", &UIImageAnimator::totalFrames);
  r.Field("framesPerSecond", &UIImageAnimator::framesPerSecond);
  r.Field("loop", &UIImageAnimator::loop);
  r.Field("image", &UIImageAnimator::image);
  r.Field("currentSpriteIndex", &UIImageAnimator::currentSpriteIndex);
  r.Field("timer", &UIImageAnimator::timer);
}

}  // namespace sky
