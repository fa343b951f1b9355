/*
 * Builds a hidden warning strip once per scene and then switches it on or off from the store's
 * reported save problem. No pointer is kept between calls: each function finds the root object by
 * name, so the scene owns the notice and it goes when the scene does.
 */
#include "app/SaveNotice.h"

#include "game/core/Strings.h"

#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/KeyValueStore.h"

namespace sky::SaveNotice {

namespace {
constexpr int kUiLayer = 5;
constexpr int kAboveEverything = 1000;
}  // namespace

void Attach(Scene& scene) {
  // A second call on the same scene adds nothing.
  if (scene.Find(kObjectName, true)) return;
  GameObject* root = scene.CreateGameObject(kObjectName);
  root->SetLayer(kUiLayer);
  root->AddComponent<RectTransform>();
  Canvas* canvas = root->AddComponent<Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = kAboveEverything;

  GameObject* strip = scene.CreateGameObject("Strip", &root->transform());
  strip->SetLayer(kUiLayer);
  auto* rect = strip->AddComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = Vec2(0.5f, 1.0f);
  rect->anchoredPosition = Vec2(0.0f, -26.0f);
  rect->sizeDelta = Vec2(360.0f, 32.0f);
  strip->AddComponent<Image>()->color = Color::Hex(0x7A1F1F, 0.85f);

  GameObject* label = scene.CreateGameObject("Text", &strip->transform());
  label->SetLayer(kUiLayer);
  auto* labelRect = label->AddComponent<RectTransform>();
  labelRect->anchorMin = labelRect->anchorMax = Vec2(0.5f);
  labelRect->sizeDelta = Vec2(360.0f, 32.0f);
  Text* text = label->AddComponent<Text>();
  // The text is looked up once, here, so the language must be chosen before Attach, as
  // Session::Start does.
  text->text = Strings::Text(kTextKey);
  text->fontSize = 18;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = Color::Hex(0xFFFFFF);
  root->SetActive(false);
}

void Update(Scene& scene, const KeyValueStore* store) {
  GameObject* root = scene.Find(kObjectName, true);
  if (!root) return;
  // Having no store counts as having no problem, so the notice stays hidden.
  const bool problem = store && !store->SaveProblem().empty();
  // SetActive is called only on a change, not every frame.
  if (root->activeSelf() != problem) root->SetActive(problem);
}

bool Shown(const Scene& scene) {
  const GameObject* root = scene.Find(kObjectName, true);
  return root && root->activeSelf();
}

}  // namespace sky::SaveNotice
