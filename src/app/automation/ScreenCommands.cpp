// The driver's player commands: `screen` reads what a person sees, `tap`, `drag` and `release`
// put a finger on it. Fingers go through the host, as a real finger does, so whatever is on top
// at that point (a covering panel, a full-screen ad) gets them first.
#include "app/automation/ScreenView.h"
#include "app/automation/ScriptDriver.h"
#include "app/automation/TextMeasure.h"
#include "engine/input/Input.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

#ifndef SKYHOP_FONT_DIR
#define SKYHOP_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace sky {

// Defined here because deleting textMeasure_ needs the complete TextMeasure type, which this file
// includes.
ScriptDriver::~ScriptDriver() = default;

// The text measurer is built at the first `screen` and kept, so scripts that never ask for the
// screen do not pay for it.
Json ScriptDriver::ScreenCmd(const Json&) {
  if (!textMeasure_) textMeasure_ = std::make_unique<TextMeasure>(SKYHOP_FONT_DIR);
  return DescribeScreen(session_.scene(), host_.Overlay(), *textMeasure_);
}

// Returns an error text, or an empty string once `out` is set; on failure `out` is untouched. A
// name starting with x selects the separate "x" and "y" arguments, so a point passed as a list
// needs a name with another first letter.
std::string ScriptDriver::ScreenPoint(const Json& c, const char* name, Vec2& out) {
  const std::string arg = std::string("\"") + name + "\"";
  double x = 0, y = 0;
  if (name[0] == 'x') {  // "x" and "y" as two arguments
    for (const char* k : {"x", "y"}) {
      if (!c.contains(k)) return std::string("missing argument \"") + k + "\"";
      if (!c[k].is_number()) return std::string("argument \"") + k + "\" must be a number";
    }
    x = c["x"].get<double>(), y = c["y"].get<double>();
  } else {
    if (!c.contains(name)) return "missing argument " + arg;
    const Json& p = c[name];
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
      return "argument " + arg + " must be a list of two numbers [x, y]";
    x = p[0].get<double>(), y = p[1].get<double>();
  }
  const Vec2 size = session_.scene().System<Screen>().size();
  // Must come before the range test: NaN compares false with everything and would pass it.
  if (!std::isfinite(x) || !std::isfinite(y)) return "a screen point must be finite numbers";
  // The far edges are outside: on a screen 720 pixels high, y runs from 0 up to but not including
  // 720, and y = 100 becomes 620 for the UI.
  if (x < 0 || y < 0 || x >= size.x || y >= size.y)
    return fmt::format("({:g}, {:g}) is off the screen, which is {:g} x {:g} pixels", x, y, size.x, size.y);
  // Commands count from the top-left; the UI from the bottom-left.
  out = Vec2(static_cast<float>(x), size.y - static_cast<float>(y));
  return {};
}

Json ScriptDriver::Tap(const Json& c) {
  Vec2 at;
  if (auto e = ScreenPoint(c, "x", at); !e.empty()) return Fail(e);
  // What is under the finger when it goes down is what gets the tap.
  const Json took = WhatIsAt(session_.scene(), host_.Overlay(), at);
  // A fresh id for each gesture keeps a tap apart from fingers that an earlier drag still holds
  // down.
  const int finger = nextFinger_++;
  host_.Finger(finger, FrameHost::FingerPhase::Down, at);
  long long ran = RunFrames(1);
  if (session_.running()) host_.Finger(finger, FrameHost::FingerPhase::Up, at);
  ran += RunFrames(1);
  if (ran < 2) return FramesAnswer(2, ran);
  Json answer{{"ok", true}, {"took", took}};
  if (took.is_null()) answer["note"] = "nothing there takes taps: the tap reached the world";
  return answer;
}

Json ScriptDriver::Drag(const Json& c) {
  Vec2 from, to;
  if (auto e = ScreenPoint(c, "from", from); !e.empty()) return Fail(e);
  if (auto e = ScreenPoint(c, "to", to); !e.empty()) return Fail(e);
  if (auto e = c.contains("seconds") ? std::string() : "missing argument \"seconds\""; !e.empty()) return Fail(e);
  if (!c["seconds"].is_number() || !std::isfinite(c["seconds"].get<double>()) || c["seconds"].get<double>() < 0 ||
      c["seconds"].get<double>() > 60)
    return Fail("argument \"seconds\" must be a number from 0 to 60");
  bool hold = false;
  if (c.contains("hold")) {
    if (!c["hold"].is_boolean()) return Fail("argument \"hold\" must be true or false");
    hold = c["hold"].get<bool>();
  }
  const double dt = host_.FrameDt();
  // Half a second at a frame step of 0.02 s gives 25 moves, or 27 frames with the down and the up.
  // The 1e-6 keeps a quotient that rounding left a hair above 25 from becoming 26. Zero seconds
  // still makes one move, so the finger reaches `to`.
  const long long steps = std::max(1LL, static_cast<long long>(std::ceil(c["seconds"].get<double>() / dt - 1e-6)));
  const Json took = WhatIsAt(session_.scene(), host_.Overlay(), from);
  const int finger = nextFinger_++;
  host_.Finger(finger, FrameHost::FingerPhase::Down, from);
  long long ran = RunFrames(1);
  // `ran` is 1 after the down frame and grows by one per move, so ran == i says no frame was
  // missed. At i == steps, t is 1 and the finger is at `to`.
  for (long long i = 1; i <= steps && ran == i; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    host_.Finger(finger, FrameHost::FingerPhase::Move, from + (to - from) * t);
    ran += RunFrames(1);
  }
  if (ran < steps + 1) return FramesAnswer(steps + 1, ran);
  if (hold) {
    heldFingers_.push_back(finger);
  } else {
    host_.Finger(finger, FrameHost::FingerPhase::Up, to);
    if (RunFrames(1) < 1) return FramesAnswer(steps + 2, ran);
  }
  return Json{{"ok", true}, {"took", took}, {"held", hold}};
}

Json ScriptDriver::Release(const Json&) {
  if (heldFingers_.empty()) return Fail("no finger is held down (a drag with \"hold\": true holds one)");
  const Input& in = session_.scene().System<Input>();
  for (int finger : heldFingers_) {
    Vec2 at{0.0f};
    for (const Touch& t : in.touches())
      if (t.fingerId == finger) at = t.position;
    host_.Finger(finger, FrameHost::FingerPhase::Up, at);
  }
  // The list is emptied before the frame runs, so fingers already lifted are not lifted a second
  // time if that frame does not run.
  const size_t n = heldFingers_.size();
  heldFingers_.clear();
  const long long ran = RunFrames(1);
  if (ran < 1) return FramesAnswer(1, ran);
  return Json{{"ok", true}, {"released", n}};
}

}  // namespace sky
