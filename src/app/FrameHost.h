#pragma once
// What runs frames for the automation driver: the headless loop or the desktop window.
#include "engine/Math.h"

#include <string>

namespace sky {

enum class Key;
class AdOverlay;

class FrameHost {
 public:
  enum class FingerPhase { Down, Move, Up };

  virtual ~FrameHost() = default;
  // One frame: input, the scene's tick, platform services, and drawing where there is a window.
  virtual void RunFrame() = 0;
  // Real seconds one frame stands for.
  virtual float FrameDt() const = 0;
  // Writes a PNG of the current frame; false with a reason where there is nothing to capture.
  virtual bool Screenshot(const std::string& file, std::string& error) = 0;
  // The person closed the window (or the host wants to stop).
  virtual bool QuitRequested() const { return false; }
  // A key a script pressed, offered to the host first: the window's own keys (help, overlay)
  // act on it as on a key press of the person at the keyboard. True when the host used it.
  virtual bool HostKey(Key key, bool down) {
    (void)key, (void)down;
    return false;
  }
  // A finger of a script at `pos` (pixels, origin bottom-left): it goes where a real finger on
  // this host goes, so a full-screen ad takes it before the game does.
  virtual void Finger(int id, FingerPhase phase, Vec2 pos) = 0;
  // The full-screen ad drawn over the game now, or null.
  virtual const AdOverlay* Overlay() const { return nullptr; }
};

}  // namespace sky
