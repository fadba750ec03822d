#pragma once
// Engine tests with a renderer: the null back end (visibility, the GUI pass, layout) unless a test
// opens the offscreen GL window itself. Input helpers put the mouse (which plays touch 0) on screen.

#include "platform/render/render_system.h"
#include "support/engine_fixture.h"

namespace brimble::testing {

class RenderTest : public EngineTest {
 protected:
  RenderSystem& render = RenderSystem::Install(engine);

  void MoveMouse(Vector2 at) { engine.input().Queue(InputEvent::Mouse(InputEventType::MouseMove, at)); }
  void Press(Vector2 at) {
    MoveMouse(at);
    engine.input().Queue(InputEvent::Mouse(InputEventType::MouseDown, at));
  }
  void Release(Vector2 at) { engine.input().Queue(InputEvent::Mouse(InputEventType::MouseUp, at)); }
  // Down in one frame, up in the next: what a tap is.
  void Tap(Vector2 at) {
    Press(at);
    Frame();
    Release(at);
    Frame();
  }
  Vector2 ScreenCentre() { return {engine.app().screenWidth * 0.5f, engine.app().screenHeight * 0.5f}; }
};

}  // namespace brimble::testing
