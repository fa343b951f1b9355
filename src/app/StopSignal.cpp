/*
 * The handler does nothing but store the signal's number in a type that is legal to write there;
 * the frame loops poll it and do the real work.
 */
#include "app/StopSignal.h"

#include <csignal>

namespace sky {
namespace {
volatile std::sig_atomic_t gStopSignal = 0;
void OnStopSignal(int signal) { gStopSignal = signal; }
}  // namespace

void InstallStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int StopSignal() { return gStopSignal; }
void ClearStopSignal() { gStopSignal = 0; }

}  // namespace sky
