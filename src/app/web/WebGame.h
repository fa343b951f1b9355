#pragma once
// The game in a browser page: the desktop front end on a WebGL 2 canvas (SDL2 for Emscripten),
// run by the browser's animation frames instead of a loop, with the data folder on the
// browser's persistent storage (IndexedDB) and the automation driver open to the page.
#include "app/Options.h"

namespace sky {
// Mounts the persistent data folder and starts the game once it is read back; returns at once
// (the browser runs the frames).
int RunWebGame(const AppOptions& options);
}  // namespace sky
