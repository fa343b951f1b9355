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
  int width = 0;  // pixels: the native size
  int height = 0;
  std::vector<uint8_t> rgba;  // optional pixels, width * height * 4, rows bottom-up; may be empty
  // For sliced drawing: the pixels of each edge (left, bottom, right, top) that keep their
  // size while the middle stretches; zero: the sprite stretches whole.
  Vec4 border{0.0f};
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
