#pragma once
// The languages the desktop's user prefers, most wanted first ("es-ES", "en"), as the system
// reports them; empty when it says nothing.
#include <string>
#include <vector>

namespace sky {

std::vector<std::string> DesktopLocales();

}  // namespace sky
