#pragma once
// Effects that make a picture or label stand off what is behind it (the world, mostly), drawn
// by the renderer just before the element itself:
//   Shadow   a copy below and beside it in effectColor. For a picture the copy may be another
//            sprite (a soft, blurred shape), reaching `spread` canvas units beyond the
//            element's rectangle on every side and drawn sliced when the sprite has borders.
//   Outline  for labels: the text drawn around itself at effectDistance, so that white words
//            read on sand and on sky alike.
#include "engine/Component.h"
#include "engine/Math.h"

#include <string>

namespace sky {

class Shadow final : public Component {
  SKY_COMPONENT(Shadow)

  Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  Vec2 effectDistance{1.0f, -1.0f};  // canvas units, +y up
  std::string sprite;                // pictures: drawn instead of the picture's own sprite
  float spread = 0.0f;

  static void Reflect(Reflector<Shadow>& r);
};

class Outline final : public Component {
  SKY_COMPONENT(Outline)

  Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  Vec2 effectDistance{1.0f, -1.0f};

  static void Reflect(Reflector<Outline>& r);
};

}  // namespace sky
