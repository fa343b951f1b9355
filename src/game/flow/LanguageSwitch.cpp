#include "game/flow/LanguageSwitch.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "game/core/Strings.h"
#include "game/economy/StoredKeys.h"
#include "platform/KeyValueStore.h"

#include <algorithm>

namespace sky {

void LanguageSwitch::Next() {
  const std::vector<std::string> shipped = strings::Shipped(Strings::AssetDir());
  if (shipped.empty()) return;
  auto at = std::find(shipped.begin(), shipped.end(), Strings::Language());
  const size_t next = at == shipped.end() ? 0 : (static_cast<size_t>(at - shipped.begin()) + 1) % shipped.size();
  Choose(shipped[next]);
}

bool LanguageSwitch::Choose(std::string language) {
  const std::vector<std::string> shipped = strings::Shipped(Strings::AssetDir());
  if (std::find(shipped.begin(), shipped.end(), language) == shipped.end()) {
    Log::Warning("LanguageSwitch: \"{}\" is not a shipped language; the language stays {}", language,
                 Strings::Language());
    return false;
  }
  std::string error;
  if (!Strings::Use(Strings::AssetDir(), language, error)) {
    Log::Error("LanguageSwitch: {}; the language stays {}", error, Strings::Language());
    return false;
  }
  if (KeyValueStore* store = scene().services().Get<KeyValueStore>()) {
    StoredKeys::Language.Set(*store, language);
    if (const Status st = store->Flush(); !st) Log::Error("LanguageSwitch: saving the language failed: {}", st.Error());
  }
  saidAt_ = Strings::Changes();
  SayAgain(/*includeHidden=*/true);
  return true;
}

std::string LanguageSwitch::Language() const { return Strings::Language(); }

void LanguageSwitch::LateUpdate() {
  // Nothing to do until the language changed while a scene was built in another one. After a
  // change, every text once (hidden panels too), then only the texts on screen: a panel that
  // shows a text its builder read in the old language is said again before it is drawn, and the
  // hidden ones cost nothing (saying every text every frame tripled the frame's game logic).
  const int changes = Strings::Changes();
  if (changes == 0) return;
  const bool everyText = changes != saidAt_;
  saidAt_ = changes;
  SayAgain(everyText);
}

void LanguageSwitch::SayAgain(bool includeHidden) {
  for (Text* t : scene().FindObjectsOfType<Text>(includeHidden)) {
    if (t->text.empty()) continue;
    std::string again = Strings::Retranslate(t->text);
    if (again != t->text) t->text = std::move(again);
  }
  if (Text* t = label.Get()) t->text = Strings::Text("language.name");
}

void LanguageSwitch::Reflect(Reflector<LanguageSwitch>& r) {
  r.Field("label", &LanguageSwitch::label);
  r.Property<std::string>("language", [](LanguageSwitch& s) { return s.Language(); });
  r.Op("Next", &LanguageSwitch::Next);
  r.Op("Choose", &LanguageSwitch::Choose);
}

}  // namespace sky
