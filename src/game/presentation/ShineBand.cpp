/*
 * Reads the shine's progress from the material of whichever component drives it, and turns it into
 * the band's offset and opacity in each late update. The material is read, not changed.
 */
#include "game/presentation/ShineBand.h"

#include "engine/GameObject.h"
#include "game/flow/CustomLogoShine.h"
#include "game/flow/SplashTrigger.h"

#include <algorithm>
#include <cmath>

namespace sky {

void ShineBand::LateUpdate() {
  Image* img = band.Get();
  RectTransform* logo = area.Get();
  if (!img || !logo) return;
  MaterialPtr mat;
  if (auto* c = dynamic_cast<CustomLogoShine*>(shine.Get()))
    mat = c->mat;
  else if (auto* s = dynamic_cast<SplashTrigger*>(shine.Get()))
    mat = s->mat;
  if (!mat) return;
  const float t = mat->GetFloat(LogoShine::kTime);
  auto* rt = img->gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  const float width = logo->rect().width;
  rt->anchoredPosition.x = (t - 0.5f) * width;
  // Fades in and out at the logo's edges, off the logo altogether outside 0..1.
  const float edge = std::clamp(std::min(t, 1.0f - t) * 6.0f, 0.0f, 1.0f);
  // At t = 0.1 edge is 0.6, so a peak of 0.45 gives 0.27; between 1/6 and 5/6 the band stays at
  // its peak.
  img->color.a = peakAlpha * edge;
}

void ShineBand::Reflect(Reflector<ShineBand>& r) {
  r.Field("shine", &ShineBand::shine).Field("area", &ShineBand::area).Field("band", &ShineBand::band);
  r.Field("peakAlpha", &ShineBand::peakAlpha);
}

}  // namespace sky
