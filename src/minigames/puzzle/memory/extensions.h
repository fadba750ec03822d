#pragma once
// Extensions::Shuffle: an in-place Fisher-Yates shuffle fed one byte per draw by the strong random source.
//
// A byte is accepted only below n * (255 div n), so every index k = b mod n is equally likely. The bound
// uses 255, not 256: for n = 2 the bytes 254 and 255 are drawn again. Tests and --seed runs replace the
// kernel's bytes by the engine's seeded stand-in (SecureRandom), so a board dealt from a seed replays.

#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/random.h"

namespace brimble::Extensions {

// The longest list the byte bound can shuffle: from 256 on, 255 div n is 0 and no byte would ever do.
inline constexpr size_t kMaxShuffleLength = 255;

// `nextByte()` gives one random byte per call.
template <class List, class ByteSource>
void Shuffle(List& list, ByteSource&& nextByte) {
  size_t n = list.size();
  if (n > kMaxShuffleLength) {
    // Drawing for ever would hang the game: leave such a list as it is and say so.
    Log::Warning("Shuffle: a list of {} elements is too long to shuffle (at most {})", n, kMaxShuffleLength);
    return;
  }
  while (n > 1) {
    const auto bound = static_cast<unsigned>(n * (255 / n));
    unsigned b = 0;
    do b = static_cast<uint8_t>(nextByte());
    while (b >= bound);
    const size_t k = b % n;
    n -= 1;
    using std::swap;
    swap(list[k], list[n]);
  }
}

template <class List>
void Shuffle(List& list) {
  Shuffle(list, [] { return SecureRandom::Byte(); });
}

}  // namespace brimble::Extensions
