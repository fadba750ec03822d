// The path tween: even speed by distance over pieces of any length, a closed loop going round without a
// jump, the heading along each piece, and freezing where it is when switched off.

#include <gtest/gtest.h>

#include "platform/ui/tween_path.h"
#include "support/engine_fixture.h"

namespace brimble {
namespace {

class TweenPathTest : public testing::EngineTest {
 protected:
  // A 10 x 4 rectangle, anticlockwise from the origin: 28 metres round.
  TweenPath& Route(bool closed) {
    GameObject& car = GameObject::Create("Car");
    TweenPath& path = car.AddComponent<TweenPath>();
    path.SetPoints({{0, 0, 0}, {10, 0, 0}, {10, 0, 4}, {0, 0, 4}}, closed);
    path.duration = 28;
    path.style = UITweenStyle::Loop;
    path.ignoreTimeScale = false;
    return path;
  }
};

TEST_F(TweenPathTest, PlacesAndHeadingsGoByDistance) {
  TweenPath& path = Route(true);
  EXPECT_FLOAT_EQ(path.length(), 28.f);
  struct Case {
    float metres;
    Vector3 at;
    float heading;
  };
  const Case cases[] = {{0, {0, 0, 0}, 90},   {5, {5, 0, 0}, 90},    {12, {10, 0, 2}, 0},
                        {17, {7, 0, 4}, -90}, {26, {0, 0, 2}, 180}, {28, {0, 0, 0}, 180}};
  for (const Case& c : cases) {
    const float f = c.metres / path.length();
    EXPECT_NEAR(glm::distance(path.PositionAt(f), c.at), 0.f, 1e-4f) << c.metres;
    EXPECT_NEAR(std::fmod(path.HeadingAt(f) + 360.f, 360.f), std::fmod(c.heading + 360.f, 360.f), 1e-3f) << c.metres;
  }
  EXPECT_FLOAT_EQ(Route(false).length(), 24.f);  // an open line stops at its last point
}

TEST_F(TweenPathTest, ALoopGoesRoundAtOneSpeedAndFreezesWhenSwitchedOff) {
  TweenPath& path = Route(true);
  Transform& car = path.transform();
  Frame();
  Vector3 last = car.position();
  float most = 0, least = 1e9f;
  for (int i = 0; i < 60 * 30; ++i) {  // more than once round
    Frame();
    const float step = glm::distance(car.position(), last);
    last = car.position();
    most = std::max(most, step);
    least = std::min(least, step);
  }
  EXPECT_NEAR(most, 1.f / 60.f, 1e-3f);  // a metre a second, never a jump back to the start
  EXPECT_GT(least, 0.5f / 60.f);         // corners cut a little, no more
  path.SetEnabled(false);
  const Vector3 frozen = car.position();
  Frames(30);
  EXPECT_EQ(car.position(), frozen);
  path.SetEnabled(true);
  path.PlayForward();
  Frame();
  EXPECT_NEAR(glm::distance(car.position(), frozen), 1.f / 60.f, 1e-3f);  // on from where it stood
}

}  // namespace
}  // namespace brimble
