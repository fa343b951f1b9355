/*
 * Fits an image's element to its sprite and exposes its fields, on top of Graphic's, to reflection
 * with a short summary.
 */
#include "engine/ui/Image.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace sky {

void Image::SetNativeSize() {
  const Sprite* s = FindSprite();
  RectTransform* rt = gameObject().GetComponent<RectTransform>();
  if (!s || !rt) return;
  // Stretched anchors are allowed for: a sprite 64 wide under a parent 100 wide, with anchors 0 to
  // 1, gets sizeDelta.x = -36.
  rt->SetSizeWithCurrentAnchors(0, static_cast<float>(s->width));
  rt->SetSizeWithCurrentAnchors(1, static_cast<float>(s->height));
}

void Image::Reflect(Reflector<Image>& r) {
  r.Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("type", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier)
      .Op("SetNativeSize", &Image::SetNativeSize)
      .Summary([](Image& i) {
        // A null sprite means no name is set; a name that finds no sprite is still shown.
        return Json{{"active", i.gameObject().activeInHierarchy()},
                    {"fillAmount", i.fillAmount},
                    {"sprite", i.sprite.empty() ? Json(nullptr) : Json(i.sprite)}};
      });
}

}  // namespace sky
