// Widgets: button sprites and feedback, progress bars and sliders, grids, scroll lists, labels, anchors.

#include <gtest/gtest.h>

#include <set>

#include "platform/render/render_system.h"
#include "platform/ui/ui_anchor.h"
#include "platform/ui/ui_camera.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_scroll_view.h"
#include "support/render_fixture.h"

namespace brimble {
namespace {

// Builds widgets under one UI root, drives them by direct calls or by simulated touches, and reads
// back sprites, sizes and positions. Widgets made at {0, 0} lie under ScreenCentre(), which is why
// touches are given as offsets from it. Effects of touches and anchors are checked after frames
// have run, while most setters are checked at once and so must act within the call. The raster
// scale test needs no engine and stands outside the fixture.
class WidgetTest : public testing::RenderTest {
 protected:
  GameObject& ui = UIFactory::Root("UI");
};

TEST_F(WidgetTest, ChangingTheNormalSpriteShowsAtOnce) {
  UIButton& run = UIFactory::Button(ui.transform(), "Run", "", {0, 0}, {100, 100}, Color::White(), Color::Black());
  run.gameObject().GetComponent<UISprite>()->spriteName = "Run";
  Frame();
  // No frame follows, so the setter must reach the sprite itself as well as the button's own
  // record.
  run.SetNormalSprite("RunPress");
  EXPECT_EQ(run.gameObject().GetComponent<UISprite>()->spriteName, "RunPress");
  EXPECT_EQ(run.normalSprite(), "RunPress");
}

TEST_F(WidgetTest, ANewNormalColourStaysThroughHoverAndPress) {
  UIButton& b = UIFactory::Button(ui.transform(), "B", "", {0, 0}, {100, 100}, Color::White(), Color::Black());
  UISprite& sprite = *b.gameObject().GetComponent<UISprite>();
  Frame();
  // Red is at its full 0xff, so darkening of that channel shows as a lower r.
  const Color coral = Color::Hex(0xff8a7a);
  b.SetColor(coral);
  EXPECT_EQ(sprite.color, coral);
  Press(ScreenCentre());
  // Several frames let the press feedback settle. The same wait after the release lets the colour
  // come back exactly.
  Frames(10);
  EXPECT_LT(sprite.color.r, coral.r) << "darker while held";
  Release(ScreenCentre());
  Frames(10);
  EXPECT_EQ(sprite.color, coral) << "the new colour, not the one the button was made with";
}

TEST_F(WidgetTest, APressedButtonShrinksAndComesBack) {
  UIButton& b = UIFactory::Button(ui.transform(), "B", "", {0, 0}, {100, 100}, Color::White(), Color::Black());
  b.pressedSprite = "Down";
  // Sets the sprite the button must return to after "Down" has been shown.
  b.SetNormalSprite("Up");
  Press(ScreenCentre());
  Frames(10);
  EXPECT_TRUE(b.isPressed());
  EXPECT_NEAR(b.transform().localScale().x, b.pressedScale, 1e-3f);
  EXPECT_EQ(b.gameObject().GetComponent<UISprite>()->spriteName, "Down");
  Release(ScreenCentre());
  Frames(10);
  EXPECT_FLOAT_EQ(b.transform().localScale().x, 1.f);
  EXPECT_EQ(b.gameObject().GetComponent<UISprite>()->spriteName, "Up");
}

TEST_F(WidgetTest, ADisabledButtonIgnoresTapsAndListenersGetTheObject) {
  UIButton& b = UIFactory::Button(ui.transform(), "7", "", {0, 0}, {100, 100}, Color::White(), Color::Black());
  std::string clickedName;
  // The listener receives the clicked object, so one listener can tell buttons apart by name.
  b.AddOnClick([&](GameObject& tagObject) { clickedName = tagObject.name; });
  b.SetInteractable(false);
  // The same tap is made twice, so only the interactable flag can account for the different
  // results.
  Tap(ScreenCentre());
  EXPECT_EQ(clickedName, "");
  b.SetInteractable(true);
  Tap(ScreenCentre());
  EXPECT_EQ(clickedName, "7");
}

TEST_F(WidgetTest, AProgressBarTakesZeroToOne) {
  UIProgressBar& bar = UIFactory::ProgressBar(ui.transform(), "Bar", {0, 0}, {200, 20}, Color::White(), Color::Black());
  auto* fg = bar.foregroundWidget.Get();
  // Taken before the value changes, as the reference for a fill that must keep its left edge while
  // its width varies.
  const float left = fg->worldCorners()[0].x;
  int changes = 0;
  bar.AddOnChange([&] { ++changes; });
  // Width is the value clamped to 0..1 times 200: 0.25 gives 50, 1.5 counts as 1 and gives 200, -2
  // counts as 0, and 0.5 gives 100. Each clamped value differs from the one before, so each set is
  // one change.
  const std::pair<float, float> cases[] = {{0.25f, 50}, {1.5f, 200}, {-2.f, 0}, {0.5f, 100}};
  for (auto [value, width] : cases) {
    bar.SetValue(value);
    EXPECT_FLOAT_EQ(fg->width, width) << value;
    EXPECT_FLOAT_EQ(fg->worldCorners()[0].x, left) << "the fill grows from its left edge";
  }
  EXPECT_EQ(changes, 4);
  // The last case left the value at 0.5, so this set changes nothing.
  bar.SetValue(0.5f);
  EXPECT_EQ(changes, 4) << "no change, no call";
  // Five steps include both ends, so they stand 1 / (5 - 1) = 0.25 apart, and 0.3 snaps to 0.25.
  bar.numberOfSteps = 5;
  bar.SetValue(0.3f);
  EXPECT_FLOAT_EQ(bar.value(), 0.25f);
}

TEST_F(WidgetTest, AFilledSpriteForegroundUsesFillAmount) {
  UIProgressBar& bar = UIFactory::ProgressBar(ui.transform(), "Bar", {0, 0}, {200, 20}, Color::White(), Color::Black());
  // The cast is unchecked and relies on the factory making the foreground a UISprite.
  auto* fg = static_cast<UISprite*>(bar.foregroundWidget.Get());
  fg->type = UISpriteType::Filled;
  fg->shape = UISpriteShape::Image;
  bar.fillDirection = UIFillDirection::BottomToTop;
  // With a filled sprite the value goes to fillAmount and the widget keeps its full width.
  // Resizing as well would give 0.4 * 200 = 80 and cut the image twice.
  bar.SetValue(0.4f);
  EXPECT_FLOAT_EQ(fg->fillAmount, 0.4f);
  EXPECT_FLOAT_EQ(fg->width, 200.f);
}

TEST_F(WidgetTest, ASliderFollowsTheFinger) {
  UISlider& slider = UIFactory::Slider(ui.transform(), "Slider", {0, 0}, {400, 20}, Color::White(), Color::Black(), Color::White());
  Frame();
  const Vector2 c = ScreenCentre();
  // The slider is 400 wide and centred, so its left edge is at -200. A touch at -100 gives 100 /
  // 400 = 0.25, and one at +150 gives 350 / 400 = 0.875.
  Press(c + Vector2(-100, 0));
  Frame();
  EXPECT_NEAR(slider.value(), 0.25f, 0.01f);
  MoveMouse(c + Vector2(150, 0));
  Frame();
  EXPECT_NEAR(slider.value(), 0.875f, 0.01f);
  // 200 pixels beyond the right end: the slider still follows the finger it was pressed with, and
  // the value stops at 1.
  MoveMouse(c + Vector2(400, 0));
  Frame();
  EXPECT_FLOAT_EQ(slider.value(), 1.f);
  // Lifted at the centre, yet the thumb must stay at +200, half of 400. The place of the release
  // does not set the value.
  Release(c);
  Frame();
  EXPECT_NEAR(slider.thumb->transform().localPosition().x, 200.f, 0.01f) << "the thumb sits at the end of the fill";
}

TEST_F(WidgetTest, AGridLaysItsChildrenOutAgain) {
  GameObject& go = GameObject::Create("Grid", &ui.transform());
  UIGrid& grid = go.AddComponent<UIGrid>();
  // Three cells to a line: index 2 lands at x = 2 * 100, and index 3 starts the next line at x =
  // 0, y = -50. Lines go downwards.
  grid.cellWidth = 100, grid.cellHeight = 50, grid.maxPerLine = 3;
  std::vector<Transform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(&GameObject::Create("Cell" + std::to_string(i), &go.transform()).transform());
  grid.Reposition();
  EXPECT_EQ(cells[2]->localPosition(), Vector3(200, 0, 0));
  EXPECT_EQ(cells[3]->localPosition(), Vector3(0, -50, 0));
  cells[1]->gameObject().SetActive(false);
  // Asks for a layout during the next frame, where Reposition() lays out at once.
  grid.repositionNow = true;
  Frame();
  EXPECT_EQ(cells[2]->localPosition(), Vector3(100, 0, 0)) << "inactive children take no cell";
  grid.arrangement = UIGridArrangement::Vertical;
  grid.pivot = UIPivot::Center;
  grid.Reposition();
  // Four cells in columns of three: two columns, three rows, centred on the origin.
  EXPECT_EQ(cells[0]->localPosition(), Vector3(-50, 50, 0));
  // Cell1 is inactive, so cells 0, 2 and 3 fill the first column and cell 4 heads the second.
  // Columns stand at x = -50 and 50, rows at y = 50, 0 and -50.
  EXPECT_EQ(cells[4]->localPosition(), Vector3(50, 50, 0));
}

TEST_F(WidgetTest, AScrollListDragsAndSpringsBackInside) {
  GameObject& list = UIFactory::Panel(ui.transform(), "List", 1);
  UIPanel& panel = *list.GetComponent<UIPanel>();
  panel.clipping = UIClipping::Clip;
  // Left, bottom, width and height: the window runs from -100 to 100 both ways, so its top edge
  // starts at y = 100.
  panel.clipRegion = {-100, -100, 200, 200};
  UIScrollView& scroll = list.AddComponent<UIScrollView>();
  GameObject& grid = GameObject::Create("Grid", &list.transform());
  UIGrid& layout = grid.AddComponent<UIGrid>();
  layout.cellHeight = 100;
  layout.arrangement = UIGridArrangement::Vertical;
  // Six rows 100 apart and 90 high make about 590 units of content for a window of 200, so there
  // is something to scroll.
  for (int i = 0; i < 6; ++i) UIFactory::Sprite(grid.transform(), "Row" + std::to_string(i), {0, 0}, {180, 90}, Color::White());
  // The list moves its panel and slides the clip window back the other way, so what shows is the content
  // measured from the window's top edge.
  auto top = [&] { return scroll.contentBounds().max().y - panel.finalClipRegion().yMax(); };
  Frame();  // the grid and the list start: the first row at the top of the window
  const Bounds start = scroll.contentBounds();
  EXPECT_NEAR(top(), 0.f, 0.5f);
  // The height of the content's top in world space. It is compared again after the drag, to show
  // that the content itself moved and not only the clip window.
  const float screenTop = list.transform().position().y + start.max().y;
  const Vector2 c = ScreenCentre();
  Press(c);
  Frame();
  // Small steps with a frame each, as a finger moves, so that the list sees a drag in progress.
  // The limit of 150 for a move of 200 leaves slack.
  for (int i = 1; i <= 10; ++i) {
    MoveMouse(c + Vector2(30, 20.f * i));  // up by 200 pixels, a little sideways
    Frame();
  }
  Release(c + Vector2(30, 200));
  Frame();
  EXPECT_GT(top(), 150.f) << "the content followed the finger up";
  EXPECT_GT(list.transform().position().y + start.max().y, screenTop + 150.f);
  EXPECT_NEAR(list.transform().localPosition().x, 0.f, 0.01f) << "a vertical list does not move sideways";
  // Now drag it far down past its start: it springs back to the top edge.
  Press(c);
  Frame();
  // 800 pixels down against the earlier 200 up, so the finger goes far past the point where the
  // first row meets the top edge.
  for (int i = 1; i <= 20; ++i) {
    MoveMouse(c - Vector2(0, 40.f * i));
    Frame();
  }
  Release(c - Vector2(0, 800));
  // Time for the spring to finish. The list must come to rest on the edge, not merely move towards
  // it.
  Frames(120);
  EXPECT_NEAR(top(), 0.f, 1.f);
}

TEST_F(WidgetTest, ALabelSizesItselfToItsText) {
  UILabel& label = UIFactory::Label(ui.transform(), "L", "Hello", 32, Color::Black(), {0, 0});
  label.MakePixelPerfect();
  const float one = label.width;
  EXPECT_GT(one, 40.f);
  label.text = "Hello Hello";
  // The size is measured again from the new text. Two words and a space should be at least twice
  // as wide as one word, and 1.8 leaves a margin.
  label.MakePixelPerfect();
  EXPECT_GT(label.width, one * 1.8f);
  EXPECT_NEAR(label.height, label.printedSize().y, 1.f);
}

TEST(LabelRasterScale, ExactAtTheRootsScaleInEighthsAwayFromItNeverBelowTheShownSize) {
  struct Case {
    float shown, root, raster;
  };
  // When shown equals root it is used as it is. Otherwise shown / root is rounded up to an eighth
  // and multiplied by root: 0.51 / 1 becomes 5/8 = 0.625, and 0.5 / 0.8 is already 5/8, which
  // gives 0.5. A tiny scale still gets one eighth, and a root of zero, which cannot be divided by,
  // returns the shown scale.
  for (const Case& c : {Case{1, 1, 1}, Case{0.8f, 0.8f, 0.8f}, Case{0.2f, 1, 0.25f}, Case{0.51f, 1, 0.625f},
                        Case{1.1f, 1, 1.125f}, Case{0.5f, 0.8f, 0.5f}, Case{0.01f, 1, 0.125f}, Case{0.3f, 0, 0.3f}})
    EXPECT_FLOAT_EQ(LabelRasterScale(c.shown, c.root), c.raster) << c.shown << " under " << c.root;
  // A pop-in from a fifth of the size: a handful of sizes, each at most an eighth above what is shown.
  std::set<float> sizes;
  // Shown runs from 0.16 to 0.8 under a root of 0.8, so the ratio runs from 2/8 after rounding up
  // to 8/8: seven sizes, within the limit of eight.
  for (int i = 0; i <= 60; ++i) {
    const float shown = 0.8f * (0.2f + 0.8f * static_cast<float>(i) / 60.f);
    const float raster = LabelRasterScale(shown, 0.8f);
    // The one per cent allows for a ratio that float error puts just above a step.
    EXPECT_GE(raster, shown * 0.99f);
    EXPECT_LE(raster, shown + 0.8f / 8 + 1e-4f);
    sizes.insert(raster);
  }
  EXPECT_LE(sizes.size(), 8u);
}

// Glyphs laid out at a stepped scale still fill the same box in the label's own units.
TEST_F(WidgetTest, ALabelBetweenStepsKeepsItsSizeInItsOwnUnits) {
  UILabel& label = UIFactory::Label(ui.transform(), "L", "Hello there", 40, Color::Black(), {0, 0});
  Frame();
  // Calls Fill directly with a context made by hand, so the shown scale can vary without moving
  // the camera or the root. The result is the width across all quad corners in label units. With
  // no quads it would be about -2e9, which the check on `full` catches.
  auto extent = [&label](float shown) {
    UIFillContext context;
    context.fonts = &RenderSystem::Current()->fonts();
    context.pixelsPerUnit = shown;
    context.rootPixelsPerUnit = 1;
    std::vector<UIQuad> quads;
    label.Fill(quads, context);
    float lo = 1e9f, hi = -1e9f;
    for (const UIQuad& q : quads)
      for (const Vector2& corner : q.corners) lo = std::min(lo, corner.x), hi = std::max(hi, corner.x);
    return hi - lo;
  };
  const float full = extent(1);
  EXPECT_GT(full, 100.f);
  // These scales are rastered at 0.375, 0.625, 1 and 1.25. Quads must be brought back by the
  // raster scale: dividing by the shown one would make the first 0.375 / 0.3 = 25% too wide, far
  // outside the 4% allowed.
  for (float shown : {0.3f, 0.55f, 0.9f, 1.2f}) EXPECT_NEAR(extent(shown), full, full * 0.04f) << shown;
}

TEST_F(WidgetTest, AnAnchorKeepsACornerInsideTheSafeArea) {
  GameObject& corner = GameObject::Create("Corner", &ui.transform());
  UIAnchor& anchor = corner.AddComponent<UIAnchor>();
  anchor.side = UIAnchorSide::TopRight;
  anchor.pixelOffset = {-40, -30};
  Frame();
  // The root's origin is the screen centre, so the top right corner is at (640, 360), and the
  // offset brings it to (600, 330).
  EXPECT_NEAR(corner.transform().localPosition().x, 600, 0.01f);
  EXPECT_NEAR(corner.transform().localPosition().y, 330, 0.01f);
  engine.app().safeAreaFollowsScreen = false;
  engine.app().safeArea = {0, 0, 1180, 720};  // a notch on the right
  Frame();
  // The safe area now ends at 1180, which is 1180 - 640 = 540 from the centre, and the offset of
  // -40 gives 500. The anchor follows on the next frame without being told.
  EXPECT_NEAR(corner.transform().localPosition().x, 500, 0.01f);
}

}  // namespace
}  // namespace brimble
