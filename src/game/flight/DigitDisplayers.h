#pragma once
// The cockpit's digit-wheel readouts: four labels per number, each showing one digit of the
// altitude (height above the sea's reference, 6.2) or of the speed (times 31).
#include "engine/Component.h"
#include "engine/Object.h"

#include <string>

namespace sky {

class SimpleAirPlaneController;
class Text;

// One character of `number` written with at least four digits ("0310", "-0001"): position
// 1 is the first character. Outside 1..4 it logs and answers '0'.
char GetDigitAtPosition(int number, int position);

class AltitudeDisplayer : public Component {
  SKY_COMPONENT(AltitudeDisplayer)
  Ref<Text> _text;
  int32_t position = 1;
  Ref<SimpleAirPlaneController> _c;
  void Awake() override;
  void FixedUpdate() override;
  int Number() const;
  char GetDigitAtPosition(int number) const { return sky::GetDigitAtPosition(number, position); }
  static void Reflect(Reflector<AltitudeDisplayer>& r);
};

class SpeedDisplayer : public Component {
  SKY_COMPONENT(SpeedDisplayer)
  Ref<Text> _text;
  int32_t position = 1;
  Ref<SimpleAirPlaneController> _c;
  void Awake() override;
  void FixedUpdate() override;
  int Number() const;
  char GetDigitAtPosition(int number) const { return sky::GetDigitAtPosition(number, position); }
  static void Reflect(Reflector<SpeedDisplayer>& r);
};

}  // namespace sky
