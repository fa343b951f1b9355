#pragma once
// A picture on the canvas: a sprite by name, tinted; optionally drawn only in part (fill).
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprites.h"

#include <string>

namespace sky {

enum class ImageType { Simple, Sliced, Tiled, Filled };
SKY_ENUM_NAMES(ImageType, {ImageType::Simple, "Simple"}, {ImageType::Sliced, "Sliced"}, {ImageType::Tiled, "Tiled"},
               {ImageType::Filled, "Filled"});

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
SKY_ENUM_NAMES(FillMethod, {FillMethod::Horizontal, "Horizontal"}, {FillMethod::Vertical, "Vertical"},
               {FillMethod::Radial90, "Radial90"}, {FillMethod::Radial180, "Radial180"},
               {FillMethod::Radial360, "Radial360"});

class Image final : public Graphic {
  SKY_COMPONENT(Image)

  std::string sprite;  // name in Sprites; empty draws a plain rectangle of the colour
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1.0f;  // 0..1, used when type is Filled
  int fillOrigin =
      0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial360: 0 bottom, 1 right, 2 top, 3 left
  bool fillClockwise = true;
  bool preserveAspect = false;
  // Sliced images: the sprite's border pixels are drawn at border / this many canvas units
  // (larger: smaller corners).
  float pixelsPerUnitMultiplier = 1.0f;

  // The registered sprite of that name, or null.
  const Sprite* FindSprite() const { return sprite.empty() ? nullptr : Sprites::Find(sprite); }
  // Sets fillAmount clamped into 0..1 (the field itself may be written freely; drawing clamps).
  void SetFillAmount(float v) { fillAmount = Math::Clamp01(v); }
  // Resizes the element to the sprite's size in pixels; without a sprite nothing changes.
  void SetNativeSize();

  static void Reflect(Reflector<Image>& r);
};

}  // namespace sky
