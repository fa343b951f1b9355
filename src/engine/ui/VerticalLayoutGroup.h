#pragma once
// A column layout (declared with the other layouts in LayoutGroup.h).
#include "engine/ui/LayoutGroup.h"
