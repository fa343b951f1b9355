/*
 * Adds up time, and where GL can count them fragments, per pass: Begin drains the GL queue and
 * starts the clock, End drains it again and books the cost to the open pass, with open_ at -1
 * between passes.
 */
#include "app/desktop/PassProbe.h"

namespace sky {

// WebGL 2 has no fragment counter (only "any passed"); there the probe counts time alone.
#if defined(GL_SAMPLES_PASSED) && !defined(__EMSCRIPTEN__)
#define SKYHOP_COUNT_FRAGMENTS 1
#endif

const char* PassProbe::Name(int pass) {
  static const char* const kNames[kPassCount] = {"worldOpaque", "sky", "worldBlended", "offscreen", "ui", "present"};
  return pass >= 0 && pass < kPassCount ? kNames[pass] : "?";
}

void PassProbe::SetOn(bool on) {
  // Closes an open pass first, so its cost is booked and its query does not stay active.
  if (!on) End();
  on_ = on;
}

void PassProbe::Reset() {
  End();
  costs_ = {};
  frames_ = 0;
}

void PassProbe::Begin(int pass) {
  if (!on_) return;
  End();
  glFinish();  // what came before is not this pass's
  open_ = pass;
#ifdef SKYHOP_COUNT_FRAGMENTS
  if (!query_) glGenQueries(1, &query_);
  // The present pass is timed but not counted; End makes the same exception, so begin and end stay
  // paired.
  if (pass != kPresent) glBeginQuery(GL_SAMPLES_PASSED, query_);
#endif
  start_ = std::chrono::steady_clock::now();
}

void PassProbe::End() {
  if (open_ < 0) return;
  glFinish();
  Cost& c = costs_[static_cast<size_t>(open_)];
  c.ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
#ifdef SKYHOP_COUNT_FRAGMENTS
  if (open_ != kPresent) {
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint64 samples = 0;
    glGetQueryObjectui64v(query_, GL_QUERY_RESULT, &samples);
    c.fragments += static_cast<long long>(samples);
  }
#endif
  open_ = -1;
}

}  // namespace sky
