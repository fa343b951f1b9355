/*
 * Turns mouse and touch state into presses, kept per pointer id in presses_, and routes each to
 * the control it began on. Update feeds PointerDown, PointerMove and PointerUp in that order, so
 * later moves go to the captured control wherever the pointer is. A press that captured nothing
 * still keeps its entry until release, which stops that pointer from capturing a control it slides
 * onto.
 */
#include "engine/ui/EventSystem.h"

#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiHitTest.h"

namespace sky {
namespace {
// A press that moves this far (pixels) inside a scroll view becomes a scroll, not a click.
constexpr float kDragThreshold = 10.0f;

ScrollRect* ScrollAbove(Component& c) {
  // Starts at the parent, so a scroll view on the control's own object is not found; one that is
  // off is passed over for one further out.
  for (Transform* t = c.transform().parent(); t; t = t->parent())
    if (auto* s = t->gameObject().GetComponent<ScrollRect>(); s && s->isActiveAndEnabled()) return s;
  return nullptr;
}
}  // namespace

EventSystem* EventSystem::current(Scene& scene) {
  for (EventSystem* es : scene.FindObjectsOfType<EventSystem>())
    if (es->isActiveAndEnabled()) return es;
  return nullptr;
}

bool EventSystem::InputAllowed(Scene& scene) {
  // Event systems that are off have to be counted here: a scene whose only one is switched off
  // must refuse input, not pass for a bare scene.
  const std::vector<EventSystem*> all = scene.FindObjectsOfType<EventSystem>(true);
  if (all.empty()) return true;
  for (EventSystem* es : all)
    if (es->isActiveAndEnabled()) return true;
  return false;
}

bool EventSystem::IsPointerOverGameObject() const {
  Input& in = scene().System<Input>();
  // While a mouse is present it alone decides; the touches are not looked at.
  if (in.mousePresent()) return static_cast<bool>(UiHitTest(scene(), in.mousePosition()));
  for (const Touch& t : in.touches())
    if (UiHitTest(scene(), t.position)) return true;
  return false;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
  Input& in = scene().System<Input>();
  if (fingerId == kMousePointer) return in.mousePresent() && UiHitTest(scene(), in.mousePosition());
  for (const Touch& t : in.touches())
    if (t.fingerId == fingerId) return static_cast<bool>(UiHitTest(scene(), t.position));
  return false;
}

void EventSystem::Update() {
  Input& in = scene().System<Input>();
  if (in.mousePresent()) {
    const Vec2 p = in.mousePosition();
    if (in.GetMouseButtonDown(0) && !presses_.count(kMousePointer)) PointerDown(kMousePointer, p);
    if (presses_.count(kMousePointer)) PointerMove(kMousePointer, p);
    // The second test ends a press whose button is no longer held although no release was
    // reported; without it the control would stay captured. Down, move and up can all run in one
    // Update, so a quick click is complete within it.
    if (in.GetMouseButtonUp(0) || (!in.GetMouseButton(0) && presses_.count(kMousePointer)))
      PointerUp(kMousePointer, p, false);
  }
  for (const Touch& t : in.touches()) {
    const bool known = presses_.count(t.fingerId) > 0;
    switch (t.phase) {
      case TouchPhase::Began:
        if (!known) PointerDown(t.fingerId, t.position);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        if (known) PointerMove(t.fingerId, t.position);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        // A finger put down and lifted between two frames is still a tap.
        if (!known && t.phase == TouchPhase::Ended) PointerDown(t.fingerId, t.position);
        PointerUp(t.fingerId, t.position, t.phase == TouchPhase::Canceled);
        break;
    }
  }
}

void EventSystem::OnDisable() {
  // Held sticks are recentred before the table is dropped, or they would keep their last
  // deflection. Captured buttons get no click.
  for (auto& [id, press] : presses_)
    if (auto* j = dynamic_cast<Joystick*>(press.target.Get())) j->OnPointerUp();
  presses_.clear();
}

void EventSystem::PointerDown(int id, Vec2 pos) {
  const UiHit hit = UiHitTest(scene(), pos);
  Component* control = hit.control;
  Press press;
  press.last = pos;
  press.start = pos;
  if (auto* sel = dynamic_cast<Selectable*>(control)) {
    // A selectable that refuses still ends up in this branch: the selection stays as it was, and
    // the press is stored without a target.
    if (sel->IsInteractable()) {
      SetSelectedGameObject(&sel->gameObject());
      press.target.Reset(sel);
      if (auto* s = dynamic_cast<Slider*>(sel)) s->SetValue(s->ValueAtScreenPoint(pos));
    }
  } else {
    SetSelectedGameObject(nullptr);  // a press beside every control clears the selection
    if (auto* j = dynamic_cast<Joystick*>(control)) {
      j->OnPointerDown(pos);
      press.target.Reset(j);
    } else if (auto* sr = dynamic_cast<ScrollRect*>(control)) {
      press.target.Reset(sr);
    }
  }
  presses_[id] = press;
}

void EventSystem::PointerMove(int id, Vec2 pos) {
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  Press& press = it->second;
  Component* target = press.target.Get();
  if (auto* s = dynamic_cast<Slider*>(target)) {
    if (s->IsInteractable()) s->SetValue(s->ValueAtScreenPoint(pos));
  } else if (auto* j = dynamic_cast<Joystick*>(target)) {
    j->OnDrag(pos);
  } else if (auto* sr = dynamic_cast<ScrollRect*>(target)) {
    sr->DragBy(pos - press.last);
  } else if (auto* b = dynamic_cast<Button*>(target)) {
    // Exactly 10 pixels is still a click. Past that the target changes to the scroll view, so the
    // release no longer clicks and later moves take the branch above. This first drag counts from
    // the start: moves of 6 and 6 pixels in one direction scroll by 12, losing nothing to the
    // threshold.
    if (glm::length(pos - press.start) > kDragThreshold)
      if (ScrollRect* sr2 = ScrollAbove(*b)) {
        press.target.Reset(sr2);
        sr2->DragBy(pos - press.start);
      }
  }
  press.last = pos;
}

void EventSystem::PointerUp(int id, Vec2 pos, bool canceled) {
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  // The target is read before the erase, which destroys the Press holding it. Erasing before the
  // calls below means code run by Click() already finds this pointer released.
  Component* target = it->second.target.Get();
  presses_.erase(it);
  if (auto* j = dynamic_cast<Joystick*>(target)) {
    j->OnPointerUp();
  } else if (auto* b = dynamic_cast<Button*>(target)) {
    // A click needs the release over the same button, still interactable.
    if (!canceled && b->isActiveAndEnabled() && b->IsInteractable() && UiHitTest(scene(), pos).control == b) b->Click();
  }
}

void EventSystem::Reflect(Reflector<EventSystem>& r) {
  // The cast picks the overload without a finger id.
  r.Field("currentSelectedGameObject", &EventSystem::currentSelectedGameObject)
      .Op("IsPointerOverGameObject", static_cast<bool (EventSystem::*)() const>(&EventSystem::IsPointerOverGameObject));
}

}  // namespace sky
