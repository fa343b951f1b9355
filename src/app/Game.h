#pragma once
#include "app/Options.h"

namespace sky {
// Runs the game as the options say (window or headless, script or play); returns the exit status.
int RunGame(const AppOptions& options);
}  // namespace sky
