// The GL renderer drawing offscreen (SDL's offscreen driver through EGL): pixels where they belong,
// light and shade, UI on top, screenshots and their failures.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "platform/app/sdl_window.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/screenshot.h"
#include "platform/ui/ui_factory.h"
#include "support/render_fixture.h"

namespace brimble {
namespace {

class GLRenderTest : public testing::RenderTest {
 protected:
  void SetUp() override {
    engine.app().SetScreenSize(320, 240);
    std::string error;
    window = SdlWindow::Open(engine, WindowConfig::Offscreen(320, 240), error);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the window
    // and camera without checking them.
    ASSERT_TRUE(window) << error;
    GameObject& eye = GameObject::Create("Camera");
    camera = &eye.AddComponent<Camera>();
    camera->backgroundColor = Color::Black();
  }
  // Runs one engine frame and reads its picture back. The 1 x 1 texture is just a start:
  // ReadLastFrame gives it the frame's size. EXPECT is used because GoogleTest's ASSERT macros
  // need a function that returns void.
  Texture Draw() {
    Frame();
    Texture frame(1, 1);
    EXPECT_TRUE(render.ReadLastFrame(frame));
    return frame;
  }
  static float Brightness(const Color& c) { return (c.r + c.g + c.b) / 3.f; }

  // Derived members are destroyed before those of the base fixture, so the window goes before
  // anything the base holds.
  std::unique_ptr<SdlWindow> window;
  Camera* camera = nullptr;
  testing::TempDir dir;
};

TEST_F(GLRenderTest, DrawsAMeshWhereTheCameraSeesIt) {
  GameObject& box = GameObject::Create("Box");
  box.transform().SetPosition({0, 0, 5});
  box.AddComponent<MeshRenderer>(Mesh::Box(), Material::Unlit(Color::White()));
  const Texture frame = Draw();
  ASSERT_EQ(frame.width(), 320);
  EXPECT_GT(Brightness(frame.GetPixel(160, 120)), 0.95f);
  EXPECT_LT(Brightness(frame.GetPixel(10, 10)), 0.05f);
  box.transform().SetPosition({2, 0, 5});  // +X is to the right of the screen
  const Texture moved = Draw();
  // The box's old place must be black again: a frame starts from a cleared picture, not on top of
  // the last one.
  EXPECT_LT(Brightness(moved.GetPixel(160, 120)), 0.05f);
  EXPECT_GT(Brightness(moved.GetPixel(160 + 75, 120)), 0.95f);
}

TEST_F(GLRenderTest, TheLitSideIsBrighterThanTheShadowSide) {
  GameObject& ball = GameObject::Create("Ball");
  ball.transform().SetPosition({0, 0, 4});
  ball.AddComponent<MeshRenderer>(Mesh::Sphere(1.f), Material::Lit(Color::Hex(0xa0a0a0)));
  GameObject& sun = GameObject::Create("Sun");
  sun.transform().SetRotation(Rot::LookRotation({1, 0, 0}));  // shining from the left towards the right
  sun.AddComponent<Light>();
  const Texture frame = Draw();
  // Compares two points 50 pixels either side of the ball's centre instead of testing fixed
  // values, so only the difference between the sides matters and not the overall brightness.
  EXPECT_GT(Brightness(frame.GetPixel(160 - 50, 120)), Brightness(frame.GetPixel(160 + 50, 120)) + 0.1f);
}

TEST_F(GLRenderTest, EveryShadingDrawsWithAndWithoutATexture) {
  // Each pairing has its own program, built the first time something draws with it.
  GameObject& sun = GameObject::Create("Sun");
  sun.transform().SetRotation(Rot::LookRotation({0, 0, 1}));  // from the camera onto the box's face
  sun.AddComponent<Light>();
  const auto green = Texture::Create(2, 2, Color(0, 1, 0));
  for (const Shading shading : {Shading::Lit, Shading::Unlit, Shading::SelfLit})
    for (const bool textured : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "shading " << static_cast<int>(shading) << (textured ? ", textured" : ""));
      GameObject& box = GameObject::Create("Box");
      box.transform().SetPosition({0, 0, 5});
      // A white tint with the green texture and a green tint without one both come out green, so
      // the same checks serve both. If the texture were ignored, the white box would have equal
      // channels and fail the second check.
      auto material = Material::Lit(textured ? Color::White() : Color(0, 1, 0), textured ? green : nullptr);
      material->shading = shading;
      box.AddComponent<MeshRenderer>(Mesh::Box(), material);
      const Color centre = Draw().GetPixel(160, 120);
      EXPECT_GT(centre.g, 0.4f);
      EXPECT_GT(centre.g, std::max(centre.r, centre.b) + 0.3f);
      // Otherwise the next box would share its place with this one, and a shading that draws
      // nothing could pass on the old box's pixels.
      DestroyImmediate(&box);
    }
}

TEST_F(GLRenderTest, NearerThingsHideFartherOnesAndGlassBlends) {
  GameObject& far = GameObject::Create("Far");
  far.transform().SetPosition({0, 0, 8});
  far.AddComponent<MeshRenderer>(Mesh::Box({8, 8, 1}), Material::Unlit(Color(1, 0, 0)));
  GameObject& near = GameObject::Create("Near");
  near.transform().SetPosition({0, 0, 4});
  near.AddComponent<MeshRenderer>(Mesh::Box(), Material::Unlit(Color(0, 0, 1)));
  GameObject& glass = GameObject::Create("Glass");
  glass.transform().SetPosition({-1.2f, 0, 3});
  // Half green over full red leaves about 0.5 of each, above the 0.35 asked for below. Unlit keeps
  // the colour as given, since the scene has no light.
  glass.AddComponent<MeshRenderer>(Mesh::Box({1, 1, 0.1f}), Material::Transparent(Color(0, 1, 0, 0.5f)))
      .material().shading = Shading::Unlit;
  const Texture frame = Draw();
  const Color centre = frame.GetPixel(160, 120);
  EXPECT_GT(centre.b, 0.9f);
  EXPECT_LT(centre.r, 0.1f);
  const Color behindGlass = frame.GetPixel(160 - 75, 120);
  EXPECT_GT(behindGlass.r, 0.35f) << "red shows through";
  EXPECT_GT(behindGlass.g, 0.35f) << "green glass over it";
}

TEST_F(GLRenderTest, TheUIDrawsOverTheWorld) {
  GameObject& ui = UIFactory::Root("UI");
  // The scale is the smaller of 320 / 1280 and 240 / 720, so 0.25. The centre lands at pixel (160
  // - 150, 120 - 75) = (10, 45), as rows count from the top.
  UIFactory::Sprite(ui.transform(), "Corner", {-600, 300}, {100, 100}, Color(1, 0, 0), 0);
  const Texture frame = Draw();
  // The 1280 x 720 design fits 320 x 240 at a quarter: the sprite's centre is 150 pixels left of the
  // screen's centre and 75 above it, 25 pixels wide.
  const Color c = frame.GetPixel(10, 45);
  EXPECT_GT(c.r, 0.9f);
  EXPECT_LT(c.g, 0.1f);
}

TEST_F(GLRenderTest, ScreenshotsWriteThePixelsAndBadPathsAreWarnings) {
  Draw();
  // Nothing in the test makes the "shots" folder, so Screenshot has to create it.
  const auto path = dir / "shots" / "frame.png";
  EXPECT_TRUE(Screenshot(path));
  const auto read = Texture::Load(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->width(), 320);
  EXPECT_EQ(read->height(), 240);
  LogCapture log;
  // On Linux no folder can be made under /proc, even by root, so this fails whatever rights the
  // test runs with.
  EXPECT_FALSE(Screenshot("/proc/no/such/folder/frame.png"));
  EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST(NullRenderer, HasNoFrameToShoot) {
  testing::TempDir dir;
  Engine engine;
  RenderSystem::Install(engine);
  // No window is opened, so frames run and yet leave no picture to save.
  engine.RunFrames(2);
  LogCapture log;
  EXPECT_FALSE(Screenshot(dir / "none.png"));
  EXPECT_TRUE(log.Contains("nothing has been drawn"));
  EXPECT_FALSE(std::filesystem::exists(dir / "none.png"));
}

}  // namespace
}  // namespace brimble

