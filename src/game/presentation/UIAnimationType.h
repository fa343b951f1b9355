/*
 * Gives each animation an explicit number and a matching text name; a new entry has to be added to
 * both the enum and the name table.
 */
#pragma once
// The stock animations a UIAnimator plays.
#include "engine/Reflect.h"

#include <cstdint>

namespace sky {

enum class UIAnimationType : int32_t { Pulse = 0, Pop = 1, Shake = 2, FadeIn = 3, FadeOut = 4, Scale = 5 };
SKY_ENUM_NAMES(UIAnimationType, {UIAnimationType::Pulse, "Pulse"}, {UIAnimationType::Pop, "Pop"},
               {UIAnimationType::Shake, "Shake"}, {UIAnimationType::FadeIn, "FadeIn"},
               {UIAnimationType::FadeOut, "FadeOut"}, {UIAnimationType::Scale, "Scale"});

}  // namespace sky
