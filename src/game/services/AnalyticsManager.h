#pragma once
// The gate through which gameplay events reach analytics: names cleaned (spaces become
// underscores), nothing sent before the analytics service reported itself usable. Events that
// arrive earlier wait in a short queue and go out, in order, once it is ready; each early event
// also asks the remote configuration manager for another dependency check.
#include "game/core/Singleton.h"

#include <deque>
#include <string>

namespace sky {

class Analytics;

class AnalyticsManager : public Singleton<AnalyticsManager> {
  SKY_COMPONENT(AnalyticsManager)

  // Events kept while the service is not ready; the oldest go first when more arrive.
  static constexpr size_t kMaxQueuedEvents = 64;

  bool isAnalyticsInitailized = false;  // the dependency check succeeded
  bool isSdkIntializing = false;        // a check started by InitSdk is under way
  std::string packageIdentifier;        // the application's; set at creation

  // The surviving manager; falls back to the scene search of Singleton.
  static AnalyticsManager* Instance();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Sends one event without parameters. Before readiness it is queued (never an error).
  void ReportEvent(std::string eventString);
  // A dependency check of its own; on success also starts the country lookup.
  void InitSdk();
  // Starts the country lookup of the Locating component on the same object.
  void ReportTrieData();
  // The dependency check succeeded: mark ready and send what waited.
  void MarkAnalyticsReady();

  size_t QueuedCount() const { return queued_.size(); }

  static void Reflect(Reflector<AnalyticsManager>& r);

 private:
  Analytics* Service() const;
  void Send(const std::string& name);
  void FlushQueued();

  std::deque<std::string> queued_;
  bool duplicate_ = false;
  static inline Ref<AnalyticsManager> instance_;
};

}  // namespace sky
