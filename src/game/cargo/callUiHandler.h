#pragma once
// The radio panel: a caller portrait and a text box into which the lines of a call are typed
// one character at a time (real time, so a frozen game still hears its radio). At the end of
// a call its final line becomes the game's instruction and the panel closes.
#include "engine/Component.h"
#include "engine/Scheduler.h"
#include "game/cargo/Call.h"
#include "game/cargo/Conversation.h"

#include <deque>
#include <string>
#include <vector>

namespace sky {

class Image;
class Text;

class callUiHandler : public Component {
  SKY_COMPONENT(callUiHandler)

  Ref<Image> callerIcon;
  Ref<Text> text;
  float typingSpeed = 0.05f;  // seconds after each typed character
  std::deque<Conversation> dialogueQueue;
  bool isTyping = false;
  SequenceHandle Display_Text;

  void StartDialogue(const Call& call);
  void StartDialogue(const std::vector<Conversation>& lines);
  void StartThanksDialogue(const std::vector<Conversation>& lines);
  // Puts a text into the panel at once; the queue and any typing are left alone.
  void SetText(const std::string& line);

  static void Reflect(Reflector<callUiHandler>& r);

 private:
  void Begin(const std::vector<Conversation>& lines, std::string finalLine, bool showPanel);
  void ShowNextDialogue(const std::string& finalLine);
  Co TypeLine(Conversation line, std::string finalLine);
};

}  // namespace sky
