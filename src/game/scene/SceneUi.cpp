#include "game/scene/SceneUi.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Sprites.h"
#include "game/scene/WorldArt.h"

#include <algorithm>
#include <cmath>

namespace sky::SceneUi {

GameObject* Make(Scene& scene, const std::string& name, Transform* parent, const Vec3& localPos) {
  GameObject* go = scene.CreateGameObject(name, parent);
  go->transform().localPosition = localPos;
  return go;
}

MeshRenderer* AddMesh(GameObject& go, MeshPtr mesh, const Color& color) {
  go.AddComponent<MeshFilter>()->mesh = std::move(mesh);
  MeshRenderer* r = go.AddComponent<MeshRenderer>();
  r->SetSharedMaterial(MakeMaterial(go.name, color));
  return r;
}

GameObject* Block(Scene& scene, const std::string& name, Transform* parent, const Vec3& pos, const Vec3& size,
                  const Color& color) {
  GameObject* go = Make(scene, name, parent, pos);
  AddMesh(*go, MeshLibrary::Box(size, color), color);
  return go;
}

RectTransform* UiNode(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject* go = Make(scene, name, parent);
  go->SetLayer(GameLayers::kUi);
  RectTransform* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = anchor;
  rt->anchorMax = anchor;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return rt;
}

Image* UiImage(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
               const Color& color) {
  RectTransform* rt = UiNode(scene, name, parent, anchor, pos, size);
  Image* img = rt->gameObject().AddComponent<Image>();
  img->color = color;
  return img;
}

Text* UiText(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
             const std::string& text, int fontSize) {
  RectTransform* rt = UiNode(scene, name, parent, anchor, pos, size);
  Text* t = rt->gameObject().AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = Palette::Text;
  t->alignment = TextAnchor::MiddleCenter;
  return t;
}

Button* UiButton(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                 const std::string& label, int fontSize) {
  Image* bg = UiImage(scene, name, parent, anchor, pos, size, Palette::Accent);
  Round(bg, true);
  Button* b = bg->gameObject().AddComponent<Button>();
  Text* t = UiText(scene, "Label", &bg->transform(), Vec2(0.5f), Vec2(0.0f), size, label, fontSize);
  t->color = Palette::PanelNavy;  // navy words on the accent
  t->raycastTarget = false;
  Bold(t);
  return b;
}

void Round(Image* img, bool lifted) {
  const Vec2 size = img->gameObject().GetComponent<RectTransform>()->sizeDelta;
  const float shortSide = std::min(std::fabs(size.x), std::fabs(size.y));
  if (shortSide <= 0.0f) return;  // stretched overlays stay plain
  ShapeSprites::RegisterHudOnce();
  img->sprite = ShapeSprites::kRounded;
  img->type = ImageType::Sliced;
  img->pixelsPerUnitMultiplier = ShapeSprites::RoundedMultiplier(shortSide);
  // Nothing to lift when the panel itself does not show (a see-through row holder).
  if (!lifted || img->color.a < 0.05f || img->gameObject().GetComponent<Shadow>()) return;
  Shadow* sh = img->gameObject().AddComponent<Shadow>();
  sh->sprite = ShapeSprites::kShadow;
  sh->effectColor = Color{0.0f, 0.0f, 0.0f, 0.35f};
  sh->effectDistance = Vec2(0.0f, -std::max(2.0f, shortSide * 0.06f));
  sh->spread = ShapeSprites::kShadowSpread / img->pixelsPerUnitMultiplier;
}

Image* AddIcon(Button* button, const std::string& sprite) {
  Scene& scene = button->scene();
  const Vec2 size = button->gameObject().GetComponent<RectTransform>()->sizeDelta;
  const float side = std::min(size.y * 0.55f, size.x * 0.3f);
  Image* icon = UiImage(scene, "Icon", &button->transform(), Vec2(0.0f, 0.5f), Vec2(size.y * 0.15f + side * 0.5f, 0.0f),
                        Vec2(side), Palette::PanelNavy);
  icon->sprite = sprite;
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  if (Transform* label = button->transform().Find("Label")) {
    // The word takes the rest, right of the icon.
    RectTransform* rt = label->gameObject().GetComponent<RectTransform>();
    const float left = size.y * 0.15f + side + size.y * 0.08f;
    rt->anchorMin = rt->anchorMax = Vec2(0.0f, 0.5f);
    rt->pivot = Vec2(0.0f, 0.5f);
    rt->anchoredPosition = Vec2(left, 0.0f);
    rt->sizeDelta = Vec2(std::max(1.0f, size.x - left - size.y * 0.12f), size.y);
  }
  return icon;
}

void Bold(Text* text) { text->font = kBoldFont; }

void Outlined(Text* text) {
  if (text->gameObject().GetComponent<Outline>()) return;
  Outline* o = text->gameObject().AddComponent<Outline>();
  o->effectColor = Color{0.07f, 0.1f, 0.17f, 0.85f};
  o->effectDistance = Vec2(1.5f, -1.5f);
}

Text* Label(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
            const std::string& text, int fontSize, TextAnchor align) {
  Text* t = UiText(scene, name, parent, anchor, pos, size, text, fontSize);
  t->alignment = align;
  t->raycastTarget = false;
  return t;
}

void RegisterDiscSprite(const std::string& name, int size, const Color& color, float ringWidth) {
  if (Sprites::Find(name)) return;
  Sprite s;
  s.name = name;
  s.width = s.height = size;
  s.painter = [size, color, ringWidth] {
    std::vector<uint8_t> rgba(static_cast<size_t>(size * size * 4));
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
        float a = Math::Clamp01(r - d);                                 // outer edge
        if (ringWidth > 0.0f) a *= Math::Clamp01(d - (r - ringWidth));  // hollow middle
        uint8_t* p = &rgba[static_cast<size_t>((y * size + x) * 4)];
        p[0] = static_cast<uint8_t>(Math::Clamp01(color.r) * 255.0f);
        p[1] = static_cast<uint8_t>(Math::Clamp01(color.g) * 255.0f);
        p[2] = static_cast<uint8_t>(Math::Clamp01(color.b) * 255.0f);
        p[3] = static_cast<uint8_t>(a * Math::Clamp01(color.a) * 255.0f);
      }
    return rgba;
  };
  Sprites::Register(std::move(s));
}

Image* Panel(Scene& scene, const std::string& name, Transform* parent, const UiBoxData& at, bool tappable) {
  Image* img = UiImage(scene, name, parent, at.anchor, at.pos, at.size, at.color);
  // A top-level panel on the canvas (or on the flight panel) stands off the world.
  const Transform* grand = parent ? parent->parent() : nullptr;
  Round(img, parent && (!grand || !grand->parent()));
  if (!tappable) img->raycastTarget = false;
  return img;
}

Text* Label(Scene& scene, const std::string& name, Transform* parent, const UiTextData& at) {
  return Label(scene, name, parent, at.anchor, at.pos, at.size, at.text, at.fontSize, at.align);
}

Button* MakeButton(Scene& scene, const std::string& name, Transform* parent, const UiButtonData& at) {
  Button* b = UiButton(scene, name, parent, at.anchor, at.pos, at.size, at.text, at.fontSize);
  b->gameObject().GetComponent<Image>()->color = at.color;
  return b;
}

}  // namespace sky::SceneUi
