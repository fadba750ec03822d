/*
 * Turns a stream of frame times into one of a few fixed scales. Update smooths the times, waits
 * out the settling period after a change, then checks for a step down before considering a step
 * up.
 */
#include "platform/render/render_scale.h"

#include <cmath>
#include <algorithm>

namespace brimble {

RenderScaleGovernor::RenderScaleGovernor(float scale) {
  // The strict comparison keeps the larger scale on a tie; 0.7 picks 0.75.
  for (size_t i = 1; i < kNotches.size(); ++i)
    if (std::fabs(kNotches[i] - scale) < std::fabs(kNotches[notch_] - scale)) notch_ = i;
}

void RenderScaleGovernor::MoveTo(size_t notch) {
  notch_ = notch;
  sinceChange_ = 0;
  inBudget_ = 0;
  overFor_ = 0;
  primed_ = false;  // the old frames say nothing about the new scale
}

float RenderScaleGovernor::Update(double frameSeconds, double budgetSeconds) {
  // The first frame after a change seeds the average directly, so it need not climb from zero.
  average_ = primed_ ? average_ + (frameSeconds - average_) * kSmoothing : frameSeconds;
  primed_ = true;
  if (++sinceChange_ < kSettleFrames) return scale();
  overFor_ = average_ > budgetSeconds * kOver ? overFor_ + 1 : 0;
  if (overFor_ >= kOverFrames) {
    // A failed try doubles the wait: 600 frames, then 1200, up to kLongestWait.
    if (trying_) tryAfter_ = std::min(tryAfter_ * 2, kLongestWait);  // the try up did not hold
    trying_ = false;
    if (notch_ + 1 < kNotches.size()) MoveTo(notch_ + 1);
    return scale();
  }
  if (trying_ && sinceChange_ >= kJudgeFrames) trying_ = false;  // it held
  inBudget_ = average_ <= budgetSeconds ? inBudget_ + 1 : 0;
  if (notch_ > 0 && !trying_ && inBudget_ >= tryAfter_) {
    MoveTo(notch_ - 1);
    trying_ = true;
  }
  return scale();
}

}  // namespace brimble
