/*
 * Turns the plane's altitude or speed into single characters for the cockpit labels. Each
 * displayer looks up its label and plane in Awake unless they are already assigned, then in each
 * fixed step computes a whole number, picks the character at its own position and writes it out.
 * The two classes differ only in how Number() gets its value.
 */
#include "game/flight/DigitDisplayers.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "game/flight/SimpleAirPlaneController.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace sky {
namespace {

// Truncated toward zero; beyond the integers it saturates rather than overflow.
int Truncate(double v) {
  // NaN and the infinities give 0. The range checks come before the cast because converting an
  // out-of-range double to int is undefined behaviour.
  if (!std::isfinite(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

SimpleAirPlaneController* FindPlane(Scene& scene) { return scene.FindObjectOfType<SimpleAirPlaneController>(true); }

void Show(const Ref<Text>& label, char c) {
  if (Text* t = label.Get()) {
    // Assigned only when the character differs, so a steady reading leaves the label untouched.
    if (t->text.size() != 1 || t->text[0] != c) t->text = std::string(1, c);
  }
}

}  // namespace

char GetDigitAtPosition(int number, int position) {
  if (position < 1 || position > 4) {
    Log::Info("Position must be between 1 and 4.");
    return '0';
  }
  // The sign goes in front of four digits: -1 is "-0001", whose first four characters show.
  const long long n = number;
  char buf[24];
  // Widening to long long first lets the lowest int be negated without overflow. 310 becomes
  // "0310", so position 2 gives '3'.
  std::snprintf(buf, sizeof buf, "%s%04lld", n < 0 ? "-" : "", n < 0 ? -n : n);
  const std::string s(buf);
  return static_cast<size_t>(position - 1) < s.size() ? s[static_cast<size_t>(position - 1)] : '0';
}

void AltitudeDisplayer::Awake() {
  if (!_text) _text = Ref<Text>(gameObject().GetComponent<Text>());
  if (!_c) _c = Ref<SimpleAirPlaneController>(FindPlane(scene()));
}

int AltitudeDisplayer::Number() const {
  const SimpleAirPlaneController* c = _c.Get();
  // Truncation follows the subtraction: a height of 316.7 gives 310.5 and so 310, while 5.7 gives
  // -0.5 and so 0.
  return c ? Truncate(static_cast<double>(c->transform().position().y) - 6.2) : 0;
}

void AltitudeDisplayer::FixedUpdate() {
  if (_c) Show(_text, GetDigitAtPosition(Number()));
}

void AltitudeDisplayer::Reflect(Reflector<AltitudeDisplayer>& r) {
  r.Field("_text", &AltitudeDisplayer::_text);
  r.Field("position", &AltitudeDisplayer::position);
  r.Field("_c", &AltitudeDisplayer::_c);
  r.Op("Number", &AltitudeDisplayer::Number);
}

void SpeedDisplayer::Awake() {
  if (!_text) _text = Ref<Text>(gameObject().GetComponent<Text>());
  if (!_c) _c = Ref<SimpleAirPlaneController>(FindPlane(scene()));
}

int SpeedDisplayer::Number() const {
  const SimpleAirPlaneController* c = _c.Get();
  if (!c) return 0;
  const int whole = Truncate(c->currentSpeed);
  // The speed is truncated before it is multiplied, so 12.9 gives 372 and not 399. A product that
  // would not fit an int gives 0, whereas the altitude saturates.
  return whole > std::numeric_limits<int>::max() / 31 || whole < std::numeric_limits<int>::min() / 31 ? 0 : whole * 31;
}

void SpeedDisplayer::FixedUpdate() {
  if (_c) Show(_text, GetDigitAtPosition(Number()));
}

void SpeedDisplayer::Reflect(Reflector<SpeedDisplayer>& r) {
  r.Field("_text", &SpeedDisplayer::_text);
  r.Field("position", &SpeedDisplayer::position);
  r.Field("_c", &SpeedDisplayer::_c);
  r.Op("Number", &SpeedDisplayer::Number);
}

}  // namespace sky
