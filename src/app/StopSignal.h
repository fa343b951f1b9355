#pragma once
// SIGTERM and SIGINT ask a run to stop: the frame loops and the script driver look at the flag
// every frame, so even a script deep in ten million frames ends within one, and the game then
// quits as it always does (components save, the store is flushed).
namespace sky {

// Installs the handlers. Without SA_RESTART, so a script read blocked on a pipe or a terminal
// returns at once instead of waiting for the next line. SIGXFSZ is ignored: a write past a
// file-size limit then fails like one on a full disk instead of killing the game.
void InstallStopSignals();
// The signal that asked the run to stop, or 0.
int StopSignal();
// For tests: forget a signal seen earlier.
void ClearStopSignal();

}  // namespace sky
