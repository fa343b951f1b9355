#pragma once
// Loading another scene and quitting, asked for by the game and carried out by the front end
// between frames (the scene that asks cannot tear itself down in the middle of its own frame).
// Scenes are known by build index, as the game's menus name them: 0 the start menu, 1 the game.
#include "engine/Scene.h"

#include <optional>
#include <string>
#include <vector>

namespace sky {

class SceneLoader final : public SceneSystem {
 public:
  explicit SceneLoader(Scene&) {}

  // The scenes of the build, by index.
  static const std::vector<std::string>& BuildScenes() {
    static const std::vector<std::string> scenes = {"menu", "islands"};
    return scenes;
  }

  // False (and nothing asked) for an index the build does not have.
  bool LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(BuildScenes().size())) return false;
    requested_ = BuildScenes()[static_cast<size_t>(buildIndex)];
    return true;
  }
  void LoadScene(std::string name) { requested_ = std::move(name); }
  void Quit() { quitRequested_ = true; }

  const std::optional<std::string>& requestedScene() const { return requested_; }
  bool quitRequested() const { return quitRequested_; }
  // The front end takes the request when it acts on it.
  std::optional<std::string> TakeRequestedScene() { return std::exchange(requested_, std::nullopt); }

 private:
  std::optional<std::string> requested_;
  bool quitRequested_ = false;
};

}  // namespace sky
