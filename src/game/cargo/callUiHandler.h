#pragma once
// The radio panel: a caller portrait and a text box into which the lines of a call are typed
// one character at a time (real time, so a frozen game still hears its radio), each line with
// its optional voice clip. At the end of a call its final line becomes the game's instruction
// and the panel closes; when the player accepts the order during the call, the call is cut
// short and the final line stays in the open panel.
#include "engine/Component.h"
#include "engine/Scheduler.h"
#include "game/cargo/Call.h"
#include "game/cargo/CargoRequest.h"
#include "game/cargo/Conversation.h"
#include "game/cargo/InventoryIcons.h"

#include <deque>
#include <string>
#include <vector>

namespace sky {

class Image;
class Text;

class callUiHandler : public Component {
  SKY_COMPONENT(callUiHandler)

  static constexpr double kPauseAfterLine = 1.0;  // real seconds

  Ref<Image> callerIcon;
  Ref<Text> text;
  float typingSpeed = 0.05f;  // seconds after each typed character
  std::deque<Conversation> dialogueQueue;
  bool isTyping = false;  // not read by the game
  SequenceHandle Display_Text;
  // Our own: how many characters the text box shows. A longer line keeps its latest words in
  // view, as a teleprinter would, so the panel never grows past its place (0: no limit).
  int maxShownChars = 0;
  // Our own: the cargo the call is about, as pictures beside the caller, so the player sees
  // what to fetch without reading the lines. One image per slot, the icons by kind.
  std::vector<Ref<Image>> cargoIcons;
  std::vector<InventoryIcons> cargoKindIcons;

  void StartDialogue(const Call& call);
  void StartDialogue(const std::vector<Conversation>& lines);
  // The thanks lines after a completed order: the panel opens for them and closes when they
  // end.
  void StartThanksDialogue(const std::vector<Conversation>& lines);
  // Puts a text into the panel at once; the queue and any typing are left alone.
  void SetText(const std::string& line);
  // Shows the icon of each line still owed in the slots (as many as fit) and hides the rest.
  // Every call starts with none: the thanks after a delivery are about no cargo.
  void ShowCargo(const std::vector<CargoRequest>& lines);

  static void Reflect(Reflector<callUiHandler>& r);

  // `s` with every byte that is not part of a well-formed UTF-8 character replaced by U+FFFD,
  // split into characters, so typing never leaves half a character in the box.
  static std::vector<std::string> Characters(const std::string& s);

 private:
  void Begin(const std::vector<Conversation>& lines, std::string finalLine);
  void ShowNextDialogue(const std::string& finalLine);
  Co TypeLine(Conversation line, std::string finalLine);
  void CutShort(const std::string& finalLine);
  void EndCall();
  void ShowTyped(const std::string& typed);
};

}  // namespace sky
