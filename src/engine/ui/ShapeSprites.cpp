#include "engine/ui/ShapeSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace sky {
namespace {

// Coverage of a pixel by a shape whose signed distance (negative inside) at its centre is d.
float Cover(float d) { return Math::Clamp01(0.5f - d); }

// Projects p onto the segment and clamps the foot to its ends, so past an end the distance is to
// the end point itself; that is what gives lines their round ends. A segment of zero length counts
// as the point a, and draws a dot.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.0f ? Math::Clamp01(glm::dot(p - a, ab) / len2) : 0.0f;
  return glm::length(p - (a + ab * t));
}

// Signed distance found by shrinking the box by r on all sides, measuring to that inner box and
// taking r off again. For a box 0..10 with r = 2 and p = (5, 11), q is (-3, 3), so the result is 3
// + 0 - 2 = 1, one pixel outside.
float RoundedBoxDistance(Vec2 p, Vec2 min, Vec2 max, float r) {
  const Vec2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
  r = std::min(r, std::min(half.x, half.y));
  // The absolute value folds the four quadrants into one, so a single corner is enough to test.
  const Vec2 q = glm::abs(p - centre) - half + Vec2(r);
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Even-odd test: counts the edges that a ray from p towards +x crosses, and an odd count means
// inside.
bool InsidePolygon(Vec2 p, const std::vector<Vec2>& c) {
  bool in = false;
  for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
    // The strict comparison on both ends skips horizontal edges, which also keeps the division
    // below from meeting zero, and counts a corner shared by two edges once when the ray passes
    // through it.
    if ((c[i].y > p.y) != (c[j].y > p.y) && p.x < (c[j].x - c[i].x) * (p.y - c[i].y) / (c[j].y - c[i].y) + c[i].x)
      in = !in;
  }
  return in;
}

const Color kWhite{1, 1, 1, 1};

}  // namespace

// The buffer is sized from the clamped members, not the arguments; this relies on width_ and
// height_ being declared before rgba_. A size of zero or less becomes 1.
ShapeCanvas::ShapeCanvas(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      rgba_(static_cast<size_t>(width_ * height_ * 4), 0.0f) {}

// Does no bounds check: x and y must lie on the canvas, which Fill sees to by clipping its loops.
void ShapeCanvas::Blend(int x, int y, const Color& c, float coverage) {
  const float a = Math::Clamp01(c.a) * Math::Clamp01(coverage);
  if (a <= 0.0f) return;
  float* p = &rgba_[static_cast<size_t>((y * width_ + x) * 4)];
  if (erase_) {
    // Colour is stored multiplied by alpha, so all four channels shrink together and the remaining
    // paint keeps its hue. The eraser's own red, green and blue play no part, just its alpha.
    for (int ch = 0; ch < 4; ++ch) p[ch] *= 1.0f - a;
    return;
  }
  // Source-over on premultiplied values. White at half coverage on an empty pixel leaves 0.5 in
  // all four channels; black at alpha 0.35 over that gives colour 0.325 and alpha 0.35 + 0.325 =
  // 0.675.
  p[0] = c.r * a + p[0] * (1.0f - a);
  p[1] = c.g * a + p[1] * (1.0f - a);
  p[2] = c.b * a + p[2] * (1.0f - a);
  p[3] = a + p[3] * (1.0f - a);
}

// The box is widened by a pixel or more on each side so that soft edges are not cut off, then
// clipped to the canvas. A shape wholly outside leaves an empty range and paints nothing, so
// callers may draw past the borders.
template <typename Inside>
void ShapeCanvas::Fill(float x0, float y0, float x1, float y1, const Color& c, Inside coverage) {
  const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1),
            iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
  const int ix1 = std::min(width_ - 1, static_cast<int>(std::ceil(x1)) + 1);
  const int iy1 = std::min(height_ - 1, static_cast<int>(std::ceil(y1)) + 1);
  for (int y = iy0; y <= iy1; ++y)
    for (int x = ix0; x <= ix1; ++x)
      Blend(x, y, c, coverage(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)));
}

void ShapeCanvas::FillCircle(Vec2 o, float r, const Color& c) {
  Fill(o.x - r, o.y - r, o.x + r, o.y + r, c, [&](Vec2 p) { return Cover(glm::length(p - o) - r); });
}

void ShapeCanvas::FillRing(Vec2 o, float r, float w, const Color& c) {
  // r is the outer radius, so the band's middle lies at r - w / 2: with r = 63 and w = 12 it
  // covers 51 to 63.
  Fill(o.x - r, o.y - r, o.x + r, o.y + r, c,
       [&](Vec2 p) { return Cover(std::fabs(glm::length(p - o) - (r - w * 0.5f)) - w * 0.5f); });
}

