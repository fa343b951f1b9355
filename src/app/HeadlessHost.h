#pragma once
// Runs frames without a window: a fixed frame step, no drawing, nothing to capture.
#include "app/FrameHost.h"
#include "app/Session.h"
#include "app/StopSignal.h"
#include "app/desktop/DesktopControls.h"

namespace sky {

class HeadlessHost final : public FrameHost {
 public:
  HeadlessHost(Session& session, float frameDt) : session_(session), frameDt_(frameDt) {}
  // The keyboard controls work headless too, so a script's `key` lines fly the plane as a
  // person at the keyboard would.
  void RunFrame() override {
    if (session_.running()) controls_.Step(session_.scene(), frameDt_, GamepadState{});
    session_.Frame(frameDt_);
  }
  float FrameDt() const override { return frameDt_; }
  bool QuitRequested() const override { return StopSignal() != 0; }
  bool Screenshot(const std::string& file, std::string& error) override {
    error = "no window to capture in a headless run (" + file + " not written)";
    return false;
  }

 private:
  Session& session_;
  float frameDt_;
  DesktopControls controls_;
};

}  // namespace sky
