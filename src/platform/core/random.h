#pragma once
// One seedable source of game randomness (--seed), and a cryptographic byte source.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/core/math.h"

namespace brimble {

// xoshiro256** seeded through splitmix64: fast, small state, good statistics.
class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t Next();
  // Uniform in [0, bound); unbiased.
  uint64_t Below(uint64_t bound);
  float NextFloat();  // [0, 1)

 private:
  uint64_t state_[4];
};

// The game's random numbers, reached through the running engine.
namespace Random {
void InitState(uint64_t seed);
// Integers: min inclusive, max exclusive; when max <= min, min.
int Range(int min, int max);
// Floats: both ends inclusive.
float Range(float min, float max);
float value();  // [0, 1]
Vector2 insideUnitCircle();
Vector3 onUnitSphere();
RandomSource& Source();
}  // namespace Random

// Bytes from the kernel's cryptographic generator (getrandom), unless the running engine holds a seeded
// stand-in (Engine::UseSeededSecureBytes: tests and --seed runs), so that what is shuffled from them replays.
// The stand-in's bytes are not secret; nothing that must be secret comes from here while one is in use.
namespace SecureRandom {
void Fill(std::span<std::byte> out);
uint8_t Byte();
}  // namespace SecureRandom

}  // namespace brimble
