#pragma once
// A virtual camera that orbits its follow target. The horizontal axis is the heading in
// degrees (0 puts the camera behind the target on -z, looking along +z; positive turns it
// clockwise seen from above), wrapped into [-180, 180). The vertical axis 0..1 slides it
// along a smooth curve through three orbits: bottom at 0, middle at 0.5, top at 1; each orbit
// is a height above the target and a radius. Each axis may be driven by a named input axis
// ("Mouse X", "Mouse Y"): value += input × maxSpeed × dt while the camera is live.
#include "engine/camera/VirtualCamera.h"

#include <array>
#include <string>

namespace sky {

struct AxisState {
  SKY_RECORD(AxisState)
  float value = 0.0f;
  float maxSpeed = 300.0f;  // units per second at full input
  bool invertInput = false;
  std::string inputAxisName;
  float inputAxisValue = 0.0f;  // last input read (or set directly when the name is empty)
  static void Reflect(Reflector<AxisState>& r) {
    r.Field("value", &AxisState::value)
        .Field("maxSpeed", &AxisState::maxSpeed)
        .Field("invertInput", &AxisState::invertInput)
        .Field("inputAxisName", &AxisState::inputAxisName)
        .Field("inputAxisValue", &AxisState::inputAxisValue);
  }
};

struct Orbit {
  SKY_RECORD(Orbit)
  float height = 0.0f;
  float radius = 1.0f;
  static void Reflect(Reflector<Orbit>& r) { r.Field("height", &Orbit::height).Field("radius", &Orbit::radius); }
};

// One of the three rigs (top, middle, bottom): its aim.
struct FreeLookRig {
  SKY_RECORD(FreeLookRig)
  AimComposer aim;
  static void Reflect(Reflector<FreeLookRig>& r) { r.Field("aim", &FreeLookRig::aim); }
};

class FreeLookCamera final : public VirtualCamera {
  SKY_COMPONENT(FreeLookCamera)

  static constexpr int kTop = 0, kMiddle = 1, kBottom = 2;

  AxisState xAxis;              // heading, degrees
  AxisState yAxis;              // 0 bottom .. 1 top
  std::array<Orbit, 3> orbits;  // top, middle, bottom
  std::array<FreeLookRig, 3> rigs;

  FreeLookCamera();

  FreeLookRig& GetRig(int i) { return rigs[static_cast<size_t>(std::clamp(i, 0, 2))]; }
  // Height and radius for a vertical axis value (spline through the three orbits).
  Orbit OrbitAt(float y) const;
  // Offset from the follow target for the given axis values.
  Vec3 OffsetFor(float headingDegrees, float y) const;
  // Axis names empty and input values 0 (no input of its own), or back to "Mouse X"/"Mouse Y".
  void SetAxisInput(bool on);

  void UpdateState(float dt, bool snap) override;

  static void Reflect(Reflector<FreeLookCamera>& r);

 protected:
  Vec3 DesiredPosition() const override;

 private:
  void ReadAxes(float dt);
};

}  // namespace sky
