#include "app/desktop/UiRenderer.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHitTest.h"
#include "shaders/Shaders.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>

namespace sky {
namespace {

// The extra alpha scales only the colour's own alpha, and out-of-range values are clamped before
// the cast. Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
void Bytes(const Color& c, float alpha, uint8_t out[4]) {
  auto b = [](float v) { return static_cast<uint8_t>(Math::Clamp01(v) * 255.0f + 0.5f); };
  out[0] = b(c.r), out[1] = b(c.g), out[2] = b(c.b), out[3] = b(c.a * alpha);
}

}  // namespace

UiRenderer::~UiRenderer() { Shutdown(); }

void UiRenderer::BakeFonts(const std::string& fontDir) {
  if (fontsBaked_.valid()) return;
#ifdef __EMSCRIPTEN__
  constexpr std::launch kHow = std::launch::deferred;  // no threads in the browser build
#else
  constexpr std::launch kHow = std::launch::async;
#endif
  fontsBaked_ = std::async(kHow, [this, fontDir] {
    std::string fontError;
    if (!regular_.Load(fontDir + "/DejaVuSans.ttf", fontError)) Log::Error("Text is not shown: {}", fontError);
    if (!bold_.Load(fontDir + "/DejaVuSans-Bold.ttf", fontError))
      Log::Warning("Bold text uses the regular font: {}", fontError);
  });
}

bool UiRenderer::Init(const std::string& fontDir, std::string& error) {
  program_ = gl::BuildProgram(shaders::kUiVert, shaders::kUiFrag, error);
  if (!program_) return false;
  uScreen_ = glGetUniformLocation(program_, "uScreen");
  uTex_ = glGetUniformLocation(program_, "uTex");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, rgba)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, plane)));
  glBindVertexArray(0);
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  if (!fontsBaked_.valid()) BakeFonts(fontDir);
  fontsBaked_.get();
  // Words in the pictures' texture: a label on a button no longer breaks the batch.
  FontAtlas* fonts[2] = {&regular_, &bold_};
  glyphRows_ = FontAtlas::Rows(fonts, 2);
  if (!AddPage()) return true;
  FontAtlas::MoveInto(fonts, 2, atlas_, 0, kAtlasWidth, pages_.front().height);
  return true;
}

bool UiRenderer::AddPage() {
  if (static_cast<int>(pages_.size()) >= kMaxPages) return false;
  AtlasPage page;
  page.height = glyphRows_ + kPageRows;
  page.y = glyphRows_;
  gl::UploadRgbaTexture(page.texture, kAtlasWidth, page.height, nullptr);
  // The pictures' rows start clear. They are cleared a band at a time: a whole clear picture
  // on the CPU would be as large as the texture. The glyph rows are written whole as the
  // glyphs move in. WebGL hands out every new texture cleared already, so a page skips this.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
#ifndef __EMSCRIPTEN__
  constexpr int kBand = 64;
  std::vector<uint8_t> clear(static_cast<size_t>(kAtlasWidth) * kBand * 4, 0);
  for (int y = page.y; y < page.height; y += kBand)
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, kAtlasWidth, std::min(kBand, page.height - y), GL_RGBA, GL_UNSIGNED_BYTE,
                    clear.data());
#endif
  // A white corner for plain shapes, at the same place on every page.
  const std::vector<uint8_t> white8(8 * 8 * 4, 255);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, page.y, 8, 8, GL_RGBA, GL_UNSIGNED_BYTE, white8.data());
  whiteUv_ = Vec2(4.0f / kAtlasWidth, (static_cast<float>(page.y) + 4.0f) / static_cast<float>(page.height));
  page.x = 8;
  page.row = 8;
  if (pages_.empty()) {
    atlas_ = page.texture;
  } else if (glyphRows_ > 0) {
    // The glyphs copied from the first page, texture to texture, at the same place: text and
    // plain shapes then draw from whichever page is in use, in its batch.
    GLint readBefore = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readBefore);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, atlas_, 0);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, kAtlasWidth, glyphRows_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readBefore));
    glDeleteFramebuffers(1, &fbo);
  }
  pages_.push_back(page);
  glBindTexture(GL_TEXTURE_2D, current_);
  return true;
}

GLuint UiRenderer::CurrentPage() const {
  for (const AtlasPage& page : pages_)
    if (page.texture == current_) return current_;
  return atlas_;
}

