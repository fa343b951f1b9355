#pragma once
// How the camera brain moves from one virtual camera to the next: a cut, an eased or linear
// move over `time` seconds of real time, or a custom curve of (time fraction, weight) points.
#include "engine/Math.h"
#include "engine/Reflect.h"

#include <cmath>
#include <vector>

namespace sky {

enum class CameraBlendStyle { Cut, EaseInOut, Linear, Custom };
SKY_ENUM_NAMES(CameraBlendStyle, {CameraBlendStyle::Cut, "Cut"}, {CameraBlendStyle::EaseInOut, "EaseInOut"},
               {CameraBlendStyle::Linear, "Linear"}, {CameraBlendStyle::Custom, "Custom"});

struct CameraBlend {
  SKY_RECORD(CameraBlend)
  CameraBlendStyle style = CameraBlendStyle::EaseInOut;
  float time = 2.0f;
  // Custom: points (t, weight), t ascending in 0..1; weight is interpolated linearly between
  // them and held flat beyond the ends. An empty curve blends linearly.
  std::vector<Vec2> customCurve;

  bool IsCut() const { return style == CameraBlendStyle::Cut || !(time > 0.0f) || !std::isfinite(time); }
  // Weight of the new camera after `elapsed` seconds, in 0..1.
  float Weight(float elapsed) const;

  static void Reflect(Reflector<CameraBlend>& r) {
    r.Field("style", &CameraBlend::style)
        .Field("time", &CameraBlend::time)
        .Field("customCurve", &CameraBlend::customCurve);
  }
};

// What a virtual camera (or a blend) asks of the real camera.
struct CameraPose {
  Vec3 position{0.0f};
  Quat rotation{1, 0, 0, 0};
  float fieldOfView = 60.0f;
};

}  // namespace sky
