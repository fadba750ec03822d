// Object identity and the life blocks behind Ref.

#include "platform/core/object.h"

#include <atomic>
#include <cstdlib>

#include "platform/core/log.h"

namespace brimble {

namespace {
std::atomic<uint64_t> g_nextInstanceId{1};
}  // namespace

Object::Object() : life_(new detail::LifeBlock{this, 1}), instanceId_(g_nextInstanceId++) {}

Object::~Object() {
  // Cleared before the object's own count is dropped, because remaining handles keep the block and
  // read this pointer.
  life_->object = nullptr;
  detail::Release(life_);
}

// Null is accepted since empty handles release too; whoever drops the last count, object or
// handle, deletes the block.
void detail::Release(LifeBlock* block) {
  if (block && --block->refs == 0) delete block;
}

[[noreturn]] void detail::DeadReferenceAccess(const char* type) {
  Log::Error("a destroyed object of type {} was used through a Ref; check the Ref before using it", type);
  std::abort();
}

}  // namespace brimble
