#include "platform/core/random.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/core/engine.h"

namespace brimble {
namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Tests and tools may use Random without an engine; they share this fallback source.
RandomSource& Fallback() {
  static RandomSource source;
  return source;
}
}  // namespace

void RandomSource::Seed(uint64_t seed) {
  // SplitMix advances the local copy of seed, so the four words differ and even seed 0 cannot give
  // an all-zero state, which Next would never leave.
  for (auto& word : state_) word = SplitMix(seed);
}

uint64_t RandomSource::Next() {
  const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

uint64_t RandomSource::Below(uint64_t bound) {
  if (bound <= 1) return 0;
  // Draws from the incomplete last group would favour small remainders. For bound 10 the limit
  // ends in 610 and draws ending in 610 to 615 are thrown away.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
  uint64_t x;
  do x = Next();
  while (x >= limit);
  return x % bound;
}

float RandomSource::NextFloat() { return static_cast<float>(Next() >> 40) * (1.f / 16777216.f); }

RandomSource& Random::Source() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->random() : Fallback();
}

void Random::InitState(uint64_t seed) { Source().Seed(seed); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first because max - min can overflow int. For -2 and 3 the span is 5, and a draw of 4
  // gives 2.
  const auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(Source().Below(span)));
}

float Random::Range(float min, float max) {
  // Scaling by 2^24 - 1, not 2^24, lets the largest draw reach 1.
  const float t = static_cast<float>(Source().Next() >> 40) * (1.f / 16777215.f);
  return min + (max - min) * t;
}

float Random::value() { return Range(0.f, 1.f); }

Vector2 Random::insideUnitCircle() {
  const float angle = Range(0.f, 2.f * Mathf::PI);
  // The square root spreads points evenly by area: a quarter of them fall within radius 0.5.
  const float radius = std::sqrt(value());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 Random::onUnitSphere() {
  const float z = Range(-1.f, 1.f);
  const float angle = Range(0.f, 2.f * Mathf::PI);
  const float r = std::sqrt(std::max(0.f, 1.f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

void SecureRandom::Fill(std::span<std::byte> out) {
  if (Engine* engine = Engine::TryCurrent(); engine && engine->seededSecureBytes()) {
    RandomSource& standIn = *engine->seededSecureBytes();
    for (std::byte& b : out) b = static_cast<std::byte>(standIn.Next() >> 56);
    return;
  }
  size_t filled = 0;
  while (filled < out.size()) {
    // getrandom may return fewer bytes than asked for, so the loop continues from what is filled.
    const ssize_t got = getrandom(out.data() + filled, out.size() - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::string("getrandom failed: ") + std::strerror(errno));
    }
    filled += static_cast<size_t>(got);
  }
}

uint8_t SecureRandom::Byte() {
  std::byte b{};
  Fill(std::span(&b, 1));
  return static_cast<uint8_t>(b);
}

}  // namespace brimble
