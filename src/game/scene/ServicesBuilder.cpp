#include "game/scene/ServicesBuilder.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scene/IslandsBuild.h"
#include "game/services/AdLoading.h"
#include "game/services/AdsRespnseHandle.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AndroidReviewManager.h"
#include "game/services/CheckIsRewardedAvaliable.h"
#include "game/services/InternetManager.h"
#include "game/services/Locating.h"
#include "game/services/MaxAdManager.h"
#include "game/services/NotificationEnabler.h"
#include "game/services/RemoteConfigManager.h"

namespace sky {

using namespace SceneUi;

namespace {

constexpr int kMaxReminderDays = 365;

// `child`, placed inside `box` by its own anchor and offset, moved to the box's parent: anchored
// where the box is, at the same place on the screen.
template <typename Placed>
Placed InBox(const UiBoxData& box, Placed child) {
  child.pos = box.pos + (child.anchor - Vec2(0.5f)) * box.size + child.pos;
  child.anchor = box.anchor;
  return child;
}

// Fills the error and returns false, so that a caller can return the call itself. A third reminder
// of 400 days gives "FILE: reminderDays[2]: must be between 0 and 365, got 400".
bool RangeError(std::string_view file, const std::string& where, long long value, long long min, long long max,
                std::string& error) {
  error = std::string(file) + ": " + where + ": must be between " + std::to_string(min) + " and " +
          std::to_string(max) + ", got " + std::to_string(value);
  return false;
}

}  // namespace

// Works on a local record and stops at the first problem, so a failed parse leaves the caller's
// out as it was.
bool ServicesData::Parse(std::string_view text, std::string_view fileName, ServicesData& out, std::string& error) {
  ServicesData d;
  if (!ParseDataFile(text, fileName, d, error)) return false;
  const AdPacingData& p = d.adPacing;
  // Both ends of the range are accepted; the limits are RemoteConfigManager's own constants, so
  // changing them there also changes which files load.
  if (p.timeForEventAd < RemoteConfigManager::kMinEventInterval ||
      p.timeForEventAd > RemoteConfigManager::kMaxEventInterval)
    return RangeError(fileName, "adPacing.timeForEventAd", p.timeForEventAd, RemoteConfigManager::kMinEventInterval,
                      RemoteConfigManager::kMaxEventInterval, error);
  if (p.AutoShowTime < RemoteConfigManager::kMinAutoShow || p.AutoShowTime > RemoteConfigManager::kMaxAutoShow)
    return RangeError(fileName, "adPacing.AutoShowTime", p.AutoShowTime, RemoteConfigManager::kMinAutoShow,
                      RemoteConfigManager::kMaxAutoShow, error);
  // Checks each delay by itself: 0 and 365 both pass, and so does an empty list.
  for (size_t i = 0; i < d.reminderDays.size(); ++i)
    if (d.reminderDays[i] < 0 || d.reminderDays[i] > kMaxReminderDays)
      return RangeError(fileName, "reminderDays[" + std::to_string(i) + "]", d.reminderDays[i], 0, kMaxReminderDays,
                        error);
  out = std::move(d);
  return true;
}

bool ServicesData::Load(const std::filesystem::path& file, ServicesData& out, std::string& error) {
  std::string text;
  if (!data::ReadText(file, text, error)) return false;
  // The whole path goes in as the file name, so a parse error tells which file was read.
  return Parse(text, file.string(), out, error);
}

// Stops at the first file that fails. If ads.json is the one, s.data is already filled, so s must
// not be used after a false return.
bool LoadServicesData(const SceneContext& context, ServicesBuild& s, std::string& error) {
  if (!ServicesData::Load(context.assetDir / "data" / "services.json", s.data, error)) return false;
  return MaxAdIDs::Load(context.assetDir / "data" / "ads.json", s.adIds, error);
}

// Needs s.data and s.adIds loaded and b.managers already made. The pointers it stores in s are
// what the panel builders dereference without a null check.
void BuildServiceManagers(IslandsBuild& b, ServicesBuild& s) {
  // Under the managers, so that they wake with them, everything wired.
  s.root = Make(b.scene, "Services", &b.managers->transform());

  GameObject* analytics = Make(b.scene, "Analytics", &s.root->transform());
  s.analytics = analytics->AddComponent<AnalyticsManager>();
  s.remoteConfig = analytics->AddComponent<RemoteConfigManager>();
  analytics->AddComponent<Locating>();

  GameObject* ads = Make(b.scene, "Ads", &s.root->transform());
  s.adManager = ads->AddComponent<MaxAdManager>();
  s.adManager->maxAdIDs = s.adIds;
  s.adPacing = ads->AddComponent<AdsRespnseHandle>();
  // The ad manager has to be added before this line, since the Ref is made from its pointer.
  s.adPacing->CorvaneAdManage = Ref<MaxAdManager>(s.adManager);
  s.adPacing->isTimeBaseAd = s.data.adPacing.isTimeBaseAd;
  s.adPacing->timeForEventAd = s.data.adPacing.timeForEventAd;
  s.adPacing->AutoShowTime = s.data.adPacing.AutoShowTime;
  s.adLoading = ads->AddComponent<AdLoading>();

  s.internet = Make(b.scene, "Internet", &s.root->transform())->AddComponent<InternetManager>();

  // The two helpers first: the enabler finds them on its object when it wakes.
  GameObject* notes = Make(b.scene, "Notifications", &s.root->transform());
  notes->AddComponent<NotificationSchedule>();
  notes->AddComponent<NotificationReciveChecking>();
  s.reminders = notes->AddComponent<NotificationEnabler>();
  s.reminders->daySequence = s.data.reminderDays;

  s.review = Make(b.scene, "Review", &s.root->transform())->AddComponent<AndroidReviewManager>();
}

void BuildAdWarningPanel(IslandsBuild& b, ServicesBuild& s) {
  const AdWarningData& d = s.data.adWarning;
  // Only informs: taps go through to the game until the ad itself comes.
  Image* panel = Panel(b.scene, "AdWarning", b.canvas, d.panel, false);
  Label(b.scene, "Text", &panel->transform(), d.text);  // the first child carries the text
  panel->gameObject().SetActive(false);
  // Refers to the panel's whole object, so switching it takes the text along with the image.
  s.adPacing->interruptiveADPanel = Ref<GameObject>(&panel->gameObject());
}

void BuildInterstitialRewardPopup(IslandsBuild& b, ServicesBuild& s) {
  const InterstitialRewardData& d = s.data.interstitialReward;
  // The popup is the dim over the whole screen, which takes every tap around the box: none
  // reaches the game, or a tutorial's marked control, through it. Its words sit in the box's
  // place, laid out as the box's own.
  Image* panel = Panel(b.scene, "InterstitialReward", b.canvas, d.dim);
  Panel(b.scene, "Panel", &panel->transform(), d.panel);
  Label(b.scene, "Title", &panel->transform(), InBox(d.panel, d.title));
  Button* claim = MakeButton(b.scene, "ClaimBtn", &panel->transform(), InBox(d.panel, d.claim));
  Ref<AdsRespnseHandle> pacing(s.adPacing);
  claim->onClick.AddListener([pacing] {
    if (pacing) pacing->InterstialRewad();
  });
  panel->gameObject().SetActive(false);
  s.adPacing->IntersititialRewardPopUP = Ref<GameObject>(&panel->gameObject());
}

namespace {

// The parts of a retry panel; the root is the dimmed backdrop that blocks the game's taps.
struct RetryPanel {
  GameObject* root = nullptr;
  // Parent for controls that a caller adds to the box, such as the ad-loading panel's close
  // button.
  Transform* panel = nullptr;
  Text* message = nullptr;
  Text* busy = nullptr;
  Button* tryAgain = nullptr;
};

RetryPanel MakeRetryPanel(IslandsBuild& b, const std::string& name, const RetryPanelData& d) {
  RetryPanel p;
  Image* dim = SceneUi::Panel(b.scene, name, b.canvas, d.dim);
  p.root = &dim->gameObject();
  Image* box = SceneUi::Panel(b.scene, "Panel", &dim->transform(), d.panel);
  p.panel = &box->transform();
  Label(b.scene, "Title", p.panel, d.title);
  p.message = Label(b.scene, "Message", p.panel, d.message);
  p.busy = Label(b.scene, "Busy", p.panel, d.busy);
  p.busy->gameObject().SetActive(false);
  p.tryAgain = MakeButton(b.scene, "TryAgainBtn", p.panel, d.tryAgain);
  return p;
}

}  // namespace

void BuildAdLoadingPanel(IslandsBuild& b, ServicesBuild& s) {
  const AdLoadingData& d = s.data.adLoading;
  RetryPanel p = MakeRetryPanel(b, "AdLoadingPanel", d.retry);
  Button* close = MakeButton(b.scene, "CloseBtn", p.panel, d.close);
  Ref<AdLoading> loading(s.adLoading);
  p.tryAgain->onClick.AddListener([loading] {
    if (loading) loading->LoadAd();
  });
  close->onClick.AddListener([loading] {
    if (loading) loading->CloseLoadingPanel();
  });
  s.adLoading->loadingPanel = Ref<GameObject>(p.root);
  // Close stays while an attempt runs: giving up is always allowed.
  s.adLoading->state1 = {Ref<GameObject>(&p.message->gameObject()), Ref<GameObject>(&p.tryAgain->gameObject())};
  // The other half of the split: state1 holds the message and retry button, state2 the busy line
  // shown in their stead.
  s.adLoading->state2 = Ref<GameObject>(&p.busy->gameObject());
  p.root->SetActive(false);
}

void BuildNoInternetPanel(IslandsBuild& b, ServicesBuild& s) {
  RetryPanel p = MakeRetryPanel(b, "NoInternetPanel", s.data.noInternet);
  Ref<InternetManager> internet(s.internet);
  p.tryAgain->onClick.AddListener([internet] {
    if (internet) internet->CheckForInternet();
  });
  s.internet->loadingPanel = Ref<GameObject>(p.root);
  // The same split as in the ad-loading panel, but this one has no close button: retrying is the
  // only control on it.
  s.internet->state1 = {Ref<GameObject>(&p.message->gameObject()), Ref<GameObject>(&p.tryAgain->gameObject())};
  s.internet->state2 = Ref<GameObject>(&p.busy->gameObject());
  p.root->SetActive(false);
}

// Loading is the only step that can fail and it comes first, so a false return means that nothing
// was added to the scene.
bool BuildServices(IslandsBuild& b, std::string& error) {
  ServicesBuild s;
  if (!LoadServicesData(b.context, s, error)) return false;
  BuildServiceManagers(b, s);
  BuildAdWarningPanel(b, s);
  BuildInterstitialRewardPopup(b, s);
  BuildAdLoadingPanel(b, s);
  // Last of the services' panels: nothing of the game may cover the no-connection gate.
  BuildNoInternetPanel(b, s);
  return true;
}

// The check goes on the button's own object, so it is activated and deactivated together with the
// button it watches.
void MarkRewardedButton(Button& button) {
  CheckIsRewardedAvaliable* check = button.gameObject().AddComponent<CheckIsRewardedAvaliable>();
  check->button = Ref<Button>(&button);
}

}  // namespace sky
