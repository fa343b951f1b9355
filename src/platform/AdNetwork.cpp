/*
 * Simulates an ad network with configurable latency, fill, durations and revenue. Update supplies
 * the time: it counts down initialisation and pending loads and ages the ad on screen, so none of
 * these progress without it. A successful load moves a unit from loading_ to ready_, and Show
 * moves it on to onScreen_, which holds one ad at a time. Results reach listeners through Post,
 * which hands them to the main-thread queue instead of raising them directly. Load is refused
 * until initialisation has finished.
 */
#include "platform/AdNetwork.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"

namespace sky {

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "INTER";
    case AdFormat::Rewarded:
      return "REWARDED";
    case AdFormat::AppOpen:
      return "APPOPEN";
  }
  return "UNKNOWN";
}

const char* AdErrorCodeName(AdErrorCode code) {
  switch (code) {
    case AdErrorCode::NoFill:
      return "NO_FILL";
    case AdErrorCode::InvalidAdUnit:
      return "INVALID_AD_UNIT";
    case AdErrorCode::NotInitialized:
      return "NOT_INITIALIZED";
    case AdErrorCode::AdNotReady:
      return "AD_NOT_READY";
    case AdErrorCode::AlreadyShowing:
      return "FULLSCREEN_AD_ALREADY_SHOWING";
  }
  return "UNSPECIFIED";
}

SimulatedAdNetwork::SimulatedAdNetwork(MainThreadQueue& mainThread, AdSimulationSettings settings)
    : mainThread_(mainThread), settings_(std::move(settings)) {
  // Indexing creates each format's entry up front, so it exists before the first subscription or
  // event.
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) events_[f];
}

// Queued work captures this and may outlive the network. The weak pointer to alive_ expires with
// the network, and work still in the queue is then dropped.
template <typename F>
void SimulatedAdNetwork::Post(F&& work) {
  std::weak_ptr<bool> alive = alive_;
  mainThread_.Post([alive, work = std::forward<F>(work)]() mutable {
    if (alive.lock()) work();
  });
}

// An empty id counts as a placeholder, and so does one with both the prefix and the suffix. The
// two may share an underscore: "ENTER_HERE" matches.
bool SimulatedAdNetwork::IsPlaceholderUnit(const std::string& adUnitId) {
  if (adUnitId.empty()) return true;
  return adUnitId.rfind("ENTER_", 0) == 0 && adUnitId.size() >= 5 &&
         adUnitId.compare(adUnitId.size() - 5, 5, "_HERE") == 0;
}

void SimulatedAdNetwork::Initialize(std::function<void()> onInitialized) {
  // Once initialised, a further call just posts its callback, without a second latency.
  if (initialized_) {
    if (onInitialized) Post(std::move(onInitialized));
    return;
  }
  onInitialized_ = std::move(onInitialized);
  initializing_ = true;
  // The countdown runs in Update, so even a latency of zero needs one Update before loads are
  // accepted.
  initRemaining_ = settings_.initLatencySeconds;
}

AdFill SimulatedAdNetwork::FillFor(AdFormat format) const {
  switch (format) {
    case AdFormat::Interstitial:
      return settings_.interstitial;
    case AdFormat::Rewarded:
      return settings_.rewarded;
    case AdFormat::AppOpen:
      return settings_.appOpen;
  }
  // Reached only by a value outside the enum, which is treated as having no ad.
  return AdFill::NoFill;
}

void SimulatedAdNetwork::Configure(AdFormat format, AdFill fill) {
  switch (format) {
    case AdFormat::Interstitial:
      settings_.interstitial = fill;
      break;
    case AdFormat::Rewarded:
      settings_.rewarded = fill;
      break;
    case AdFormat::AppOpen:
      settings_.appOpen = fill;
      break;
  }
}

AdInfo SimulatedAdNetwork::MakeInfo(AdFormat format, const std::string& adUnitId) const {
  return AdInfo{adUnitId, format, settings_.networkName, settings_.revenue};
}

void SimulatedAdNetwork::Load(AdFormat format, const std::string& adUnitId) {
  if (!initialized_) {
    Post([this, format, adUnitId] {
      events_[format].loadFailed.Raise(adUnitId, AdError{AdErrorCode::NotInitialized, "The SDK is not initialised"});
    });
    return;
  }
  // A load is identified by format and unit together, so the same id may be loading under two
  // formats.
  bool already = std::any_of(loading_.begin(), loading_.end(),
                             [&](const PendingLoad& p) { return p.format == format && p.adUnitId == adUnitId; });
  if (already) return;  // one load per unit at a time, as ad networks do
  loading_.push_back({format, adUnitId, settings_.latencySeconds});
}

bool SimulatedAdNetwork::IsReady(AdFormat format, const std::string& adUnitId) const {
  auto it = ready_.find({format, adUnitId});
  return it != ready_.end() && it->second;
}

