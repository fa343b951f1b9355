/*
 * Two small behaviours tied to being shown: one schedules its object's own hiding and cancels that
 * call on disable, the other picks an image's alpha from the tutorial state at each enable.
 */
#include "game/presentation/AutoOff.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "game/flow/TutorialManager.h"

namespace sky {

void AutoOff::OnEnable() {
  Ref<GameObject> self(&gameObject());
  pending_ = scene().scheduler().Invoke(this, kDelay, [self] {
    if (GameObject* g = self.Get()) g->SetActive(false);
  });
}

void AutoOff::OnDisable() {
  // Hidden early and shown again: the old call must not cut the new showing short.
  scene().scheduler().Cancel(pending_);
  pending_ = {};
}

void MakeMeTransparent::Awake() {
  if (Image* img = gameObject().GetComponent<Image>()) origanlColor = img->color;
}

void MakeMeTransparent::OnEnable() {
  Image* img = gameObject().GetComponent<Image>();
  if (!img) return;
  TutorialManager* tutorial = TutorialManager::Instance();
  // Read at enable time only: a tutorial that starts or ends while the image is showing changes
  // nothing here until the next enable.
  if (tutorial && tutorial->isTutorial) {
    Color c = origanlColor;
    c.a = 0.0f;
    img->color = c;
  } else {
    img->color = origanlColor;
  }
}

void MakeMeTransparent::Reflect(Reflector<MakeMeTransparent>& r) {
  r.Field("origanlColor", &MakeMeTransparent::origanlColor);
}

}  // namespace sky