namespace brimble {
namespace {

// Each edge smoothing against none: flat areas keep their exact colour, a slanted edge gains in-between
// shades, and both variants stay close to each other.
class EdgeSmoothingTest : public testing::RenderTest {
 protected:
  // Opens a new window on each call, because the smoothing is part of its config, but builds the
  // scene on the first call alone, so the pictures differ by their settings and nothing else. The
  // frame is read back before the window closes at the return.
  Texture DrawSlantedBox(AntiAliasing antiAliasing, EdgeSmoothing smoothing) {
    engine.app().SetScreenSize(320, 240);
    WindowConfig config = WindowConfig::Offscreen(320, 240);
    config.antiAliasing = antiAliasing;
    config.edgeSmoothing = smoothing;
    std::string error;
    auto window = SdlWindow::Open(engine, config, error);
    EXPECT_TRUE(window) << error;
    if (!camera) {
      camera = &GameObject::Create("Camera").AddComponent<Camera>();
      camera->backgroundColor = Color::Black();
      GameObject& box = GameObject::Create("Box");
      box.transform().SetPosition({0, 0, 5});
      // A slanted edge crosses the pixels at changing offsets, which gives the smoothing steps to
      // soften; an upright one could fall right on a pixel border.
      box.transform().SetRotation(Rot::Euler(0, 0, 17));
      box.AddComponent<MeshRenderer>(Mesh::Box(), Material::Unlit(Color::White()));
    }
    Frame();
    Texture frame(1, 1);
    EXPECT_TRUE(render.ReadLastFrame(frame));
    return frame;
  }
  // Red alone is enough, because the scene holds nothing but black and white. Values up to 0.1 or
  // from 0.9 count as flat.
  static int Greys(const Texture& t) {
    int n = 0;
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x)
        if (const float v = t.GetPixel(x, y).r; v > 0.1f && v < 0.9f) ++n;
    return n;
  }
  Camera* camera = nullptr;
};

TEST_F(EdgeSmoothingTest, BothVariantsSoftenEdgesAndLeaveFlatAreasAlone) {
  const Texture sharp = DrawSlantedBox(AntiAliasing::Off, EdgeSmoothing::Auto);
  const Texture full = DrawSlantedBox(AntiAliasing::PostProcess, EdgeSmoothing::Full);
  const Texture narrow = DrawSlantedBox(AntiAliasing::PostProcess, EdgeSmoothing::Narrow);
  EXPECT_EQ(Greys(sharp), 0);
  EXPECT_GT(Greys(full), 100);
  EXPECT_GT(Greys(narrow), 100);
  // The middle of the box and two spots of background, all away from edges, where smoothing must
  // not change a value at all.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{160, 120}, {5, 5}, {300, 220}}) {
    EXPECT_EQ(full.GetPixel(x, y).r, sharp.GetPixel(x, y).r) << x << "," << y;
    EXPECT_EQ(narrow.GetPixel(x, y).r, sharp.GetPixel(x, y).r) << x << "," << y;
  }
  double difference = 0;
  for (int y = 0; y < full.height(); ++y)
    for (int x = 0; x < full.width(); ++x) difference += std::fabs(full.GetPixel(x, y).r - narrow.GetPixel(x, y).r);
  // The mean over 76800 pixels: 0.01 allows a total of 768, as if that many pixels went from black
  // to white.
  EXPECT_LT(difference / (full.width() * full.height()), 0.01);
}

