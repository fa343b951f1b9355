/*
 * Lists the effects' fields by name for reflection; Outline has no sprite or spread to list.
 */
#include "engine/ui/Shadow.h"

namespace sky {

void Shadow::Reflect(Reflector<Shadow>& r) {
  r.Field("effectColor", &Shadow::effectColor)
      .Field("effectDistance", &Shadow::effectDistance)
      .Field("sprite", &Shadow::sprite)
      .Field("spread", &Shadow::spread);
}

void Outline::Reflect(Reflector<Outline>& r) {
  r.Field("effectColor", &Outline::effectColor).Field("effectDistance", &Outline::effectDistance);
}

}  // namespace sky
