// The parental gate's questions: no place or rank of an answer gives the right one away.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "platform/app/external_links.h"
#include "platform/core/random.h"

namespace brimble {
namespace {

TEST(ParentalGate, NeitherThePlaceNorTheRankOfAnAnswerPredictsTheRightOne) {
  constexpr int kDraws = 6000;
  std::array<int, 3> byPlace{}, byRank{};
  std::set<int> gaps;
  for (uint64_t seed = 1; seed <= kDraws; ++seed) {
    RandomSource random(seed);
    const ExternalLinks::GateQuestion q = ExternalLinks::DrawGateQuestion(random);
    ASSERT_GE(q.a, 3);
    ASSERT_LE(q.b, 9);
    const int answer = q.a + q.b;
    ASSERT_EQ(q.offered[static_cast<size_t>(q.right)], answer) << seed;
    std::array<int, 3> sorted = q.offered;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_TRUE(sorted[0] < sorted[1] && sorted[1] < sorted[2]) << "answers must differ, seed " << seed;
    ASSERT_GE(sorted[0], 1);
    for (int v : q.offered) {
      ASSERT_LE(std::abs(v - answer), 5) << seed;
      if (v != answer) gaps.insert(v - answer);
    }
    ++byPlace[static_cast<size_t>(q.right)];
    ++byRank[static_cast<size_t>(std::find(sorted.begin(), sorted.end(), answer) - sorted.begin())];
  }
  // A third each, within a margin far wider than chance (about 6 standard deviations).
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(byPlace[static_cast<size_t>(i)], kDraws / 3, 220) << "place " << i;
    EXPECT_NEAR(byRank[static_cast<size_t>(i)], kDraws / 3, 220) << "rank " << i;
  }
  // Wrong answers are not always the same distance away (no "one less, one more").
  EXPECT_GE(gaps.size(), 8u);
}

}  // namespace
}  // namespace brimble
