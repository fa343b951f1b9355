#pragma once
// Pictures drawn from simple shapes, so the screen needs no image files: a small canvas that
// fills circles, rings, rounded boxes, polygons and thick lines with smooth edges, and the
// sprites the HUD is made of (rounded panels and their soft shadows for slicing, discs and
// rings, the button icons, the coin, the guide hand, the fuel dial, callers' portraits).
//
// Every sprite is registered under its name in Sprites (replacing one of the same name);
// shapes meant to be tinted are white, so an Image's colour paints them.
#include "engine/Math.h"
#include "engine/ui/Sprites.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

// A square or oblong picture being drawn: coordinates in pixels, origin bottom-left (the rows
// of a Sprite run bottom-up too). Each shape blends over what is there; edges are covered by
// 4 x 4 samples per pixel.
class ShapeCanvas {
 public:
  ShapeCanvas(int width, int height);

  void FillCircle(Vec2 centre, float radius, const Color& c);
  void FillRing(Vec2 centre, float radius, float width, const Color& c);
  // A box with rounded corners; `radius` is clamped to half the short side.
  void FillRoundedRect(Vec2 min, Vec2 max, float radius, const Color& c);
  // A convex or concave polygon (even-odd rule), corners in order.
  void FillPolygon(const std::vector<Vec2>& corners, const Color& c);
  // A line of this width with round ends.
  void Line(Vec2 a, Vec2 b, float width, const Color& c);
  // An arc of a ring between two angles (degrees, 0 = +x, counter-clockwise).
  void FillArc(Vec2 centre, float radius, float width, float fromDeg, float toDeg, const Color& c);
  // While on, shapes take paint away (by their coverage) instead of adding it.
  void SetErase(bool on) { erase_ = on; }
  // Lays another picture of the same size over this one, as a shape is laid.
  void DrawOver(const ShapeCanvas& top);
  // Blurs the alpha (and colour) with a box blur of this radius, three passes (near Gaussian).
  void Blur(int radius);

  int width() const { return width_; }
  int height() const { return height_; }
  // The picture's bytes as a sprite holds them (straight colour, rows bottom-up).
  std::vector<uint8_t> Bytes() const;
  // The picture as a sprite; `border` (left, bottom, right, top, pixels) for sliced drawing.
  Sprite ToSprite(const std::string& name, Vec4 border = Vec4(0.0f)) const;
  // Straight (not premultiplied) colour of a pixel.
  Color At(int x, int y) const;

 private:
  template <typename Inside>
  void Fill(float x0, float y0, float x1, float y1, const Color& c, Inside inside);
  void Blend(int x, int y, const Color& c, float coverage);
  int width_, height_;
  bool erase_ = false;
  std::vector<float> rgba_;  // premultiplied
};

// The look of a caller's portrait.
struct PortraitLook {
  Color background{0.36f, 0.62f, 0.85f, 1.0f};
  Color skin{0.94f, 0.76f, 0.6f, 1.0f};
  Color hair{0.25f, 0.16f, 0.1f, 1.0f};
  Color outfit{1.0f, 1.0f, 1.0f, 1.0f};
  // "none", "cap", "hardhat", "chef", "nurse" (a cap with a red cross), "bun" (hair up)
  std::string headwear = "none";
};

namespace ShapeSprites {

// The names of the shared sprites made by RegisterHud.
inline constexpr const char* kRounded = "ui/rounded";  // sliced rounded box, radius 32 px
inline constexpr const char* kShadow = "ui/shadow";    // sliced soft shadow of that box
inline constexpr const char* kDisc = "ui/disc";
inline constexpr const char* kDiscShadow = "ui/disc-shadow";
inline constexpr const char* kRing = "ui/ring";
inline constexpr const char* kStickBase = "ui/stick-base";  // the stick's see-through disc in its ring
inline constexpr const char* kCoin = "ui/coin";
inline constexpr const char* kHand = "ui/hand";
inline constexpr const char* kDial = "ui/fuel-dial";             // half dial: ticks and red zone
inline constexpr const char* kNeedle = "ui/needle";              // points up from the bottom centre
inline constexpr const char* kGrip = "ui/grip";                  // the throttle lever's handle
inline constexpr const char* kIconBox = "icon/box";              // cargo
inline constexpr const char* kIconFlame = "icon/flame";          // turbo
inline constexpr const char* kIconBrakes = "icon/brakes";        // two bars
inline constexpr const char* kIconWrench = "icon/wrench";        // edit
inline constexpr const char* kIconClipboard = "icon/clipboard";  // orders
inline constexpr const char* kIconCheck = "icon/check";
inline constexpr const char* kIconCross = "icon/cross";
inline constexpr const char* kIconPlane = "icon/plane";
inline constexpr const char* kIconAuto = "icon/auto";    // a circling arrow
inline constexpr const char* kIconHand = "icon/hand";    // manual landing
inline constexpr const char* kParticle = "fx/particle";  // soft round puff

// Pixels of the rounded box's corner radius: a sliced image draws that corner at
// kRoundedRadius / pixelsPerUnitMultiplier canvas units.
inline constexpr float kRoundedRadius = 32.0f;
// How far the shadow sprite reaches beyond the box it shades, pixels at the same scale.
inline constexpr float kShadowSpread = 24.0f;

// Every sprite above (a second call only replaces them with equal pictures).
void RegisterHud();
// RegisterHud unless the sprites are there already.
void RegisterHudOnce();

// Pictures of things, each with its own outline so that two of them never differ by colour
// alone: "medical-cross", "spanner", "logs", "battery" (with its terminal and a bolt),
// "apple". Each is filled with one colour inside a light rim, which keeps it readable on a
// dark panel, a light one and in grey.
const std::vector<std::string>& SymbolNames();
bool IsSymbol(std::string_view symbol);
// Registers `symbol` under `name`, `size` pixels square (painted when first drawn), filled
// with `fill`; false, registering nothing, for a name that is not a symbol.
bool RegisterSymbol(const std::string& name, std::string_view symbol, int size, const Color& fill);
// A portrait under `name` (the order's caller icon), `size` pixels square.
void RegisterPortrait(const std::string& name, const PortraitLook& look, int size = 128);
// A shape given by its signed distance (negative inside) at a point, both in the picture's
// own units: -1..1 across its width and across its height, y up.
using DistanceShape = std::function<float(Vec2)>;
// The straight colour a shaded picture has at a distance inside its shape (its coverage is
// the alpha, not this colour's).
using DistanceShade = std::function<Color(float)>;
// Registers `name`, `width` x `height` pixels, painted from `shape` when first drawn (until
// then, and always headless, it holds no pixels). The edge is smoothed over one pixel of the
// short side. Without `shade` the picture is white, so an Image's colour tints it; with it,
// each covered pixel takes the shade's colour at its distance and the rest is clear.
void RegisterDistanceSprite(const std::string& name, int width, int height, DistanceShape shape,
                            DistanceShade shade = nullptr);
// The multiplier that gives a sliced rounded box of this short side (canvas units) the
// corner radius of a quarter of it.
float RoundedMultiplier(float shortSide);

}  // namespace ShapeSprites

}  // namespace sky
