#include "game/cargo/callUiHandler.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cargo/OrderFlowHooks.h"

#include <algorithm>

namespace sky {

std::vector<std::string> callUiHandler::Characters(const std::string& s) {
  static const std::string kReplacement = "\xEF\xBF\xBD";
  std::vector<std::string> out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    size_t len = 0;
    uint32_t min = 0;
    if (b < 0x80)
      len = 1;
    else if (b >= 0xC2 && b <= 0xDF)
      len = 2, min = 0x80;
    else if (b >= 0xE0 && b <= 0xEF)
      len = 3, min = 0x800;
    else if (b >= 0xF0 && b <= 0xF4)
      len = 4, min = 0x10000;
    bool ok = len > 0 && i + len <= s.size();
    // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes.
    // For C3 A9 this gives 3, and the loop then makes (3 << 6) | 0x29 = 0xE9.
    uint32_t cp = len == 1 ? b : (b & (0x7F >> len));
    for (size_t k = 1; ok && k < len; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Over-long forms, surrogates and code points past U+10FFFF are not characters either.
    if (ok && len > 1 && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (ok) {
      out.push_back(s.substr(i, len));
      i += len;
    } else {
      out.push_back(kReplacement);
      // Skips a single byte, not the length the lead byte promised, so a good character right
      // after a broken one survives: E2 41 gives U+FFFD and then "A".
      i += 1;
    }
  }
  return out;
}

void callUiHandler::StartDialogue(const Call& call) { Begin(call.dialogues, call.fianlText); }

void callUiHandler::StartDialogue(const std::vector<Conversation>& lines) { Begin(lines, std::string()); }

void callUiHandler::StartThanksDialogue(const std::vector<Conversation>& lines) {
  // Shown rather than typed on the hidden panel: the player hears the airport's thanks.
  Begin(lines, std::string());
}

void callUiHandler::SetText(const std::string& line) {
  if (Text* t = text.Get()) t->text = line;
}

void callUiHandler::ShowCargo(const std::vector<CargoRequest>& lines) {
  size_t slot = 0;
  for (const CargoRequest& line : lines) {
    if (line.isFulfilled || slot >= cargoIcons.size()) continue;
    const auto icon = std::find_if(cargoKindIcons.begin(), cargoKindIcons.end(),
                                   [&](const InventoryIcons& e) { return e.itemName == line.itemName; });
    if (icon == cargoKindIcons.end()) continue;  // a kind without an icon is told by the words alone
    if (Image* image = cargoIcons[slot].Get()) {
      image->sprite = icon->icon;
      image->gameObject().SetActive(true);
    }
    ++slot;
  }
  for (; slot < cargoIcons.size(); ++slot)
    if (Image* image = cargoIcons[slot].Get()) image->gameObject().SetActive(false);
}

void callUiHandler::ShowTyped(const std::string& typed) {
  Text* t = text.Get();
  if (!t) return;
  if (maxShownChars <= 0) {
    t->text = typed;
    return;
  }
  const std::vector<std::string> chars = Characters(typed);
  if (static_cast<int>(chars.size()) <= maxShownChars) {
    t->text = typed;
    return;
  }
  // The latest characters, starting after a space where one is near, so no word is cut.
  size_t from = chars.size() - static_cast<size_t>(maxShownChars);
  // With a limit of 40 and 100 characters, from is 60 and places 60 to 79 are searched. A space at
  // 65 moves the start to 66, leaving 34 characters; with no space there, the text starts at 60,
  // inside a word.
  for (size_t k = from; k < chars.size() && k < from + 20; ++k)
    if (chars[k] == " ") {
      from = k + 1;
      break;
    }
  std::string shown = "\xE2\x80\xA6";  // an ellipsis tells the start has scrolled away
  for (size_t k = from; k < chars.size(); ++k) shown += chars[k];
  t->text = shown;
}

void callUiHandler::Begin(const std::vector<Conversation>& lines, std::string finalLine) {
  if (Display_Text) scene().scheduler().Stop(Display_Text);
  Display_Text = {};
  // A new call starts from an empty box: the last call's final line is of another moment. An
  // acceptance made after the last call had ended belongs to that call's order, not to this
  // one (the thanks would otherwise be cut short at once, leaving the old line up).
  OrderFlow::OrderAccepted() = false;
  SetText(std::string());
  ShowCargo({});
  gameObject().SetActive(true);
  dialogueQueue.assign(lines.begin(), lines.end());
  ShowNextDialogue(finalLine);
}

void callUiHandler::EndCall() {
  // If the flag stayed raised, the next call would be cut off in ShowNextDialogue before its first
  // line.
  OrderFlow::OrderAccepted() = false;
  if (GameManager* gm = GameManager::Instance()) {
    gm->ShowUI();
    if (Button* edit = gm->EditPlanButton.Get()) edit->interactable = true;
  }
}

void callUiHandler::ShowNextDialogue(const std::string& finalLine) {
  if (dialogueQueue.empty()) {
    if (!finalLine.empty())
      if (TutorialManager* t = TutorialManager::Instance()) t->OnCallEnded(finalLine);
    EndCall();
    Display_Text = {};
    isTyping = false;
    gameObject().SetActive(false);
    return;
  }
  if (OrderFlow::OrderAccepted()) {
    dialogueQueue.clear();
    if (!finalLine.empty()) SetText(finalLine);
    EndCall();
    return;
  }
  Conversation line = dialogueQueue.front();
  dialogueQueue.pop_front();
  Display_Text = scene().scheduler().Start(this, TypeLine(std::move(line), finalLine));
}

// Runs inside the sequence whose handle it clears, so the caller must co_return right after it.
void callUiHandler::CutShort(const std::string& finalLine) {
  dialogueQueue.clear();
  SetText(finalLine);
  isTyping = false;
  Display_Text = {};
  EndCall();
}

Co callUiHandler::TypeLine(Conversation line, std::string finalLine) {
  isTyping = true;
  SetText(std::string());
  if (!line._audio.empty()) {
    Vec3 at(0.0f);
    if (Camera* cam = Camera::main(scene())) at = cam->transform().position();
    AudioSource::PlayClipAtPoint(scene(), line._audio, at);
  }
  std::string typed;
  // ShowTyped gets the whole text so far each time and works out the visible part anew, so this
  // loop needs no knowledge of the limit.
  for (const std::string& c : Characters(line.Text)) {
    typed += c;
    ShowTyped(typed);
    co_await WaitRealSeconds(typingSpeed);
    if (OrderFlow::OrderAccepted()) {
      CutShort(finalLine);
      co_return;
    }
  }
  co_await WaitRealSeconds(kPauseAfterLine);
  isTyping = false;
  // Acceptance during the pause is noticed only here, after the full second, and before another
  // line can start.
  if (OrderFlow::OrderAccepted()) {
    CutShort(finalLine);
    co_return;
  }
  ShowNextDialogue(finalLine);
}

void callUiHandler::Reflect(Reflector<callUiHandler>& r) {
  r.Field("callerIcon", &callUiHandler::callerIcon);
  r.Field("text", &callUiHandler::text);
  r.Field("typingSpeed", &callUiHandler::typingSpeed);
  r.Property<std::vector<Conversation>>("dialogueQueue", [](callUiHandler& c) {
    return std::vector<Conversation>(c.dialogueQueue.begin(), c.dialogueQueue.end());
  });
  r.Field("isTyping", &callUiHandler::isTyping);
  r.Property<bool>("typing",
                   [](callUiHandler& c) { return c.Display_Text && c.scene().scheduler().IsRunning(c.Display_Text); });
  r.Field("maxShownChars", &callUiHandler::maxShownChars);
  r.Field("cargoIcons", &callUiHandler::cargoIcons);
  r.Field("cargoKindIcons", &callUiHandler::cargoKindIcons);
  r.Op("SetText", &callUiHandler::SetText);
  r.Op("StartDialogue",
       static_cast<void (callUiHandler::*)(const std::vector<Conversation>&)>(&callUiHandler::StartDialogue));
  r.Op("StartThanksDialogue", &callUiHandler::StartThanksDialogue);
}

}  // namespace sky
