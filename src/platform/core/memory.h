#pragma once
// How the process hands freed memory back. glibc keeps a freed block of a megabyte or more in its heap
// once it has freed one such block (its mmap threshold follows the largest block freed, up to 32 MB), so
// a synthesised tune's scratch buffers and a scene's generated art stay resident long after they are gone:
// a session's resident size only ever grew, scene by scene. A fixed threshold sends every large block
// straight back to the system when it is freed, at the cost of fresh pages on its next allocation.

namespace brimble {

// Once per process; later calls change nothing. A no-op where the C library is not glibc.
void ReturnLargeFreedBlocksToSystem();

}  // namespace brimble
