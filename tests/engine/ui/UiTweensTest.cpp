// The UI tween shortcuts move the element's value and die with the element.
#include "UiTestScene.h"
#include "engine/ui/UiTweens.h"
#include "support/TestUtil.h"

namespace sky::test {
namespace {

class UiTweensTest : public UiScene {};

TEST_F(UiTweensTest, FadeFillAndAnchorMoveReachTheirEnds) {
  Image* img = Picture("Bar", nullptr, {100, 100}, {50, 50});
  auto* group = img->gameObject().AddComponent<CanvasGroup>();
  UiTweens::Fade(*group, 0.0f, 0.5f).SetEase(Ease::Linear);
  UiTweens::Fade(*img, 0.25f, 0.5f);
  UiTweens::FillAmount(*img, 2.0f, 0.5f);  // clamped to 1 as a fill must be
  img->fillAmount = 0.0f;
  auto* rt = img->gameObject().GetComponent<RectTransform>();
  UiTweens::AnchorMove(*rt, {300, 40}, 0.5f).SetUpdate(true);
  scene.time().timeScale = 0.0f;  // only the real-time move goes on
  RunFor(scene, 0.6);
  EXPECT_EQ(rt->anchoredPosition, Vec2(300, 40));
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  scene.time().timeScale = 1.0f;
  RunFor(scene, 0.25);
  EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
  RunFor(scene, 0.5);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  EXPECT_FLOAT_EQ(img->color.a, 0.25f);
  EXPECT_FLOAT_EQ(img->fillAmount, 1.0f);
}

TEST_F(UiTweensTest, TweenStopsWithItsElement) {
  Image* img = Picture("Bar", nullptr, {100, 100}, {50, 50});
  TweenHandle h = UiTweens::FillAmount(*img, 0.0f, 1.0f);
  RunFor(scene, 0.1);
  scene.Destroy(&img->gameObject());
  RunFor(scene, 0.2);
  EXPECT_FALSE(h.IsActive());
}

}  // namespace
}  // namespace sky::test
