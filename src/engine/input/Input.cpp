/*
 * Collects raw input events into per-frame state and answers queries about it. Feeding calls
 * update held state and also record edges, movement and scroll, which add up until EndFrame clears
 * them. Touches live in a list where finished ones stay readable until EndFrame, so lookups by
 * finger skip entries that have ended or been canceled.
 */
#include "engine/input/Input.h"

#include "engine/Log.h"

#include <algorithm>

namespace sky {

Touch Input::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) {
    Log::Warning("Input: no touch at index {} ({} down)", index, touchCount());
    return Touch{-1, Vec2(0.0f), Vec2(0.0f), TouchPhase::Canceled};
  }
  return touches_[static_cast<size_t>(index)];
}

bool Input::GetMouseButton(int button) const { return button >= 0 && button < kMouseButtons && buttons_[button]; }
bool Input::GetMouseButtonDown(int button) const {
  return button >= 0 && button < kMouseButtons && buttonsDown_[button];
}
bool Input::GetMouseButtonUp(int button) const { return button >= 0 && button < kMouseButtons && buttonsUp_[button]; }

float Input::GetAxis(std::string_view name) const {
  if (name == "Mouse X") return motion_.x * kMouseAxisScale;
  if (name == "Mouse Y") return motion_.y * kMouseAxisScale;
  if (name == "Mouse ScrollWheel") return scroll_.y;
  auto pair = [this](Key neg, Key neg2, Key pos, Key pos2) {
    // Opposite directions cancel: LeftArrow with D gives 0, while LeftArrow with A is still -1.
    float v = 0.0f;
    if (GetKey(pos) || GetKey(pos2)) v += 1.0f;
    if (GetKey(neg) || GetKey(neg2)) v -= 1.0f;
    return v;
  };
  if (name == "Horizontal") return pair(Key::LeftArrow, Key::A, Key::RightArrow, Key::D);
  if (name == "Vertical") return pair(Key::DownArrow, Key::S, Key::UpArrow, Key::W);
  if (name.empty()) return 0.0f;
  // The insert succeeds only the first time a name is seen, which limits the warning to one per
  // name.
  if (warnedAxes_.insert(std::string(name)).second) Log::Warning("Input: unknown axis \"{}\" reads 0", name);
  return 0.0f;
}

void Input::BeginTouch(int fingerId, Vec2 position) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
      MoveTouch(fingerId, position);
      return;
    }
  // A finger lifted and put down again before the frame ran: the new touch replaces the old.
  std::erase_if(touches_, [fingerId](const Touch& t) { return t.fingerId == fingerId; });
  touches_.push_back(Touch{fingerId, position, Vec2(0.0f), TouchPhase::Began});
}

void Input::MoveTouch(int fingerId, Vec2 position) {
  for (Touch& t : touches_) {
    if (t.fingerId != fingerId || t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    // Deltas add up within a frame: moves of 3 and then 4 pixels report 7, while position holds
    // just the latest.
    t.deltaPosition += position - t.position;
    t.position = position;
    // A touch that began this frame reports Began until the frame has seen it.
    if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
    return;
  }
  Log::Warning("Input: move of finger {} that is not down", fingerId);
}

void Input::EndTouch(int fingerId, bool canceled) {
  for (Touch& t : touches_) {
    if (t.fingerId != fingerId || t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    t.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    return;
  }
}

void Input::SetPointerPosition(Vec2 position) {
  // The first position has nothing to be compared with, so it adds no motion; otherwise the
  // pointer would seem to jump from the origin.
  if (pointerSeen_) motion_ += position - pointer_;
  pointer_ = position;
  pointerSeen_ = true;
}

void Input::SetMouseButton(int button, bool down) {
  if (button < 0 || button >= kMouseButtons) return;
  // A repeated state records no edge. A press and release within one frame sets both edge flags.
  if (buttons_[button] == down) return;
  buttons_[button] = down;
  (down ? buttonsDown_ : buttonsUp_)[button] = true;
}

void Input::SetKey(Key key, bool down) {
  if (key == Key::None) return;
  if (down) {
    // Key repeat finds the key already held and so does not count as a new press.
    if (held_.insert(key).second) down_.insert(key);
  } else if (held_.erase(key) > 0) {
    up_.insert(key);
  }
}

void Input::ReleaseAll() {
  // Loops over a copy because SetKey erases from held_, which would invalidate the iterator.
  for (Key k : std::set<Key>(held_)) SetKey(k, false);
  for (int b = 0; b < kMouseButtons; ++b) SetMouseButton(b, false);
  for (Touch& t : touches_)
    if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
}

void Input::EndFrame() {
  // Finished touches must go first: the loop below marks whatever is left as Stationary, which
  // would bring a lifted finger back to life.
  std::erase_if(touches_,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2(0.0f);
  }
  motion_ = Vec2(0.0f);
  scroll_ = Vec2(0.0f);
  for (int b = 0; b < kMouseButtons; ++b) buttonsDown_[b] = buttonsUp_[b] = false;
  down_.clear();
  up_.clear();
}

}  // namespace sky