void ShapeCanvas::FillRoundedRect(Vec2 min, Vec2 max, float r, const Color& c) {
  Fill(min.x, min.y, max.x, max.y, c, [&](Vec2 p) { return Cover(RoundedBoxDistance(p, min, max, r)); });
}

void ShapeCanvas::FillPolygon(const std::vector<Vec2>& corners, const Color& c) {
  if (corners.size() < 3) return;
  Vec2 lo = corners.front(), hi = corners.front();
  for (const Vec2& v : corners) lo = glm::min(lo, v), hi = glm::max(hi, v);
  Fill(lo.x, lo.y, hi.x, hi.y, c, [&](Vec2 p) {
    // Polygons have no distance function here, so coverage is the share of 16 points inside, at
    // offsets of 0.125 and 0.375 either side of the pixel's centre. Eight hits give 0.5.
    int in = 0;
    for (int sy = 0; sy < 4; ++sy)
      for (int sx = 0; sx < 4; ++sx)
        in += InsidePolygon(p + Vec2((static_cast<float>(sx) - 1.5f) * 0.25f, (static_cast<float>(sy) - 1.5f) * 0.25f),
                            corners)
                  ? 1
                  : 0;
    return static_cast<float>(in) / 16.0f;
  });
}

void ShapeCanvas::Line(Vec2 a, Vec2 b, float w, const Color& c) {
  // Half the width is added around both end points too, since the round ends reach that far beyond
  // them.
  const float h = w * 0.5f;
  const Vec2 lo = glm::min(a, b) - Vec2(h), hi = glm::max(a, b) + Vec2(h);
  Fill(lo.x, lo.y, hi.x, hi.y, c, [&](Vec2 p) { return Cover(SegmentDistance(p, a, b) - h); });
}

void ShapeCanvas::FillArc(Vec2 o, float r, float w, float fromDeg, float toDeg, const Color& c) {
  const float from = fromDeg * Math::Deg2Rad, to = toDeg * Math::Deg2Rad;
  Fill(o.x - r, o.y - r, o.x + r, o.y + r, c, [&](Vec2 p) {
    const Vec2 d = p - o;
    // atan2 answers between -180 and 180 degrees, so the angle is raised by full turns until it
    // reaches the start. For an arc from 200 to 340 degrees, a pixel straight below the centre
    // goes from -90 to 270 and falls inside.
    float ang = std::atan2(d.y, d.x);
    while (ang < from) ang += 2.0f * Math::Pi;
    const float ring = std::fabs(glm::length(d) - (r - w * 0.5f)) - w * 0.5f;
    // Straight cut ends: distance past either end along the circle.
    if (ang > to) {
      // Takes the nearer of the two ends and turns the angle into pixels by multiplying with the
      // radius, so the cut gets the same one-pixel soft edge as the rim. The larger of the two
      // distances wins, because a pixel must be within both the ring and the cut.
      const float past = std::min(ang - to, from + 2.0f * Math::Pi - ang) * glm::length(d);
      return Cover(std::max(ring, past));
    }
    return Cover(ring);
  });
}

void ShapeCanvas::DrawOver(const ShapeCanvas& top) {
  if (top.width_ != width_ || top.height_ != height_) return;
  for (size_t i = 0; i < rgba_.size(); i += 4) {
    const float a = top.rgba_[i + 3];
    for (size_t ch = 0; ch < 4; ++ch) rgba_[i + ch] = top.rgba_[i + ch] + rgba_[i + ch] * (1.0f - a);
  }
}

