/*
 * Paints each caller's portrait and synthesises their voice chirp from the values in a CallerLook.
 * RegisterAll drives it: for each caller, Portrait layers shapes on a Canvas and turns it into a
 * Sprite, Voice computes an AudioClip, and both are registered. Shapes are signed-distance
 * functions in pixels, negative inside, so min joins two of them and max keeps only their overlap.
 * Portrait positions are fractions of the canvas side with y pointing up, so the drawing scales
 * with the requested size. Later fills cover earlier ones, which makes the order of the calls part
 * of the picture.
 */
#include "game/cargo/CallerLook.h"

#include <algorithm>
#include <cmath>

namespace sky {

// Voice stores the clip under this name and the order file's check compares line audio with it, so
// both must keep using this one method.
std::string CallerLook::VoiceName() const { return "voice_" + name; }

namespace CallerArt {
namespace {

// Paints into straight RGBA with soft (anti-aliased) edges from a signed distance.
struct Canvas {
  int size;
  std::vector<float> px;  // rgba, rows bottom-up
  // Starts fully transparent, so whatever no shape covers stays see-through in the sprite.
  explicit Canvas(int s) : size(s), px(static_cast<size_t>(s) * s * 4, 0.0f) {}

  // `inside(x, y)` answers the signed distance in pixels (negative inside).
  template <typename F>
  void Fill(const Color& c, F distance) {
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // Sampled at the pixel's centre, hence the half-pixel offsets.
        const float d = distance(x + 0.5f, y + 0.5f);
        // The edge fades over one pixel: d = -0.5 or less gives full cover, d = 0 gives half and d
        // = 0.5 or more gives none. The colour's own alpha then scales the result.
        const float cover = std::clamp(0.5f - d, 0.0f, 1.0f) * c.a;
        if (cover <= 0.0f) continue;
        float* p = &px[(static_cast<size_t>(y) * size + x) * 4];
        // Source-over blending for straight alpha. Painting cover 0.5 over alpha 0.5 gives 0.5 +
        // 0.5 * 0.5 = 0.75.
        const float a = cover + p[3] * (1.0f - cover);
        for (int k = 0; k < 3; ++k) {
          const float src = k == 0 ? c.r : k == 1 ? c.g : c.b;
          // The weighted colours are divided by the new alpha because the canvas keeps colour
          // unmultiplied; without that, soft edges over transparent pixels would turn dark.
          p[k] = a > 0.0f ? (src * cover + p[k] * p[3] * (1.0f - cover)) / a : 0.0f;
        }
        p[3] = a;
      }
  }
  Sprite ToSprite(const std::string& name) const {
    Sprite s;
    s.name = name;
    s.width = s.height = size;
    s.rgba.resize(px.size());
    for (size_t i = 0; i < px.size(); ++i)
      s.rgba[i] = static_cast<uint8_t>(std::lround(std::clamp(px[i], 0.0f, 1.0f) * 255.0f));
    return s;
  }
};

float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
// An approximate distance: zero on the outline and exact when rx equals ry. Along the longer axis
// it comes out too small, so the soft edge is wider there: with rx 20 and ry 10, a point 1 pixel
// outside gives 0.5.
float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
  const float k = std::hypot((x - cx) / rx, (y - cy) / ry);
  return (k - 1.0f) * std::min(rx, ry);
}
// Shrinks the box by the radius, measures the distance to that inner box and subtracts the radius
// again, which rounds the corners. For a box from 0 to 10 with radius 2, the centre gives -3 - 2 =
// -5, the true distance to the edge.
float Box(float x, float y, float x0, float y0, float x1, float y1, float radius) {
  const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
  const float hx = (x1 - x0) * 0.5f - radius, hy = (y1 - y0) * 0.5f - radius;
  const float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace

Sprite Portrait(const CallerLook& look, int size) {
  // At least 8 pixels a side, so a zero or negative size still yields a valid sprite.
  Canvas c(std::max(size, 8));
  const float s = static_cast<float>(c.size);
  const float mid = s * 0.5f;
  // Everything is clipped to the round backdrop by drawing inside it only.
  auto inDisc = [&](float d, float x, float y) { return std::max(d, Circle(x, y, mid, mid, s * 0.48f)); };
  c.Fill(look.background, [&](float x, float y) { return Circle(x, y, mid, mid, s * 0.48f); });
  // Shoulders and shirt.
  c.Fill(look.shirt,
         [&](float x, float y) { return inDisc(Ellipse(x, y, mid, s * 0.02f, s * 0.36f, s * 0.30f), x, y); });
  // The neck reaches up to 0.36 of the height while the head starts at 0.32, so the head, painted
  // later, hides the joint.
  c.Fill(Shade(look.skin, 0.9f), [&](float x, float y) {
    return inDisc(Box(x, y, mid - s * 0.07f, s * 0.22f, mid + s * 0.07f, s * 0.36f, 2.0f), x, y);
  });
  // Hair behind the head, the head, eyes and a smile.
  c.Fill(look.hair, [&](float x, float y) { return Ellipse(x, y, mid, s * 0.56f, s * 0.22f, s * 0.23f); });
  c.Fill(look.skin, [&](float x, float y) { return Ellipse(x, y, mid, s * 0.52f, s * 0.18f, s * 0.20f); });
  // A second, flatter hair ellipse over the forehead; the larger one before the head shows only
  // around its outline.
  c.Fill(look.hair, [&](float x, float y) { return Ellipse(x, y, mid, s * 0.66f, s * 0.18f, s * 0.08f); });
  const Color eye = Color::Hex(0x1F2A44);
  for (float side : {-1.0f, 1.0f})
    c.Fill(eye, [&](float x, float y) { return Circle(x, y, mid + side * s * 0.07f, s * 0.53f, s * 0.022f); });
  // The absolute value turns the circle into a thin ring, and the max with y - 0.46 s keeps only
  // its lower arc, which reads as a smile.
  c.Fill(Shade(look.skin, 0.6f), [&](float x, float y) {
    return std::max(std::abs(Circle(x, y, mid, s * 0.50f, s * 0.07f)) - s * 0.012f, y - s * 0.46f);
  });
  // The hat tells the caller's job at a glance.
  switch (look.hat) {
    case CallerHat::None:
      break;
    case CallerHat::Nurse:
      c.Fill(Color::Hex(0xFFFFFF),
             [&](float x, float y) { return Box(x, y, mid - s * 0.15f, s * 0.68f, mid + s * 0.15f, s * 0.80f, 3.0f); });
      // Two crossing bars joined with min, painted as one shape.
      c.Fill(Color::Hex(0xE23B3B), [&](float x, float y) {
        return std::min(Box(x, y, mid - s * 0.015f, s * 0.695f, mid + s * 0.015f, s * 0.785f, 0.0f),
                        Box(x, y, mid - s * 0.045f, s * 0.725f, mid + s * 0.045f, s * 0.755f, 0.0f));
      });
      break;
    case CallerHat::HardHat:
      // The max cuts the ellipse off below 0.65 of the height, leaving a dome; the brim painted
      // next spans 0.63 to 0.67 and hides the cut.
      c.Fill(Color::Hex(0xFFD34D), [&](float x, float y) {
        return std::max(Ellipse(x, y, mid, s * 0.66f, s * 0.21f, s * 0.16f), s * 0.65f - y);
      });
      c.Fill(Color::Hex(0xF2B500),
             [&](float x, float y) { return Box(x, y, mid - s * 0.25f, s * 0.63f, mid + s * 0.25f, s * 0.67f, 2.0f); });
      break;
    case CallerHat::Chef:
      c.Fill(Color::Hex(0xFFFFFF), [&](float x, float y) {
        return std::min({Circle(x, y, mid - s * 0.09f, s * 0.82f, s * 0.09f),
                         Circle(x, y, mid + s * 0.09f, s * 0.82f, s * 0.09f), Circle(x, y, mid, s * 0.86f, s * 0.1f),
                         Box(x, y, mid - s * 0.16f, s * 0.66f, mid + s * 0.16f, s * 0.80f, 2.0f)});
      });
      break;
    case CallerHat::Captain:
      c.Fill(Color::Hex(0x1F2A44),
             [&](float x, float y) { return Box(x, y, mid - s * 0.2f, s * 0.68f, mid + s * 0.2f, s * 0.80f, 4.0f); });
      c.Fill(Color::Hex(0x111827), [&](float x, float y) {
        return Box(x, y, mid - s * 0.22f, s * 0.645f, mid + s * 0.22f, s * 0.685f, 2.0f);
      });
      c.Fill(Color::Hex(0xFFB400), [&](float x, float y) { return Circle(x, y, mid, s * 0.74f, s * 0.03f); });
      break;
    case CallerHat::Beanie:
      c.Fill(Color::Hex(0x5AA64F), [&](float x, float y) {
        return std::max(Ellipse(x, y, mid, s * 0.67f, s * 0.2f, s * 0.15f), s * 0.64f - y);
      });
      c.Fill(Color::Hex(0xFFFFFF), [&](float x, float y) { return Circle(x, y, mid, s * 0.83f, s * 0.04f); });
      break;
  }
  return c.ToSprite(look.name);
}

AudioClip Voice(const CallerLook& look) {
  AudioClip clip;
  clip.name = look.VoiceName();
  clip.sampleRate = 22050;
  // Even at the upper limit the second syllable's overtone is 2000 * 1.5 * 2 = 6000 Hz, well under
  // half the sample rate, so it cannot alias.
  const float pitch = std::clamp(look.voicePitch, 80.0f, 2000.0f);
  // Two short syllables, the second a fifth up, with a squelch of radio noise before them.
  const int n = clip.sampleRate * 45 / 100;
  clip.samples.resize(static_cast<size_t>(n));
  // A fixed seed makes the noise the same on each call; the unsigned arithmetic wraps by design.
  uint32_t noise = 0x9E3779B9u;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / clip.sampleRate;
    float v = 0.0f;
    if (t < 0.05f) {
      noise = noise * 1664525u + 1013904223u;
      // The top 23 bits give a value from 0 up to 1, shifted and scaled to at most 0.125 either
      // way, then faded to nothing at 0.05 s.
      v = ((noise >> 9) / static_cast<float>(1u << 23) - 0.5f) * 0.25f * (1.0f - t / 0.05f);
    } else {
      const float u = t - 0.05f;
      const bool second = u >= 0.2f;
      const float local = second ? u - 0.2f : u;
      const float f = pitch * (second ? 1.5f : 1.0f);
      // A half sine over 0.18 s brings each syllable in and out from silence, which avoids clicks
      // and leaves a 0.02 s gap before the second starts.
      const float env = std::sin(Math::Pi * std::clamp(local / 0.18f, 0.0f, 1.0f));
      v = 0.35f * env * std::sin(2.0f * Math::Pi * f * local) + 0.1f * env * std::sin(4.0f * Math::Pi * f * local);
    }
    clip.samples[static_cast<size_t>(i)] = v;
  }
  return clip;
}

void RegisterAll(const std::vector<CallerLook>& callers, int portraitSize) {
  for (const CallerLook& c : callers) {
    Sprites::Register(Portrait(c, portraitSize));
    AudioClips::Register(Voice(c));
  }
}

}  // namespace CallerArt

}  // namespace sky
