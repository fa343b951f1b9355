#pragma once
// Easing curves: map a tween's linear progress t in [0, 1] to the eased progress. Every curve
// gives 0 at t = 0 and 1 at t = 1; the back curves overshoot in between.
#include "engine/Reflect.h"

namespace sky {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack
};

SKY_ENUM_NAMES(Ease, {Ease::Linear, "Linear"}, {Ease::InSine, "InSine"}, {Ease::OutSine, "OutSine"},
               {Ease::InOutSine, "InOutSine"}, {Ease::InQuad, "InQuad"}, {Ease::OutQuad, "OutQuad"},
               {Ease::InOutQuad, "InOutQuad"}, {Ease::InCubic, "InCubic"}, {Ease::OutCubic, "OutCubic"},
               {Ease::InOutCubic, "InOutCubic"}, {Ease::InExpo, "InExpo"}, {Ease::OutExpo, "OutExpo"},
               {Ease::InOutExpo, "InOutExpo"}, {Ease::InBack, "InBack"}, {Ease::OutBack, "OutBack"},
               {Ease::InOutBack, "InOutBack"});

// Eased progress for linear progress t; t is clamped to [0, 1] first.
float EaseValue(Ease ease, float t);

}  // namespace sky