// Each pass blurs along x and then along y, which costs two short sums per pixel instead of a full
// square. Working on premultiplied values keeps empty pixels from darkening the colour at the
// edges. A radius of zero or less leaves the picture alone.
void ShapeCanvas::Blur(int radius) {
  if (radius <= 0) return;
  std::vector<float> tmp(rgba_.size());
  for (int pass = 0; pass < 3; ++pass)
    for (int axis = 0; axis < 2; ++axis) {
      const int n = axis == 0 ? width_ : height_, m = axis == 0 ? height_ : width_;
      for (int j = 0; j < m; ++j)
        for (int i = 0; i < n; ++i) {
          float sum[4] = {0, 0, 0, 0};
          for (int k = -radius; k <= radius; ++k) {
            // Beyond the canvas the border pixel is repeated, so the divisor can stay 2 * radius +
            // 1 everywhere; paint that touches the border does not fade there.
            const int ii = std::clamp(i + k, 0, n - 1);
            const int x = axis == 0 ? ii : j, y = axis == 0 ? j : ii;
            const float* p = &rgba_[static_cast<size_t>((y * width_ + x) * 4)];
            for (int ch = 0; ch < 4; ++ch) sum[ch] += p[ch];
          }
          const int x = axis == 0 ? i : j, y = axis == 0 ? j : i;
          float* q = &tmp[static_cast<size_t>((y * width_ + x) * 4)];
          for (int ch = 0; ch < 4; ++ch) q[ch] = sum[ch] / static_cast<float>(2 * radius + 1);
        }
      // Results go to tmp so that the sums never read pixels already blurred along this axis; the
      // swap then makes them the input of the next step and leaves the final result in rgba_.
      rgba_.swap(tmp);
    }
}

// Undoes the premultiplication. Positions off the canvas and pixels without alpha give transparent
// black, which also avoids dividing by zero.
Color ShapeCanvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color{0, 0, 0, 0};
  const float* p = &rgba_[static_cast<size_t>((y * width_ + x) * 4)];
  if (p[3] <= 0.0f) return Color{0, 0, 0, 0};
  return Color{p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

std::vector<uint8_t> ShapeCanvas::Bytes() const {
  std::vector<uint8_t> out(static_cast<size_t>(width_ * height_ * 4));
  auto byte = [](float v) { return static_cast<uint8_t>(Math::Clamp01(v) * 255.0f + 0.5f); };
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const Color c = At(x, y);
      uint8_t* p = &out[static_cast<size_t>((y * width_ + x) * 4)];
      p[0] = byte(c.r), p[1] = byte(c.g), p[2] = byte(c.b), p[3] = byte(c.a);
    }
  return out;
}

Sprite ShapeCanvas::ToSprite(const std::string& name, Vec4 border) const {
  Sprite s;
  s.name = name;
  s.width = width_;
  s.height = height_;
  s.border = border;
  s.rgba = Bytes();
  return s;
}

