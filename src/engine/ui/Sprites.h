#pragma once
// Pictures known by name. The renderer registers what it loads from disk; the game and tests
// register what they make. Looking up a name nobody registered is a normal answer (null).
#include "engine/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

struct Sprite {
  std::string name;
  int width = 0;   // pixels: the native size
  int height = 0;
  std::vector<uint8_t> rgba;  // optional pixels, width * height * 4, rows bottom-up; may be empty
};

class Sprites {
 public:
  // Replaces a sprite of the same name. Returns the stored sprite.
  static const Sprite* Register(Sprite sprite);
  static const Sprite* Find(std::string_view name);
  static bool Remove(std::string_view name);
  static void Clear();
  static std::vector<std::string> Names();
};

}  // namespace sky
