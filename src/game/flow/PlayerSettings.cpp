/*
 * Keeps three settings in fields and carries them outward. LoadSettings fills the fields from the
 * store, ApplySettings passes them to the screen, the tweens and the hand layout, and RefreshUi
 * shows them in the settings rows. A player's change alters one field and then goes through
 * Changed, which applies, shows and saves all three. Without a store the settings still work in
 * the running scene but are not saved.
 */
#include "game/flow/PlayerSettings.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Screen.h"
#include "game/economy/StoredKeys.h"
#include "platform/KeyValueStore.h"

#include <algorithm>
#include <iterator>

namespace sky {
namespace {

bool KnownTextSize(int percent) {
  return std::find(std::begin(PlayerSettings::kTextSizes), std::end(PlayerSettings::kTextSizes), percent) !=
         std::end(PlayerSettings::kTextSizes);
}

}  // namespace

KeyValueStore* PlayerSettings::Store() const { return scene().services().Get<KeyValueStore>(); }

void PlayerSettings::Awake() {
  LoadSettings();
  ApplySettings();
}

void PlayerSettings::LoadSettings() {
  KeyValueStore* store = Store();
  // Returning here leaves the fields with the values they already hold.
  if (!store) {
    Log::Warning("PlayerSettings: no settings store; the player's settings start at their defaults");
    return;
  }
  const int stored = StoredKeys::TextSize.Get(*store);
  // A stored 110 is not in the list, so the key's default is used. The bad value stays in the
  // store until the next change overwrites it.
  if (KnownTextSize(stored)) {
    textSize = stored;
  } else {
    Log::Warning("PlayerSettings: stored text size {} is not one of 100, 125, 150; 100 is used", stored);
    textSize = StoredKeys::TextSize.defaultValue;
  }
  leftHanded = StoredKeys::LeftHanded.IsSet(*store);
  calmMotion = StoredKeys::CalmMotion.IsSet(*store);
}

void PlayerSettings::ApplySettings() {
  // Percent becomes a factor: 125 gives 1.25.
  scene().System<Screen>().SetTextScale(static_cast<float>(textSize) / 100.0f);
  scene().tweens().SetCalmMotion(calmMotion);
  // Searched for only while the reference is empty. In a scene without a HandLayout the hand
  // setting is kept and stored but moves nothing.
  if (!hand) hand = Ref<HandLayout>(scene().FindObjectOfType<HandLayout>(true));
  if (HandLayout* h = hand.Get()) h->SetLeftHanded(leftHanded);
}

void PlayerSettings::RefreshUi() {
  if (Text* t = textSizeLabel.Get()) t->text = std::to_string(textSize) + "%";
  // These objects mark the off state, so they are active when the setting is false.
  if (GameObject* g = leftHandedOffState.Get()) g->SetActive(!leftHanded);
  if (GameObject* g = calmMotionOffState.Get()) g->SetActive(!calmMotion);
}

void PlayerSettings::Changed() {
  // Applying and showing come before saving, so a missing store or a failed flush still leaves the
  // change in effect.
  ApplySettings();
  RefreshUi();
  KeyValueStore* store = Store();
  if (!store) return;
  StoredKeys::TextSize.Set(*store, textSize);
  StoredKeys::LeftHanded.Set(*store, leftHanded);
  StoredKeys::CalmMotion.Set(*store, calmMotion);
  if (Status s = store->Flush(); !s.IsOk())
    Log::Error("PlayerSettings: the settings could not be flushed: {}", s.Error());
}

void PlayerSettings::CycleTextSize() {
  const auto* at = std::find(std::begin(kTextSizes), std::end(kTextSizes), textSize);
  // Steps 100, 125, 150 and back to 100. A size outside the list also restarts at 100; that test
  // comes first because stepping past the end pointer is not allowed.
  const auto* next = at == std::end(kTextSizes) || at + 1 == std::end(kTextSizes) ? std::begin(kTextSizes) : at + 1;
  textSize = *next;
  Changed();
}

void PlayerSettings::SetTextSize(int percent) {
  // A refused size returns before Changed, so nothing is applied or written.
  if (!KnownTextSize(percent)) {
    Log::Warning("PlayerSettings: text size {} is not one of 100, 125, 150; kept at {}", percent, textSize);
    return;
  }
  textSize = percent;
  Changed();
}

void PlayerSettings::ToggleLeftHanded() {
  leftHanded = !leftHanded;
  Changed();
}

void PlayerSettings::ToggleCalmMotion() {
  calmMotion = !calmMotion;
  Changed();
}

void PlayerSettings::Reflect(Reflector<PlayerSettings>& r) {
  r.Field("textSize", &PlayerSettings::textSize);
  r.Field("leftHanded", &PlayerSettings::leftHanded);
  r.Field("calmMotion", &PlayerSettings::calmMotion);
  r.Field("textSizeLabel", &PlayerSettings::textSizeLabel);
  r.Field("leftHandedOffState", &PlayerSettings::leftHandedOffState);
  r.Field("calmMotionOffState", &PlayerSettings::calmMotionOffState);
  r.Field("hand", &PlayerSettings::hand);
  // What the scene runs with now, to tell a stored setting from an applied one.
  r.Property<float>("appliedTextScale", [](PlayerSettings& s) { return s.scene().System<Screen>().textScale(); });
  r.Property<bool>("appliedCalmMotion", [](PlayerSettings& s) { return s.scene().tweens().calmMotion(); });
  r.Op("CycleTextSize", &PlayerSettings::CycleTextSize);
  r.Op("SetTextSize", &PlayerSettings::SetTextSize);
  r.Op("ToggleLeftHanded", &PlayerSettings::ToggleLeftHanded);
  r.Op("ToggleCalmMotion", &PlayerSettings::ToggleCalmMotion);
  // LoadSettings alters only the fields; a script must call ApplySettings and RefreshUi afterwards
  // for the loaded values to take effect and be shown.
  r.Op("LoadSettings", &PlayerSettings::LoadSettings);
  r.Op("ApplySettings", &PlayerSettings::ApplySettings);
  r.Op("RefreshUi", &PlayerSettings::RefreshUi);
}

}  // namespace sky
