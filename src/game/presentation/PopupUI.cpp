/*
 * Grows a panel from zero to its recorded scale on each enable and shrinks it back before
 * switching its own object off. While it grows, the object carrying the EventSystem is inactive;
 * the tween's kill callback wakes it again. Both directions first kill any tween on the panel's
 * transform, so growing and shrinking do not fight over the scale.
 */
#include "game/presentation/PopupUI.h"

#include "engine/Scene.h"
#include "engine/ui/EventSystem.h"

namespace sky {

void PopupUI::Awake() {
  if (EventSystem* es = scene().FindObjectOfType<EventSystem>(true)) eventSystem = Ref<GameObject>(&es->gameObject());
}

void PopupUI::OnEnable() {
  RectTransform* panel = popupPanel.Get();
  if (!eventSystem)
    if (EventSystem* es = scene().FindObjectOfType<EventSystem>(true)) eventSystem = Ref<GameObject>(&es->gameObject());
  if (!panel) return;
  Transform& t = panel->transform();
  scene().tweens().Kill(&t);  // a shrink still running would end by hiding the popup again
  GameObject* input = eventSystem.Get();
  if (input) input->SetActive(false);
  // Recorded on the first show alone: a later show may find the zero left by a shrink, and would
  // then grow to nothing.
  if (!scaleRecorded_) {
    scale = t.localScale;
    scaleRecorded_ = true;
  }
  t.localScale = Vec3(0.0f);
  Ref<GameObject> inputRef = eventSystem;
  scene().tweens().Scale(t, scale, kGrowTime).SetDelay(delay).SetEase(Ease::OutBack).SetUpdate(true).OnKill([inputRef] {
    // Completed or cut short (the popup closed while growing): input must come back.
    if (GameObject* g = inputRef.Get()) g->SetActive(true);
  });
}

void PopupUI::HidePopup() {
  RectTransform* panel = popupPanel.Get();
  if (!panel) {
    gameObject().SetActive(false);
    return;
  }
  Ref<GameObject> self(&gameObject());
  // Killing a growth still under way also runs its callback, which gives input back.
  scene().tweens().Kill(&panel->transform());
  scene()
      .tweens()
      .Scale(panel->transform(), Vec3(0.0f), kGrowTime)
      .SetEase(Ease::InBack)
      .SetUpdate(true)
      .OnComplete([self] {
        if (GameObject* g = self.Get()) g->SetActive(false);
      });
}

void PopupUI::Reflect(Reflector<PopupUI>& r) {
  r.Field("popupPanel", &PopupUI::popupPanel);
  r.Field("delay", &PopupUI::delay);
  r.Field("scale", &PopupUI::scale);
  r.Field("eventSystem", &PopupUI::eventSystem);
  r.Op("HidePopup", &PopupUI::HidePopup);
}

}  // namespace sky