void UiRenderer::Shutdown() {
  if (fontsBaked_.valid()) fontsBaked_.wait();  // the worker writes into the fonts
  if (!program_) return;
  for (auto& [k, s] : sprites_) glDeleteTextures(1, &s.second);
  sprites_.clear();
  glDeleteProgram(program_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteTextures(1, &white_);
  for (const AtlasPage& page : pages_) glDeleteTextures(1, &page.texture);
  pages_.clear();
  atlas_ = 0;
  atlasSlots_.clear();
  plain_.clear();
  program_ = 0;
}

// Bold falls back to regular, but regular never falls back to bold. Null means there is nothing to
// write with, and callers then draw nothing or measure zero.
FontAtlas* UiRenderer::FontFor(bool bold) {
  if (bold && bold_.loaded()) return &bold_;
  return regular_.loaded() ? &regular_ : nullptr;
}

// Must come before any drawing call of the frame. Elements paint over one another in call order,
// hence blending without a depth test; culling is off because triangles arrive in either winding.
void UiRenderer::Begin(int width, int height) {
  width_ = width;
  height_ = height;
  drawCalls_ = 0;
  triangles_ = 0;
  verts_.clear();
  current_ = atlas_;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniform2f(uScreen_, static_cast<float>(width), static_cast<float>(height));
  glUniform1i(uTex_, 0);
}

// The flush has to come before the switch, because Flush draws everything queued with current_.
void UiRenderer::Use(GLuint texture) {
  if (texture == current_) return;
  Flush();
  current_ = texture;
}

void UiRenderer::Flush() {
  if (verts_.empty()) return;
  const auto start = std::chrono::steady_clock::now();
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const size_t bytes = verts_.size() * sizeof(Vertex);
  // Growing to at least double means a slowly growing UI enlarges its buffer only now and then.
  // The capacity never shrinks between batches.
  if (bytes > capacity_) {
    capacity_ = std::max(bytes, capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  } else {
    // Orphan the old storage so the driver need not wait for the previous draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), verts_.data());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, current_);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts_.size()));
  ++drawCalls_;
  triangles_ += static_cast<long long>(verts_.size() / 3);
  verts_.clear();
  // The time spent here is summed separately so that DrawScene can subtract it from its own.
  flushMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The last batch is drawn only here; without this call it would be thrown away by the next Begin.
void UiRenderer::End() {
  Flush();
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

// Stays in force for every triangle until the next call. Positive degrees turn counter-clockwise,
// since y points up. The sine and cosine are taken once here rather than per vertex.
void UiRenderer::SetTurn(float degrees, Vec2 pivot) {
  turned_ = std::fabs(degrees) > 1e-4f;
  turnPivot_ = pivot;
  turnCos_ = std::cos(degrees * Math::Deg2Rad);
  turnSin_ = std::sin(degrees * Math::Deg2Rad);
}

void UiRenderer::Tri(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& ua, const Vec2& ub, const Vec2& uc,
                     const uint8_t* col) {
  for (auto [p, uv] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}}) {
    Vec2 q = p;
    if (turned_) {
      const Vec2 d = p - turnPivot_;
      q = turnPivot_ + Vec2(d.x * turnCos_ - d.y * turnSin_, d.x * turnSin_ + d.y * turnCos_);
    }
    const Vec2 t = mapUv_ ? uvBase_ + uv * uvSize_ : uv;
    Vertex v{q.x, q.y, t.x, t.y, {col[0], col[1], col[2], col[3]}, {plane_[0], plane_[1], plane_[2], plane_[3]}};
    verts_.push_back(v);
  }
}

// Nine-slice drawing: corners keep their scaled size while the edges and the middle stretch. A
// 64-pixel picture with borders of 16, drawn 100 wide at scale 2, is cut at 0, 32, 68, 100 on
// screen and at 0, 0.25, 0.75, 1 in the picture. The sprite's size must not be zero, and facts_
// must belong to this sprite.
void UiRenderer::Sliced(const Sprite& s, const Rect& r, float borderScale, const uint8_t* col) {
  const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  // Border widths on screen; shrunk together when the rectangle is smaller than they are.
  float l = s.border.x * borderScale, b = s.border.y * borderScale, rr = s.border.z * borderScale,
        t = s.border.w * borderScale;
  // Two borders of 32 in a width of 40 are scaled by 40 / 64 to 20 each. The middle column is then
  // empty and is skipped below.
  if (l + rr > r.width && l + rr > 0.0f) {
    const float k = r.width / (l + rr);
    l *= k, rr *= k;
  }
  if (b + t > r.height && b + t > 0.0f) {
    const float k = r.height / (b + t);
    b *= k, t *= k;
  }
  float xs[4] = {r.x, r.x + l, r.x + r.width - rr, r.x + r.width};
  float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
  float us[4] = {0.0f, s.border.x / w, 1.0f - s.border.z / w, 1.0f};
  float vs[4] = {0.0f, s.border.y / h, 1.0f - s.border.w / h, 1.0f};
  // The corners' fully transparent outer band (a soft shadow's is wide) is left out.
  const Vec4 clear = facts_.clear;
  // Position and uv move by the same share of the border, so the visible part does not shift: with
  // a border of 16 drawn 32 wide and 5 clear pixels, the left edge moves in by 10 and us[0]
  // becomes 5 / w. Capping at the border keeps the cut inside the corner column.
  if (s.border.x > 0.0f) {
    const float m = std::min(clear.x, s.border.x);
    xs[0] += m * l / s.border.x, us[0] = m / w;
  }
  if (s.border.y > 0.0f) {
    const float m = std::min(clear.y, s.border.y);
    ys[0] += m * b / s.border.y, vs[0] = m / h;
  }
  if (s.border.z > 0.0f) {
    const float m = std::min(clear.z, s.border.z);
    xs[3] -= m * rr / s.border.z, us[3] = 1.0f - m / w;
  }
  if (s.border.w > 0.0f) {
    const float m = std::min(clear.w, s.border.w);
    ys[3] -= m * t / s.border.w, vs[3] = 1.0f - m / h;
  }
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
      Cell({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, col);
    }
}

// Draws one rectangle minus the part under hole_. Both are in coordinates from before the turn,
// and Tri turns the pieces afterwards, so the hole stays aligned on turned elements.
void UiRenderer::Cell(Vec2 p0, Vec2 p1, Vec2 t0, Vec2 t1, const uint8_t* col) {
  auto quad = [&](Vec2 a, Vec2 b, Vec2 ta, Vec2 tb) {
    Tri(a, {a.x, b.y}, b, ta, {ta.x, tb.y}, tb, col);
    Tri(a, b, {b.x, a.y}, ta, tb, {tb.x, ta.y}, col);
  };
  const Vec2 h0 = hole_.min(), h1 = hole_.max();
  // Without a hole, or when it merely touches an edge, the cell stays a single quad.
  if (!hasHole_ || h1.x <= p0.x || h0.x >= p1.x || h1.y <= p0.y || h0.y >= p1.y) return quad(p0, p1, t0, t1);
  // Cut at the hole's edges that cross the cell; the pieces inside the hole are not drawn.
  float xs[4], ys[4];
  // Each axis has the two cell edges and at most two hole edges, so four entries are enough. A
  // cell of 0..100 with a hole of 30..70 both ways gives cuts at 0, 30, 70, 100: nine pieces, of
  // which the middle one is dropped.
  int nx = 0, ny = 0;
  xs[nx++] = p0.x;
  for (float x : {h0.x, h1.x})
    if (x > p0.x && x < p1.x) xs[nx++] = x;
  xs[nx++] = p1.x;
  ys[ny++] = p0.y;
  for (float y : {h0.y, h1.y})
    if (y > p0.y && y < p1.y) ys[ny++] = y;
  ys[ny++] = p1.y;
  auto uv = [&](Vec2 p) { return t0 + (p - p0) / (p1 - p0) * (t1 - t0); };
  for (int j = 0; j + 1 < ny; ++j)
    for (int i = 0; i + 1 < nx; ++i) {
      const Vec2 a{xs[i], ys[j]}, b{xs[i + 1], ys[j + 1]};
      // The cuts run along the hole's edges, so a piece lies either wholly inside or wholly
      // outside and this test needs no partial case.
      if (a.x >= h0.x && b.x <= h1.x && a.y >= h0.y && b.y <= h1.y) continue;
      quad(a, b, uv(a), uv(b));
    }
}

void UiRenderer::FillRect(const Rect& r, const Color& c) {
  Use(CurrentPage());
  uint8_t col[4];
  Bytes(c, 1.0f, col);
  const Vec2 a = r.min(), b = r.max(), uv = whiteUv_;
  Tri(a, {a.x, b.y}, b, uv, uv, uv, col);
  Tri(a, b, {b.x, a.y}, uv, uv, uv, col);
}

void UiRenderer::FillTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color& color) {
  Use(CurrentPage());
  uint8_t col[4];
  Bytes(color, 1.0f, col);
  const Vec2 uv = whiteUv_;
  Tri(a, b, c, uv, uv, uv, col);
}

bool UiRenderer::PlaceInAtlas(const Sprite& s, const std::vector<uint8_t>& px, GLuint& texture, Vec2& uv0, Vec2& uv1) {
  constexpr int pad = 2;  // edge pixels repeated, so filtering never reaches a neighbour
  const int w = s.width + 2 * pad, h = s.height + 2 * pad;
  if (w > kAtlasWidth / 4 || h > kPageRows || pages_.empty()) return false;
  auto fits = [&](AtlasPage& p) {
    if (p.x + w > kAtlasWidth) {
      p.y += p.row;
      p.x = 0;
      p.row = 0;
    }
    return p.y + h <= p.height;
  };
  // A new page when the last is full (its shelf's rest stays unused); none past the last page.
  if (!fits(pages_.back()) && !(AddPage() && fits(pages_.back()))) return false;
  AtlasPage& page = pages_.back();
  std::vector<uint8_t> padded(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int sx = std::clamp(x - pad, 0, s.width - 1), sy = std::clamp(y - pad, 0, s.height - 1);
      std::copy_n(&px[(static_cast<size_t>(sy) * static_cast<size_t>(s.width) + static_cast<size_t>(sx)) * 4], 4,
                  &padded[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4]);
    }
  glBindTexture(GL_TEXTURE_2D, page.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, page.x, page.y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
  const Vec2 k(1.0f / static_cast<float>(kAtlasWidth), 1.0f / static_cast<float>(page.height));
  uv0 = Vec2(static_cast<float>(page.x + pad), static_cast<float>(page.y + pad)) * k;
  uv1 = uv0 + Vec2(static_cast<float>(s.width), static_cast<float>(s.height)) * k;
  texture = page.texture;
  page.x += w;
  page.row = std::max(page.row, h);
  return true;
}

UiRenderer::SpriteFacts UiRenderer::FactsOf(const Sprite& s, const std::vector<uint8_t>& px) {
  SpriteFacts f;
  const int w = s.width, h = s.height;
  auto alpha = [&](int x, int y) {
    return px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + 3];
  };
  // Transparent columns and rows from each edge inwards; a blur's last faint tail (an alpha of
  // 1% and less, a fraction of a shade on screen) counts as transparent.
  constexpr uint8_t kFaint = 3;
  auto clearColumn = [&](int x) {
    for (int y = 0; y < h; ++y)
      if (alpha(x, y) > kFaint) return false;
    return true;
  };
  auto clearRow = [&](int y) {
    for (int x = 0; x < w; ++x)
      if (alpha(x, y) > kFaint) return false;
    return true;
  };
  int l = 0, r = 0, b = 0, t = 0;
  while (l < w / 2 && clearColumn(l)) ++l;
  while (r < w / 2 && clearColumn(w - 1 - r)) ++r;
  while (b < h / 2 && clearRow(b)) ++b;
  while (t < h / 2 && clearRow(h - 1 - t)) ++t;
  // One pixel kept: a smoothly filtered sample beside the band still reaches into it.
  auto keep = [](int n) { return static_cast<float>(std::max(0, n - 1)); };
  f.clear = Vec4(keep(l), keep(b), keep(r), keep(t));
  // Opaque from an inset on: the deepest pixel that is not, plus the filter's pixel.
  int inset = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (alpha(x, y) < 255) inset = std::max(inset, std::min({x, y, w - 1 - x, h - 1 - y}) + 1);
  if (2 * (inset + 1) < std::min(w, h)) f.solidInset = static_cast<float>(inset + 1);
  return f;
}

GLuint UiRenderer::SpriteTexture(const std::string& name, float& aspect, Vec2& uv0, Vec2& uv1) {
  aspect = 0.0f;
  uv0 = uv1 = whiteUv_;
  facts_ = SpriteFacts{};
  facts_.solidInset = 0.0f;  // plain white
  const Sprite* s = name.empty() ? nullptr : Sprites::Find(name);
  sprite_ = s;
  if (!s) return CurrentPage();
  facts_ = SpriteFacts{};
  if (s->width > 0 && s->height > 0) aspect = static_cast<float>(s->width) / static_cast<float>(s->height);
  if (!s->HasPixels() || s->width <= 0 || plain_.contains(s)) {
    facts_.solidInset = 0.0f;  // drawn plain white
    return CurrentPage();
  }
  if (auto it = atlasSlots_.find(name); it != atlasSlots_.end() && it->second.sprite == s) {
    uv0 = it->second.uv0, uv1 = it->second.uv1;
    facts_ = it->second.facts;
    return it->second.texture;
  }
  if (auto it = sprites_.find(name); it != sprites_.end() && it->second.first == s && it->second.second) {
    uv0 = Vec2(0.0f), uv1 = Vec2(1.0f);
    return it->second.second;
  }
  // The first time the picture is drawn: painted now (or its held pixels read), uploaded, and
  // the painted copy let go; the texture is all that keeps it.
  const std::vector<uint8_t> px = s->Pixels();
  if (px.empty()) {
    plain_.insert(s);
    facts_.solidInset = 0.0f;
    return CurrentPage();
  }
  // A new picture (or a new one under an old name) goes into the atlas's free space, which
  // nothing queued points at; a picture replaced under its name leaves its old place unused.
  if (GLuint page = 0; PlaceInAtlas(*s, px, page, uv0, uv1)) {
    facts_ = FactsOf(*s, px);
    atlasSlots_[name] = AtlasSlot{s, page, uv0, uv1, facts_};
    glBindTexture(GL_TEXTURE_2D, current_);
    return page;
  }
  uv0 = Vec2(0.0f), uv1 = Vec2(1.0f);
  auto& slot = sprites_[name];
  // What is queued draws first: it may use this very texture's old pixels. Flush binds the
  // batch's own texture again, so the upload's binding does not leak into it.
  Flush();
  slot.first = s;
  gl::UploadRgbaTexture(slot.second, s->width, s->height, px.data());
  return slot.second;
}

// tint replaces the image's colour and spriteName its sprite, which lets a shadow reuse the
// image's shape and settings. unitScale is the number of screen pixels per unit and affects only
// sliced borders.
void UiRenderer::DrawImage(const Image& img, const Rect& rIn, float alpha, float unitScale, const Color* tint,
                           const std::string* spriteName) {
  const std::string& sprite = spriteName ? *spriteName : img.sprite;
  float aspect = 0.0f;
  Vec2 uv0, uv1;
  const GLuint tex = SpriteTexture(sprite, aspect, uv0, uv1);
  const Sprite* found = sprite_;
  Rect r = rIn;
  // Shrinks the rectangle around its centre: a square picture in a 200x100 box becomes 100 wide
  // and moves right by 50.
  if (img.preserveAspect && aspect > 0.0f && r.height > 0.0f) {
    const float boxAspect = r.width / r.height;
    if (boxAspect > aspect) {
      const float w = r.height * aspect;
      r.x += (r.width - w) * 0.5f, r.width = w;
    } else {
      const float h = r.width / aspect;
      r.y += (r.height - h) * 0.5f, r.height = h;
    }
  }
  // Comes after SpriteTexture, which may itself flush, and before the first triangle is queued.
  if (current_ != tex) {
    Flush();
    current_ = tex;
  }
  uint8_t col[4];
  Bytes(tint ? *tint : img.color, alpha, col);
  if (col[3] == 0) return;
  // Every way of drawing below gives coordinates 0..1 across the picture.
  struct MapUv {
    UiRenderer& ui;
    MapUv(UiRenderer& u, Vec2 a, Vec2 b) : ui(u) {
      ui.mapUv_ = true;
      ui.uvBase_ = a;
      ui.uvSize_ = b - a;
    }
    // The function returns in many places; the destructor switches the mapping off on each of
    // them, or later text would have its coordinates remapped.
    ~MapUv() { ui.mapUv_ = false; }
  } mapping(*this, uv0, uv1);
  const Vec2 lo = r.min(), size = r.size();
  auto at = [&](Vec2 t) { return lo + t * size; };  // t: 0..1 across the rectangle (also the uv)
  auto quad = [&](Vec2 t0, Vec2 t1) {
    Tri(at(t0), at({t0.x, t1.y}), at(t1), t0, {t0.x, t1.y}, t1, col);
    Tri(at(t0), at(t1), at({t1.x, t0.y}), t0, t1, {t1.x, t0.y}, col);
  };
  if (img.type == ImageType::Sliced) {
    const Sprite* s = found;
    // A sliced image whose sprite has no border falls through and is drawn whole.
    if (s && s->border != Vec4(0.0f) && s->width > 0 && s->height > 0) {
      // A larger multiplier gives thinner borders: at unitScale 2 and multiplier 4, a 16-pixel
      // border is drawn 8 wide. Values near zero count as 1 to avoid the division.
      const float multiplier = img.pixelsPerUnitMultiplier > 1e-4f ? img.pixelsPerUnitMultiplier : 1.0f;
      Sliced(*s, r, unitScale / multiplier, col);
      return;
    }
  }
  const float fill = Math::Clamp01(img.fillAmount);
  if (img.type != ImageType::Filled || fill >= 1.0f) {
    // Whole: without its fully transparent band, and less the hole when one is set.
    Vec2 t0{0.0f}, t1{1.0f};
    if (const Sprite* s = found; s && s->width > 0 && s->height > 0) {
      const Vec2 px(static_cast<float>(s->width), static_cast<float>(s->height));
      // The same fractions cut the rectangle and the picture, so nothing moves: 8 clear pixels of
      // 64 start both at 0.125.
      t0 = Vec2(facts_.clear.x, facts_.clear.y) / px;
      t1 = Vec2(1.0f) - Vec2(facts_.clear.z, facts_.clear.w) / px;
      if (t1.x <= t0.x || t1.y <= t0.y) return;  // nothing to see
    }
    Cell(at(t0), at(t1), t0, t1, col);
    return;
  }
  if (fill <= 0.0f) return;
  // Straight fills cut the uv together with the rectangle, so the picture is uncovered rather than
  // squeezed. At fill 0.25 from the left, the first quarter of the picture covers the first
  // quarter of the box.
  switch (img.fillMethod) {
    case FillMethod::Horizontal:
      if (img.fillOrigin == 1)
        quad({1 - fill, 0}, {1, 1});
      else
        quad({0, 0}, {fill, 1});
      return;
    case FillMethod::Vertical:
      if (img.fillOrigin == 1)
        quad({0, 1 - fill}, {1, 1});
      else
        quad({0, 0}, {1, fill});
      return;
    default:
      break;
  }
  // Radial fills: a fan about the pivot of the sweep, cut to the rectangle.
  Vec2 centre{0.5f, 0.5f};
  float start = 0.0f, sweep = 360.0f;  // degrees, 0 = +x, counter-clockwise positive
  const int origin = img.fillOrigin;
  if (img.fillMethod == FillMethod::Radial360) {
    static const float starts[4] = {270.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    start = starts[origin & 3];
  } else if (img.fillMethod == FillMethod::Radial180) {
    sweep = 180.0f;
    static const Vec2 centres[4] = {{0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
    static const float starts180[4] = {180.0f, 90.0f, 0.0f, 270.0f};
    centre = centres[origin & 3];
    start = starts180[origin & 3];
  } else {
    sweep = 90.0f;
    static const Vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static const float starts90[4] = {90.0f, 0.0f, 270.0f, 180.0f};
    centre = corners[origin & 3];
    start = starts90[origin & 3];
  }
  const float dir = img.fillClockwise ? -1.0f : 1.0f;
  // The usual clockwise fill from the bottom starts at the bottom and goes left; a sweep that
  // starts on an edge's side needs its start on the far side of the direction.
  if (img.fillMethod != FillMethod::Radial360 && img.fillClockwise) start += sweep;
  // A full turn takes 64 triangles and a half-filled one 32; a small fill still gets two.
  const int steps = std::max(2, static_cast<int>(std::ceil(64.0f * fill * sweep / 360.0f)));
  // The nearest side hit by the ray wins, and the 1e-6 limits skip sides it runs parallel to. From
  // the centre at 45 degrees both sides give t = 0.707, the corner (1, 1). Working in the unit
  // square lets one point serve as both position and uv.
  auto edgePoint = [&](float deg) {
    const Vec2 d{std::cos(deg * Math::Deg2Rad), std::sin(deg * Math::Deg2Rad)};
    // Walk from the centre to the rectangle's edge along d (unit square space).
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1.0f - centre.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -centre.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1.0f - centre.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -centre.y / d.y);
    return centre + d * t;
  };
  Vec2 prev = edgePoint(start);
  for (int i = 1; i <= steps; ++i) {
    const Vec2 next = edgePoint(start + dir * sweep * fill * static_cast<float>(i) / static_cast<float>(steps));
    // Neighbouring triangles share their edge points exactly, so the fan has no gaps.
    Tri(at(centre), at(prev), at(next), centre, prev, next, col);
    prev = next;
  }
}

bool UiRenderer::BreakLines(const FontAtlas::Bake& font, float s, float boxWidth, bool wrap) {
  auto advance = [&](char32_t c) {
    const FontAtlas::Glyph* g = font.Find(c);
    return g ? g->advance * s : 0.0f;
  };
  lines_.clear();
  bool tooWide = false;
  size_t begin = 0, lastSpace = SIZE_MAX;
  float width = 0.0f, widthAtSpace = 0.0f;
  for (size_t i = 0; i < codepoints_.size(); ++i) {
    const char32_t c = codepoints_[i];
    if (c == U'\n') {
      tooWide = tooWide || (wrap && width > boxWidth + 0.5f);
      lines_.push_back({begin, i, width});
      begin = i + 1, width = 0, lastSpace = SIZE_MAX;
      continue;
    }
    if (c == U' ') lastSpace = i, widthAtSpace = width;
    width += advance(c);
    if (wrap && width > boxWidth + 0.5f && lastSpace != SIZE_MAX && lastSpace > begin) {
      lines_.push_back({begin, lastSpace, widthAtSpace});
      tooWide = tooWide || widthAtSpace > boxWidth + 0.5f;
      begin = lastSpace + 1;
      width = 0;
      for (size_t k = begin; k <= i; ++k) width += advance(codepoints_[k]);
      lastSpace = SIZE_MAX;
    }
  }
  tooWide = tooWide || (wrap && width > boxWidth + 0.5f);
  lines_.push_back({begin, codepoints_.size(), width});
  return tooWide;
}

UiRenderer::TextFit UiRenderer::MeasureText(std::string_view text, float width, float pixelSize, bool bold) {
  TextFit fit;
  FontAtlas* f = FontFor(bold);
  if (!f || text.empty() || pixelSize <= 0.5f) return fit;
  FontAtlas::Decode(text, codepoints_);
  const FontAtlas::Bake& b = f->BakeFor(pixelSize);
  const float s = pixelSize / b.size;
  fit.wordTooWide = BreakLines(b, s, width, true);
  fit.lines = static_cast<int>(lines_.size());
  fit.height = (b.ascent - b.descent + b.lineGap) * s * static_cast<float>(lines_.size());
  return fit;
}

FittedText UiRenderer::FitText(std::string_view text, Vec2 box, const TextSizing& sizing, bool bold) {
  FontAtlas* f = FontFor(bold);
  if (!f || text.empty()) return FittedText{sizing.authoredPx * sizing.textScale, {}, true};
  FontAtlas::Decode(text, codepoints_);
  return FitTextSize(sizing, box, [&](float px) {
    TextBlock block;
    if (px <= 0.5f) return block;
    const FontAtlas::Bake& b = f->BakeFor(px);
    const float s = px / b.size;
    block.wordTooWide = BreakLines(b, s, box.x, true);
    block.lines = static_cast<int>(lines_.size());
    for (const Line& l : lines_) block.width = std::max(block.width, l.width);
    block.height = (b.ascent - b.descent + b.lineGap) * s * static_cast<float>(lines_.size());
    return block;
  });
}

float UiRenderer::DrawnSize(const Text& text, const Rect& box, float authoredPx, bool bold) {
  FitMemo& m = fitMemo_[&text];
  const Vec2 size = box.size();
  if (m.px > 0.0f && m.text == text.text && m.box == size && m.authoredPx == authoredPx &&
      m.textScale == sizing_.textScale && m.floorPx == sizing_.floorPx && m.bold == bold)
    return m.px;
  TextSizing sizing = sizing_;
  sizing.authoredPx = authoredPx;
  m = FitMemo{
      text.text, size, authoredPx, sizing_.textScale, sizing_.floorPx, bold, FitText(text.text, size, sizing, bold).px};
  return m.px;
}

float UiRenderer::TextWidth(std::string_view text, float pixelSize, bool bold) {
  FontAtlas* f = FontFor(bold);
  if (!f) return 0.0f;
  FontAtlas::Decode(text, codepoints_);
  const FontAtlas::Bake& b = f->BakeFor(pixelSize);
  const float s = pixelSize / b.size;
  float w = 0.0f, best = 0.0f;
  for (char32_t c : codepoints_) {
    if (c == U'\n') {
      best = std::max(best, w);
      w = 0;
      continue;
    }
    if (const FontAtlas::Glyph* g = b.Find(c)) w += g->advance * s;
  }
  return std::max(best, w);
}

void UiRenderer::DrawText(std::string_view text, const Rect& box, float pixelSize, const Color& color, TextAnchor align,
                          bool bold, bool wrap) {
  FontAtlas* f = FontFor(bold);
  if (!f || text.empty() || pixelSize <= 0.5f) return;
  uint8_t col[4];
  Bytes(color, 1.0f, col);
  if (col[3] == 0) return;
  Use(CurrentPage());
  FontAtlas::Decode(text, codepoints_);
  const FontAtlas::Bake& b = f->BakeFor(pixelSize);
  const float s = pixelSize / b.size;
  BreakLines(b, s, box.width, wrap);

  const float lineHeight = (b.ascent - b.descent + b.lineGap) * s;
  const float blockHeight = lineHeight * static_cast<float>(lines_.size());
  const int a = static_cast<int>(align);
  const int column = a % 3, row = a / 3;  // 0 left/upper .. 2 right/lower
  float top = box.y + box.height;         // y up: the box's top edge
  if (row == 1) top = box.y + (box.height + blockHeight) * 0.5f;
  if (row == 2) top = box.y + blockHeight;
  float baseline = top - b.ascent * s;
  plane_[std::clamp(b.channel, 0, 3)] = 255;
  for (const Line& line : lines_) {
    float x = box.x;
    if (column == 1) x = box.x + (box.width - line.width) * 0.5f;
    if (column == 2) x = box.x + box.width - line.width;
    for (size_t i = line.begin; i < line.end; ++i) {
      const FontAtlas::Glyph* g = b.Find(codepoints_[i]);
      if (!g) continue;
      // Glyph boxes are baked with y down; the screen's y is up.
      const Vec2 p0{x + g->x0 * s, baseline - g->y1 * s}, p1{x + g->x1 * s, baseline - g->y0 * s};
      if (p1.x > p0.x) {
        const Vec2 t0{g->s0, g->t1}, t1{g->s1, g->t0};
        Tri(p0, {p0.x, p1.y}, p1, t0, {t0.x, t1.y}, t1, col);
        Tri(p0, p1, {p1.x, p0.y}, t0, t1, {t1.x, t0.y}, col);
      }
      x += g->advance * s;
    }
    baseline -= lineHeight;
  }
  std::fill(std::begin(plane_), std::end(plane_), uint8_t{0});
}

// Finds the part of the item's rectangle that its image surely hides; out counts only when the
// result is true. The lookup replaces sprite_ and facts_ and may upload or flush, so it has to
// finish before the shadow's DrawImage starts.
bool UiRenderer::OpaqueMiddle(const Image& img, const UiDrawItem& item, Rect& out) {
  // Only a picture drawn whole over its rectangle covers it.
  if (img.preserveAspect || (img.type == ImageType::Filled && img.fillAmount < 1.0f)) return false;
  float aspect = 0.0f;
  Vec2 uv0, uv1;
  SpriteTexture(img.sprite, aspect, uv0, uv1);  // placed already or now: its facts
  const SpriteFacts facts = facts_;
  const Sprite* s = sprite_;
  // A negative inset means no opaque middle is known.
  if (facts.solidInset < 0.0f) return false;
  const Rect& r = item.screenRect;
  Vec2 inset{0.0f};
  if (s && s->width > 0 && s->height > 0) {
    if (img.type == ImageType::Sliced && s->border != Vec4(0.0f)) {
      // The inset lies in the corners, drawn at the border's scale; not when they shrink.
      const float multiplier = img.pixelsPerUnitMultiplier > 1e-4f ? img.pixelsPerUnitMultiplier : 1.0f;
      const float k = item.scale.y / multiplier;
      const float least = std::min({s->border.x, s->border.y, s->border.z, s->border.w});
      // Only the borders are drawn at scale k, so the inset has to fit inside the narrowest one,
      // and the borders must not have been shrunk to fit.
      if (facts.solidInset > least || (s->border.x + s->border.z) * k > r.width ||
          (s->border.y + s->border.w) * k > r.height)
        return false;
      inset = Vec2(facts.solidInset * k);
    } else {
      // A stretched picture stretches its inset too: 4 pixels of 64 drawn 128 wide give 8.
      inset = Vec2(facts.solidInset * r.width / static_cast<float>(s->width),
                   facts.solidInset * r.height / static_cast<float>(s->height));
    }
  }
  inset += Vec2(1.0f);  // the edge pixels are smoothed
  out = Rect{r.x + inset.x, r.y + inset.y, r.width - 2.0f * inset.x, r.height - 2.0f * inset.y};
  return out.width > 0.0f && out.height > 0.0f;
}

void UiRenderer::DrawItemEffects(const UiDrawItem& item, const Color& dim) {
  const GameObject& go = item.graphic->gameObject();
  const bool isText = &item.graphic->Type() == &TypeOf<Text>();
  for (const auto& c : go.components()) {
    const TypeInfo* type = &c->Type();
    if (type == &TypeOf<Shadow>() && c->enabled()) {
      const auto* sh = static_cast<const Shadow*>(c.get());
      Color col = sh->effectColor;
      col.a *= item.alpha * dim.a;
      if (col.a <= 0.0f) continue;
      const Vec2 off = sh->effectDistance * item.scale;
      if (isText) {
        const auto* txt = static_cast<const Text*>(item.graphic);
        const bool bold = txt->font.find("Bold") != std::string::npos;
        DrawText(txt->text,
                 {item.screenRect.x + off.x, item.screenRect.y + off.y, item.screenRect.width, item.screenRect.height},
                 DrawnSize(*txt, item.screenRect, static_cast<float>(txt->fontSize) * item.scale.y, bold), col,
                 txt->alignment, bold);
        continue;
      }
      const auto* img = static_cast<const Image*>(item.graphic);
      const Vec2 grow = Vec2(sh->spread) * item.scale;
      const Rect r{item.screenRect.x + off.x - grow.x, item.screenRect.y + off.y - grow.y,
                   item.screenRect.width + 2 * grow.x, item.screenRect.height + 2 * grow.y};
      // The middle of a soft shadow lies under the element itself: where that is opaque (a
      // button; not a see-through panel, where it would show as a lighter middle) it
      // would be drawn for nothing, and blended pixels are what a software rasteriser pays for.
      hasHole_ = img->color.a * item.alpha * dim.a >= 0.99f && OpaqueMiddle(*img, item, hole_);
      DrawImage(*img, r, 1.0f, item.scale.y, &col, sh->sprite.empty() ? nullptr : &sh->sprite);
      hasHole_ = false;
    } else if (type == &TypeOf<Outline>() && c->enabled() && isText) {
      const auto* ol = static_cast<const Outline*>(c.get());
      const auto* txt = static_cast<const Text*>(item.graphic);
      Color col = ol->effectColor;
      col.a *= item.alpha * dim.a;
      if (col.a <= 0.0f) continue;
      const Vec2 d = ol->effectDistance * item.scale;
      const bool bold = txt->font.find("Bold") != std::string::npos;
      for (const Vec2 off : {Vec2(d.x, d.y), Vec2(-d.x, d.y), Vec2(d.x, -d.y), Vec2(-d.x, -d.y)})
        DrawText(txt->text,
                 {item.screenRect.x + off.x, item.screenRect.y + off.y, item.screenRect.width, item.screenRect.height},
                 DrawnSize(*txt, item.screenRect, static_cast<float>(txt->fontSize) * item.scale.y, bold), col,
                 txt->alignment, bold);
    }
  }
}

void UiRenderer::DrawScene(Scene& scene) {
  const auto start = std::chrono::steady_clock::now();
  const double flushedBefore = flushMs_;
  const Screen& screen = scene.System<Screen>();
  sizing_ = TextSizing{0.0f, screen.textScale(), kLegibleTextDp * screen.pixelsPerDp()};
  // Labels of a scene that went are not looked up again; their memos would only pile up.
  if (fitMemo_.size() > 4096) fitMemo_.clear();
  for (const UiDrawItem& item : UiDrawList(scene)) {
    if (!item.graphic || item.alpha <= 0.0f) continue;
    // A control that does not take taps now is drawn darker and a little see-through.
    const Color dim = item.dimmed ? Color{0.55f, 0.55f, 0.55f, 0.8f} : Color{1, 1, 1, 1};
    SetTurn(item.rotation, item.pivot);
    DrawItemEffects(item, dim);
    const TypeInfo* type = &item.graphic->Type();
    if (type == &TypeOf<Image>()) {
      const auto* img = static_cast<const Image*>(item.graphic);
      const Color tint{img->color.r * dim.r, img->color.g * dim.g, img->color.b * dim.b, img->color.a * dim.a};
      DrawImage(*img, item.screenRect, item.alpha, item.scale.y, &tint);
    } else if (type == &TypeOf<Text>()) {
      const auto* txt = static_cast<const Text*>(item.graphic);
      Color c = txt->color;
      c = {c.r * dim.r, c.g * dim.g, c.b * dim.b, c.a * item.alpha * dim.a};
      const bool bold = txt->font.find("Bold") != std::string::npos;
      DrawText(txt->text, item.screenRect,
               DrawnSize(*txt, item.screenRect, static_cast<float>(txt->fontSize) * item.scale.y, bold), c,
               txt->alignment, bold);
    }
  }
  SetTurn(0.0f, Vec2(0.0f));
  sceneOwnMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() -
                (flushMs_ - flushedBefore);
}

}  // namespace sky
