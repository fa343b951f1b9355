#include "app/desktop/FontAtlas.h"

#include "engine/Log.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace sky {

void FontAtlas::MoveInto(GLuint texture, int x, int y, int texW, int texH) {
  if (texture_ || alpha_.empty() || !texture) return;
  // White with the coverage as alpha, so text goes through the same shader as pictures; made a
  // band at a time, so the font never exists as a whole colour picture on the CPU.
  constexpr int kBand = 64;
  std::vector<unsigned char> rgba(static_cast<size_t>(kWidth) * kBand * 4);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int row = 0; row < kHeight; row += kBand) {
    const int rows = std::min(kBand, kHeight - row);
    const size_t from = static_cast<size_t>(row) * kWidth, count = static_cast<size_t>(rows) * kWidth;
    for (size_t i = 0; i < count; ++i) {
      rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
      rgba[i * 4 + 3] = alpha_[from + i];
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y + row, kWidth, rows, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  }
  const float sx = static_cast<float>(kWidth) / static_cast<float>(texW),
              sy = static_cast<float>(kHeight) / static_cast<float>(texH);
  const float ox = static_cast<float>(x) / static_cast<float>(texW),
              oy = static_cast<float>(y) / static_cast<float>(texH);
  for (Bake* b : {&small_, &large_})
    for (auto& [c, g] : b->glyphs) {
      g.s0 = ox + g.s0 * sx, g.s1 = ox + g.s1 * sx;
      g.t0 = oy + g.t0 * sy, g.t1 = oy + g.t1 * sy;
    }
  texture_ = texture;
  alpha_.clear();
  alpha_.shrink_to_fit();
}

bool FontAtlas::Load(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read the font " + file;
    return false;
  }
  // Read whole, not a byte at a time: the fonts are read before the first frame.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  std::vector<unsigned char> ttf(size > 0 ? static_cast<size_t>(size) : 0);
  if (!ttf.empty() && !in.read(reinterpret_cast<char*>(ttf.data()), static_cast<std::streamsize>(ttf.size())))
    ttf.clear();
  stbtt_fontinfo info;
  if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
    error = "the font " + file + " is not a TrueType font";
    return false;
  }
  const int w = kWidth, h = kHeight;
  std::vector<unsigned char> alpha(static_cast<size_t>(w * h));
  struct Range {
    int first, count;
  } ranges[] = {{32, 95}, {160, 224}, {0x2010, 0x18}, {0x20AC, 1}, {0x2190, 4}, {0x2713, 2}, {0xFFFD, 1}};
  size_t total = 0;
  for (const Range& r : ranges) total += static_cast<size_t>(r.count);
  stbtt_pack_context pc;
  if (!stbtt_PackBegin(&pc, alpha.data(), w, h, 0, 1, nullptr)) {
    error = "cannot bake the font " + file;
    return false;
  }
  // The packer goes on below what it packed last: the small bake first, then the large one.
  // The small one is sampled twice across for crisp small letters; the large one needs not.
  const struct {
    Bake* bake;
    float size;
    unsigned oversample;
  } bakes[] = {{&small_, kBakeSize, 2}, {&large_, kLargeBakeSize, 1}};
  for (const auto& spec : bakes) {
    std::vector<stbtt_packedchar> packed(total);
    std::vector<stbtt_pack_range> pr;
    size_t at = 0;
    for (const Range& r : ranges) {
      stbtt_pack_range p{};
      p.font_size = spec.size;
      p.first_unicode_codepoint_in_range = r.first;
      p.num_chars = r.count;
      p.chardata_for_range = packed.data() + at;
      at += static_cast<size_t>(r.count);
      pr.push_back(p);
    }
    stbtt_PackSetOversampling(&pc, spec.oversample, 1);
    if (!stbtt_PackFontRanges(&pc, ttf.data(), 0, pr.data(), static_cast<int>(pr.size()))) {
      Log::Warning("Some characters of {} at {} px did not fit the text atlas", file, spec.size);
      if (spec.bake == &large_) continue;  // text of every size comes from the small bake
    }
    Bake& bake = *spec.bake;
    bake.size = spec.size;
    at = 0;
    for (const Range& r : ranges)
      for (int i = 0; i < r.count; ++i, ++at) {
        float x = 0, y = 0;
        stbtt_aligned_quad q;
        stbtt_GetPackedQuad(packed.data(), w, h, static_cast<int>(at), &x, &y, &q, 0);
        const stbtt_packedchar& pcd = packed[at];
        if (r.first + i != 32 && stbtt_FindGlyphIndex(&info, r.first + i) == 0) continue;  // not in the font
        bake.glyphs[static_cast<char32_t>(r.first + i)] =
            Glyph{q.x0, q.y0, q.x1, q.y1, q.s0, q.t0, q.s1, q.t1, pcd.xadvance};
      }
    const float scale = stbtt_ScaleForPixelHeight(&info, spec.size);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    bake.ascent = asc * scale;
    bake.descent = desc * scale;
    bake.lineGap = gap * scale;
  }
  stbtt_PackEnd(&pc);

  alpha_ = std::move(alpha);
  return true;
}

const FontAtlas::Glyph* FontAtlas::Bake::Find(char32_t c) const {
  auto it = glyphs.find(c);
  if (it != glyphs.end()) return &it->second;
  it = glyphs.find(U'?');
  return it != glyphs.end() ? &it->second : nullptr;
}

const FontAtlas::Bake& FontAtlas::BakeFor(float pixelSize) const {
  return pixelSize > kLargeFrom && !large_.glyphs.empty() ? large_ : small_;
}

void FontAtlas::Decode(std::string_view s, std::vector<char32_t>& out) {
  out.clear();
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(len);
  }
}

}  // namespace sky
