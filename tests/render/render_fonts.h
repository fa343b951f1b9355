#pragma once
// Where the window tests find the game's fonts (the DejaVu faces the game draws with).

namespace sky::test {

inline constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu";

}  // namespace sky::test
