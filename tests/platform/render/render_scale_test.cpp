// The automatic render scale: steps down when frames keep missing their budget, back up when they have
// long been in it, and waits longer after a try up that failed.

#include <gtest/gtest.h>

#include "platform/render/render_scale.h"

namespace brimble {
namespace {

constexpr double kBudget = 1.0 / 60.0;
// Frames from a change (or the start) to the next step down, when every one is slow.
constexpr int kStep = RenderScaleGovernor::kSettleFrames + RenderScaleGovernor::kOverFrames;

// Feeds `frames` frames of `seconds` each; returns the scale after them.
float Feed(RenderScaleGovernor& g, int frames, double seconds) {
  float scale = g.scale();
  for (int i = 0; i < frames; ++i) scale = g.Update(seconds, kBudget);
  return scale;
}

TEST(RenderScaleGovernor, StartsAtTheNearestNotch) {
  EXPECT_FLOAT_EQ(RenderScaleGovernor(1.f).scale(), 1.f);
  EXPECT_FLOAT_EQ(RenderScaleGovernor(0.75f).scale(), 0.75f);
  EXPECT_FLOAT_EQ(RenderScaleGovernor(0.62f).scale(), 0.6f);
  EXPECT_FLOAT_EQ(RenderScaleGovernor(0.2f).scale(), 0.5f);
}

TEST(RenderScaleGovernor, FramesInBudgetOrBrieflyOverKeepTheScale) {
  RenderScaleGovernor g;
  EXPECT_FLOAT_EQ(Feed(g, 2000, kBudget * 0.9), 1.f);
  // A hitch of a few frames moves the average but not the scale.
  Feed(g, 3, kBudget * 4);
  EXPECT_FLOAT_EQ(Feed(g, 200, kBudget * 0.9), 1.f);
}

TEST(RenderScaleGovernor, SlowFramesStepDownANotchAtATimeToTheLowest) {
  RenderScaleGovernor g;
  EXPECT_FLOAT_EQ(Feed(g, kStep, kBudget * 1.5), 0.85f);
  EXPECT_FLOAT_EQ(Feed(g, kStep, kBudget * 1.5), 0.75f);
  EXPECT_FLOAT_EQ(Feed(g, 1000, kBudget * 1.5), 0.5f);  // and no lower
}

TEST(RenderScaleGovernor, ATryUpThatMissesGoesBackAndWaitsLongerNextTime) {
  RenderScaleGovernor g;
  Feed(g, kStep, kBudget * 1.5);
  ASSERT_FLOAT_EQ(g.scale(), 0.85f);
  // In budget at 0.85: after the first wait it tries 1 again.
  EXPECT_FLOAT_EQ(Feed(g, RenderScaleGovernor::kFirstTryFrames + RenderScaleGovernor::kSettleFrames, kBudget * 0.8), 1.f);
  // 1 is too slow: back to 0.85 ...
  EXPECT_FLOAT_EQ(Feed(g, kStep, kBudget * 1.5), 0.85f);
  // ... where the next try waits twice as long.
  EXPECT_FLOAT_EQ(Feed(g, RenderScaleGovernor::kFirstTryFrames + RenderScaleGovernor::kSettleFrames, kBudget * 0.8), 0.85f);
  EXPECT_FLOAT_EQ(Feed(g, RenderScaleGovernor::kFirstTryFrames, kBudget * 0.8), 1.f);
  // This time 1 holds.
  EXPECT_FLOAT_EQ(Feed(g, 2000, kBudget * 0.9), 1.f);
}

}  // namespace
}  // namespace brimble
