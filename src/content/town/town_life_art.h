#pragma once
// What moves and shines in the town: little rounded cars with turning wheels, gold coins, the sparkle a
// coin leaves when it is taken, bell buoys at sea and birds on their posts. Looks only: the town builder
// gives them their routes and behaviours.

#include <memory>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace brimble {
class UITweener;
}

namespace brimble::TownArt {

inline constexpr int kCarColours = 4;
inline constexpr float kCarLength = 2.1f;
inline constexpr float kCarWidth = 1.1f;
inline constexpr float kCoinRadius = 0.36f;
inline constexpr std::string_view kCoinSparkle = "Town/CoinSparkle";

struct CarModel {
  Ref<GameObject> car;
  Ref<UITweener> frontWheels, backWheels;  // spinning while the car drives
};

// A car of colour 0..3 (cherry, sky, lemon, mint), its nose along +z, its wheels on y = 0.
CarModel BuildCar(int colour, Transform* parent);

// A standing coin with a heart on each face, drawn on its own object (so it hears when it is seen).
GameObject& BuildCoin(const std::string& name, Transform* parent);

// The pick-up sparkle, registered as the template kCoinSparkle; it goes off each time it is switched on and
// switches itself off (back to the pool) a second later.
void RegisterCoinSparkle(Engine& engine);

// A red-and-white bell buoy that bobs on the water.
GameObject& BuildBuoy(Transform* parent);
// A little round bird on a post.
GameObject& BuildBird(int colour, Transform* parent);

}  // namespace brimble::TownArt
