// The immediate-mode GUI: buttons click on release over them, sliders follow the held pointer, calls
// outside the GUI pass do nothing.

#include <gtest/gtest.h>

#include "platform/ui/gui.h"
#include "support/render_fixture.h"

namespace brimble {
namespace {

class Panel : public Component {
 public:
  Rect button{100, 100, 200, 80};  // GUI coordinates: y down from the top
  Rect slider{100, 300, 400, 30};
  float value = 0.5f;
  int clicks = 0;
  void OnGUI() override {
    if (GUI::Button(button, "Go")) ++clicks;
    value = GUI::HorizontalSlider(slider, value, 0.f, 10.f);
  }
};

class GuiTest : public testing::RenderTest {
 protected:
  Panel& panel = GameObject::Create("Panel").AddComponent<Panel>();
  // GUI y runs down from the top; input y runs up from the bottom.
  Vector2 Screen(float x, float guiY) { return {x, engine.app().screenHeight - guiY}; }
};

TEST_F(GuiTest, AButtonClicksOnReleaseOverIt) {
  Tap(Screen(150, 120));
  EXPECT_EQ(panel.clicks, 1);
  Press(Screen(150, 120));
  Frame();
  MoveMouse(Screen(600, 600));
  Frame();
  Release(Screen(600, 600));
  Frame();
  EXPECT_EQ(panel.clicks, 1) << "let go elsewhere: no click";
  Press(Screen(600, 600));
  Frame();
  MoveMouse(Screen(150, 120));
  Frame();
  Release(Screen(150, 120));
  Frame();
  EXPECT_EQ(panel.clicks, 1) << "pressed elsewhere: no click";
}

TEST_F(GuiTest, ASliderFollowsTheHeldPointer) {
  Press(Screen(100 + 15 + 185, 310));  // the thumb is 30 wide: 370 pixels of travel
  Frame();
  EXPECT_NEAR(panel.value, 5.f, 0.05f);
  MoveMouse(Screen(2000, 700));  // dragging off the slider keeps control of it
  Frame();
  EXPECT_FLOAT_EQ(panel.value, 10.f);
  Release(Screen(2000, 700));
  Frame();
  MoveMouse(Screen(100, 310));
  Frame();
  EXPECT_FLOAT_EQ(panel.value, 10.f) << "without a press nothing moves";
}

TEST_F(GuiTest, OutsideTheGuiPassCallsDoNothing) {
  EXPECT_FALSE(GUI::Button({0, 0, 10000, 10000}, "Anything"));
  EXPECT_FLOAT_EQ(GUI::HorizontalSlider({0, 0, 100, 10}, 3.f, 0.f, 10.f), 3.f);
}

}  // namespace
}  // namespace brimble
