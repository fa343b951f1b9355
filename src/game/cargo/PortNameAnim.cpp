#include "game/cargo/PortNameAnim.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sky {
namespace {

Vec2 PlaceOf(const Ref<RectTransform>& r, Vec2 fallback) {
  if (RectTransform* p = r.Get()) return p->anchoredPosition;
  return fallback;
}

}  // namespace

void PortNameAnim::Awake() {
  // A reference set in the scene wins; only an empty one is filled from the banner's own object.
  if (!canvasGroup) canvasGroup = Ref<CanvasGroup>(gameObject().GetComponent<CanvasGroup>());
  if (!rectTransform) rectTransform = Ref<RectTransform>(gameObject().GetComponent<RectTransform>());
}

void PortNameAnim::PlayAnimation(std::string name) { Play(name, startDelay); }

void PortNameAnim::PlayAnimation1(std::string name) { Play(name, 0.0f); }

void PortNameAnim::Play(const std::string& name, float delay) {
  // The old banner is completed first; its end switches the sorting off, so the new one's
  // switch comes after it.
  if (currentSequence.IsActive()) currentSequence.Complete();
  if (Text* t = text.Get()) t->text = name;
  RectTransform* rt = rectTransform.Get();
  CanvasGroup* group = canvasGroup.Get();
  if (!rt) return;  // nothing to fly
  if (Canvas* c = can.Get()) c->overrideSorting = true;
  const Vec2 start = PlaceOf(startPos, rt->anchoredPosition);
  const Vec2 mid = PlaceOf(midPos, start);
  const Vec2 end = PlaceOf(endPos, mid);
  rt->transform().localScale = Vec3(0.0f);
  if (group) group->alpha = 0.0f;
  rt->anchoredPosition = start;

  TweenManager& tweens = scene().tweens();
  Transform& tr = rt->transform();
  RectTransform* rtp = rt;
  auto move = [&tweens, rtp](Vec2 to, float seconds) {
    return tweens.To([rtp] { return rtp->anchoredPosition; }, [rtp](Vec2 v) { rtp->anchoredPosition = v; }, to, seconds)
        .SetTarget(rtp)
        .SetEase(Ease::OutQuad);
  };
  Ref<Canvas> canvas = can;
  SequenceTween seq = tweens.Sequence();
  if (delay > 0.0f) seq.AppendInterval(delay);
  seq.Append(tweens.Scale(tr, 1.5f, 1.0f).SetEase(Ease::OutBack));
  seq.Join(move(mid, 1.0f));
  if (group) {
    CanvasGroup* g = group;
    seq.Join(tweens.To([g] { return g->alpha; }, [g](float v) { g->alpha = v; }, 1.0f, 1.0f).SetTarget(g));
  }
  seq.AppendInterval(1.0f);
  seq.Append(move(end, 1.0f));
  seq.Join(tweens.Scale(tr, 1.0f, 0.5f).SetEase(Ease::InOutSine));
  // It fades as it leaves, so that its places may all lie on the screen: a banner that slid off
  // past the edge was drawn outside the safe area of a phone.
  if (group) {
    CanvasGroup* g = group;
    seq.Join(tweens.To([g] { return g->alpha; }, [g](float v) { g->alpha = v; }, 0.0f, 1.0f).SetTarget(g));
  }
  seq.OnComplete([canvas] {
    if (Canvas* c = canvas.Get()) c->overrideSorting = false;
  });
  seq.SetUpdate(true).SetTarget(this);
  currentSequence = seq;
}

void PortNameAnim::Reflect(Reflector<PortNameAnim>& r) {
  r.Field("can", &PortNameAnim::can);
  r.Field("text", &PortNameAnim::text);
  r.Field("startPos", &PortNameAnim::startPos);
  r.Field("midPos", &PortNameAnim::midPos);
  r.Field("endPos", &PortNameAnim::endPos);
  r.Field("canvasGroup", &PortNameAnim::canvasGroup);
  r.Field("rectTransform", &PortNameAnim::rectTransform);
  r.Property<bool>("flying", [](PortNameAnim& p) { return p.currentSequence.IsActive(); });
  r.Field("startDelay", &PortNameAnim::startDelay);
  r.Op("PlayAnimation", &PortNameAnim::PlayAnimation);
  r.Op("PlayAnimation1", &PortNameAnim::PlayAnimation1);
}

}  // namespace sky
