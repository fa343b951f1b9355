/*
 * Sends named events to the analytics service and holds them back until the service is ready.
 * ReportEvent queues early events and asks RemoteConfigManager to start the initialisation;
 * InitSdk runs the dependency check whose success marks the manager ready and empties the queue in
 * arrival order. One instance is kept: a later copy destroys its own object in Awake.
 */
#include "game/services/AnalyticsManager.h"

#include "engine/Log.h"
#include "game/services/ApplicationInfo.h"
#include "game/services/Locating.h"
#include "game/services/RemoteConfigManager.h"
#include "platform/Analytics.h"

#include <algorithm>

namespace sky {

namespace {
// Length in characters, not bytes: a UTF-8 continuation byte does not start a character.
size_t CharacterCount(const std::string& s) {
  // For example, é is the bytes C3 A9: C3 masks to C0 and counts, A9 masks to 80 and does not,
  // giving one character.
  return static_cast<size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
}  // namespace

AnalyticsManager* AnalyticsManager::Instance() {
  // A cached manager already marked for destruction is passed over in favour of the base class's
  // lookup.
  if (AnalyticsManager* a = instance_.Get(); a && !a->IsPendingDestroy()) return a;
  return Singleton<AnalyticsManager>::Instance();
}

Analytics* AnalyticsManager::Service() const { return gameObject_ ? scene().services().Get<Analytics>() : nullptr; }

void AnalyticsManager::Awake() {
  // Filled in only when empty, so an identifier set beforehand wins.
  if (packageIdentifier.empty()) packageIdentifier = ApplicationInfo::kPackageIdentifier;
  if (scene().FindObjectsOfType<AnalyticsManager>(true).size() > 1) {
    // A later copy of the manager (another scene's) gives way to the one already running.
    duplicate_ = true;
    scene().Destroy(&gameObject());
    return;
  }
  instance_ = Ref<AnalyticsManager>(this);
}

void AnalyticsManager::OnDestroy() {
  // A rejected duplicate never took the slot, so it must not clear it.
  if (!duplicate_ && instance_.Get() == this) instance_.Reset();
}

void AnalyticsManager::Update() {
  // Readiness may be marked by a check this manager did not start; what waited goes out then.
  if (isAnalyticsInitailized && !queued_.empty()) FlushQueued();
}

void AnalyticsManager::ReportEvent(std::string eventString) {
  // Done before queueing, so waiting names already have their final form: "level up" is stored as
  // "level_up".
  std::replace(eventString.begin(), eventString.end(), ' ', '_');
  if (!isAnalyticsInitailized) {
    if (queued_.size() >= kMaxQueuedEvents) {
      Log::Warning("Analytics: not ready yet; dropping the oldest waiting event \"{}\"", queued_.front());
      queued_.pop_front();
    }
    queued_.push_back(std::move(eventString));
    if (RemoteConfigManager* remote = RemoteConfigManager::Instance()) remote->initAnalytics();
    return;
  }
  // Waiting events go first, so this one cannot overtake them.
  FlushQueued();
  Send(eventString);
}

void AnalyticsManager::Send(const std::string& name) {
  Log::Info("Analytics event {} ({} characters)", name, CharacterCount(name));
  // Without a service the event is still logged but then discarded, not queued again.
  if (Analytics* a = Service()) a->LogEvent(name);
}

void AnalyticsManager::FlushQueued() {
  while (!queued_.empty()) {
    std::string name = std::move(queued_.front());
    // Removed before Send runs, so the entry is already off the queue while it is being sent.
    queued_.pop_front();
    Send(name);
  }
}

void AnalyticsManager::MarkAnalyticsReady() {
  isAnalyticsInitailized = true;
  FlushQueued();
}

void AnalyticsManager::InitSdk() {
  if (packageIdentifier == ApplicationInfo::kTestingPackageIdentifier) {
    Log::Error("Analytics: test build ({}); the analytics check is not started", packageIdentifier);
    return;
  }
  if (isSdkIntializing) return;
  Analytics* a = Service();
  if (!a) {
    Log::Warning("Analytics: no analytics service in this run");
    return;
  }
  // Set before the check starts because the callback clears it; set afterwards, a callback that
  // ran at once would leave it stuck at true and block later calls.
  isSdkIntializing = true;
  Ref<AnalyticsManager> self(this);
  a->CheckDependencies([self](DependencyStatus status) {
    AnalyticsManager* m = self.Get();
    if (!m) return;
    if (status == DependencyStatus::Available) {
      m->MarkAnalyticsReady();
      m->ReportTrieData();
    } else {
      Log::Error("Analytics: could not resolve all dependencies: {}", DependencyStatusName(status));
    }
    // Cleared after failure as well, so InitSdk can be tried again; events that were waiting stay
    // queued.
    m->isSdkIntializing = false;
  });
}

void AnalyticsManager::ReportTrieData() {
  // Looks for Locating on this same object and does nothing when there is none.
  if (Locating* l = gameObject().GetComponent<Locating>()) l->GetCountryData();
}

void AnalyticsManager::Reflect(Reflector<AnalyticsManager>& r) {
  r.Property<Ref<AnalyticsManager>>("Instance", [](AnalyticsManager&) { return instance_; });
  r.Field("isAnalyticsInitailized", &AnalyticsManager::isAnalyticsInitailized);
  r.Field("isSdkIntializing", &AnalyticsManager::isSdkIntializing);
  r.Field("packageIdentifier", &AnalyticsManager::packageIdentifier);
  r.Property<int>("queuedEvents", [](AnalyticsManager& m) { return static_cast<int>(m.queued_.size()); });
  r.Op("ReportEvent", &AnalyticsManager::ReportEvent);
  r.Op("InitSdk", &AnalyticsManager::InitSdk);
  r.Op("ReportTrieData", &AnalyticsManager::ReportTrieData);
}

}  // namespace sky
