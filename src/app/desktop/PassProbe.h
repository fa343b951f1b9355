#pragma once
// Where a drawn frame's time goes, pass by pass: off by default and for measuring only (the
// render benchmark). When on, every pass waits for the GL work queued before it and for its
// own, so its time is the rasteriser's as well as ours, and counts the fragments that passed
// the depth test. Waiting breaks the overlap of our work with the driver's threads: frame
// rates are measured with the probe off.
#include "app/desktop/Gl.h"

#include <array>
#include <chrono>

namespace sky {

class PassProbe {
 public:
  enum Pass { kWorldOpaque, kSky, kWorldBlended, kOffscreen, kUi, kPresent, kPassCount };
  struct Cost {
    double ms = 0.0;
    long long fragments = 0;
    int drawCalls = 0;
  };

  static const char* Name(int pass);

  bool on() const { return on_; }
  void SetOn(bool on);
  void Reset();
  // Starts a pass; the one before is ended. Does nothing while off.
  void Begin(int pass);
  void End();
  // Draw calls issued in the open pass.
  void CountDraws(int n = 1) {
    if (open_ >= 0) costs_[static_cast<size_t>(open_)].drawCalls += n;
  }
  // A frame was drawn with the probe on.
  void FrameDone() { ++frames_; }

  int frames() const { return frames_; }
  const Cost& cost(int pass) const { return costs_[static_cast<size_t>(pass)]; }

 private:
  bool on_ = false;
  int open_ = -1;
  int frames_ = 0;
  [[maybe_unused]] GLuint query_ = 0;  // the fragment counter (none on the web)
  std::chrono::steady_clock::time_point start_;
  std::array<Cost, kPassCount> costs_{};
};

}  // namespace sky
