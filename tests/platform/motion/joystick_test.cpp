// The on-screen joystick from keys, a gamepad and a finger dragging its thumb.

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/motion/joystick.h"
#include "support/engine_fixture.h"

namespace brimble {
namespace {

// Feeds keys, gamepad axes and one finger to the on-screen joystick and checks the direction it
// reports. SetUp fixes the screen size before the stick is made and runs one frame before a test
// touches it. Events are queued and take effect at the next Frame, after which the direction,
// thumb and held state are read. Touch positions are built from the stick's own base and radius,
// so the drag tests hold whatever its layout values are.
class JoystickTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    engine.app().SetScreenSize(1280, 720);
    stick = &GameObject::Create("Joystick").AddComponent<Joystick>();
    Frame();
  }
  void Key(InputEventType type, KeyCode key) { engine.input().Queue(InputEvent::Key(type, key)); }
  // One fixed finger id, so that the down, move and up events of a test belong to the same drag.
  void Finger(InputEventType type, Vector2 at) { engine.input().Queue(InputEvent::Finger(type, 7, at)); }
  Vector2 Base() const { return stick->basePosition(); }

  Joystick* stick = nullptr;
};

TEST_F(JoystickTest, KeysGiveTheSameDirectionsAsTheStick) {
  struct Case {
    std::vector<KeyCode> keys;
    Vector2 direction;
  };
  // Each part of a diagonal of length 1: 0.5 + 0.5 = 1 when squared and summed.
  const float d = std::sqrt(0.5f);
  const Case cases[] = {
      {{KeyCode::UpArrow}, {0, 1}},
      {{KeyCode::W}, {0, 1}},
      {{KeyCode::S}, {0, -1}},
      {{KeyCode::LeftArrow}, {-1, 0}},
      {{KeyCode::D, KeyCode::W}, {d, d}},            // diagonals are no faster
      {{KeyCode::A, KeyCode::RightArrow}, {0, 0}},   // opposite keys cancel
  };
  for (const Case& c : cases) {
    for (KeyCode k : c.keys) Key(InputEventType::KeyDown, k);
    Frame();
    EXPECT_NEAR(stick->Horizontal(), c.direction.x, 1e-5f);
    EXPECT_NEAR(stick->Vertical(), c.direction.y, 1e-5f);
    // The keys are released before the next case; one left down would add to that case's
    // direction.
    for (KeyCode k : c.keys) Key(InputEventType::KeyUp, k);
    Frame();
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
  }
}

TEST_F(JoystickTest, DraggingTheThumbGivesItsOffsetOverTheRadius) {
  const float r = stick->radius();
  // Landing 5 px off the centre takes hold of the stick without giving a direction yet.
  Finger(InputEventType::TouchDown, Base() + Vector2(5, 0));
  Frame();
  EXPECT_TRUE(stick->isHeld());
  EXPECT_EQ(stick->Direction(), Vector2(0, 0));  // inside the dead zone

  Finger(InputEventType::TouchMove, Base() + Vector2(0, r));
  Frame();
  EXPECT_NEAR(stick->Vertical(), 1.f, 1e-4f);
  EXPECT_NEAR(stick->Horizontal(), 0.f, 1e-4f);

  Finger(InputEventType::TouchMove, Base() + Vector2(-3 * r, 0));  // far past the rim
  Frame();
  EXPECT_NEAR(stick->Horizontal(), -1.f, 1e-4f);
  EXPECT_NEAR(glm::distance(stick->thumbPosition(), Base()), r, 1e-3f);  // the thumb stays on the rim

  const float half = 0.5f;
  Finger(InputEventType::TouchMove, Base() + Vector2(half * r, 0));
  Frame();
  // The range outside the dead zone is stretched to 0..1, so the direction grows from 0 at its
  // edge instead of jumping. With a dead zone of 0.2, for example, half the radius would give 0.3
  // / 0.8 = 0.375.
  EXPECT_NEAR(stick->Horizontal(), (half - stick->deadZone) / (1 - stick->deadZone), 1e-4f);

  Finger(InputEventType::TouchUp, Base());
  Frame();
  EXPECT_FALSE(stick->isHeld());
  EXPECT_EQ(stick->Direction(), Vector2(0, 0));
  EXPECT_EQ(stick->thumbPosition(), Base());
}

TEST_F(JoystickTest, FingersLandingElsewhereAreNotItsOwn) {
  Finger(InputEventType::TouchDown, {1000, 500});
  Frame();
  // Moving 100 px would be plenty for a direction, but a finger has to land on the stick to own
  // it.
  Finger(InputEventType::TouchMove, {1000, 600});
  Frame();
  EXPECT_FALSE(stick->isHeld());
  EXPECT_EQ(stick->Direction(), Vector2(0, 0));
}

TEST_F(JoystickTest, GamepadLeftStickCountsOutsideItsDeadZone) {
  engine.input().Queue(InputEvent::Axis(GamepadAxis::LeftX, 1.f));
  engine.input().Queue(InputEvent::Axis(GamepadAxis::LeftY, 0.f));
  Frame();
  EXPECT_NEAR(stick->Horizontal(), 1.f, 1e-5f);
  engine.input().Queue(InputEvent::Axis(GamepadAxis::LeftX, 0.05f));
  engine.input().Queue(InputEvent::Axis(GamepadAxis::LeftY, -1.f));  // pushed away from the player
  Frame();
  // The pad's Y axis is negative when pushed away while the stick's is positive, so the sign is
  // turned round. The small LeftX of 0.05 must not spoil the result.
  EXPECT_NEAR(stick->Vertical(), 1.f, 1e-2f);
}

TEST_F(JoystickTest, ReadsNothingWhileSwitchedOffAndLetsGo) {
  Finger(InputEventType::TouchDown, Base());
  Frame();
  Finger(InputEventType::TouchMove, Base() + Vector2(stick->radius(), 0));
  Frame();
  ASSERT_GT(stick->Horizontal(), 0.9f);
  stick->gameObject().SetActive(false);
  // Read before any frame runs, so switching off has to clear the direction at once, though the
  // finger is still down.
  EXPECT_EQ(stick->Direction(), Vector2(0, 0));
  Key(InputEventType::KeyDown, KeyCode::W);
  Frame();
  EXPECT_EQ(stick->Direction(), Vector2(0, 0));
}

TEST_F(JoystickTest, LayoutFollowsTheSafeAreaAndScreenSize) {
  engine.app().SetScreenSize(2560, 1440);
  engine.app().safeAreaFollowsScreen = false;
  engine.app().safeArea = {100, 40, 2360, 1400};
  // The screen is twice the size set in SetUp, so offset and radius double, and the base is
  // measured from the safe area's corner at (100, 40). No frame runs in between, so the new layout
  // must already apply when it is read.
  EXPECT_EQ(stick->basePosition(), Vector2(100, 40) + stick->baseOffset * 2.f);
  EXPECT_FLOAT_EQ(stick->radius(), stick->baseRadius * 2.f);
}

}  // namespace
}  // namespace brimble
