// Input for a frame: key and button edges, touches with phases, the mouse playing a finger.

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace brimble {
namespace {

// Checks how queued input events become the state that game code polls through the static Input
// calls. Each fixture test queues events with Send, runs Frame so that they are taken in, then
// reads edges, touches or axes. Events queued between two frames are judged as one batch, and an
// edge must be read before the next Frame, which ends it. The key name test needs no engine, since
// it calls the lookup directly.
class InputTest : public testing::EngineTest {
 protected:
  void Send(const InputEvent& e) { engine.input().Queue(e); }
  const InputState& in() { return engine.input(); }
};

TEST_F(InputTest, KeyEdgesLastOneFrame) {
  Send(InputEvent::Key(InputEventType::KeyDown, KeyCode::Escape));
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_TRUE(Input::GetBackKey());
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  Send(InputEvent::Key(InputEventType::KeyUp, KeyCode::Escape));
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(InputTest, APressAndReleaseBetweenTwoFramesIsSeenOverTwoFrames) {
  Send(InputEvent::Key(InputEventType::KeyDown, KeyCode::Space));
  // Both events wait in the same batch. If both edges were applied in one frame, a poll could see
  // the key go down and up at once, so the release is expected one frame later.
  Send(InputEvent::Key(InputEventType::KeyUp, KeyCode::Space));
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(InputTest, TheMousePlaysTouchZeroOnADesktop) {
  Send(InputEvent::Mouse(InputEventType::MouseDown, {100, 50}));
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  // No event is queued for this frame, so the held button has to turn from Began to Stationary by
  // itself.
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  Send(InputEvent::Mouse(InputEventType::MouseMove, {130, 50}));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The delta is measured from the last position: 130 - 100 = 30 across and nothing up.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, 0));
  EXPECT_EQ(Input::mousePosition(), Vector3(130, 50, 0));

  Send(InputEvent::Mouse(InputEventType::MouseUp, {130, 50}));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // The ended touch stays readable for the one frame that reports it and is gone in the next.
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, RealFingersGetSmallStableIdsAndPhases) {
  Send(InputEvent::Finger(InputEventType::TouchDown, 9001, {10, 10}));
  Send(InputEvent::Finger(InputEventType::TouchDown, 42, {20, 20}));
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_TRUE(Input::touchSupported());

  // One finger lifts while the other moves, in the same batch. The ended touch still holds index 0
  // for this frame, so finger 42 stays at index 1.
  Send(InputEvent::Finger(InputEventType::TouchUp, 9001, {10, 10}));
  Send(InputEvent::Finger(InputEventType::TouchMove, 42, {25, 20}));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  Send(InputEvent::Finger(InputEventType::TouchDown, 7, {30, 30}));
  Frame();
  // Finger 9001 has dropped out, so finger 42 moves up to index 0 and the new finger 7 comes after
  // it. An index can therefore change while a finger is down; the fingerId is what to follow.
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // the freed id is reused
  Send(InputEvent::Finger(InputEventType::TouchCancel, 42, {25, 20}));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, AQuickTapIsSeenAsBeganThenEnded) {
  Send(InputEvent::Finger(InputEventType::TouchDown, 1, {5, 5}));
  Send(InputEvent::Finger(InputEventType::TouchUp, 1, {5, 5}));
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, MouseEventsMadeFromTouchesDoNotAddAFinger) {
  Send(InputEvent::Finger(InputEventType::TouchDown, 3, {40, 40}));
  InputEvent mouse = InputEvent::Mouse(InputEventType::MouseDown, {40, 40});
  // This flag marks the mouse event as an echo of the touch. The button state still follows it,
  // but touchCount must stay at 1.
  mouse.fromTouch = true;
  Send(mouse);
  Frame();
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputTest, LosingFocusReleasesEverything) {
  Send(InputEvent::Key(InputEventType::KeyDown, KeyCode::W));
  Send(InputEvent::Mouse(InputEventType::MouseDown, {1, 1}));
  Send(InputEvent::Axis(GamepadAxis::LeftX, 0.8f));
  Frame();
  InputEvent lost;
  lost.type = InputEventType::FocusLost;
  Send(lost);
  Frame();
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  // The mouse's touch ends as Canceled, not Ended, so a lost focus can be told from a real
  // release.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), 0.f);
}

TEST(KeyNames, NamesMapToKeys) {
  // The cases cover mixed case, two names for one key (Back and escape), and unknown names, which
  // give None.
  const std::pair<const char*, KeyCode> cases[] = {
      {"escape", KeyCode::Escape}, {"Back", KeyCode::Escape}, {"a", KeyCode::A}, {"Z", KeyCode::Z},
      {"7", KeyCode::Alpha7},      {"f12", KeyCode::F12},     {"left", KeyCode::LeftArrow},
      {"enter", KeyCode::Return},  {"bogus", KeyCode::None},  {"f13", KeyCode::None},
  };
  for (const auto& [name, code] : cases) EXPECT_EQ(KeyCodeFromName(name), code) << name;
}

}  // namespace
}  // namespace brimble