namespace ShapeSprites {
namespace {

constexpr int kIcon = 96;  // icon pictures are this many pixels square

// Registers a sprite of that size whose pixels `draw` paints when a renderer first needs them;
// until then (and always, headless) it costs its name and size.
void Paint(const std::string& name, int w, int h, std::function<void(ShapeCanvas&)> draw, Vec4 border = Vec4(0.0f)) {
  Sprite s;
  s.name = name;
  s.width = w;
  s.height = h;
  s.border = border;
  s.painter = [w, h, draw = std::move(draw)] {
    ShapeCanvas c(w, h);
    draw(c);
    return c.Bytes();
  };
  Sprites::Register(std::move(s));
}

void Icons() {
  const float s = static_cast<float>(kIcon);
  {
    // A parcel: a box with its lid band and a strap.
    Paint(kIconBox, kIcon, kIcon, [=](ShapeCanvas& c) {
      c.FillRoundedRect({s * 0.14f, s * 0.14f}, {s * 0.86f, s * 0.70f}, s * 0.06f, kWhite);
      c.FillRoundedRect({s * 0.08f, s * 0.64f}, {s * 0.92f, s * 0.84f}, s * 0.05f, kWhite);
      c.FillRoundedRect({s * 0.44f, s * 0.14f}, {s * 0.56f, s * 0.84f}, 0.0f, Color{0, 0, 0, 0.35f});
    });
  }
  {
    // A flame: a teardrop with a hollow tongue inside.
    Paint(kIconFlame, kIcon, kIcon, [=](ShapeCanvas& c) {
      c.FillCircle({s * 0.5f, s * 0.34f}, s * 0.27f, kWhite);
      c.FillPolygon({{s * 0.25f, s * 0.40f},
                     {s * 0.48f, s * 0.95f},
                     {s * 0.60f, s * 0.68f},
                     {s * 0.70f, s * 0.78f},
                     {s * 0.76f, s * 0.42f}},
                    kWhite);
      c.FillCircle({s * 0.5f, s * 0.30f}, s * 0.12f, Color{0, 0, 0, 0.35f});
    });
  }
  {
    // Two upright bars: the air brakes.
    Paint(kIconBrakes, kIcon, kIcon, [=](ShapeCanvas& c) {
      c.FillRoundedRect({s * 0.22f, s * 0.14f}, {s * 0.42f, s * 0.86f}, s * 0.07f, kWhite);
      c.FillRoundedRect({s * 0.58f, s * 0.14f}, {s * 0.78f, s * 0.86f}, s * 0.07f, kWhite);
    });
  }
  {
    // A wrench: a thick diagonal handle and an open ring at its head.
    Paint(kIconWrench, kIcon, kIcon, [=](ShapeCanvas& c) {
      c.Line({s * 0.22f, s * 0.22f}, {s * 0.60f, s * 0.60f}, s * 0.16f, kWhite);
      c.FillCircle({s * 0.68f, s * 0.68f}, s * 0.24f, kWhite);
      // The open jaw: a bite out of the head, away from the handle.
      c.SetErase(true);
      c.FillCircle({s * 0.80f, s * 0.80f}, s * 0.13f, kWhite);
      c.FillPolygon({{s * 0.74f, s * 0.74f}, {s * 1.0f, s * 0.86f}, {s * 0.86f, s * 1.0f}}, kWhite);
      c.SetErase(false);
    });
  }
  {
    // A clipboard: the board, the clip on top with its hole, and ticked lines.
    Paint(kIconClipboard, kIcon, kIcon, [=](ShapeCanvas& c) {
      c.FillRoundedRect({s * 0.16f, s * 0.04f}, {s * 0.84f, s * 0.84f}, s * 0.08f, kWhite);
      const Color ink{0, 0, 0, 0.45f};
      c.FillRoundedRect({s * 0.30f, s * 0.74f}, {s * 0.70f, s * 0.90f}, s * 0.05f, ink);
      c.FillRoundedRect({s * 0.36f, s * 0.78f}, {s * 0.64f, s * 0.97f}, s * 0.06f, kWhite);
      c.SetErase(true);
      c.FillCircle({s * 0.5f, s * 0.89f}, s * 0.035f, kWhite);
      c.SetErase(false);
      for (int i = 0; i < 3; ++i) {
        const float y = s * (0.60f - 0.17f * static_cast<float>(i));
        c.FillRoundedRect({s * 0.27f, y - s * 0.05f}, {s * 0.37f, y + s * 0.05f}, s * 0.02f, ink);
        c.Line({s * 0.45f, y}, {s * 0.72f, y}, s * 0.06f, ink);
      }
    });
  }
  {
    Paint(kIconCheck, kIcon, kIcon, [=](ShapeCanvas& c) {
      c.Line({s * 0.18f, s * 0.50f}, {s * 0.42f, s * 0.26f}, s * 0.15f, kWhite);
      c.Line({s * 0.42f, s * 0.26f}, {s * 0.82f, s * 0.74f}, s * 0.15f, kWhite);
    });
  }
  {
    Paint(kIconCross, kIcon, kIcon, [=](ShapeCanvas& c) {
      c.Line({s * 0.24f, s * 0.24f}, {s * 0.76f, s * 0.76f}, s * 0.15f, kWhite);
      c.Line({s * 0.24f, s * 0.76f}, {s * 0.76f, s * 0.24f}, s * 0.15f, kWhite);
    });
  }
  {
    // A plane seen from above, nose up.
    Paint(kIconPlane, kIcon, kIcon, [=](ShapeCanvas& c) {
      c.Line({s * 0.5f, s * 0.14f}, {s * 0.5f, s * 0.88f}, s * 0.14f, kWhite);
      c.FillPolygon({{s * 0.08f, s * 0.50f}, {s * 0.92f, s * 0.50f}, {s * 0.92f, s * 0.60f}, {s * 0.08f, s * 0.60f}},
                    kWhite);
      c.FillPolygon({{s * 0.30f, s * 0.14f}, {s * 0.70f, s * 0.14f}, {s * 0.70f, s * 0.22f}, {s * 0.30f, s * 0.22f}},
                    kWhite);
    });
  }
  {
    // A circling arrow: three quarters of a ring with a head.
    Paint(kIconAuto, kIcon, kIcon, [=](ShapeCanvas& c) {
      c.FillArc({s * 0.5f, s * 0.5f}, s * 0.36f, s * 0.13f, 0.0f, 270.0f, kWhite);
      c.FillPolygon({{s * 0.50f, s * 0.02f}, {s * 0.50f, s * 0.40f}, {s * 0.78f, s * 0.21f}}, kWhite);
    });
  }
}

// A hand pointing up with its index finger, palm towards the viewer.
void Hand(ShapeCanvas& c, float s, Vec2 at, const Color& fill, const Color& edge) {
  // Draws the whole silhouette enlarged by grow on every side. The thumb's width takes it twice,
  // because a line's width spans both of its sides.
  auto draw = [&](const Color& col, float grow) {
    c.FillRoundedRect(at + Vec2(s * 0.40f - grow, s * 0.40f - grow), at + Vec2(s * 0.56f + grow, s * 0.96f + grow),
                      s * 0.08f + grow,
                      col);  // index finger
    c.FillRoundedRect(at + Vec2(s * 0.22f - grow, s * 0.08f - grow), at + Vec2(s * 0.82f + grow, s * 0.58f + grow),
                      s * 0.14f + grow,
                      col);  // palm and fist
    c.Line(at + Vec2(s * 0.22f, s * 0.40f), at + Vec2(s * 0.10f, s * 0.58f), s * 0.14f + grow * 2.0f, col);  // thumb
  };
  // The enlarged shape goes first and the plain one over it, so the rim follows the joined outline
  // with no edge lines between finger, palm and thumb. An edge colour with alpha 0 paints nothing
  // and leaves a hand without a rim.
  draw(edge, s * 0.035f);
  draw(fill, 0.0f);
  const Color crease{0, 0, 0, 0.18f};
  c.Line(at + Vec2(s * 0.58f, s * 0.36f), at + Vec2(s * 0.78f, s * 0.36f), s * 0.03f, crease);
  c.Line(at + Vec2(s * 0.58f, s * 0.22f), at + Vec2(s * 0.78f, s * 0.22f), s * 0.03f, crease);
}

void Dial() {
  // The fuel gauge's face: an arc from empty (left, 170 degrees) to full (right, 10 degrees)
  // with tick marks and the reserve in red, on a transparent ground (the panel behind it is
  // its own image). The needle's pivot is the arc's centre, 16 px above the bottom middle.
  const int w = 256, h = 144;
  Paint(kDial, w, h, [=](ShapeCanvas& c) {
    const Vec2 o{w * 0.5f, 16.0f};
    const float r = 112.0f;
    const Color red = Color::Hex(0xE23B3B);
    c.FillArc(o, r, 14.0f, 10.0f, 170.0f, Color{1, 1, 1, 0.25f});
    c.FillArc(o, r, 14.0f, 138.0f, 170.0f, red);  // the last fifth: the reserve
    for (int i = 0; i <= 10; ++i) {
      const float a = (10.0f + 16.0f * static_cast<float>(i)) * Math::Deg2Rad;
      const Vec2 d{std::cos(a), std::sin(a)};
      const float len = i % 5 == 0 ? 24.0f : 14.0f;
      c.Line(o + d * (r - 20.0f), o + d * (r - 20.0f - len), i % 5 == 0 ? 6.0f : 4.0f, i >= 8 ? red : kWhite);
    }
  });
}

}  // namespace

void RegisterHud() {
  const float R = kRoundedRadius;
  {
    const int n = static_cast<int>(R * 2.0f + 4.0f);
    Paint(
        kRounded, n, n,
        [=](ShapeCanvas& c) {
          c.FillRoundedRect({0, 0}, {static_cast<float>(n), static_cast<float>(n)}, R, kWhite);
        },
        Vec4(R + 1.0f));
  }
  {
    // The soft shadow of that box: the box grown by the spread and blurred, sliced so that the
    // blur keeps its width at any size.
    const float spread = kShadowSpread;
    const int n = static_cast<int>((R + spread) * 2.0f + 4.0f);
    Paint(
        kShadow, n, n,
        [=](ShapeCanvas& c) {
          c.FillRoundedRect({spread, spread}, {static_cast<float>(n) - spread, static_cast<float>(n) - spread}, R,
                            Color{0, 0, 0, 1});
          c.Blur(static_cast<int>(spread * 0.3f));
        },
        Vec4(R + spread + 1.0f));
  }
  {
    Paint(kDisc, 128, 128, [=](ShapeCanvas& c) { c.FillCircle({64, 64}, 63, kWhite); });
  }
  {
    Paint(kDiscShadow, 128, 128, [=](ShapeCanvas& c) {
      c.FillCircle({64, 64}, 50, Color{0, 0, 0, 1});
      c.Blur(5);
    });
  }
  {
    Paint(kRing, 128, 128, [=](ShapeCanvas& c) { c.FillRing({64, 64}, 63, 12, kWhite); });
  }
  {
    // One picture, not a disc under a ring: each blended pixel costs a software rasteriser.
    Paint(kStickBase, 128, 128, [=](ShapeCanvas& c) {
      c.FillCircle({64, 64}, 58, Color::Hex(0x1F2A44, 0.45f));
      c.FillRing({64, 64}, 63, 12, Color{1, 1, 1, 0.85f});
    });
  }
  {
    // A gold coin: rim, face and a raised star-less mark, in its own colours.
    Paint(kCoin, 96, 96, [=](ShapeCanvas& c) {
      c.FillCircle({48, 48}, 46, Color::Hex(0xC98A00));
      c.FillCircle({48, 48}, 39, Color::Hex(0xFFB400));
      c.FillRing({48, 48}, 31, 4, Color::Hex(0xFFD34D));
      c.FillRoundedRect({42, 30}, {54, 66}, 5, Color::Hex(0xFFE69A));
    });
  }
  {
    Paint(kHand, 128, 128,
          [=](ShapeCanvas& c) { Hand(c, 128.0f, Vec2(0.0f), Color::Hex(0xFFFFFF), Color::Hex(0x1F2A44)); });
  }
  {
    Paint(kIconHand, kIcon, kIcon, [=](ShapeCanvas& c) {
      Hand(c, static_cast<float>(kIcon), Vec2(0.0f), kWhite, Color{1, 1, 1, 0});
    });
  }
  Dial();
  {
    // The needle, pointing up from its pivot at the bottom centre: a tapered blade and a hub.
    Paint(kNeedle, 32, 128, [=](ShapeCanvas& c) {
      c.FillPolygon({{10, 12}, {22, 12}, {17.5f, 124}, {14.5f, 124}}, kWhite);
      c.FillCircle({16, 14}, 12, kWhite);
    });
  }
  {
    // The throttle lever's grip: a rounded handle with three ridges.
    Paint(kGrip, 128, 64, [=](ShapeCanvas& c) {
      c.FillRoundedRect({2, 2}, {126, 62}, 22, kWhite);
      for (int i = 0; i < 3; ++i) {
        const float x = 44.0f + 20.0f * static_cast<float>(i);
        c.Line({x, 18}, {x, 46}, 6, Color{0, 0, 0, 0.25f});
      }
    });
  }
  {
    Paint(kParticle, 64, 64, [=](ShapeCanvas& c) {
      c.FillCircle({32, 32}, 20, kWhite);
      c.Blur(6);
    });
  }
  Icons();
}

namespace {

// A symbol is drawn twice: its outline grown by `grow` pixels in the rim's colour, then as
// it is in the fill; its details go on top.
using SymbolOutline = void (*)(ShapeCanvas& c, float s, float grow, const Color& col);
using SymbolDetails = void (*)(ShapeCanvas& c, float s, const Color& rim);

struct SymbolArt {
  const char* name;
  SymbolOutline outline;
  SymbolDetails details;
};

void CrossOutline(ShapeCanvas& c, float s, float g, const Color& col) {
  c.FillRoundedRect({s * 0.12f - g, s * 0.36f - g}, {s * 0.88f + g, s * 0.64f + g}, s * 0.05f + g, col);
  c.FillRoundedRect({s * 0.36f - g, s * 0.12f - g}, {s * 0.64f + g, s * 0.88f + g}, s * 0.05f + g, col);
}

// An open-ended spanner lying corner to corner: a handle and a round head with its jaw cut
// out towards the top right corner (the cut narrowed by the rim's width on the rim's layer).
void SpannerOutline(ShapeCanvas& c, float s, float g, const Color& col) {
  c.Line({s * 0.17f, s * 0.17f}, {s * 0.62f, s * 0.62f}, s * 0.17f + 2.0f * g, col);
  c.FillCircle({s * 0.66f, s * 0.66f}, s * 0.24f + g, col);
  c.SetErase(true);
  c.Line({s * 0.76f, s * 0.76f}, {s * 1.0f, s * 1.0f}, s * 0.2f - 2.0f * g, col);
  c.SetErase(false);
}

// Three logs seen end on, two below and one on top.
void LogsOutline(ShapeCanvas& c, float s, float g, const Color& col) {
  for (const Vec2 at : {Vec2(0.29f, 0.29f), Vec2(0.71f, 0.29f), Vec2(0.5f, 0.65f)})
    c.FillCircle(at * s, s * 0.2f + g, col);
}
void LogsDetails(ShapeCanvas& c, float s, const Color&) {
  const Color ring{0, 0, 0, 0.35f};
  for (const Vec2 at : {Vec2(0.29f, 0.29f), Vec2(0.71f, 0.29f), Vec2(0.5f, 0.65f)}) {
    c.FillRing(at * s, s * 0.12f, s * 0.035f, ring);
    c.FillCircle(at * s, s * 0.035f, ring);
  }
}

// An upright cell with its terminal on top and a bolt across it.
void BatteryOutline(ShapeCanvas& c, float s, float g, const Color& col) {
  c.FillRoundedRect({s * 0.24f - g, s * 0.06f - g}, {s * 0.76f + g, s * 0.82f + g}, s * 0.08f + g, col);
  c.FillRoundedRect({s * 0.38f - g, s * 0.78f - g}, {s * 0.62f + g, s * 0.94f + g}, s * 0.03f + g, col);
}
void BatteryDetails(ShapeCanvas& c, float s, const Color& rim) {
  c.FillPolygon({{s * 0.58f, s * 0.74f},
                 {s * 0.33f, s * 0.42f},
                 {s * 0.48f, s * 0.42f},
                 {s * 0.42f, s * 0.13f},
                 {s * 0.67f, s * 0.47f},
                 {s * 0.52f, s * 0.47f}},
                rim);
}

// An apple: two lobes, a stem and a leaf.
void AppleOutline(ShapeCanvas& c, float s, float g, const Color& col) {
  c.FillCircle({s * 0.37f, s * 0.40f}, s * 0.27f + g, col);
  c.FillCircle({s * 0.63f, s * 0.40f}, s * 0.27f + g, col);
  c.Line({s * 0.50f, s * 0.62f}, {s * 0.54f, s * 0.85f}, s * 0.07f + 2.0f * g, col);
  c.Line({s * 0.60f, s * 0.80f}, {s * 0.78f, s * 0.88f}, s * 0.11f + 2.0f * g, col);
}
void AppleDetails(ShapeCanvas& c, float s, const Color&) {
  c.FillCircle({s * 0.30f, s * 0.50f}, s * 0.06f, Color{1, 1, 1, 0.55f});
}

const SymbolArt kSymbols[] = {
    {"medical-cross", CrossOutline, nullptr}, {"spanner", SpannerOutline, nullptr},
    {"logs", LogsOutline, LogsDetails},       {"battery", BatteryOutline, BatteryDetails},
    {"apple", AppleOutline, AppleDetails},
};

const SymbolArt* FindSymbol(std::string_view name) {
  for (const SymbolArt& a : kSymbols)
    if (name == a.name) return &a;
  return nullptr;
}

}  // namespace

const std::vector<std::string>& SymbolNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const SymbolArt& a : kSymbols) out.emplace_back(a.name);
    return out;
  }();
  return names;
}

