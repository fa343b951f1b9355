/*
 * Eases the flight camera's field of view and follow lag toward one of two settings each frame,
 * picked by the plane's turbo input. A missing, dead or non-flying plane sends the view back to
 * the default angle and leaves the damping at its last value. Nothing is stored between frames but
 * the lens and body values themselves, so each frame continues from where the last one stopped.
 */
#include "game/flight/SimpleAirplaneCamera.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "game/flight/SimpleAirPlaneController.h"

namespace sky {

void SimpleAirplaneCamera::Start() {
  if (!brain) brain = Ref<CameraBrain>(gameObject().GetComponent<CameraBrain>());
}

void SimpleAirplaneCamera::ChangeCameraFov(float fov) {
  VirtualCamera* cam = freeLook.Get();
  if (!cam) return;
  float& current = cam->lens.fieldOfView;
  // Covers a share of the remaining gap: at 1/60 s the share is 2/60, so 60 toward 40 first moves
  // about 0.67 degrees. The clamp stops a frame longer than half a second from overshooting the
  // target.
  current = current + (fov - current) * Math::Clamp01(2.0f * time().deltaTime);
}

void SimpleAirplaneCamera::Update() {
  SimpleAirPlaneController* plane = airPlaneController.Get();
  if (!plane || plane->planeIsDead || plane->airplaneState != AirplaneState::Flying) {
    ChangeCameraFov(cameraDefaultFov);
    return;
  }
  const bool turbo = plane->inputTurbo;
  ChangeCameraFov(turbo ? cameraTurboFov : cameraDefaultFov);
  VirtualCamera* cam = freeLook.Get();
  if (FramingBody* body = cam ? cam->Body() : nullptr) {
    const float target = turbo ? 3.0f : 1.0f;
    const float rate = turbo ? 100.0f : 50.0f;
    body->zDamping = Math::Lerp(body->zDamping, target, rate * time().deltaTime);
  }
}

void SimpleAirplaneCamera::Reflect(Reflector<SimpleAirplaneCamera>& r) {
  r.Field("brain", &SimpleAirplaneCamera::brain);
  r.Field("airPlaneController", &SimpleAirplaneCamera::airPlaneController);
  r.Field("freeLook", &SimpleAirplaneCamera::freeLook);
  r.Field("cameraDefaultFov", &SimpleAirplaneCamera::cameraDefaultFov);
  r.Field("cameraTurboFov", &SimpleAirplaneCamera::cameraTurboFov);
  r.Op("ChangeCameraFov", &SimpleAirplaneCamera::ChangeCameraFov);
}

}  // namespace sky
