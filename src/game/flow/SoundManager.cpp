/*
 * Keeps three switches in step with the key-value store, the mute flags of tagged audio sources
 * and the objects that show an off state. Awake reads the store and registers a haptics wrapper in
 * the scene's services; Start reads it again and pushes the result to audio and UI. Toggles leave
 * the store alone until SaveSettings writes it, while RevertSettings reloads from it. OnDestroy
 * puts the original haptics back.
 */
#include "game/flow/SoundManager.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/economy/StoredKeys.h"
#include "platform/Haptics.h"
#include "platform/KeyValueStore.h"

namespace sky {
namespace {

// Passes pulses to the device only while the vibration switch of the scene's manager is on.
class SwitchedHaptics final : public Haptics {
 public:
  SwitchedHaptics(std::shared_ptr<Haptics> device, Ref<SoundManager> owner)
      : device_(std::move(device)), owner_(owner) {}
  void SoftImpact() override {
    if (On()) device_->SoftImpact();
  }
  void Impact(HapticImpact impact) override {
    if (On()) device_->Impact(impact);
  }

 private:
  // Reads the manager's switch at the moment of the pulse, so a toggle needs no call to the gate.
  // With the manager gone, pulses pass through; with no device the answer is false, which keeps
  // SoftImpact and Impact from calling through null.
  bool On() const {
    const SoundManager* m = owner_.Get();
    return device_ && (!m || m->isVibrationOn);
  }
  std::shared_ptr<Haptics> device_;
  Ref<SoundManager> owner_;
};

}  // namespace

// A copy gets its own gate when it wakes; it does not inherit this one's.
SoundManager::SoundManager(const SoundManager& o)
    : Singleton<SoundManager>(o),
      isSoundOn(o.isSoundOn),
      isMusicOn(o.isMusicOn),
      isVibrationOn(o.isVibrationOn),
      UpdateUi(o.UpdateUi),
      soundOffState(o.soundOffState),
      musicOffState(o.musicOffState),
      vibrationOffState(o.vibrationOffState),
      soundOnState(o.soundOnState),
      musicOnState(o.musicOnState),
      vibrationOnState(o.vibrationOnState),
      sources(o.sources) {}

KeyValueStore* SoundManager::Store() const { return scene().services().Get<KeyValueStore>(); }

void SoundManager::Awake() {
  // The switches are known from creation, so a haptic pulse before the first frame already
  // obeys the stored vibration setting.
  LoadSettings();
  ServiceRegistry& services = scene().services();
  // Taken before the gate is registered: asked for afterwards, the registry would hand back the
  // gate, and OnDestroy would have no device to restore.
  device_ = services.Share<Haptics>();
  services.Set<Haptics>(std::make_shared<SwitchedHaptics>(device_, Ref<SoundManager>(this)));
  gateInstalled_ = true;
}

void SoundManager::OnDestroy() {
  if (gateInstalled_ && device_) scene().services().Set<Haptics>(device_);
  gateInstalled_ = false;
}

// Reading the store again drops switch values set since Awake without being saved. ApplySettings
// and RefreshUi act on the switches as they stand, so LoadSettings has to come first.
void SoundManager::Start() {
  LoadSettings();
  ApplySettings();
  RefreshUi();
}

void SoundManager::LoadSettings() {
  KeyValueStore* store = Store();
  if (!store) {
    Log::Warning("SoundManager: no settings store; the switches start on");
    isSoundOn = isMusicOn = isVibrationOn = true;
    return;
  }
  // A key holding another type (a float, a text) reads as its default, so the switch is on.
  isSoundOn = StoredKeys::SoundOn.IsSet(*store);
  isMusicOn = StoredKeys::MusicOn.IsSet(*store);
  isVibrationOn = StoredKeys::VibrationOn.IsSet(*store);
}

// Adds to sources without clearing, so callers clear first and ApplySettings can gather both tags
// in one list. After a single toggle the list holds just that tag's sources.
void SoundManager::Mute(const char* tag, bool mute) {
  for (AudioSource* a : AudioSource::FindByTag(scene(), tag)) {
    a->mute = mute;
    sources.emplace_back(a);
  }
}

void SoundManager::ApplySettings() {
  sources.clear();
  Mute(kSoundTag, !isSoundOn);
  Mute(kMusicTag, !isMusicOn);
}

void SoundManager::RefreshUi() {
  if (!UpdateUi) return;
  // The objects mark the off state, so each gets its switch inverted: isMusicOn false shows
  // musicOffState.
  if (GameObject* g = soundOffState.Get()) g->SetActive(!isSoundOn);
  if (GameObject* g = musicOffState.Get()) g->SetActive(!isMusicOn);
  if (GameObject* g = vibrationOffState.Get()) g->SetActive(!isVibrationOn);
}

void SoundManager::ToggleSound() {
  isSoundOn = !isSoundOn;
  sources.clear();
  Mute(kSoundTag, !isSoundOn);
  RefreshUi();
}

void SoundManager::ToggleMusic() {
  isMusicOn = !isMusicOn;
  sources.clear();
  Mute(kMusicTag, !isMusicOn);
  RefreshUi();
}

void SoundManager::ToggleVibration() {
  isVibrationOn = !isVibrationOn;
  RefreshUi();
}

// A failed flush is only logged; the switches keep their values in memory. Without a store it
// returns silently.
void SoundManager::SaveSettings() {
  KeyValueStore* store = Store();
  if (!store) return;
  StoredKeys::SoundOn.Set(*store, isSoundOn);
  StoredKeys::MusicOn.Set(*store, isMusicOn);
  StoredKeys::VibrationOn.Set(*store, isVibrationOn);
  if (Status s = store->Flush(); !s.IsOk())
    Log::Error("SoundManager: the settings could not be flushed: {}", s.Error());
}

void SoundManager::RevertSettings() {
  LoadSettings();
  ApplySettings();
  RefreshUi();
}

void SoundManager::Reflect(Reflector<SoundManager>& r) {
  r.Field("isSoundOn", &SoundManager::isSoundOn);
  r.Field("isMusicOn", &SoundManager::isMusicOn);
  r.Field("isVibrationOn", &SoundManager::isVibrationOn);
  r.Field("UpdateUi", &SoundManager::UpdateUi);
  r.Field("soundOffState", &SoundManager::soundOffState);
  r.Field("musicOffState", &SoundManager::musicOffState);
  r.Field("vibrationOffState", &SoundManager::vibrationOffState);
  r.Field("soundOnState", &SoundManager::soundOnState);
  r.Field("musicOnState", &SoundManager::musicOnState);
  r.Field("vibrationOnState", &SoundManager::vibrationOnState);
  r.Field("sources", &SoundManager::sources);
  r.Op("ToggleSound", &SoundManager::ToggleSound);
  r.Op("ToggleMusic", &SoundManager::ToggleMusic);
  r.Op("ToggleVibration", &SoundManager::ToggleVibration);
  r.Op("SaveSettings", &SoundManager::SaveSettings);
  r.Op("RevertSettings", &SoundManager::RevertSettings);
}

}  // namespace sky
