/*
 * Computes easing curves from closed formulas and finds them by name. Evaluate clamps the time
 * first, so the formulas only deal with 0 to 1. Most in-out curves are built by InOut from their
 * in-curve, and the bounce family all comes from OutBounce by mirroring.
 */
#include "platform/motion/easing.h"

#include <cctype>
#include <cmath>
#include <string>

namespace brimble {
namespace {
constexpr float kPi = 3.14159265358979f;
// Sets how far the back curves swing out: with this value InBack dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;

// Four parabolas with the same steepness. As n equals d squared, each meets the next at exactly 1:
// at t = 1 / 2.75 the first gives 7.5625 / 7.5625. The comma shifts t to the centre of its
// parabola before the result is computed.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) return t -= 1.5f / d, n * t * t + 0.75f;
  if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
  return t -= 2.625f / d, n * t * t + 0.984375f;
}

float InElastic(float t) {
  // The ends are pinned because the formula misses 0 at the start by about 0.0005; OutElastic
  // misses 1 at its end by as much.
  if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
  return -std::pow(2.f, 10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * (2.f * kPi / 3.f));
}

float OutElastic(float t) {
  if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
  return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * (2.f * kPi / 3.f)) + 1.f;
}

// In-out curves: the in-curve on the first half, its mirror on the second.
template <class In>
float InOut(float t, In in) {
  // With a square as the in-curve, t = 0.25 gives 0.125 and t = 0.75 gives 0.875. The halves join
  // at 0.5 only if in(1) is 1.
  return t < 0.5f ? in(2.f * t) / 2.f : 1.f - in(2.f - 2.f * t) / 2.f;
}
}  // namespace

float Evaluate(Ease ease, float t) {
  t = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.f - (1.f - t) * (1.f - t);
    case Ease::InOutQuad: return InOut(t, [](float x) { return x * x; });
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.f - std::pow(1.f - t, 3.f);
    case Ease::InOutCubic: return InOut(t, [](float x) { return x * x * x; });
    case Ease::InSine: return 1.f - std::cos(t * kPi / 2.f);
    case Ease::OutSine: return std::sin(t * kPi / 2.f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.f) / 2.f;
    // Without the special case the curve would start at 2^-10, not at 0; OutExpo has the same gap
    // at its end.
    case Ease::InExpo: return t <= 0.f ? 0.f : std::pow(2.f, 10.f * t - 10.f);
    case Ease::OutExpo: return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo:
      return InOut(t, [](float x) { return x <= 0.f ? 0.f : std::pow(2.f, 10.f * x - 10.f); });
    case Ease::InBack: return (kBack + 1.f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1.f;
      return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
      return InOut(t, [](float x) { return (kBack + 1.f) * x * x * x - kBack * x * x; });
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::InOutElastic: return InOut(t, InElastic);
    // Turned by half a circle: time and progress both run backwards through OutBounce.
    case Ease::InBounce: return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(t, [](float x) { return 1.f - OutBounce(1.f - x); });
  }
  // Reached only by a value outside the enum, which then acts as Linear.
  return t;
}

Ease EaseFromName(std::string_view raw) {
  std::string name;
  for (char c : raw) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Strips the prefix only at the very start: "easeOutBack" becomes "outback".
  if (name.rfind("ease", 0) == 0) name = name.substr(4);
  static const std::pair<const char*, Ease> kNames[] = {
      {"linear", Ease::Linear},       {"inquad", Ease::InQuad},         {"outquad", Ease::OutQuad},
      {"inoutquad", Ease::InOutQuad}, {"incubic", Ease::InCubic},       {"outcubic", Ease::OutCubic},
      {"inoutcubic", Ease::InOutCubic}, {"insine", Ease::InSine},       {"outsine", Ease::OutSine},
      {"inoutsine", Ease::InOutSine}, {"inexpo", Ease::InExpo},         {"outexpo", Ease::OutExpo},
      {"inoutexpo", Ease::InOutExpo}, {"inback", Ease::InBack},         {"outback", Ease::OutBack},
      {"inoutback", Ease::InOutBack}, {"inelastic", Ease::InElastic},   {"outelastic", Ease::OutElastic},
      {"inoutelastic", Ease::InOutElastic}, {"inbounce", Ease::InBounce}, {"outbounce", Ease::OutBounce},
      {"inoutbounce", Ease::InOutBounce},
  };
  for (const auto& [n, e] : kNames)
    if (name == n) return e;
  // An unknown name gives Linear, not kDefaultEase, which is OutQuad.
  return Ease::Linear;
}

}  // namespace brimble
