// The engine's own windows take their look from the theme the game sets, and keep working under any.

#include <gtest/gtest.h>

#include "platform/app/automation.h"
#include "platform/app/external_links.h"
#include "platform/promo/cross_promotion.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_theme.h"
#include "support/render_fixture.h"

namespace brimble {
namespace {

// The fixture gives each theme field a different colour and installs the theme before a window
// opens, so a part painted from the wrong field fails its comparison. Tests open a window through
// its static call, run a frame, then look parts up by path and compare them with `theme`. The
// theme and both windows live behind static calls, so the destructor closes the windows and puts a
// default theme back before the next test.
class UIThemeTest : public testing::RenderTest {
 protected:
  UIThemeTest() {
    theme.card = Color::Hex(0x102030);
    theme.heading = Color::Hex(0x405060);
    theme.ink = Color::Hex(0x708090);
    theme.tile = Color::Hex(0xa0b0c0);
    theme.tints = {Color::Hex(0x111111), Color::Hex(0x222222), Color::Hex(0x333333)};
    theme.primary = Color::Hex(0x00ff00);
    theme.secondary = Color::Hex(0xff00ff);
    theme.closeFace = Color::Hex(0x0000ff);
    theme.cardCorner = 12;
    UITheme::Set(theme);
    engine.RegisterScene("Empty", [](Scene&) {});
    engine.LoadScene("Empty");
    Frame();
  }
  ~UIThemeTest() override {
    CrossPromotion::HidePromotionWindow();
    ExternalLinks::CloseParentalGate();
    UITheme::Set(UITheme{});
  }
  // The path must name an object that exists and has a UISprite, because both pointers are
  // dereferenced unchecked. Call it only after the window is open and a frame has run.
  const UISprite& Sprite(const char* path) { return *FindObjectByPath(path)->GetComponent<UISprite>(); }
  const UILabel& Label(const char* path) { return *FindObjectByPath(path)->GetComponent<UILabel>(); }

  UITheme theme;
};

TEST_F(UIThemeTest, ThePromotionWindowWearsTheTheme) {
  CrossPromotion::SetHeading("Our games");
  CrossPromotion::ShowPromotionWindow();
  Frame();
  EXPECT_EQ(Sprite("CrossPromotion/Card").color, theme.card);
  EXPECT_FLOAT_EQ(Sprite("CrossPromotion/Card").cornerRadius, 12.f);
  EXPECT_EQ(Label("CrossPromotion/Card/Heading").color, theme.heading);
  EXPECT_EQ(Sprite("CrossPromotion/Card/PromoPlay").color, theme.primary);
  EXPECT_EQ(Sprite("CrossPromotion/Card/PromoClose").color, theme.closeFace);
  // The first game's tile takes the first tint, 0x111111.
  EXPECT_EQ(Sprite("CrossPromotion/Card/Game").color, theme.tints[0]);
  Tap(*ScreenPointOf(*FindObjectByPath("CrossPromotion/Card/PromoPlay")));
  EXPECT_FALSE(CrossPromotion::IsShowing());
}

TEST_F(UIThemeTest, ThePromotionHeadingIsTheOneTheGameGives) {
  CrossPromotion::SetHeading("Our games");
  CrossPromotion::ShowPromotionWindow();
  Frame();
  EXPECT_EQ(Label("CrossPromotion/Card/Heading").text, "Our games");
  CrossPromotion::HidePromotionWindow();
  Frame();
  // The heading is changed while the window is hidden and read at the next show. An empty one
  // means the Heading object is not made at all, rather than made with no text.
  CrossPromotion::SetHeading("");
  CrossPromotion::ShowPromotionWindow();
  Frame();
  EXPECT_EQ(FindObjectByPath("CrossPromotion/Card/Heading"), nullptr) << "no heading given, none shown";
  EXPECT_NE(FindObjectByPath("CrossPromotion/Card/PromoPlay"), nullptr);
}

TEST_F(UIThemeTest, TheGrownUpGateWearsTheTheme) {
  // Starts false, so only the gate's callback can make it true.
  bool passed = false;
  ExternalLinks::AskParentalGate([&passed] { passed = true; });
  Frame();
  EXPECT_EQ(Sprite("ParentalGate/Card").color, theme.card);
  EXPECT_EQ(Label("ParentalGate/Card/Question").color, theme.ink);
  EXPECT_EQ(Sprite("ParentalGate/Card/Answers/GateRight").color, theme.tile);
  // The gate's close button takes `secondary`, unlike the promotion window's, which takes
  // `closeFace`.
  EXPECT_EQ(Sprite("ParentalGate/Card/GateClose").color, theme.secondary);
  Tap(*ScreenPointOf(*FindObjectByPath("ParentalGate/Card/Answers/GateRight")));
  EXPECT_TRUE(passed);
  EXPECT_FALSE(ExternalLinks::ParentalGateShowing());
}

}  // namespace
}  // namespace brimble
