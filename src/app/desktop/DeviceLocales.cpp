/*
 * Copies SDL's list of preferred locales into language tags, keeping its order.
 */
#include "app/desktop/DeviceLocales.h"

#include <SDL.h>

namespace sky {

std::vector<std::string> DesktopLocales() {
  std::vector<std::string> out;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return out;
  // The array ends with an entry whose language is null.
  for (const SDL_Locale* l = locales; l->language; ++l)
    out.push_back(l->country ? std::string(l->language) + "-" + l->country : std::string(l->language));
  // One free releases the strings too, hence the copies above.
  SDL_free(locales);
  return out;
}

}  // namespace sky
