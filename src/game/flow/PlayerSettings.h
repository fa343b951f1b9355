#pragma once
// The player's reading and holding settings: the text size, the hand that holds the stick and
// calm motion (the language is LanguageSwitch's, which stores it alone). Unlike the sound switches, each takes effect
// and is stored (flushed) the moment the player changes it, so a game killed right after keeps it. They are loaded and
// applied as the scene wakes, before the first frame is drawn.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"
#include "game/presentation/HandLayout.h"

#include <string>

namespace sky {

class KeyValueStore;

class PlayerSettings : public Singleton<PlayerSettings> {
  SKY_COMPONENT(PlayerSettings)

  // The text sizes the row cycles through, in percent of the authored sizes.
  static constexpr int kTextSizes[] = {100, 125, 150};

  int textSize = 100;
  bool leftHanded = false;
  bool calmMotion = false;
  Ref<Text> textSizeLabel;  // shows "125%"
  Ref<GameObject> leftHandedOffState, calmMotionOffState;
  Ref<HandLayout> hand;

  void Awake() override;
  void Start() override { RefreshUi(); }

  void CycleTextSize();
  void SetTextSize(int percent);
  void ToggleLeftHanded();
  void ToggleCalmMotion();

  void LoadSettings();
  void ApplySettings();
  void RefreshUi();

  static void Reflect(Reflector<PlayerSettings>& r);

 private:
  KeyValueStore* Store() const;
  void Changed();  // applied, shown and stored at once
};

}  // namespace sky
