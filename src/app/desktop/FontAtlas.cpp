#include "app/desktop/FontAtlas.h"

#include "engine/Log.h"

#include <stb_rect_pack.h>  // before stb_truetype: its packer's rectangles
#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace sky {

int FontAtlas::Rows(const FontAtlas* const* fonts, int count) {
  int rows = 0;
  for (int f = 0; f < count; ++f)
    for (const Plane& p : fonts[f]->planes_) rows = std::max(rows, p.rows);
  return rows;
}

void FontAtlas::MoveInto(FontAtlas* const* fonts, int count, GLuint texture, int y, int texW, int texH) {
  if (!texture) return;
  // The planes in the texture's channels in turn: the first font's small and large bake in red
  // and green, the second's in blue and alpha. The shader reads the channel a glyph's vertices
  // name, so text still draws in the pictures' batch.
  const Plane* channels[4] = {};
  int used = 0;
  for (int f = 0; f < count && f < 2; ++f) {
    FontAtlas& font = *fonts[f];
    if (font.texture_ || font.planes_[0].alpha.empty()) continue;
    Bake* bakes[2] = {&font.small_, &font.large_};
    for (int i = 0; i < 2; ++i) {
      bakes[i]->channel = used;
      channels[used++] = &font.planes_[i];
    }
  }
  if (used == 0) return;
  const int rows = Rows(fonts, count);
  // Made a band at a time, so the planes never exist as a whole colour picture on the CPU.
  constexpr int kBand = 64;
  std::vector<unsigned char> rgba(static_cast<size_t>(kWidth) * kBand * 4);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int row = 0; row < rows; row += kBand) {
    const int band = std::min(kBand, rows - row);
    std::fill(rgba.begin(), rgba.end(), 0);
    for (int c = 0; c < used; ++c) {
      const Plane& p = *channels[c];
      const int have = std::clamp(p.rows - row, 0, band);
      const unsigned char* from = p.alpha.data() + static_cast<size_t>(row) * kWidth;
      for (size_t i = 0; i < static_cast<size_t>(have) * kWidth; ++i) rgba[i * 4 + static_cast<size_t>(c)] = from[i];
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y + row, kWidth, band, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  }
  const float sx = static_cast<float>(kWidth) / static_cast<float>(texW);
  const float oy = static_cast<float>(y) / static_cast<float>(texH);
  for (int f = 0; f < count && f < 2; ++f) {
    FontAtlas& font = *fonts[f];
    if (font.texture_ || font.planes_[0].alpha.empty()) continue;
    for (int i = 0; i < 2; ++i) {
      Bake& b = i == 0 ? font.small_ : font.large_;
      // Baked coordinates are over kWidth x kMaxRows.
      const float sy = static_cast<float>(kMaxRows) / static_cast<float>(texH);
      for (auto& [c, g] : b.glyphs) {
        g.s0 *= sx, g.s1 *= sx;
        g.t0 = oy + g.t0 * sy, g.t1 = oy + g.t1 * sy;
      }
      font.planes_[i] = Plane{};
    }
    font.texture_ = texture;
  }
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
  const int w = kWidth, h = kMaxRows;
  struct Range {
    int first, count;
  } ranges[] = {{32, 95}, {160, 224}, {0x2010, 0x18}, {0x20AC, 1}, {0x2190, 4}, {0x2713, 2}, {0xFFFD, 1}};
  size_t total = 0;
  for (const Range& r : ranges) total += static_cast<size_t>(r.count);
  // Each bake in a plane of its own, packed tight (stb_rect_pack) and cut to the rows it took.
  // The small one is sampled twice across for crisp small letters; the large one needs not.
  const struct {
    Bake* bake;
    Plane* plane;
    float size;
    unsigned oversample;
  } bakes[] = {{&small_, &planes_[0], kBakeSize, 2}, {&large_, &planes_[1], kLargeBakeSize, 1}};
  for (const auto& want : bakes) {
    // The glyphs' places first, without pixels, then a plane of just the rows they took: a
    // plane of kMaxRows made to be cut would stay in the worker's heap once let go.
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, nullptr, w, h, 0, 1, nullptr)) {
      error = "cannot bake the font " + file;
      return false;
    }
    std::vector<stbtt_packedchar> packed(total);
    std::vector<stbtt_pack_range> pr;
    size_t at = 0;
    for (const Range& r : ranges) {
      stbtt_pack_range p{};
      p.font_size = want.size;
      p.first_unicode_codepoint_in_range = r.first;
      p.num_chars = r.count;
      p.chardata_for_range = packed.data() + at;
      at += static_cast<size_t>(r.count);
      pr.push_back(p);
    }
    stbtt_PackSetOversampling(&pc, want.oversample, 1);
    std::vector<stbrp_rect> rects(total);
    const int n = stbtt_PackFontRangesGatherRects(&pc, &info, pr.data(), static_cast<int>(pr.size()), rects.data());
    stbtt_PackFontRangesPackRects(&pc, rects.data(), n);
    bool all = true;
    int rows = 0;
    for (int i = 0; i < n; ++i) {
      const stbrp_rect& r = rects[static_cast<size_t>(i)];
      if (r.was_packed)
        rows = std::max(rows, r.y + r.h);
      else
        all = false;
    }
    std::vector<unsigned char> alpha(static_cast<size_t>(w) * static_cast<size_t>(rows));
    pc.pixels = alpha.data();
    all = stbtt_PackFontRangesRenderIntoRects(&pc, &info, pr.data(), static_cast<int>(pr.size()), rects.data()) != 0 &&
          all;
    stbtt_PackEnd(&pc);
    if (!all) {
      Log::Warning("Some characters of {} at {} px did not fit the text atlas", file, want.size);
      if (want.bake == &large_) continue;  // text of every size comes from the small bake
    }
    Bake& bake = *want.bake;
    bake.size = want.size;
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
    const float scale = stbtt_ScaleForPixelHeight(&info, want.size);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    bake.ascent = asc * scale;
    bake.descent = desc * scale;
    bake.lineGap = gap * scale;
    *want.plane = Plane{std::move(alpha), rows};
  }
  if (planes_[0].alpha.empty()) {
    error = "cannot bake the font " + file;
    return false;
  }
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
    // The lead byte's high bits give the length: 0xC3 is 110xxxxx, so two bytes. A stray
    // continuation byte gives 0.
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
      // Each continuation byte adds six bits: C3 A9 gives 0x03, then 0x03 << 6 | 0x29 = 0xE9.
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Only the lead byte is skipped, so decoding picks up again at the byte that broke the
      // sequence: C3 41 gives U+FFFD and then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(len);
  }
}

}  // namespace sky
