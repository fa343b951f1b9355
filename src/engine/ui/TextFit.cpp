#include "engine/ui/TextFit.h"

#include <algorithm>

namespace sky {
namespace {

// Sizes closer than this are one size to the eye; the search stops there.
constexpr float kFitStepPx = 0.25f;

}  // namespace

bool TextBlockFits(const TextBlock& block, Vec2 box) {
  return !block.wordTooWide && block.height <= box.y * 1.25f + 2.0f;
}

FittedText FitTextSize(const TextSizing& sizing, Vec2 box, const TextLayoutAt& layoutAt) {
  const float authored = std::max(0.0f, sizing.authoredPx);
  const float preferred = authored * std::max(1.0f, sizing.textScale);
  const float lowest = std::min(authored, std::max(0.0f, sizing.floorPx));
  auto at = [&](float px) {
    FittedText f{px, layoutAt(px), false};
    f.fits = TextBlockFits(f.block, box);
    return f;
  };
  FittedText best = at(preferred);
  if (best.fits || preferred <= lowest) return best;
  // Search below the authored size only when the text does not fit even there, so a grown
  // text that fits as authored never ends up smaller than it was made.
  float high = preferred;
  if (authored < preferred) {
    FittedText asMade = at(authored);
    if (asMade.fits)
      best = asMade;
    else
      high = authored;
  }
  if (!best.fits) {
    best = at(lowest);
    if (!best.fits) return best;
  }
  // best fits at best.px, nothing at high does: halve the gap.
  float low = best.px;
  while (high - low > kFitStepPx) {
    const float mid = 0.5f * (low + high);
    FittedText tried = at(mid);
    if (tried.fits) {
      best = tried;
      low = mid;
    } else {
      high = mid;
    }
  }
  return best;
}

}  // namespace sky
