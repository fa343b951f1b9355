// The notice a window run shows while progress is not being saved: up while the store reports
// a problem, gone once saving works.
#include "app/SaveNotice.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "platform/SqliteKeyValueStore.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace sky {
namespace {

TEST(SaveNotice, ShowsWhileTheStoreCannotSave) {
  Scene scene;
  SaveNotice::Attach(scene);
  SaveNotice::Attach(scene);  // once only
  EXPECT_FALSE(SaveNotice::Shown(scene));

  MemoryKeyValueStore healthy;
  SaveNotice::Update(scene, &healthy);
  EXPECT_FALSE(SaveNotice::Shown(scene));

  test::TempDir dir;
  std::filesystem::create_symlink(dir.path() / "gone", dir.path() / "prefs.sqlite");
  SqliteKeyValueStore unkept(dir.path() / "prefs.sqlite");
  ASSERT_FALSE(unkept.SaveProblem().empty());
  SaveNotice::Update(scene, &unkept);
  EXPECT_TRUE(SaveNotice::Shown(scene));
  GameObject* text = scene.Find("SaveNotice/Strip/Text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetComponent<Text>()->text, "Progress is not being saved");
  EXPECT_TRUE(text->activeInHierarchy());

  SaveNotice::Update(scene, &healthy);
  EXPECT_FALSE(SaveNotice::Shown(scene));
}

}  // namespace
}  // namespace sky
