#pragma once
// A TrueType font baked with stb_truetype into one-byte planes of the pictures' texture: Latin
// letters with accents, punctuation, dashes and quotes, the euro sign and arrows. Text is laid out from UTF-8;
// characters the atlas lacks show as '?'. The glyphs are baked twice: at a small size for
// body text, and large for titles and for every text on a dense phone screen (2.6 device pixels
// a page pixel and more), which would be a blur scaled up from the small bake. The two bakes
// lay text out alike (advances and line heights scale exactly), so a text measured at one size
// and drawn at another keeps its lines.
#include "app/desktop/Gl.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sky {

class FontAtlas {
 public:
  static constexpr float kBakeSize = 34.0f;       // pixel height of the small bake
  static constexpr float kLargeBakeSize = 80.0f;  // and of the large one
  // Text drawn taller than this comes from the large bake: up to here the small one is scaled
  // up by at most a quarter, and beyond it the large one is scaled down by at most half.
  static constexpr float kLargeFrom = 42.0f;

  struct Glyph {
    float x0, y0, x1, y1;  // quad relative to the pen at the baseline, baked pixels, y down
    float s0, t0, s1, t1;  // texture coordinates
    float advance;
  };
  struct Bake {
    float size = 0;   // pixel height the glyphs are baked at
    int channel = 3;  // the texture channel holding the coverage (0 red .. 3 alpha)
    std::unordered_map<char32_t, Glyph> glyphs;
    float ascent = 0, descent = 0, lineGap = 0;  // baked pixels
    const Glyph* Find(char32_t c) const;
  };

  FontAtlas() = default;
  ~FontAtlas() = default;
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // Reads and bakes the font file; false with a message naming the file. The glyphs are drawn
  // once they have moved into a texture (MoveInto).
  bool Load(const std::string& file, std::string& error);
  bool loaded() const { return texture_ != 0; }
  GLuint texture() const { return texture_; }
  // Each bake's coverage is one plane kWidth wide, packed tight and cut to the rows it uses.
  static constexpr int kWidth = 2048;
  // A plane may grow to this many rows while it is packed; glyphs beyond it are not baked.
  static constexpr int kMaxRows = 1536;
  // The rows the planes of these fonts take once they moved in (the tallest plane's).
  static int Rows(const FontAtlas* const* fonts, int count);
  // Copies the glyph planes of `fonts` (up to two fonts, two planes each) into the four
  // channels of rows y .. y + Rows() of `texture` (texW x texH, made by the caller, who keeps
  // it) and draws from there, so that text shares the pictures' texture and batch: one byte a
  // glyph pixel instead of four. The baked coverage is not kept on the CPU after that.
  static void MoveInto(FontAtlas* const* fonts, int count, GLuint texture, int y, int texW, int texH);
  // The bake text of that pixel height is drawn from.
  const Bake& BakeFor(float pixelSize) const;

  // UTF-8 to code points; a broken sequence becomes U+FFFD.
  static void Decode(std::string_view text, std::vector<char32_t>& out);

 private:
  GLuint texture_ = 0;  // the caller's, once the glyphs moved there
  // The baked coverage of each bake (small, large), kept until it moves; `rows` used of kWidth.
  struct Plane {
    std::vector<unsigned char> alpha;
    int rows = 0;
  };
  Plane planes_[2];
  Bake small_, large_;
};

}  // namespace sky