bool IsSymbol(std::string_view symbol) { return FindSymbol(symbol) != nullptr; }

bool RegisterSymbol(const std::string& name, std::string_view symbol, int size, const Color& fill) {
  const SymbolArt* art = FindSymbol(symbol);
  if (!art) return false;
  const int n = std::max(16, size);
  Paint(name, n, n, [art, fill, n](ShapeCanvas& c) {
    const float s = static_cast<float>(n);
    const Color rim{1, 1, 1, 1};
    // The fill on a layer of its own, so that a cut in the outline (the spanner's jaw) takes
    // away only that layer's paint and the rim still lines it.
    ShapeCanvas body(n, n);
    art->outline(c, s, s * 0.045f, rim);
    art->outline(body, s, 0.0f, Color{fill.r, fill.g, fill.b, 1.0f});
    c.DrawOver(body);
    if (art->details) art->details(c, s, rim);
  });
  return true;
}

void RegisterDistanceSprite(const std::string& name, int width, int height, DistanceShape shape, DistanceShade shade) {
  const int w = std::max(1, width), h = std::max(1, height);
  Sprite s;
  s.name = name;
  s.width = w;
  s.height = h;
  s.painter = [w, h, shape = std::move(shape), shade = std::move(shade)] {
    // Shape units per pixel on the short side, inverted: a distance times this is in pixels.
    const float pixelsPerUnit = static_cast<float>(std::min(w, h)) * 0.5f;
    auto round = [](float v) { return static_cast<uint8_t>(std::lround(Math::Clamp01(v) * 255.0f)); };
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), shade ? 0 : 255);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Vec2 p((static_cast<float>(x) + 0.5f) / static_cast<float>(w) * 2.0f - 1.0f,
                     (static_cast<float>(y) + 0.5f) / static_cast<float>(h) * 2.0f - 1.0f);
        const float d = shape(p);
        const float cover = Cover(d * pixelsPerUnit);
        uint8_t* px = &rgba[static_cast<size_t>((y * w + x) * 4)];
        if (!shade) {
          // Tinted pictures keep their coverage's floor: a barely touched pixel stays clear.
          px[3] = static_cast<uint8_t>(cover * 255.0f);
          continue;
        }
        if (cover <= 0.0f) continue;
        const Color c = shade(d);
        px[0] = round(c.r), px[1] = round(c.g), px[2] = round(c.b), px[3] = round(cover);
      }
    return rgba;
  };
  Sprites::Register(std::move(s));
}

