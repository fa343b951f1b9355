/*
 * Turns the ordered walk over the UI into a draw list, finds the topmost hit by reading the same
 * walk backwards, and delivers taps, button presses and slider moves. Tap acts on whatever the
 * point reaches, while PressButton and DragSlider start from a given control and first ask
 * Reachable, whose non-empty text is the refusal. Where there is an event system, the control is
 * selected before its listeners run.
 */
#include "engine/ui/UiHitTest.h"

#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiLayout.h"

#include <memory>

namespace sky {

std::vector<UiDrawItem> UiDrawList(Scene& scene) {
  std::vector<UiDrawItem> out;
  for (const ui_detail::WalkItem& w : ui_detail::Walk(scene))
    if (w.graphic)
      out.push_back(UiDrawItem{w.graphic, w.screenRect, w.alpha, w.canvas, w.sortingOrder, w.rotation, w.pivot, w.scale,
                               w.dimmed});
  return out;
}

Rect ScreenRectOf(const RectTransform& rt) { return rt.ScreenRect(); }

UiHit UiHitTest(Scene& scene, Vec2 screenPos) {
  const std::vector<ui_detail::WalkItem> items = ui_detail::Walk(scene);
  // Walk gives the bottom element first, so the first match from the end is the topmost.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->hittable || !it->screenRect.Contains(screenPos)) continue;
    UiHit hit;
    hit.gameObject = it->gameObject;
    hit.control = ui_detail::ControlFor(*it->gameObject);
    hit.screenRect = it->screenRect;
    return hit;
  }
  return {};
}

Component* Tap(Scene& scene, Vec2 screenPos) {
  if (!EventSystem::InputAllowed(scene)) return nullptr;
  EventSystem* es = EventSystem::current(scene);
  const UiHit hit = UiHitTest(scene, screenPos);
  // No control, or one that is not a Selectable, goes on to clear the selection below.
  if (auto* sel = dynamic_cast<Selectable*>(hit.control)) {
    // A control that is not interactable swallows the tap.
    if (!sel->IsInteractable()) return sel;
    if (es) es->SetSelectedGameObject(&sel->gameObject());
    // A listener may destroy the control (at once, outside a frame): it is not looked at again
    // once it is gone.
    const std::weak_ptr<char> alive = sel->AliveToken();
    if (auto* b = dynamic_cast<Button*>(sel))
      b->Click();
    else if (auto* s = dynamic_cast<Slider*>(sel))
      s->SetValue(s->ValueAtScreenPoint(screenPos));
    return alive.expired() ? nullptr : sel;
  }
  if (es) es->SetSelectedGameObject(nullptr);
  if (auto* j = dynamic_cast<Joystick*>(hit.control)) {
    j->OnPointerDown(screenPos);
    j->OnPointerUp();
  }
  return hit.control;
}

namespace {
// Whether a tap at the control's centre could reach it; empty when it could.
std::string Reachable(Scene& scene, Selectable& control) {
  if (!control.isActiveAndEnabled() || ui_detail::HiddenByCanvas(control.gameObject())) return "not active";
  if (!control.IsInteractable() || !EventSystem::InputAllowed(scene)) return "not interactable";
  if (ui_detail::RaycastsBlocked(control.gameObject())) return "not interactable";
  if (const RectTransform* rt = control.gameObject().GetComponent<RectTransform>()) {
    // Compared by control, not by element: a label on the button may cover its centre, and
    // ControlFor climbs from the label to the button.
    const UiHit hit = UiHitTest(scene, rt->ScreenRect().center());
    if (hit.control != &control) return "not interactable";
  }
  return {};
}
}  // namespace

std::string PressButton(Scene& scene, Button& button) {
  std::string refusal = Reachable(scene, button);
  if (!refusal.empty()) return refusal;
  // Selected before the click, since a listener may destroy the button; nothing touches it
  // afterwards.
  if (EventSystem* es = EventSystem::current(scene)) es->SetSelectedGameObject(&button.gameObject());
  button.Click();
  return {};
}

std::string DragSlider(Scene& scene, Slider& slider, float value) {
  std::string refusal = Reachable(scene, slider);
  if (!refusal.empty()) return refusal;
  if (EventSystem* es = EventSystem::current(scene)) es->SetSelectedGameObject(&slider.gameObject());
  // Listeners run only when the value actually changes, so an empty result does not mean that one
  // was called.
  slider.SetValue(value);
  return {};
}

}  // namespace sky
