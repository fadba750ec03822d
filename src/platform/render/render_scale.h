#pragma once
// RenderScaleGovernor: the automatic render scale of a window, from how long its frames take.
//
// Frames that keep running over their budget (their moving average a sixth above it for half a second,
// so a hitch of a few frames does not count) step the world's scale down one notch; after a while at a lower notch with every frame in
// budget, it tries one notch up again, and if that misses it goes back and waits twice as long before
// the next try, so a machine that cannot hold the higher notch does not flicker between the two. Pure
// arithmetic on the frame times it is fed: the window feeds it, tests feed it made-up times.

#include <array>
#include <cstddef>

namespace brimble {

class RenderScaleGovernor {
 public:
  static constexpr std::array<float, 5> kNotches{1.f, 0.85f, 0.75f, 0.6f, 0.5f};
  static constexpr double kOver = 1.16;       // a moving average this far over budget is a miss
  static constexpr double kSmoothing = 0.05;  // weight of each new frame in the moving average
  static constexpr int kSettleFrames = 60;    // after any change, frames before the next judgement
  static constexpr int kOverFrames = 30;      // frames in a row over budget that make a miss
  static constexpr int kFirstTryFrames = 600; // frames in budget before trying a notch up
  static constexpr int kJudgeFrames = 240;    // a try up that misses within this many frames failed
  static constexpr int kLongestWait = 600 * 64;

  // Starts at the notch nearest `scale`.
  explicit RenderScaleGovernor(float scale = 1.f);

  // One frame's time and the budget it had (both seconds); returns the scale to draw at from now on.
  float Update(double frameSeconds, double budgetSeconds);
  float scale() const { return kNotches[notch_]; }

 private:
  void MoveTo(size_t notch);

  size_t notch_ = 0;
  bool trying_ = false;  // a notch up is being judged
  double average_ = 0;
  bool primed_ = false;
  int sinceChange_ = 0;
  int inBudget_ = 0;
  int overFor_ = 0;             // frames in a row the average has been within budget
  int tryAfter_ = kFirstTryFrames;
};

}  // namespace brimble
