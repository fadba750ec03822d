#pragma once
// "AdShowcase": a developer's stage for the ad layer. Buttons down the left call the ad manager (banners,
// interstitial, videos, rewarded ads) and a line says what is ready, so every house ad can be seen, tapped
// through and screenshotted (`brimble --scene AdShowcase`).

namespace brimble {

class Engine;

inline constexpr const char* kAdShowcaseScene = "AdShowcase";

void RegisterAdShowcase(Engine& engine);

}  // namespace brimble
