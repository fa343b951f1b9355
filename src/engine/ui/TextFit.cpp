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

bool TextBlockInside(const TextBlock& block, Vec2 box) {
  const float leading = block.lines <= 1 ? 0.1f : 0.0f;
  return !block.wordTooWide && block.height <= box.y * (1.0f + leading) + 1.0f;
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
  auto inside = [&](const FittedText& f) { return TextBlockInside(f.block, box); };
  // The largest size from `low` (which passes) toward `high` (which does not) that passes.
  auto largest = [&](FittedText low, float high, auto&& passes) {
    while (high - low.px > kFitStepPx) {
      FittedText mid = at(0.5f * (low.px + high));
      if (passes(mid))
        low = mid;
      else
        high = mid.px;
    }
    return low;
  };

  FittedText grown = at(preferred);
  if (inside(grown)) return grown;
  FittedText asMade = preferred > authored ? at(authored) : grown;
  if (asMade.fits) {
    // As made it is accepted (an overhang of a line's leading included), so it is never drawn
    // smaller; grown, it stays inside its box.
    if (preferred <= authored || !inside(asMade)) return asMade;
    return largest(asMade, preferred, inside);
  }
  // Too large for its box even as made: the largest size inside it, or at least one that reads
  // as inside, down to the floor.
  FittedText least = at(lowest);
  if (lowest >= authored) return least;
  if (inside(least)) return largest(least, authored, inside);
  if (least.fits) return largest(least, authored, [](const FittedText& f) { return f.fits; });
  return least;
}

}  // namespace sky
