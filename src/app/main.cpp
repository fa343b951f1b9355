// skyhop: the game, in a window or headless, optionally driven by an automation script.
#include "app/Game.h"
#include "app/Options.h"
#ifdef __EMSCRIPTEN__
#include "app/web/WebGame.h"
#endif
#include "game/scene/SceneCatalog.h"

#include <iostream>

int main(int argc, char** argv) {
  using namespace sky;
  AppOptions options;
  std::string message;
  if (auto code = ParseOptions(argc, argv, options, message)) {
    if (message == "list-scenes") {
      for (const SceneEntry& e : SceneCatalog()) std::cout << e.name << "  " << e.description << '\n';
      return 0;
    }
    (*code == 0 ? std::cout : std::cerr) << message;
    return *code;
  }
#ifdef __EMSCRIPTEN__
  return RunWebGame(options);
#else
  return RunGame(options);
#endif
}
