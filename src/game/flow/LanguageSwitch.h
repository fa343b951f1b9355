#pragma once
// The player's language, changed in the settings panel: the Language row steps through the
// shipped languages. The choice is stored (and flushed) at once and applies at once: every text
// on screen is said again in the new language, and keeps being so while the scene lives, since
// a panel may show later a text its builder read in the old one. The flight and the progress go
// on untouched.
#include "engine/Component.h"
#include "engine/Object.h"

#include <string>

namespace sky {

class Text;

class LanguageSwitch : public Component {
  SKY_COMPONENT(LanguageSwitch)

  // The row's value: the active language's own name.
  Ref<Text> label;

  // The shipped language after the active one (wrapping round).
  void Next();
  // Makes `language` the player's choice; false when it is not shipped (nothing changes).
  bool Choose(std::string language);
  // The active language code ("en", "es").
  std::string Language() const;

  void LateUpdate() override;

  static void Reflect(Reflector<LanguageSwitch>& r);

 private:
  void SayAgain(bool includeHidden);
  int saidAt_ = 0;  // the strings' change count when every text was last said again
};

}  // namespace sky
