/*
 * Fixes glibc's mmap and trim thresholds at 1 MiB and 2 MiB, which also stops glibc from adjusting
 * them itself.
 */
#include "platform/core/memory.h"

#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace brimble {

void ReturnLargeFreedBlocksToSystem() {
  static std::once_flag done;
  std::call_once(done, [] {
#if defined(__GLIBC__)
    constexpr int kLargeBlock = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
    mallopt(M_TRIM_THRESHOLD, 2 * kLargeBlock);
#endif
  });
}

}  // namespace brimble
