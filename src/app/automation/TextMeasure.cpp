/*
 * Loads a regular and a bold font from a folder and works out, from glyph advances alone, how many
 * lines a text takes and how wide and tall it gets. FitText hands Measure to the shared sizing
 * routine as a callback, so each size tried there is laid out afresh here. The faces are loaded
 * once in the constructor and only read afterwards.
 */
#include "app/automation/TextMeasure.h"

#include "app/desktop/FontAtlas.h"
#include "engine/Log.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

namespace sky {

struct TextMeasure::Face {
  // Must live as long as `info`, which points into this buffer instead of copying it.
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  float ascent = 0, descent = 0, lineGap = 0;  // font units

  bool Load(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The emptiness test comes first, so the font parser never reads from an empty buffer.
    if (bytes.empty() || !stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)))
      return false;
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(&info, &a, &d, &g);
    ascent = static_cast<float>(a), descent = static_cast<float>(d), lineGap = static_cast<float>(g);
    return true;
  }
  // A glyph's advance in pixels at the scale; characters the font lacks advance as the renderer
  // draws them, not at all.
  float Advance(char32_t c, float scale) const {
    if (stbtt_FindGlyphIndex(&info, static_cast<int>(c)) == 0) return 0.0f;
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&info, static_cast<int>(c), &adv, &lsb);
    return static_cast<float>(adv) * scale;
  }
};


TextMeasure::TextMeasure(const std::string& fontDir) {
  auto load = [&](const char* name) {
    auto f = std::make_unique<Face>();
    if (f->Load(fontDir + "/" + name)) return f;
    Log::Warning("Text sizes cannot be measured: {}/{} does not read as a font", fontDir, name);
    return std::unique_ptr<Face>();
  };
  regular_ = load("DejaVuSans.ttf");
  bold_ = load("DejaVuSans-Bold.ttf");
}

// Defined here because unique_ptr needs the complete Face to delete it.
TextMeasure::~TextMeasure() = default;

// The regular face alone decides, since bold text falls back to it.
bool TextMeasure::loaded() const { return regular_ != nullptr; }

TextMeasure::Fit TextMeasure::Measure(std::string_view text, float boxWidth, float pixelSize, bool bold,
                                      bool wrap) const {
  Fit fit;
  const Face* f = bold && bold_ ? bold_.get() : regular_.get();
  if (!f || text.empty() || pixelSize <= 0.5f) return fit;
  // The renderer's scale: glyphs baked at a pixel height, drawn at pixelSize over that height.
  const float scale = stbtt_ScaleForPixelHeight(&f->info, pixelSize);
  std::vector<char32_t> cps;
  FontAtlas::Decode(text, cps);
  // Half a pixel of slack keeps rounding from breaking a line that just fits.
  const float limit = boxWidth + 0.5f;
  size_t begin = 0, lastSpace = std::numeric_limits<size_t>::max();
  float width = 0.0f, widthAtSpace = 0.0f;
  auto endLine = [&](float w) {
    ++fit.lines;
    fit.width = std::max(fit.width, w);
    if (wrap && w > limit) fit.wordTooWide = true;
  };
  for (size_t i = 0; i < cps.size(); ++i) {
    const char32_t c = cps[i];
    if (c == U'\n') {
      endLine(width);
      begin = i + 1, width = 0, lastSpace = std::numeric_limits<size_t>::max();
      continue;
    }
    // Taken before the space's own advance, so a line broken here doesn't count it.
    if (c == U' ') lastSpace = i, widthAtSpace = width;
    width += f->Advance(c, scale);
    // With 10 px glyphs and a 50 px box, "aaa bbb" passes 50.5 at the second b: a 30 px line ends,
    // and "bb" is summed again as 20. A word without an earlier space runs on and sets
    // wordTooWide.
    if (wrap && width > limit && lastSpace != std::numeric_limits<size_t>::max() && lastSpace > begin) {
      endLine(widthAtSpace);
      begin = lastSpace + 1;
      width = 0;
      for (size_t k = begin; k <= i; ++k) width += f->Advance(cps[k], scale);
      lastSpace = std::numeric_limits<size_t>::max();
    }
  }
  // Closes the last line; text ending in a newline therefore counts one more, empty line.
  endLine(width);
  // Descent is normally negative in font units, so subtracting it adds to the height.
  fit.height = (f->ascent - f->descent + f->lineGap) * scale * static_cast<float>(fit.lines);
  return fit;
}

FittedText TextMeasure::FitText(std::string_view text, Vec2 box, const TextSizing& sizing, bool bold) const {
  if (!loaded() || text.empty()) return FittedText{sizing.authoredPx * sizing.textScale, {}, true};
  return FitTextSize(sizing, box, [&](float px) { return Measure(text, box.x, px, bold); });
}

}  // namespace sky