void SimulatedAdNetwork::Show(AdFormat format, const std::string& adUnitId) {
  AdInfo info = MakeInfo(format, adUnitId);
  // Tested before readiness, so a refused Show leaves a loaded ad in ready_ for later.
  if (onScreen_) {
    Post([this, format, info] {
      events_[format].displayFailed.Raise(info, AdError{AdErrorCode::AlreadyShowing, "Another ad is on screen"});
    });
    return;
  }
  if (!IsReady(format, adUnitId)) {
    Post([this, format, info] {
      events_[format].displayFailed.Raise(info, AdError{AdErrorCode::AdNotReady, "No ad is loaded for this unit"});
    });
    return;
  }
  // Showing uses up the loaded ad; the unit needs another successful Load before it can be shown
  // again.
  ready_[{format, adUnitId}] = false;
  // App-open ads share the interstitial's duration.
  double required = format == AdFormat::Rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
  onScreen_ = AdOnScreen{info, 0, required, false};
  Post([this, format, info] {
    events_[format].displayed.Raise(info);
    events_[format].revenuePaid.Raise(info);
  });
}

void SimulatedAdNetwork::EndOnScreen(bool reward) {
  // Copied out first, because the reset below destroys the record. Clearing it before the events
  // are posted lets a listener to hidden show the next ad.
  AdInfo info = onScreen_->info;
  bool alreadyRewarded = onScreen_->rewardEarned;
  onScreen_.reset();
  AdFormat format = info.format;
  // The reward always comes before the hidden notification.
  if (format == AdFormat::Rewarded && reward && !alreadyRewarded)
    Post([this, info] { events_[AdFormat::Rewarded].rewardReceived.Raise(info, AdReward{"coins", 1}); });
  Post([this, format, info] { events_[format].hidden.Raise(info); });
}

bool SimulatedAdNetwork::Close() {
  if (!onScreen_) return false;
  // A rewarded ad may be closed early, at the cost of its reward. Other formats must run their
  // time: closing a 5 s interstitial after 3 s returns false and leaves it up.
  if (onScreen_->info.format != AdFormat::Rewarded && onScreen_->RemainingSeconds() > 0) return false;
  EndOnScreen(false);
  return true;
}

// Ends the ad whatever time remains. The reward argument matters only for a rewarded ad that has
// not yet earned one.
bool SimulatedAdNetwork::Finish(bool reward) {
  if (!onScreen_) return false;
  EndOnScreen(reward);
  return true;
}

void SimulatedAdNetwork::Update(float realDt) {
  // A negative or NaN step becomes zero, so time cannot run backwards.
  double dt = realDt > 0 ? realDt : 0;
  if (initializing_) {
    initRemaining_ -= dt;
    if (initRemaining_ <= 0) {
      initializing_ = false;
      initialized_ = true;
      Log::Info("Ad network initialised (simulated: {})", settings_.networkName);
      // The exchange empties the member as it hands the callback over, so it is posted once.
      if (onInitialized_) Post(std::exchange(onInitialized_, nullptr));
    }
  }
  // Answer the loads that are due, in the order they were asked.
  std::vector<PendingLoad> due;
  // With a latency of 0.5 s and steps of 0.2 s, the remainder goes 0.3, 0.1, -0.1, and the load is
  // answered on the third Update.
  for (auto& p : loading_) p.remaining -= dt;
  for (auto it = loading_.begin(); it != loading_.end();) {
    if (it->remaining <= 0) {
      due.push_back(std::move(*it));
      it = loading_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& p : due) {
    AdFormat format = p.format;
    std::string unit = p.adUnitId;
    // The outcome is decided when the load falls due, not when it was asked for, so a Configure
    // call in between affects loads already pending.
    if (IsPlaceholderUnit(unit)) {
      Post([this, format, unit] {
        events_[format].loadFailed.Raise(unit,
                                         AdError{AdErrorCode::InvalidAdUnit, "Unknown ad unit id \"" + unit + "\""});
      });
    } else if (FillFor(format) == AdFill::NoFill) {
      Post([this, format, unit] { events_[format].loadFailed.Raise(unit, AdError{AdErrorCode::NoFill, "No fill"}); });
    } else {
      // Set before the event is posted, so IsReady can already be true before listeners hear of
      // the load.
      ready_[{format, unit}] = true;
      AdInfo info = MakeInfo(format, unit);
      Post([this, format, info] { events_[format].loaded.Raise(info); });
    }
  }
  if (onScreen_) {
    onScreen_->elapsedSeconds += dt;
    // rewardEarned keeps the reward to one per showing: later Updates skip this block, and
    // EndOnScreen skips its own reward.
    if (onScreen_->info.format == AdFormat::Rewarded && !onScreen_->rewardEarned &&
        onScreen_->RemainingSeconds() <= 0) {
      // Watched to the end: the reward is earned now; the ad closes when the player closes it.
      onScreen_->rewardEarned = true;
      AdInfo info = onScreen_->info;
      Post([this, info] { events_[AdFormat::Rewarded].rewardReceived.Raise(info, AdReward{"coins", 1}); });
    }
  }
}

}  // namespace sky
