#pragma once
// The small lasting notice a window run shows while the player's progress is not reaching the
// disk (a locked, full or read-only store, or one kept only in memory): a strip along the top
// of the screen, on its own canvas above the game's, there for as long as the problem lasts.
#include <string>

namespace sky {

class Scene;
class KeyValueStore;

namespace SaveNotice {

inline constexpr const char* kObjectName = "SaveNotice";
inline constexpr const char* kTextKey = "app.saveNotice";

// Adds the notice (hidden) to the scene.
void Attach(Scene& scene);
// Once per frame: shows the notice while `store` reports a problem, hides it otherwise.
void Update(Scene& scene, const KeyValueStore* store);
// Whether the notice is up.
bool Shown(const Scene& scene);

}  // namespace SaveNotice
}  // namespace sky
