#pragma once
// The settings switches for sound effects, music and vibration. Toggles act at once on the
// scene's audio (sources tagged "Sound" and "Music") and live in memory until SaveSettings
// stores them; RevertSettings goes back to what is stored. The vibration switch gates the
// scene's haptics: while it is off, no pulse reaches the device.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "game/core/Singleton.h"

#include <memory>
#include <vector>

namespace sky {

class Haptics;
class KeyValueStore;

class SoundManager : public Singleton<SoundManager> {
  SKY_COMPONENT(SoundManager)

  static constexpr const char* kSoundTag = "Sound";
  static constexpr const char* kMusicTag = "Music";

  bool isSoundOn = true;
  bool isMusicOn = true;
  bool isVibrationOn = true;
  bool UpdateUi = true;
  Ref<GameObject> soundOffState, musicOffState, vibrationOffState;
  Ref<GameObject> soundOnState, musicOnState, vibrationOnState;  // not driven here
  std::vector<Ref<AudioSource>> sources;

  SoundManager() = default;
  SoundManager(const SoundManager& o);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ToggleSound();
  void ToggleMusic();
  void ToggleVibration();
  void SaveSettings();
  void RevertSettings();

  void LoadSettings();
  void ApplySettings();
  void RefreshUi();

  static void Reflect(Reflector<SoundManager>& r);

 private:
  KeyValueStore* Store() const;
  void Mute(const char* tag, bool mute);
  // Stands in front of the scene's haptics while this manager lives.
  std::shared_ptr<Haptics> device_;
  bool gateInstalled_ = false;
};

}  // namespace sky
