#include "game/cargo/callUiHandler.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/TutorialManager.h"

namespace sky {

void callUiHandler::StartDialogue(const Call& call) { Begin(call.dialogues, call.fianlText, true); }

void callUiHandler::StartDialogue(const std::vector<Conversation>& lines) { Begin(lines, std::string(), true); }

void callUiHandler::StartThanksDialogue(const std::vector<Conversation>& lines) { Begin(lines, std::string(), false); }

void callUiHandler::SetText(const std::string& line) {
  if (Text* t = text.Get()) t->text = line;
}

void callUiHandler::Begin(const std::vector<Conversation>& lines, std::string finalLine, bool showPanel) {
  if (Display_Text) scene().scheduler().Stop(Display_Text);
  Display_Text = {};
  gameObject().SetActive(showPanel);
  dialogueQueue.assign(lines.begin(), lines.end());
  ShowNextDialogue(finalLine);
}

void callUiHandler::ShowNextDialogue(const std::string& finalLine) {
  if (dialogueQueue.empty()) {
    if (!finalLine.empty())
      if (TutorialManager* t = TutorialManager::Instance()) t->ShowInstruction(finalLine);
    gameObject().SetActive(false);
    return;
  }
  Conversation line = dialogueQueue.front();
  dialogueQueue.pop_front();
  // A sequence cannot run on an inactive object (the thanks lines on the hidden panel): it
  // simply never types, and the call stays queued until the next one replaces it.
  if (!gameObject().activeInHierarchy()) return;
  Display_Text = scene().scheduler().Start(this, TypeLine(std::move(line), finalLine));
}

Co callUiHandler::TypeLine(Conversation line, std::string finalLine) {
  isTyping = true;
  SetText(std::string());
  for (char c : line.Text) {
    if (Text* t = text.Get()) t->text.push_back(c);
    co_await WaitRealSeconds(typingSpeed);
  }
  co_await WaitRealSeconds(1.0);
  isTyping = false;
  ShowNextDialogue(finalLine);
}

void callUiHandler::Reflect(Reflector<callUiHandler>& r) {
  r.Field("callerIcon", &callUiHandler::callerIcon);
  r.Field("text", &callUiHandler::text);
  r.Field("typingSpeed", &callUiHandler::typingSpeed);
  r.Field("isTyping", &callUiHandler::isTyping);
  r.Op("SetText", &callUiHandler::SetText);
}

}  // namespace sky
