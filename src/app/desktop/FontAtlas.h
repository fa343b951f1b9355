#pragma once
// A TrueType font baked into one texture with stb_truetype: Latin letters with accents,
// punctuation, dashes and quotes, the euro sign and arrows. Text is laid out from UTF-8;
// characters the atlas lacks show as '?'.
#include "app/desktop/Gl.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sky {

class FontAtlas {
 public:
  static constexpr float kBakeSize = 34.0f;  // pixel height the glyphs are baked at

  struct Glyph {
    float x0, y0, x1, y1;  // quad relative to the pen at the baseline, baked pixels, y down
    float s0, t0, s1, t1;  // texture coordinates
    float advance;
  };

  FontAtlas() = default;
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // Reads and bakes the font file; false with a message naming the file.
  bool Load(const std::string& file, std::string& error);
  bool loaded() const { return texture_ != 0; }
  GLuint texture() const { return texture_; }
  static constexpr int kSize = 1024;  // the baked glyphs' square, pixels
  // Copies the glyphs into `texture` (texW x texH, made by the caller, who keeps it) at (x, y)
  // and draws from there, so that text shares the pictures' texture and batch; the font's own
  // texture goes.
  void MoveInto(GLuint texture, int x, int y, int texW, int texH);
  const Glyph* Find(char32_t c) const;
  // Baked-pixel metrics.
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  float lineGap() const { return lineGap_; }

  // UTF-8 to code points; a broken sequence becomes U+FFFD.
  static void Decode(std::string_view text, std::vector<char32_t>& out);

 private:
  GLuint texture_ = 0;
  bool ownsTexture_ = true;
  std::vector<unsigned char> rgba_;  // the baked glyphs, kept until they move
  std::unordered_map<char32_t, Glyph> glyphs_;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

}  // namespace sky
