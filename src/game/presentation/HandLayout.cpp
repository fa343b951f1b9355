/*
 * Sync compares each element's live placement with the one last written here, then flips only
 * those whose mirrored state differs from leftHanded, so repeated passes change nothing.
 */
#include "game/presentation/HandLayout.h"

namespace sky {
namespace {

HandLayout::Place PlaceOf(const RectTransform& rt) {
  return {rt.anchorMin, rt.anchorMax, rt.pivot, rt.anchoredPosition};
}

void Put(RectTransform& rt, const HandLayout::Place& p) {
  rt.anchorMin = p.anchorMin;
  rt.anchorMax = p.anchorMax;
  rt.pivot = p.pivot;
  rt.anchoredPosition = p.pos;
}

}  // namespace

HandLayout::Place HandLayout::Mirrored(const Place& p) {
  Place m = p;
  // Min and max trade places as they flip, keeping their order: anchors 0.1 to 0.3 become 0.7 to
  // 0.9.
  m.anchorMin.x = 1.0f - p.anchorMax.x;
  m.anchorMax.x = 1.0f - p.anchorMin.x;
  m.pivot.x = 1.0f - p.pivot.x;
  m.pos.x = -p.pos.x;
  return m;
}

void HandLayout::Add(RectTransform& element) {
  // A second entry for one element would mirror it straight back in the same pass.
  for (const Entry& e : entries_)
    if (e.element.Get() == &element) return;
  entries_.push_back(Entry{Ref<RectTransform>(&element), false, PlaceOf(element)});
  Sync();
}

void HandLayout::SetLeftHanded(bool left) {
  leftHanded = left;
  Sync();
}

void HandLayout::Sync() {
  for (Entry& e : entries_) {
    RectTransform* rt = e.element.Get();
    if (!rt) continue;
    const Place now = PlaceOf(*rt);
    if (e.mirrored && now != e.written) e.mirrored = false;  // placed anew, for the right hand
    if (e.mirrored == leftHanded) continue;
    // Mirroring undoes itself, so this also restores the right-hand place.
    e.written = Mirrored(now);
    Put(*rt, e.written);
    e.mirrored = leftHanded;
  }
}

void HandLayout::Reflect(Reflector<HandLayout>& r) {
  r.Field("leftHanded", &HandLayout::leftHanded);
  r.Op("Sync", &HandLayout::Sync);
}

}  // namespace sky
