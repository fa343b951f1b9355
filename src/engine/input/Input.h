#pragma once
// The player's raw input for one frame: touches, the pointer, the scroll wheel, the mouse axes
// and keyboard keys. The front end (window events) or the automation driver fills it; game and
// UI code only read it.
//
// Frame protocol, kept by whoever owns the frame loop:
//   1. feed this frame's events (BeginTouch/MoveTouch/EndTouch, SetPointerPosition,
//      SetMouseButton, AddScroll, SetKey, ...);
//   2. Scene::Tick(realStep)  -- everything sees the events: held states, this frame's edges
//      (GetKeyDown, GetMouseButtonUp, touch phases Began/Ended), movements and scroll;
//   3. EndFrame()  -- edges, movements and scroll are cleared, ended touches dropped,
//      began/moved touches become stationary.
// Events fed between two EndFrame calls all count for the one frame that follows, so a press
// and release in the same gap is seen as both down and up that frame.
//
// Screen coordinates are pixels with the origin at the bottom-left corner and y up (the front
// end flips window coordinates); the UI's screen rectangles use the same space.
#include "engine/Math.h"
#include "engine/Reflect.h"
#include "engine/Scene.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
SKY_ENUM_NAMES(TouchPhase, {TouchPhase::Began, "Began"}, {TouchPhase::Moved, "Moved"},
               {TouchPhase::Stationary, "Stationary"}, {TouchPhase::Ended, "Ended"},
               {TouchPhase::Canceled, "Canceled"});

// Keyboard keys the game and its desktop controls use.
enum class Key {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Space,
  Return,
  Escape,
  Tab,
  Backspace,
  Delete,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};
SKY_ENUM_NAMES(Key, {Key::None, "None"}, {Key::A, "A"}, {Key::B, "B"}, {Key::C, "C"}, {Key::D, "D"}, {Key::E, "E"},
               {Key::F, "F"}, {Key::G, "G"}, {Key::H, "H"}, {Key::I, "I"}, {Key::J, "J"}, {Key::K, "K"}, {Key::L, "L"},
               {Key::M, "M"}, {Key::N, "N"}, {Key::O, "O"}, {Key::P, "P"}, {Key::Q, "Q"}, {Key::R, "R"}, {Key::S, "S"},
               {Key::T, "T"}, {Key::U, "U"}, {Key::V, "V"}, {Key::W, "W"}, {Key::X, "X"}, {Key::Y, "Y"}, {Key::Z, "Z"},
               {Key::Alpha0, "Alpha0"}, {Key::Alpha1, "Alpha1"}, {Key::Alpha2, "Alpha2"}, {Key::Alpha3, "Alpha3"},
               {Key::Alpha4, "Alpha4"}, {Key::Alpha5, "Alpha5"}, {Key::Alpha6, "Alpha6"}, {Key::Alpha7, "Alpha7"},
               {Key::Alpha8, "Alpha8"}, {Key::Alpha9, "Alpha9"}, {Key::Space, "Space"}, {Key::Return, "Return"},
               {Key::Escape, "Escape"}, {Key::Tab, "Tab"}, {Key::Backspace, "Backspace"}, {Key::Delete, "Delete"},
               {Key::LeftShift, "LeftShift"}, {Key::RightShift, "RightShift"}, {Key::LeftControl, "LeftControl"},
               {Key::RightControl, "RightControl"}, {Key::LeftAlt, "LeftAlt"}, {Key::RightAlt, "RightAlt"},
               {Key::UpArrow, "UpArrow"}, {Key::DownArrow, "DownArrow"}, {Key::LeftArrow, "LeftArrow"},
               {Key::RightArrow, "RightArrow"}, {Key::F1, "F1"}, {Key::F2, "F2"}, {Key::F3, "F3"}, {Key::F4, "F4"},
               {Key::F5, "F5"}, {Key::F6, "F6"}, {Key::F7, "F7"}, {Key::F8, "F8"}, {Key::F9, "F9"}, {Key::F10, "F10"},
               {Key::F11, "F11"}, {Key::F12, "F12"});

// One finger on the screen.
struct Touch {
  int fingerId = 0;
  Vec2 position{0.0f};
  Vec2 deltaPosition{0.0f};  // movement since the previous frame, pixels
  TouchPhase phase = TouchPhase::Began;
};

// The scene's input state; reach it with scene.System<Input>().
class Input final : public SceneSystem {
 public:
  // Pointer movement in pixels is multiplied by this to give "Mouse X" / "Mouse Y".
  static constexpr float kMouseAxisScale = 0.1f;
  static constexpr int kMouseButtons = 3;  // 0 primary, 1 secondary, 2 middle

  explicit Input(Scene&) {}

  // ---- reading ----
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Out of range gives a default touch (id -1, phase Canceled) and a warning.
  Touch GetTouch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }

  Vec2 mousePosition() const { return pointer_; }
  bool mousePresent() const { return pointerSeen_; }
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vec2 mouseScrollDelta() const { return scroll_; }

  // "Mouse X", "Mouse Y": pointer movement this frame (x right, y up) × kMouseAxisScale;
  // "Mouse ScrollWheel": vertical scroll; "Horizontal", "Vertical": arrows / WASD in -1..1.
  // An unknown name reads 0 (with one warning per name).
  float GetAxis(std::string_view name) const;

  bool GetKey(Key key) const { return held_.count(key) > 0; }
  bool GetKeyDown(Key key) const { return down_.count(key) > 0; }
  bool GetKeyUp(Key key) const { return up_.count(key) > 0; }
  bool anyKey() const { return !held_.empty(); }

  // ---- feeding (front end, automation driver, tests) ----
  // A new finger; an id already down is moved instead.
  void BeginTouch(int fingerId, Vec2 position);
  void MoveTouch(int fingerId, Vec2 position);
  void EndTouch(int fingerId, bool canceled = false);
  void SetPointerPosition(Vec2 position);
  // Relative pointer motion (pixels) without moving the pointer, e.g. captured mouse.
  void AddPointerMotion(Vec2 delta) { motion_ += delta; }
  void SetMouseButton(int button, bool down);
  void AddScroll(Vec2 delta) { scroll_ += delta; }
  void SetKey(Key key, bool down);
  // Releases every key, button and touch (focus lost).
  void ReleaseAll();

  void EndFrame();

 private:
  std::vector<Touch> touches_;
  Vec2 pointer_{0.0f};
  Vec2 motion_{0.0f};
  Vec2 scroll_{0.0f};
  bool pointerSeen_ = false;
  bool buttons_[kMouseButtons] = {};
  bool buttonsDown_[kMouseButtons] = {};
  bool buttonsUp_[kMouseButtons] = {};
  std::set<Key> held_, down_, up_;
  mutable std::set<std::string, std::less<>> warnedAxes_;
};

}  // namespace sky
