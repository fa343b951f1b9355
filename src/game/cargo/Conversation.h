#pragma once
// One radio line: the text typed out on the radio panel and its optional voice clip.
#include "engine/Reflect.h"

#include <string>

namespace sky {

struct Conversation {
  SKY_RECORD(Conversation)
  std::string Text;
  std::string _audio;     // clip name; empty: the line is typed silently
  bool isPlayer = false;  // authored; the logic does not read it

  static void Reflect(Reflector<Conversation>& r) {
    r.Field("Text", &Conversation::Text);
    r.Field("_audio", &Conversation::_audio);
    r.Field("isPlayer", &Conversation::isPlayer);
  }
};

}  // namespace sky
