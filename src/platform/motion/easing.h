#pragma once
// Easing curves shared by the tween library and the UI tween components.
// Each maps normalised time t in [0, 1] to progress (0 at t = 0, 1 at t = 1; back and elastic overshoot).

#include <string_view>

namespace brimble {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The curve a tween uses when none is given.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);
// "linear", "inOutQuad", "easeOutBack", ... (case-insensitive, the "ease" prefix optional); Linear if unknown.
Ease EaseFromName(std::string_view name);

}  // namespace brimble
