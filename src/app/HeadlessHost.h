#pragma once
// Runs frames without a window: a fixed frame step, no drawing, nothing to capture.
#include "app/FrameHost.h"
#include "app/Session.h"

namespace sky {

class HeadlessHost final : public FrameHost {
 public:
  HeadlessHost(Session& session, float frameDt) : session_(session), frameDt_(frameDt) {}
  void RunFrame() override { session_.Frame(frameDt_); }
  float FrameDt() const override { return frameDt_; }
  bool Screenshot(const std::string& file, std::string& error) override {
    error = "no window to capture in a headless run (" + file + " not written)";
    return false;
  }

 private:
  Session& session_;
  float frameDt_;
};

}  // namespace sky
