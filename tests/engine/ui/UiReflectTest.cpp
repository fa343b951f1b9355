// How UI controls read and write through the field registry (the automation driver's view).
#include "UiTestScene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace sky::test {
namespace {

class UiReflect : public UiScene {};

// Get on a whole-object cursor gives a short summary of the control: a JSON object for Button and
// Image, a bare string for Text. The button and first image checks compare the complete value, so
// an extra key would fail them as well.
TEST_F(UiReflect, ControlsReadAsTheirSummaries) {
  Button* b = MakeButton("Btn", nullptr, {100, 100}, {50, 50});
  b->interactable = false;
  EXPECT_EQ(MakeObjectCursor(b)->Get(), (Json{{"active", true}, {"interactable", false}}));
  // The active key follows the GameObject and interactable follows the button, so this changes
  // only the first of the two.
  b->gameObject().SetActive(false);
  EXPECT_EQ(MakeObjectCursor(b)->Get(), (Json{{"active", false}, {"interactable", false}}));

  auto* t = Element("Label", nullptr, {0, 0}, {10, 10})->gameObject().AddComponent<Text>();
  t->text = "Hello";
  EXPECT_EQ(MakeObjectCursor(t)->Get(), Json("Hello"));

  Image* img = Picture("Fuel", nullptr, {0, 0}, {10, 10});
  img->fillAmount = 0.5f;
  EXPECT_EQ(MakeObjectCursor(img)->Get(), (Json{{"active", true}, {"fillAmount", 0.5f}, {"sprite", nullptr}}));
  img->sprite = "fuel_bar";
  EXPECT_EQ(MakeObjectCursor(img)->Get()["sprite"], Json("fuel_bar"));
}

TEST_F(UiReflect, SliderValueWritesThroughTheListeners) {
  auto* s = Picture("Throttle", nullptr, {0, 0}, {10, 10})->gameObject().AddComponent<Slider>();
  // Starts at -1 so that a listener that never ran cannot pass for one that received a value.
  float seen = -1.0f;
  s->onValueChanged.AddListener([&](float v) { seen = v; });
  EXPECT_EQ(MakeObjectCursor(s)->Get(), Json(0.0f));
  EXPECT_EQ(MakeObjectCursor(s)->Member("value")->Set(Json(0.4)), "");
  EXPECT_FLOAT_EQ(seen, 0.4f);
  EXPECT_EQ(MakeObjectCursor(s)->Member("interactable")->Get(), Json(true));
}

TEST_F(UiReflect, CopiesKeepSettingsButNotListeners) {
  Button* b = MakeButton("Tile", nullptr, {100, 100}, {50, 50});
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  b->interactable = false;
  // The listener captures a local of this test by reference. The copy must come up with an empty
  // list, or a click on it would also count for the original.
  GameObject* copy = scene.Instantiate(b->gameObject(), &canvasGo->transform());
  Button* cb = copy->GetComponent<Button>();
  ASSERT_NE(cb, nullptr);
  EXPECT_FALSE(cb->interactable);
  EXPECT_EQ(cb->onClick.listenerCount(), 0u);
  EXPECT_EQ(copy->GetComponent<RectTransform>()->sizeDelta, Vec2(50, 50));
}

TEST(UiSprites, FindByNameAndNativeSize) {
  // The registry is reached through static calls and does not belong to a scene, so entries from
  // elsewhere must go before the null lookup can hold.
  Sprites::Clear();
  EXPECT_EQ(Sprites::Find("Sprites/MyAnimation/100"), nullptr);
  Sprites::Register(Sprite{"Sprites/MyAnimation/100", 64, 32, {}});
  const Sprite* s = Sprites::Find("Sprites/MyAnimation/100");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->width, 64);

  UiWorld w;
  GameObject* go = w.scene.CreateGameObject("Icon", &w.canvasGo->transform());
  auto* rt = go->AddComponent<RectTransform>();
  auto* img = go->AddComponent<Image>();
  img->SetNativeSize();  // no sprite: unchanged
  EXPECT_EQ(rt->sizeDelta, Vec2(100, 100));
  img->sprite = "Sprites/MyAnimation/100";
  img->SetNativeSize();
  EXPECT_EQ(rt->rect().size(), Vec2(64, 32));
  // Stretched anchors keep the size by adjusting the delta.
  rt->anchorMin = {0, 0};
  // The anchors now span a tenth of the 1000-unit canvas, 100 units, so the width delta has to
  // become 64 - 100 = -36.
  rt->anchorMax = {0.1f, 0};
  img->SetNativeSize();
  EXPECT_NEAR(rt->rect().width, 64.0f, 1e-3f);
  EXPECT_TRUE(Sprites::Remove("Sprites/MyAnimation/100"));
  EXPECT_EQ(img->FindSprite(), nullptr);
}

}  // namespace
}  // namespace sky::test
