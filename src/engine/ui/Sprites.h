#pragma once
// Pictures known by name. The renderer registers what it loads from disk; the game and tests
// register what they make. Looking up a name nobody registered is a normal answer (null).
#include "engine/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

// Paints a sprite's pixels: width * height * 4 bytes, rows bottom-up.
using SpritePainter = std::function<std::vector<uint8_t>()>;

struct Sprite {
  std::string name;
  int width = 0;  // pixels: the native size; known without painting
  int height = 0;
  std::vector<uint8_t> rgba;  // pixels held from the start, width * height * 4, rows bottom-up; may be empty
  // Or pixels painted only when a renderer first needs them and dropped once uploaded: a
  // headless run paints none, and a window holds each picture once, as its texture.
  SpritePainter painter;
  // For sliced drawing: the pixels of each edge (left, bottom, right, top) that keep their
  // size while the middle stretches; zero: the sprite stretches whole.
  Vec4 border{0.0f};

  bool HasPixels() const { return !rgba.empty() || static_cast<bool>(painter); }
  // The pixels, held or painted now: empty when there are none or the painter made the
  // wrong number of them.
  std::vector<uint8_t> Pixels() const;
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
