/*
 * Lets the mouse turn and zoom a free-look camera while the pointer is off the UI and no part is
 * being dragged. Start records the rig's resting local transform and switches the camera's axis
 * input off; Update then restores that transform every frame and switches the axis input on at a
 * button press and off again at the release.
 */
#include "game/flight/FreeLookMouseControl.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/building/TemplateObject.h"

#include <cmath>

namespace sky {

void FreeLookMouseControl::Start() {
  if (!freeLookCamera) freeLookCamera = Ref<FreeLookCamera>(gameObject().GetComponent<FreeLookCamera>());
  defaultPos = transform().localPosition;
  defaultRotation = transform().localRotation;
  if (FreeLookCamera* cam = freeLookCamera.Get()) cam->SetAxisInput(false);
}

void FreeLookMouseControl::Update() {
  Transform& tr = transform();
  tr.localPosition = defaultPos;
  tr.localRotation = defaultRotation;
  FreeLookCamera* cam = freeLookCamera.Get();
  if (!cam) return;
  const Input& input = scene().System<Input>();
  const EventSystem* events = EventSystem::current(scene());
  // This check precedes the button handling, so a press over the UI starts no drag, and a drag
  // that strays over it stays off until the next press.
  if ((events && events->IsPointerOverGameObject()) || PartBeingDragged()) {
    cam->SetAxisInput(false);
    return;
  }
  if (input.GetMouseButtonDown(mouseButton)) {
    isDragging = true;
    cam->SetAxisInput(true);
  }
  if (input.GetMouseButtonUp(mouseButton)) {
    isDragging = false;
    cam->SetAxisInput(false);
  }
  const float scroll = input.mouseScrollDelta().y;
  // A positive scroll shrinks the orbits: with the default zoomSpeed of 5, a delta of 1 takes a
  // radius of 10 to 5, and a delta of 4 stops at minRadius, 2.
  if (std::fabs(scroll) > 0.01f)
    for (Orbit& o : cam->orbits) o.radius = Math::Clamp(o.radius + zoomSpeed * -scroll, minRadius, maxRadius);
  cam->yAxis.value = Math::Clamp(cam->yAxis.value, 0.05f, 0.95f);
  if (input.GetKeyDown(Key::R)) {
    tr.localPosition = defaultPos;
    tr.localRotation = defaultRotation;
  }
}

bool FreeLookMouseControl::PartBeingDragged() const {
  return DontMove || static_cast<bool>(TemplateObject::dragInstance);
}

void FreeLookMouseControl::Reflect(Reflector<FreeLookMouseControl>& r) {
  r.Field("defaultPos", &FreeLookMouseControl::defaultPos);
  r.Field("defaultRotation", &FreeLookMouseControl::defaultRotation);
  r.Field("freeLookCamera", &FreeLookMouseControl::freeLookCamera);
  r.Field("zoomSpeed", &FreeLookMouseControl::zoomSpeed);
  r.Field("minRadius", &FreeLookMouseControl::minRadius);
  r.Field("maxRadius", &FreeLookMouseControl::maxRadius);
  r.Field("mouseButton", &FreeLookMouseControl::mouseButton);
  r.Field("isDragging", &FreeLookMouseControl::isDragging);
  r.Property<bool>(
      "DontMove", [](FreeLookMouseControl&) { return DontMove; },
      [](FreeLookMouseControl&, const bool& v) { DontMove = v; });
}

}  // namespace sky
