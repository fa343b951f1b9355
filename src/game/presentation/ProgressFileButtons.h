#pragma once
// The settings panel's two progress-file buttons: saving the store's entries to a file the
// player keeps, and loading one back. A loaded file is read strictly first; one that is refused
// leaves everything as it was and says why on the status line. One that reads starts the game
// again on it (the platform swaps the store between the runs, once this one has saved).
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace sky {

class Text;

class ProgressFileButtons : public Component {
  SKY_COMPONENT(ProgressFileButtons)

  Ref<Text> statusText;
  std::string choosingText = "Choose a file";  // while a browser's picker is open
  std::string loadingText = "Loading";         // the file reads: the game starts again on it

  void SaveToFile();
  void LoadFromFile();
  void Update() override;
  // What the status line says (tests, automation).
  const std::string& Status() const { return status_; }

  static void Reflect(Reflector<ProgressFileButtons>& r);

 private:
  void Say(std::string text);
  void Take(const std::string& name, const std::string& text);
  bool choosing_ = false;
  std::string status_;
};

}  // namespace sky
