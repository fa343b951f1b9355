#pragma once
// The radio call of an order: the lines typed out on the radio panel, the line that closes the
// call, the line that sends the player on once the cargo is aboard, and the caller's portrait.
#include "engine/Reflect.h"
#include "game/cargo/Conversation.h"

#include <string>
#include <vector>

namespace sky {

struct Call {
  SKY_RECORD(Call)
  std::string afterPickOrder;
  std::string fianlText;
  std::string CallerIcon;  // sprite name of the caller's portrait
  std::vector<Conversation> dialogues;

  static void Reflect(Reflector<Call>& r) {
    r.Field("afterPickOrder", &Call::afterPickOrder);
    r.Field("fianlText", &Call::fianlText);
    r.Field("CallerIcon", &Call::CallerIcon);
    r.Field("dialogues", &Call::dialogues);
  }
};

}  // namespace sky
