#pragma once
// Records shared by several subsystems.
#include "engine/GameObject.h"
#include "engine/Reflect.h"
#include "game/core/Enums.h"

namespace sky {

// Pairs an airport with the direction arrow that points to it.
struct ArrowsWRTAirport {
  SKY_RECORD(ArrowsWRTAirport)
  sky::RunWayName RunWayName = sky::RunWayName::None;
  Ref<GameObject> arrow;

  static void Reflect(Reflector<ArrowsWRTAirport>& r) {
    r.Field("RunWayName", &ArrowsWRTAirport::RunWayName);
    r.Field("arrow", &ArrowsWRTAirport::arrow);
  }
};

// Framing of one part slot for the close-up camera.
struct CameraValues {
  SKY_RECORD(CameraValues)
  Vec3 lookAngle{0.0f};
  float Xvalue = 0.0f;
  float Yvalue = 0.0f;

  static void Reflect(Reflector<CameraValues>& r) {
    r.Field("lookAngle", &CameraValues::lookAngle);
    r.Field("Xvalue", &CameraValues::Xvalue);
    r.Field("Yvalue", &CameraValues::Yvalue);
  }
};

}  // namespace sky
