#pragma once
// The game in a browser page: the desktop front end on a WebGL 2 canvas (SDL2 for Emscripten),
// run by the browser's animation frames instead of a loop, with the data folder on the
// browser's persistent storage (IndexedDB) and the automation driver open to the page.
#include "app/Options.h"

#include <memory>

namespace sky {

class ProgressTransfer;

// Progress files in a browser: a download to save one, the page's file picker to load one.
std::shared_ptr<ProgressTransfer> MakeWebProgressTransfer();

// Mounts the persistent data folder and starts the game once it is read back; returns at once
// (the browser runs the frames).
int RunWebGame(const AppOptions& options);
}  // namespace sky
