#pragma once
// The ad mediation service: initialise, then load, check and show interstitial, rewarded and
// app-open ads, and hear back through per-format notifications. Every notification is
// raised on the main thread, from the main-thread queue, never inside the call that caused it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/PlatformEvent.h"
#include "platform/PlatformSettings.h"

namespace sky {

class MainThreadQueue;

enum class AdFormat { Interstitial, Rewarded, AppOpen };
const char* AdFormatName(AdFormat format);  // "INTER", "REWARDED", "APPOPEN"

enum class AdErrorCode { NoFill, InvalidAdUnit, NotInitialized, AdNotReady, AlreadyShowing };
const char* AdErrorCodeName(AdErrorCode code);  // "NO_FILL", ...

struct AdError {
  AdErrorCode code = AdErrorCode::NoFill;
  std::string message;
};

// What the network says about an ad: who served it, for which unit, and what it earned.
struct AdInfo {
  std::string adUnitId;
  AdFormat format = AdFormat::Interstitial;
  std::string networkName;
  double revenue = 0;
};

struct AdReward {
  std::string label;
  int amount = 0;
};

// The notifications of one ad format.
struct AdEvents {
  PlatformEvent<const AdInfo&> loaded;
  PlatformEvent<const std::string& /*adUnitId*/, const AdError&> loadFailed;
  PlatformEvent<const AdInfo&> displayed;
  PlatformEvent<const AdInfo&, const AdError&> displayFailed;
  PlatformEvent<const AdInfo&> clicked;
  PlatformEvent<const AdInfo&> hidden;
  PlatformEvent<const AdInfo&, const AdReward&> rewardReceived;
  PlatformEvent<const AdInfo&> revenuePaid;
};

// The ad currently covering the screen, for the overlay that draws it.
struct AdOnScreen {
  AdInfo info;
  double elapsedSeconds = 0;
  double requiredSeconds = 0;  // to earn the reward (rewarded) or to be allowed to close
  bool rewardEarned = false;
  double RemainingSeconds() const { return requiredSeconds > elapsedSeconds ? requiredSeconds - elapsedSeconds : 0; }
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual void Initialize(std::function<void()> onInitialized) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
  virtual bool IsReady(AdFormat format, const std::string& adUnitId) const = 0;
  virtual void Show(AdFormat format, const std::string& adUnitId) = 0;
  virtual AdEvents& Events(AdFormat format) = 0;

  // The full-screen ad, if one is showing.
  virtual std::optional<AdOnScreen> OnScreen() const = 0;
  // The player's close button: allowed once the countdown has run out, or at any time for a
  // rewarded ad (which then gives no reward).
  virtual bool Close() = 0;
  // Ends the ad on screen at once (automation `ad_finish`), with or without the reward.
  virtual bool Finish(bool reward) = 0;
  // Fill and latency (settings file, automation `ads`).
  virtual void Configure(AdFormat format, AdFill fill) = 0;
  virtual void SetLatency(double seconds) = 0;
  // Once per frame, with the real frame step: latencies and the on-screen countdown run on it.
  virtual void Update(float realDt) = 0;
};

// An ad network simulated inside the game. Loads answer fill or no-fill after the configured
// latency; a placeholder or empty unit id fails as an unknown unit would; a shown ad stays on
// screen until it is closed or finished. Times run only on Update, so a script that advances
// frames sees the same answers on every run.
class SimulatedAdNetwork final : public AdNetwork {
 public:
  SimulatedAdNetwork(MainThreadQueue& mainThread, AdSimulationSettings settings);

  void Initialize(std::function<void()> onInitialized) override;
  bool IsInitialized() const override { return initialized_; }
  void Load(AdFormat format, const std::string& adUnitId) override;
  bool IsReady(AdFormat format, const std::string& adUnitId) const override;
  void Show(AdFormat format, const std::string& adUnitId) override;
  AdEvents& Events(AdFormat format) override { return events_[format]; }
  std::optional<AdOnScreen> OnScreen() const override { return onScreen_; }
  bool Close() override;
  bool Finish(bool reward) override;
  void Configure(AdFormat format, AdFill fill) override;
  void SetLatency(double seconds) override { settings_.latencySeconds = seconds < 0 ? 0 : seconds; }
  void Update(float realDt) override;

  // Whether a unit id is one of the "ENTER_..._HERE" placeholders (or empty).
  static bool IsPlaceholderUnit(const std::string& adUnitId);

 private:
  struct PendingLoad {
    AdFormat format;
    std::string adUnitId;
    double remaining;
  };
  AdFill FillFor(AdFormat format) const;
  AdInfo MakeInfo(AdFormat format, const std::string& adUnitId) const;
  void EndOnScreen(bool reward);
  template <typename F>
  void Post(F&& work);

  MainThreadQueue& mainThread_;
  AdSimulationSettings settings_;
  std::map<AdFormat, AdEvents> events_;
  bool initialized_ = false;
  bool initializing_ = false;
  double initRemaining_ = 0;
  std::function<void()> onInitialized_;
  std::vector<PendingLoad> loading_;
  std::map<std::pair<AdFormat, std::string>, bool> ready_;
  std::optional<AdOnScreen> onScreen_;
  // Cleared when the network goes away so queued notifications of a dead network do nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sky