TEST(EdgeSmoothing, SoftwareRasterisersAreKnownByName) {
  EXPECT_TRUE(IsSoftwareRenderer("llvmpipe (LLVM 15.0.6, 256 bits)"));
  EXPECT_TRUE(IsSoftwareRenderer("softpipe"));
  EXPECT_TRUE(IsSoftwareRenderer("Google SwiftShader"));
  // Contains "LLVM" just as the llvmpipe name does, so that word alone cannot decide.
  EXPECT_FALSE(IsSoftwareRenderer("AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)"));
  EXPECT_FALSE(IsSoftwareRenderer("Mali-G78"));
  // glGetString can return null, so a missing name has to be accepted and count as not software.
  EXPECT_FALSE(IsSoftwareRenderer(nullptr));
}

}  // namespace
}  // namespace brimble

namespace brimble {
namespace {

// The world drawn smaller than the frame and scaled up under a UI drawn at full size: the same picture
// in the same place, flat areas exact, the UI's edges as crisp as ever.
class RenderScaleTest : public testing::RenderTest {
 protected:
  // Builds the scene once and opens a window per call. It also stores the scale the backend really
  // used, which can differ from the one asked for; the next call overwrites it, so check it
  // straight away.
  Texture Draw(float scale, AntiAliasing antiAliasing, EdgeSmoothing smoothing = EdgeSmoothing::Auto) {
    engine.app().SetScreenSize(320, 240);
    WindowConfig config = WindowConfig::Offscreen(320, 240);
    config.antiAliasing = antiAliasing;
    config.renderScale = scale;
    config.edgeSmoothing = smoothing;
    std::string error;
    auto window = SdlWindow::Open(engine, config, error);
    EXPECT_TRUE(window) << error;
    if (!built) {
      built = true;
      GameObject::Create("Camera").AddComponent<Camera>().backgroundColor = Color::Black();
      GameObject& box = GameObject::Create("Box");
      box.transform().SetPosition({0, 0, 5});
      box.transform().SetRotation(Rot::Euler(0, 0, 17));
      box.AddComponent<MeshRenderer>(Mesh::Box(), Material::Unlit(Color::White()));
      // 160 design pixels square at design x 160..320: screen pixels 40..80 at a quarter of 1280 x 720.
      UIFactory::Sprite(UIFactory::Root("UI").transform(), "Square", {-400, 0}, {160, 160}, Color(1, 0, 0), 0);
    }
    Frame();
    reported = render.backend().renderScale();
    Texture frame(1, 1);
    EXPECT_TRUE(render.ReadLastFrame(frame));
    return frame;
  }
  bool built = false;
  float reported = 0;
};

TEST_F(RenderScaleTest, TheWorldScalesUpToTheSamePictureUnderASharpUI) {
  // Full size without smoothing is the yardstick for the eight pictures below, four ways at two
  // scales each.
  const Texture whole = Draw(1.f, AntiAliasing::Off);
  // Scaled up plainly, and smoothed while being scaled up (Auto on a software rasteriser: plainly).
  const std::pair<AntiAliasing, EdgeSmoothing> ways[] = {{AntiAliasing::Off, EdgeSmoothing::Auto},
                                                         {AntiAliasing::PostProcess, EdgeSmoothing::Auto},
                                                         {AntiAliasing::PostProcess, EdgeSmoothing::Full},
                                                         {AntiAliasing::PostProcess, EdgeSmoothing::Narrow}};
  for (const auto& [aa, smoothing] : ways) {
    for (const float scale : {0.75f, 0.5f}) {
      SCOPED_TRACE(::testing::Message() << "scale " << scale << " aa " << static_cast<int>(aa) << " smoothing "
                                        << static_cast<int>(smoothing));
      const Texture scaled = Draw(scale, aa, smoothing);
      EXPECT_FLOAT_EQ(reported, scale);
      ASSERT_EQ(scaled.width(), 320);
      ASSERT_EQ(scaled.height(), 240);
      EXPECT_EQ(scaled.GetPixel(160, 120).r, 1.f);  // inside the box
      EXPECT_EQ(scaled.GetPixel(300, 10).r, 0.f);   // the background
      double difference = 0;
      for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) difference += std::fabs(scaled.GetPixel(x, y).r - whole.GetPixel(x, y).r);
      EXPECT_LT(difference / (320 * 240), 0.03);
      EXPECT_GT(difference, 0);  // drawn smaller: the box's edges did change
      // The UI's square has the full frame's pixels: its edge is one step from black to red.
      const int row = 240 - 120;
      // The square's left edge is at column 40, from (640 - 400 - 80) / 4. Columns 38 and 41 lie
      // close on either side of it, so a UI that was scaled up along with the world would risk
      // blurring into them.
      EXPECT_LT(scaled.GetPixel(38, row).r, 0.05f);
      EXPECT_GT(scaled.GetPixel(41, row).r, 0.95f);
      // Little green tells the red square from the white box.
      EXPECT_LT(scaled.GetPixel(41, row).g, 0.05f);
    }
  }
}

TEST_F(RenderScaleTest, MultisamplingAndOutOfRangeScalesAreHeldToWhatCanBeDrawn) {
  // Multisampling draws at full size whatever scale is asked for, so 0.5 reports 1. Without it,
  // 0.1 is raised to the minimum and 3 is lowered to 1.
  Draw(0.5f, AntiAliasing::Multisample);
  EXPECT_FLOAT_EQ(reported, 1.f);
  Draw(0.1f, AntiAliasing::Off);
  EXPECT_FLOAT_EQ(reported, kMinRenderScale);
  Draw(3.f, AntiAliasing::Off);
  EXPECT_FLOAT_EQ(reported, 1.f);
}

TEST(RenderScale, AutomaticallyASoftwareRasteriserDrawsLargeWorldsSmaller) {
  // Both conditions must hold: a software rasteriser at 640 x 360 stays at 1, and so does hardware
  // at 3840 x 2160. The scale does not drop further with size, as 1920 x 1080 gets the same 0.75
  // as 1280 x 720.
  struct Case {
    bool software;
    int width, height;
    float scale;
  } cases[] = {{true, 1280, 720, 0.75f}, {true, 1920, 1080, 0.75f}, {true, 640, 360, 1.f}, {false, 1280, 720, 1.f},
               {false, 3840, 2160, 1.f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(AutoRenderScale(c.software, c.width, c.height), c.scale) << c.width << "x" << c.height;
}

}  // namespace
}  // namespace brimble
