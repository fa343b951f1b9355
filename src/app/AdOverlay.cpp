/*
 * Lays out a full-screen ad, words its texts and decides which presses close it. Refresh takes a
 * snapshot of the network's ad into view_ and recomputes layout_; the pointer handlers and
 * RequestClose judge by that snapshot, not by asking the network again. A set view_ is what makes
 * the overlay active. A release closes the ad only if its pointer was armed on the way down, and
 * then goes through RequestClose, as a key does.
 */
#include "app/AdOverlay.h"

#include "game/core/Strings.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sky {
namespace {

// Whole seconds left as a countdown shows them: 4.2 s left reads 5, 0 reads 0.
int SecondsLeft(const AdOnScreen& ad) {
  const double left = ad.RemainingSeconds();
  // The 1e-9 absorbs rounding error: 4.0000000001 s left reads 4, not 5.
  return left <= 0 ? 0 : static_cast<int>(std::ceil(left - 1e-9));
}

}  // namespace

AdOverlay::Layout AdOverlay::LayoutFor(float width, float height) {
  const Screen::Device d = Screen::DeviceFor(std::max(1.0f, width), std::max(1.0f, height));
  return LayoutFor(width, height, d);
}

AdOverlay::Layout AdOverlay::LayoutFor(float width, float height, const Screen::Device& device) {
  const SafeInsets& insets = device.insets;
  Layout l;
  const float w = std::max(1.0f, width), h = std::max(1.0f, height);
  l.screen = {0, 0, w, h};
  const float shortSide = std::min(w, h);
  l.textSize = std::max(14.0f, shortSide / 30.0f);
  const float t = l.textSize, margin = t * 0.8f;
  // Everything but the backdrop keeps inside the device's safe area.
  const float left = std::min(insets.left, w * 0.5f), right = std::max(left, w - std::max(0.0f, insets.right));
  // With y growing upward, top0 is never below bottom0, so oversized insets cannot give a negative
  // safe height.
  const float bottom0 = std::min(insets.bottom, h * 0.5f), top0 = std::max(bottom0, h - std::max(0.0f, insets.top));
  const float safeW = right - left;

  // Top bar: the format chip on the left, the close button on the right, both a thumb high
  // (on a touch screen, at least the 48 dp a finger needs).
  const float thumb = device.touch ? 48.0f * std::max(0.1f, device.pixelsPerDp) : 0.0f;
  const float barH = std::max(t * 2.2f, thumb);
  const float closeW = std::max(0.0f, std::min(std::max(t * 11.0f, thumb), safeW - 2 * margin));
  l.closeButton = {right - margin - closeW, top0 - margin - barH, closeW, barH};
  // The chip gets what the close button leaves, so on a narrow screen it shrinks first, down to
  // zero width.
  const float badgeW = std::max(0.0f, std::min(t * 8.0f, l.closeButton.x - left - 2 * margin));
  l.badge = {left + margin, top0 - margin - barH, badgeW, barH};

  // The countdown line along the bottom.
  const float lineH = t * 2.0f;
  l.countdown = {left + margin, bottom0 + margin, std::max(0.0f, safeW - 2 * margin), lineH};

  // The card fills what is left between them, no wider than a picture card should be.
  const float top = l.closeButton.y - margin, bottom = l.countdown.y + lineH + margin * 0.5f;
  const float availH = std::max(0.0f, top - bottom);
  const float cardH = availH * 0.94f;
  // On 1280x720 without touch or insets, t is 24 and availH 552, so the card is 518.9 high and
  // 674.5 wide, the height being the limit.
  const float cardW = std::max(0.0f, std::min(safeW - 2 * margin, cardH * 1.3f));
  l.card = {left + (safeW - cardW) * 0.5f, bottom + (availH - cardH) * 0.5f, cardW, cardH};
  const float pictureH = cardH * 0.64f;
  l.picture = {l.card.x, l.card.y + cardH - pictureH, cardW, pictureH};
  const float barThickness = std::max(4.0f, t * 0.3f);
  l.progress = {l.card.x, l.card.y, cardW, std::min(barThickness, cardH)};
  return l;
}

