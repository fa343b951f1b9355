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
  // Past a file-size limit (ulimit -f) a write would kill the game outright, unsaved and
  // without a word; ignored, the write fails with EFBIG and is handled like a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
}

int StopSignal() { return gStopSignal; }
void ClearStopSignal() { gStopSignal = 0; }

}  // namespace sky
