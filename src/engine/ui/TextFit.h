#pragma once
// The size a label is drawn at. Authored font sizes are grown by the player's text size
// (Screen::textScale()); a text that no longer fits its box then, or a long one (a language
// whose words run longer) that does not fit even at its authored size, is drawn at the
// largest size that fits, but never below the legibility floor. The renderer and the
// automation's measuring both size text here, so what a test reads is what a player sees.
// Only the rule lives here: the font's metrics come from whoever lays the text out.
#include "engine/Math.h"

#include <functional>

namespace sky {

// How a text lays out at one size in a box, as the font says.
struct TextBlock {
  int lines = 0;
  float width = 0.0f;        // the widest line, pixels
  float height = 0.0f;       // the block, pixels
  bool wordTooWide = false;  // a single word is wider than the box: it runs out of it
};

// The smallest text a player is expected to read comfortably, in dp.
inline constexpr float kLegibleTextDp = 12.0f;

// A line is a little taller than its font's size, and boxes are authored about one font size
// high a line: a block up to a quarter (and two pixels) taller than its box reads as inside it.
// A word wider than the box never fits (words are not cut).
bool TextBlockFits(const TextBlock& block, Vec2 box);
// Within the box's height, a single line but for a tenth (the room under its letters, which
// only descenders reach): what a text grown or shrunk to fit is held to, so it does not reach
// into its neighbours.
bool TextBlockInside(const TextBlock& block, Vec2 box);

struct TextSizing {
  float authoredPx = 0.0f;  // the text's font size on screen, before the player's text size
  float textScale = 1.0f;   // the player's text size, 1 for the authored size
  float floorPx = 0.0f;     // the legibility floor on this screen, pixels
};

struct FittedText {
  float px = 0.0f;  // the size to draw at
  TextBlock block;  // how the text lays out at that size
  bool fits = false;
};

// Lays the text out in the box at a pixel size.
using TextLayoutAt = std::function<TextBlock(float px)>;

// The authored size times the scale when the text lies inside its box so; else the largest size
// inside it, not below the authored size while that fits, and not below the floor (nor below
// the authored size, when that is smaller than the floor). A text that fits at no allowed size
// is drawn at the smallest allowed one and reported as not fitting.
FittedText FitTextSize(const TextSizing& sizing, Vec2 box, const TextLayoutAt& layoutAt);

}  // namespace sky
