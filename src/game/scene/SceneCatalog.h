#pragma once
// The scenes the game can load by name (`--scene NAME`), each built in code from assets/data.
#include "engine/Scene.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

struct SceneContext {
  std::filesystem::path assetDir;  // the game's assets/ folder
};

using SceneBuilder = std::function<bool(Scene&, const SceneContext&, std::string& error)>;

struct SceneEntry {
  std::string name;
  std::string description;
  SceneBuilder build;
};

// Every scene, in the order `--help` lists them.
const std::vector<SceneEntry>& SceneCatalog();
// Builds the named scene into an empty scene; false with a message a person understands.
bool BuildScene(std::string_view name, Scene& scene, const SceneContext& context, std::string& error);

}  // namespace sky