void RegisterHudOnce() {
  // Two names stand for the whole set: if either is absent, everything is drawn again.
  if (!Sprites::Find(kRounded) || !Sprites::Find(kParticle)) RegisterHud();
}

void RegisterPortrait(const std::string& name, const PortraitLook& look, int size) {
  const int n = std::max(16, size);
  Paint(name, n, n, [look, s = static_cast<float>(n)](ShapeCanvas& c) {
    c.FillRoundedRect({0, 0}, {s, s}, s * 0.22f, look.background);
    // Shoulders in the outfit's colour, the neck, the head and the hair.
    c.FillRoundedRect({s * 0.14f, -s * 0.2f}, {s * 0.86f, s * 0.30f}, s * 0.22f, look.outfit);
    c.FillRoundedRect({s * 0.43f, s * 0.22f}, {s * 0.57f, s * 0.40f}, s * 0.04f, look.skin);
    const Vec2 head{s * 0.5f, s * 0.54f};
    const float hr = s * 0.21f;
    if (look.headwear == "bun") c.FillCircle(head + Vec2(0.0f, hr * 1.05f), hr * 0.45f, look.hair);
    c.FillCircle(head + Vec2(0.0f, hr * 0.12f), hr * 1.08f, look.hair);
    c.FillCircle(head - Vec2(0.0f, hr * 0.05f), hr, look.skin);
    const Color eye = Color::Hex(0x2B2B2B);
    c.FillCircle(head + Vec2(-hr * 0.38f, hr * 0.05f), hr * 0.11f, eye);
    c.FillCircle(head + Vec2(hr * 0.38f, hr * 0.05f), hr * 0.11f, eye);
    c.FillArc(head - Vec2(0.0f, hr * 0.1f), hr * 0.5f, hr * 0.1f, 200.0f, 340.0f, Color::Hex(0x8A3A2A));
    const Vec2 top = head + Vec2(0.0f, hr * 0.55f);
    if (look.headwear == "cap" || look.headwear == "nurse") {
      c.FillRoundedRect(top - Vec2(hr * 0.9f, 0.0f), top + Vec2(hr * 0.9f, hr * 0.55f), hr * 0.2f,
                        look.headwear == "nurse" ? kWhite : look.outfit);
      if (look.headwear == "nurse") {
        const Color red = Color::Hex(0xE23B3B);
        c.FillRoundedRect(top + Vec2(-hr * 0.08f, hr * 0.08f), top + Vec2(hr * 0.08f, hr * 0.47f), 0.0f, red);
        c.FillRoundedRect(top + Vec2(-hr * 0.2f, hr * 0.2f), top + Vec2(hr * 0.2f, hr * 0.35f), 0.0f, red);
      }
    } else if (look.headwear == "hardhat") {
      c.FillArc(top - Vec2(0.0f, hr * 0.15f), hr * 1.0f, hr * 1.0f, 0.0f, 180.0f, Color::Hex(0xFFD34D));
      c.FillRoundedRect(top - Vec2(hr * 1.2f, hr * 0.2f), top + Vec2(hr * 1.2f, hr * 0.02f), hr * 0.1f,
                        Color::Hex(0xF2B800));
    } else if (look.headwear == "chef") {
      c.FillCircle(top + Vec2(-hr * 0.45f, hr * 0.55f), hr * 0.5f, kWhite);
      c.FillCircle(top + Vec2(hr * 0.45f, hr * 0.55f), hr * 0.5f, kWhite);
      c.FillCircle(top + Vec2(0.0f, hr * 0.8f), hr * 0.55f, kWhite);
      c.FillRoundedRect(top - Vec2(hr * 0.8f, hr * 0.1f), top + Vec2(hr * 0.8f, hr * 0.5f), hr * 0.1f, kWhite);
    }
  });
}

// A short side of 64 wants a radius of 16, so the multiplier is 32 / 16 = 2. Below 4 units the
// radius is held at 1, which caps the multiplier at 32 and avoids dividing by zero.
float RoundedMultiplier(float shortSide) {
  const float radius = std::max(1.0f, shortSide * 0.25f);
  return kRoundedRadius / radius;
}

}  // namespace ShapeSprites
}  // namespace sky
