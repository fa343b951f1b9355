/*
 * Adds the movement of a lone finger straight to the camera's axis values. Awake finds the camera
 * and clears its axis names; Update then changes nothing if a touch is over the UI, if the number
 * of touches is not one, or if the finger did not move.
 */
#include "game/flight/OrbitIgnoreUIInput.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace sky {

void OrbitIgnoreUIInput::Awake() {
  if (!freeLookCam) freeLookCam = Ref<FreeLookCamera>(gameObject().GetComponent<FreeLookCamera>());
  // The camera takes no input of its own: the fingers drive it from here.
  if (FreeLookCamera* cam = freeLookCam.Get()) {
    cam->xAxis.inputAxisName.clear();
    cam->yAxis.inputAxisName.clear();
  }
}

void OrbitIgnoreUIInput::Update() {
  FreeLookCamera* cam = freeLookCam.Get();
  if (!cam) return;
  const Input& input = scene().System<Input>();
  const EventSystem* events = EventSystem::current(scene());
  for (const Touch& t : input.touches())
    if (events && events->IsPointerOverGameObject(t.fingerId)) return;
  if (input.touchCount() != 1) return;
  const Touch& t = input.touches().front();
  if (t.phase != TouchPhase::Moved) return;
  // At the default sensitivity of 0.2, a delta of 10 in x adds 2 to the x axis. The y axis runs
  // against the finger.
  cam->xAxis.value += t.deltaPosition.x * sensitivityX;
  cam->yAxis.value -= t.deltaPosition.y * sensitivityY;
}

void OrbitIgnoreUIInput::Reflect(Reflector<OrbitIgnoreUIInput>& r) {
  r.Field("freeLookCam", &OrbitIgnoreUIInput::freeLookCam);
  r.Field("sensitivityX", &OrbitIgnoreUIInput::sensitivityX);
  r.Field("sensitivityY", &OrbitIgnoreUIInput::sensitivityY);
}

}  // namespace sky
