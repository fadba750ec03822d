// Which widget the pointer hits: cameras over cameras, panels over panels, hidden cameras, clipping; and
// taps turning into clicks.

#include <gtest/gtest.h>

#include "platform/ui/ui_camera.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_root.h"
#include "support/render_fixture.h"

namespace brimble {
namespace {

// A title screen: a backdrop and a Play button drawn by the root's camera, and a shop panel with its own
// camera on top, whose background covers the middle of the screen.
class HitTest : public testing::RenderTest {
 protected:
  // Play and the shop background share the centre, so a test that needs the button must first hide
  // the shop or its camera. The closing frame runs before any test queries the pointer.
  void SetUp() override {
    GameObject& ui = UIFactory::Root("UI");
    backdrop = &UIFactory::Sprite(ui.transform(), "Backdrop", {0, 0}, {1280, 720}, Color::White());
    play = &UIFactory::Button(ui.transform(), "Play", "Play", {0, 0}, {200, 80}, Color::White(), Color::Black());
    play->AddOnClick([this] { ++playClicks; });
    shop = &UIFactory::Panel(ui.transform(), "Shop", 10, true);
    shopBackground = &UIFactory::Sprite(shop->transform(), "ShopBg", {0, 0}, {600, 400}, Color::White());
    Frame();
  }
  // Works only for a panel that has its own camera, as a direct child named "Camera", because the
  // result of Find is dereferenced unchecked.
  GameObject* shopCamera() { return &shop->transform().Find("Camera")->gameObject(); }
  // Takes screen pixels and gives the widget's object, so sprites and buttons can be compared
  // alike; null means nothing was hit.
  static GameObject* HitAt(Vector2 p) {
    UIWidget* w = UICamera::Raycast(p);
    return w ? &w->gameObject() : nullptr;
  }

