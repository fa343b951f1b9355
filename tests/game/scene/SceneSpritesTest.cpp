// The screens' pictures cost their names and sizes until something draws them: building the
// start menu and the islands (and playing a few frames, as a headless run does) paints none,
// yet every one of them paints, at its size, when a renderer asks.
#include "engine/Scene.h"
#include "engine/ui/Sprites.h"
#include "game/scene/RunState.h"
#include "game/scene/SceneCatalog.h"
#include "platform/PlatformServices.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

TEST(SceneSprites, BuildingTheScreensPaintsNoPictureAndEachPaintsWhenAsked) {
  for (const char* name : {"menu", "islands"}) {
    Sprites::Clear();
    ResetRunState();
    Scene scene{1};
    const auto platform = InstallTestPlatformServices(scene.services(), scene.mainThread());
    std::string error;
    ASSERT_TRUE(BuildScene(name, scene, SceneContext{test::AssetDir()}, error)) << name << ": " << error;
    test::RunFrames(scene, 5);
    const std::vector<std::string> names = Sprites::Names();
    EXPECT_GT(names.size(), 5u) << name;
    for (const std::string& n : names) {
      const Sprite* s = Sprites::Find(n);
      ASSERT_NE(s, nullptr) << n;
      EXPECT_TRUE(s->rgba.empty()) << name << ": " << n << " was painted though nothing draws it";
      EXPECT_GT(s->width, 0) << n;
      EXPECT_GT(s->height, 0) << n;
      ASSERT_TRUE(s->HasPixels()) << n;
      EXPECT_EQ(s->Pixels().size(), static_cast<size_t>(s->width) * static_cast<size_t>(s->height) * 4) << n;
    }
    platform->Shutdown();
  }
}

}  // namespace
}  // namespace sky
