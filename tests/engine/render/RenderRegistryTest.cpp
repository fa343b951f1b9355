// The render components a front end draws are listed as they wake and dropped as they are
// destroyed, with a version that tells a renderer its cached lists are stale.
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sky {
namespace {

bool Listed(Scene& s, const Component* c) {
  const auto& list = s.System<RenderRegistry>().components();
  return std::find(list.begin(), list.end(), c) != list.end();
}

TEST(RenderRegistryTest, ComponentsJoinWhenTheyWakeAndLeaveWhenDestroyed) {
  Scene scene;
  GameObject* a = scene.CreateGameObject("a");
  auto* mesh = a->AddComponent<MeshRenderer>();
  auto* cam = a->AddComponent<Camera>();
  auto* light = a->AddComponent<Light>();
  auto* fx = a->AddComponent<ParticleEffect>();
  for (const Component* c : {static_cast<const Component*>(mesh), static_cast<const Component*>(cam),
                             static_cast<const Component*>(light), static_cast<const Component*>(fx)})
    EXPECT_TRUE(Listed(scene, c));

  // Made under an inactive object: not awake, not listed, until the object shows.
  GameObject* later = scene.CreateGameObject("later");
  later->SetActive(false);
  auto* hidden = later->AddComponent<MeshRenderer>();
  EXPECT_FALSE(Listed(scene, hidden));
  const uint64_t v = scene.System<RenderRegistry>().version();
  later->SetActive(true);
  EXPECT_TRUE(Listed(scene, hidden));
  EXPECT_GT(scene.System<RenderRegistry>().version(), v);
  // Hidden again it stays listed: the renderer skips what is not visible.
  later->SetActive(false);
  EXPECT_TRUE(Listed(scene, hidden));

  const uint64_t before = scene.System<RenderRegistry>().version();
  scene.Destroy(a);
  scene.FlushDestroyed();
  EXPECT_EQ(scene.System<RenderRegistry>().components().size(), 1u);
  EXPECT_GT(scene.System<RenderRegistry>().version(), before);
  // A copy joins on its own.
  later->SetActive(true);
  GameObject* copy = scene.Instantiate(*later);
  EXPECT_TRUE(Listed(scene, copy->GetComponent<MeshRenderer>()));
}

}  // namespace
}  // namespace sky
