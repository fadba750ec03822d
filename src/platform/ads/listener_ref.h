#pragma once
// A listener the networks call back later, held so that a destroyed one is skipped.
//
// Game listeners are components, and a component may go with its scene while its ad still plays (the
// hub starts a video and leaves for the town at once). When the listener is an Object it is watched
// through a Ref; any other listener must outlive the calls it asked for.

#include "platform/core/object.h"

namespace brimble {

template <class Listener>
class ListenerRef {
 public:
  ListenerRef() = default;
  explicit ListenerRef(Listener* listener)
      : listener_(listener), life_(dynamic_cast<Object*>(listener)), watched_(static_cast<bool>(life_)) {}

  // The listener while it can be called, otherwise nullptr.
  Listener* Get() const {
    if (watched_ && !life_) return nullptr;
    return listener_;
  }

 private:
  Listener* listener_ = nullptr;
  Ref<Object> life_;
  bool watched_ = false;
};

}  // namespace brimble