bool AdOverlay::CanClose(const AdOnScreen& ad) {
  return ad.info.format == AdFormat::Rewarded || ad.RemainingSeconds() <= 0;
}

AdOverlay::View AdOverlay::Describe(const AdOnScreen& ad) {
  View v;
  v.format = ad.info.format;
  v.badge = Strings::Format("ad.badge",
                            {{"format", Strings::Text(std::string("ad.format.") + AdFormatName(ad.info.format))}});
  v.headline = Strings::Text("ad.headline");
  v.tagline = Strings::Text("ad.tagline");
  v.network =
      ad.info.networkName.empty() ? std::string() : Strings::Format("ad.servedBy", {{"network", ad.info.networkName}});
  v.secondsLeft = SecondsLeft(ad);
  // An ad with no required time counts as fully watched, which also avoids dividing by zero.
  v.progress =
      ad.requiredSeconds > 0 ? static_cast<float>(std::clamp(ad.elapsedSeconds / ad.requiredSeconds, 0.0, 1.0)) : 1.0f;
  v.canClose = CanClose(ad);
  v.rewardEarned = ad.rewardEarned;
  const std::vector<strings::Arg> n{{"seconds", Strings::Number(v.secondsLeft)}};
  if (ad.info.format == AdFormat::Rewarded) {
    // The network pays out when the time is up, so "earned" may lead the flag by a frame.
    const bool done = ad.rewardEarned || v.secondsLeft == 0;
    v.countdown = done ? Strings::Text("ad.rewardEarned") : Strings::Format("ad.rewardIn", n);
    v.closeLabel = done ? Strings::Text("ad.close") : Strings::Text("ad.closeWithoutReward");
  } else {
    v.countdown = v.secondsLeft > 0 ? Strings::Format("ad.canCloseIn", n) : "";
    v.closeLabel = v.secondsLeft > 0 ? Strings::Format("ad.closeIn", n) : Strings::Text("ad.close");
  }
  return v;
}

void AdOverlay::Refresh(AdNetwork* ads, float width, float height) {
  ads_ = ads;
  layout_ = LayoutFor(width, height);
  // Read before view_ is replaced, so that opened_ is set only on the change from no ad to an ad.
  const bool was = active();
  const std::optional<AdOnScreen> on = ads ? ads->OnScreen() : std::nullopt;
  if (on)
    view_ = Describe(*on);
  else
    view_.reset();
  if (!was && active()) opened_ = true;
  // A press armed on an ad that has gone must not close the next one. pressed_ stays, so the
  // release still counts as the overlay's.
  if (!active()) armed_.clear();
}

bool AdOverlay::TakeOpened() { return std::exchange(opened_, false); }

bool AdOverlay::PointerDown(int id, Vec2 pos) {
  if (!active()) return false;
  pressed_.insert(id);
  // Arming needs a working button at the press: holding it down until the countdown ends closes
  // nothing.
  if (view_->canClose && layout_.closeButton.Contains(pos)) armed_.insert(id);
  return true;
}

bool AdOverlay::PointerUp(int id, Vec2 pos) {
  // Both sets forget the pointer before any test, so a release elsewhere leaves nothing armed.
  const bool owned = pressed_.erase(id) > 0;
  const bool armed = armed_.erase(id) > 0;
  if (armed && active() && view_->canClose && layout_.closeButton.Contains(pos)) {
    RequestClose();
    return true;
  }
  return owned || active();
}

bool AdOverlay::RequestClose() {
  if (!active() || !view_->canClose || !ads_) return false;
  // If the network refuses, the view stays and the ad remains active.
  if (!ads_->Close()) return false;
  // Cleared here so that active() is false at once, without waiting for the next Refresh.
  view_.reset();
  armed_.clear();
  return true;
}

}  // namespace sky
