/*
 * Counts, prunes and raises the handlers of an event; all of it rests on a handler's owner testing
 * false once its object is gone.
 */
#include "ads/ad_event.h"

#include <algorithm>

namespace brimble {

bool AdEvent::empty() const { return size() == 0; }

size_t AdEvent::size() const {
  return static_cast<size_t>(std::count_if(handlers_.begin(), handlers_.end(), [](const Handler& h) { return h.owner; }));
}

void AdEvent::Prune() {
  std::erase_if(handlers_, [](const Handler& h) { return !h.owner; });
}

void AdEvent::Raise() {
  Prune();
  // Handlers may add or remove handlers while they run, so the loop walks a copy; one removed
  // midway is still called this time.
  const std::vector<Handler> snapshot = handlers_;
  for (const Handler& handler : snapshot)
    if (handler.owner) handler.call();
}

}  // namespace brimble
