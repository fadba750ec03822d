#pragma once
// UnderrunDetector: tells from the moments buffers are handed to the sound card whether it ran out of sound
// in between.
//
// The card holds at most the buffer it is playing and the one handed over last, so once a buffer is handed
// over it has between one and two buffer periods of sound left. A next buffer that comes more than two
// periods later surely found the card silent: an underrun, a gap the player hears. That misses shorter
// gaps (a buffer 1.5 periods late may or may not have been heard) but never counts one that was not, on a
// real card or on SDL's silent driver, which paces itself with sleeps and drifts. One stall is counted once:
// the buffer after it is measured from the late one.
//
// Times are steady-clock seconds on the audio thread; nothing here is shared with another thread.

namespace brimble {

class UnderrunDetector {
 public:
  explicit UnderrunDetector(double periodSeconds) : period_(periodSeconds) {}

  // A buffer was handed to the card at `seconds`; true when the card ran dry waiting for it.
  bool Delivered(double seconds) {
    const bool late = delivered_ && seconds - lastDelivery_ > 2 * period_;
    if (late) ++underruns_;
    delivered_ = true;
    lastDelivery_ = seconds;
    return late;
  }
  int underruns() const { return underruns_; }

 private:
  double period_;
  bool delivered_ = false;
  double lastDelivery_ = 0;
  int underruns_ = 0;
};

}  // namespace brimble