  UISprite* backdrop = nullptr;
  UIButton* play = nullptr;
  GameObject* shop = nullptr;
  UISprite* shopBackground = nullptr;
  int playClicks = 0;
};

TEST_F(HitTest, ThePanelWithTheHigherCameraIsOnTop) {
  EXPECT_EQ(HitAt(ScreenCentre()), &shopBackground->gameObject());
  EXPECT_EQ(HitAt({20, 20}), &backdrop->gameObject()) << "outside the shop only the backdrop is there";
}

TEST_F(HitTest, AHiddenCameraHidesItsPanelFromThePointer) {
  shopCamera()->SetActive(false);
  EXPECT_EQ(HitAt(ScreenCentre()), &play->gameObject());
  // The camera is put back first, so the second half tests hiding the panel alone.
  shopCamera()->SetActive(true);
  shop->SetActive(false);
  EXPECT_EQ(HitAt(ScreenCentre()), &play->gameObject()) << "a hidden panel hides its camera with it";
}

TEST_F(HitTest, TheRootCameraDoesNotDrawPanelsThatHaveTheirOwn) {
  UICamera* root = GameObject::Find("UI/Camera")->GetComponent<UICamera>();
  const auto widgets = root->Widgets();
  EXPECT_EQ(std::count(widgets.begin(), widgets.end(), shopBackground), 0);
  // The backdrop must be listed exactly once; without this, an empty list would pass the check
  // above.
  EXPECT_EQ(std::count(widgets.begin(), widgets.end(), backdrop), 1);
}

TEST_F(HitTest, IsMouseOverUIFollowsThePointer) {
  MoveMouse(ScreenCentre());
  Frame();
  EXPECT_TRUE(UICamera::IsMouseOverUI());
  // The backdrop is the only widget at this corner, so once it stops taking raycasts nothing is
  // left to hit.
  backdrop->raycastTarget = false;
  MoveMouse({20, 20});
  Frame();
  EXPECT_FALSE(UICamera::IsMouseOverUI()) << "a widget that is not a raycast target lets the pointer through";
  shopCamera()->GetComponent<UICamera>()->SetEnabled(false);
  MoveMouse(ScreenCentre());
  Frame();
  EXPECT_TRUE(UICamera::IsMouseOverUI()) << "the play button is under the pointer now";
  // No frame runs before the next check, so the answer must follow the scene at once and not a
  // result kept from the last frame.
  play->gameObject().SetActive(false);
  EXPECT_FALSE(UICamera::IsMouseOverUI());
}

TEST_F(HitTest, PanelDepthOutranksWidgetDepth) {
  shop->SetActive(false);
  GameObject& low = UIFactory::Panel(GameObject::Find("UI")->transform(), "Low", 0);
  GameObject& high = UIFactory::Panel(GameObject::Find("UI")->transform(), "High", 5);
  UISprite& deepInLow = UIFactory::Sprite(low.transform(), "DeepInLow", {300, 200}, {100, 100}, Color::White());
  // Both sprites cover the same spot. Widget depth alone would put this one on top, 100 against 0,
  // but the panels decide first, 5 against 0.
  deepInLow.depth = 100;
  UISprite& shallowInHigh = UIFactory::Sprite(high.transform(), "ShallowInHigh", {300, 200}, {100, 100}, Color::White());
  shallowInHigh.depth = 0;
  EXPECT_EQ(HitAt(ScreenCentre() + Vector2(300, 200)), &shallowInHigh.gameObject());
}

TEST_F(HitTest, ClippingHidesWhatIsOutsideTheRegion) {
  UIPanel& clip = *shop->GetComponent<UIPanel>();
  clip.clipping = UIClipping::Clip;
  // The region reaches 100 units each way from the centre. The point 250 to the right is still on
  // the 600-wide background but outside the region, so it must miss.
  clip.clipRegion = {-100, -100, 200, 200};
  EXPECT_EQ(HitAt(ScreenCentre()), &shopBackground->gameObject());
  EXPECT_NE(HitAt(ScreenCentre() + Vector2(250, 0)), &shopBackground->gameObject());
}

TEST_F(HitTest, RotatedAndScaledWidgetsAreHitWhereTheyAreDrawn) {
  shop->SetActive(false);
  play->transform().SetLocalEulerAngles({0, 0, 90});  // now 80 wide and 200 tall
  // Unrotated, the button reaches only 40 up and 100 sideways, so both of these checks would come
  // out the other way if the rotation were ignored.
  EXPECT_EQ(HitAt(ScreenCentre() + Vector2(0, 90)), &play->gameObject());
  EXPECT_NE(HitAt(ScreenCentre() + Vector2(90, 0)), &play->gameObject());
  play->transform().SetLocalEulerAngles({0, 0, 0});
  play->transform().SetLocalScale({2, 2, 1});
  // At double scale the half width grows from 100 to 200, so 190 is a hit only if the scale
  // counts.
  EXPECT_EQ(HitAt(ScreenCentre() + Vector2(190, 0)), &play->gameObject());
}

TEST_F(HitTest, TheRootScalesTheDesignToTheScreen) {
  engine.app().SetScreenSize(640, 360);
  // The root needs a frame to take up the new screen size before its scale is read: 640 / 1280 =
  // 0.5.
  Frame();
  shop->SetActive(false);
  EXPECT_FLOAT_EQ(GameObject::Find("UI")->GetComponent<UIRoot>()->pixelsPerUnit(), 0.5f);
  // The 200 x 80 button covers 100 x 40 pixels now.
  EXPECT_EQ(HitAt(ScreenCentre() + Vector2(45, 0)), &play->gameObject());
  // The button now ends 50 pixels from the centre. At full scale it would reach 100, and 60 would
  // still be a hit.
  EXPECT_NE(HitAt(ScreenCentre() + Vector2(60, 0)), &play->gameObject());
}

TEST_F(HitTest, ATapClicksTheButtonUnderIt) {
  // With the shop's camera off, Play is the topmost widget at the centre and can receive the tap.
  shopCamera()->SetActive(false);
  Tap(ScreenCentre());
  EXPECT_EQ(playClicks, 1);
}

TEST_F(HitTest, APanelOnTopTakesTheTap) {
  Tap(ScreenCentre());
  EXPECT_EQ(playClicks, 0);
}

TEST_F(HitTest, DraggingOffBeforeLettingGoIsNoClick) {
  shopCamera()->SetActive(false);
  Press(ScreenCentre());
  Frame();
  // 60 pixels is still within the button's half width of 100, so it is the distance moved that
  // cancels the click, not leaving the button.
  MoveMouse(ScreenCentre() + Vector2(60, 0));
  Frame();
  MoveMouse(ScreenCentre());  // back over the button, but it was dragged
  Frame();
  Release(ScreenCentre());
  Frame();
  EXPECT_EQ(playClicks, 0);
}

TEST_F(HitTest, ReleasingOverAnotherObjectIsNoClick) {
  shopCamera()->SetActive(false);
  Press(ScreenCentre());
  Frame();
  // The press began on Play and the release lands on the backdrop; a click needs both on the same
  // object.
  Release({20, 20});
  engine.input().Queue(InputEvent::Mouse(InputEventType::MouseMove, {20, 20}));
  Frame();
  // The second frame gives a click that arrived late the chance to be counted before the check.
  Frame();
  EXPECT_EQ(playClicks, 0);
}

}  // namespace
}  // namespace brimble
