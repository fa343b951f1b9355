/*
 * Publishes the label's fields to reflection after those of Graphic, and summarises a label as its
 * string.
 */
#include "engine/ui/Text.h"

namespace sky {

void Text::Reflect(Reflector<Text>& r) {
  r.Base<Graphic>()
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("font", &Text::font)
      .Summary([](Text& t) { return Json(t.text); });
}

}  // namespace sky
