#pragma once
// How a radio caller looks and sounds: the colours and hat of the portrait drawn for the
// radio panel, and the pitch of the voice chirp that goes with each of their lines. Authored
// with the orders (assets/data/orders.json, "callers"); portraits and voices are made from
// these at start, no picture or sound files needed.
#include "engine/Math.h"
#include "engine/Reflect.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Sprites.h"

#include <string>
#include <vector>

namespace sky {

enum class CallerHat { None, Nurse, HardHat, Chef, Captain, Beanie };
SKY_ENUM_NAMES(CallerHat, {CallerHat::None, "None"}, {CallerHat::Nurse, "Nurse"}, {CallerHat::HardHat, "HardHat"},
               {CallerHat::Chef, "Chef"}, {CallerHat::Captain, "Captain"}, {CallerHat::Beanie, "Beanie"});

struct CallerLook {
  std::string name;  // the calls' `CallerIcon`, also the portrait's sprite name
  Color background = Color::Hex(0x4FC3F7);
  Color skin = Color::Hex(0xE0AC69);
  Color hair = Color::Hex(0x3B2A1A);
  Color shirt = Color::Hex(0xFFFFFF);
  CallerHat hat = CallerHat::None;
  float voicePitch = 440.0f;  // Hz

  // The sprite name of the voice clip: "voice_" and the caller's name.
  std::string VoiceName() const;
};

namespace CallerArt {

// A square portrait `size` pixels wide: head and shoulders on a round backdrop.
Sprite Portrait(const CallerLook& look, int size);
// A short two-tone radio chirp at the caller's pitch.
AudioClip Voice(const CallerLook& look);
// Registers the portrait and the voice of every caller.
void RegisterAll(const std::vector<CallerLook>& callers, int portraitSize);

}  // namespace CallerArt

}  // namespace sky
