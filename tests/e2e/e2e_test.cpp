// End to end: the real executable, headless, playing the scripts in tests/e2e/ and writing screenshots.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "platform/render/texture.h"
#include "platform/store/settings_store.h"
#include "support/engine_fixture.h"

namespace brimble {
namespace {

// Starts the built game as a separate process and judges it from outside, by its exit code, its
// printed output, its screenshots and its saved settings. Run() does its work in a temporary
// folder that belongs to the test, so files from one test do not reach another. Each run
// overwrites out.txt, so Output() speaks for the latest run alone and has to be read before the
// next. The scripts make many of the checks themselves, and a failed one comes back as a non-zero
// exit code.
class EndToEnd : public ::testing::Test {
 protected:
  testing::TempDir dir;
  // Runs the game in the temp folder (screenshots land there) and returns its exit code. A script run
  // keeps its settings in a folder of its own; other runs are given one here.
  int Run(const std::string& arguments) {
    const bool script = arguments.find("--script") != std::string::npos;
    // Changing folder first makes relative paths such as shot.png or bad.script land in the
    // temporary folder. LC_ALL is emptied because it would otherwise override LANG, and the
    // offscreen driver needs no display. Both output streams go to out.txt. The arguments enter
    // the shell as they are, so callers put quotes around paths.
    const std::string command = "cd '" + dir.path().string() + "' && LANG=en_GB.UTF-8 LC_ALL= SDL_VIDEODRIVER=offscreen XDG_DATA_HOME='" +
                                (dir / "home").string() + "' '" BRIMBLE_EXECUTABLE "' " + (script ? "" : "--data-dir data ") +
                                arguments + " > out.txt 2>&1";
    // std::system returns a wait status, not an exit code, so it has to be unpacked. If the shell
    // did not exit normally the result is -1, which matches none of the codes the tests expect.
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Output() {
    std::ifstream in(dir / "out.txt");
    // The empty braces are the end-of-stream iterator, so the whole file is read. A file that
    // cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Scripts are addressed from the source folder, because Run() leaves the current one.
  static std::string Script(const char* name) { return std::string(BRIMBLE_SOURCE_DIR) + "/tests/e2e/" + name; }
};

TEST_F(EndToEnd, TheGalleryScriptTapsAndShoots) {
  ASSERT_EQ(Run("--headless --script '" + Script("gallery.script") + "'"), 0) << Output();
  for (const char* shot : {"screenshots/gallery.png", "screenshots/gallery-after.png"}) {
    // Loading the picture proves more than that a file exists: it has to decode, and at the full
    // window size.
    const auto image = Texture::Load(dir / shot);
    ASSERT_TRUE(image) << shot;
    EXPECT_EQ(image->width(), 1280);
    EXPECT_EQ(image->height(), 720);
  }
}

// One build draws through desktop GL and through GLES (the phones' and browsers' GL): the same gallery
// frame both ways, within 2 % of full scale on average.
TEST_F(EndToEnd, TheGalleryLooksTheSameThroughGLES30AndGL33) {
  const std::string frame = "--headless --scene EngineGallery --frames 40 --verbose ";
  ASSERT_EQ(Run(frame + "--gl gl --screenshot desktop.png"), 0) << Output();
  EXPECT_NE(Output().find("drawing with 4."), std::string::npos) << Output();
  EXPECT_EQ(Output().find("OpenGL ES"), std::string::npos);
  // This run may fail for one accepted reason, a machine that cannot make a GLES 3.0 context, and
  // the test is then skipped. Any other failure counts. The output is kept in a variable because
  // both outcomes report it.
  if (Run(frame + "--gl gles --screenshot es.png") != 0) {
    const std::string output = Output();
    if (output.find("no OpenGL ES 3.0 context could be made") != std::string::npos)
      GTEST_SKIP() << "this machine makes no GLES 3.0 context: " << output;
    FAIL() << output;
  }
  EXPECT_NE(Output().find("drawing with OpenGL ES 3."), std::string::npos) << Output();
  const auto desktop = Texture::Load(dir / "desktop.png");
  const auto es = Texture::Load(dir / "es.png");
  ASSERT_TRUE(desktop && es);
  // Equal sizes are required before the loop, which indexes both pixel arrays with one counter.
  ASSERT_EQ(es->width(), desktop->width());
  ASSERT_EQ(es->height(), desktop->height());
  const auto& a = desktop->pixels();
  const auto& b = es->pixels();
  double difference = 0;
  size_t lit = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    if (i % 4 == 3) continue;  // alpha is always opaque
    difference += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
    // Counts colour bytes brighter than 16. Alpha is skipped, so three quarters of the bytes can
    // count, and the later demand for more than half of all bytes means more than two thirds of
    // the colour bytes.
    lit += a[i] > 16;
  }
  EXPECT_GT(lit, a.size() / 2);  // a picture, not a black frame
  // The factor 0.75 leaves the alpha bytes out of the average: a 1280x720 picture has 3,686,400
  // bytes, of which 2,764,800 are colour. Dividing by 255 puts the result between 0 and 1, so the
  // limit of 0.02 allows about 5 steps of 255 per colour byte.
  const double mean = difference / (static_cast<double>(a.size()) * 0.75 * 255.0);
  // Puts the measured value into the test report, so a slow drift can be seen while the test still
  // passes.
  RecordProperty("mean_difference", std::to_string(mean));
  EXPECT_LT(mean, 0.02);
}

TEST_F(EndToEnd, TheTourPlaysThrough) {
  EXPECT_EQ(Run("--headless --script '" + Script("tour.script") + "'"), 0) << Output();
  EXPECT_TRUE(std::filesystem::exists(dir / "screenshots/engine-gallery.png"));
  // XDG_DATA_HOME points at this folder, so it would appear if a script run wrote to the usual
  // save location.
  EXPECT_FALSE(std::filesystem::exists(dir / "home")) << "a script never plays on the player's save";
}

TEST_F(EndToEnd, TheTitleSellsAPetAndPlaysIntoTown) {
  EXPECT_EQ(Run("--headless --script '" + Script("shell.script") + "'"), 0) << Output();
  for (const char* shot : {"screenshots/title.png", "screenshots/shop-bought.png", "screenshots/town.png"})
    EXPECT_TRUE(std::filesystem::exists(dir / shot)) << shot;
}

TEST_F(EndToEnd, TheTownLoopPlaysFromTheMapIntoAHouseAndBack) {
  EXPECT_EQ(Run("--headless --script '" + Script("town.script") + "'"), 0) << Output();
  for (const char* shot : {"screenshots/town-map.png", "screenshots/town-walk.png", "screenshots/town-boat.png",
                           "screenshots/house.png", "screenshots/house-walk.png"})
    EXPECT_TRUE(std::filesystem::exists(dir / shot)) << shot;
}

TEST_F(EndToEnd, ThePetIsFedByTapAndByDragHasItsTeethBrushedCleanAndIsLeftForTown) {
  ASSERT_EQ(Run("--headless --script '" + Script("care.script") + "'"), 0) << Output();
  for (const char* shot : {"screenshots/care-dinner.png", "screenshots/care-flying.png", "screenshots/care-munch.png",
                           "screenshots/care-carrying.png", "screenshots/care-drink.png", "screenshots/care-scrubbing.png",
                           "screenshots/care-clean.png"})
    EXPECT_TRUE(Texture::Load(dir / shot)) << shot;
}

TEST_F(EndToEnd, ThePetsMoveIntoTownAndOneIsVisitedAtHome) {
  ASSERT_EQ(Run("--headless --script '" + Script("pets.script") + "'"), 0) << Output();
  for (const char* shot : {"screenshots/town-first-run.png", "screenshots/town-three-pets.png", "screenshots/house-bunny.png"})
    EXPECT_TRUE(Texture::Load(dir / shot)) << shot;
}

TEST_F(EndToEnd, APetTooDearForThePurseIsBoughtWithTheCoinsOfAVideo) {
  // The script sets its 70 coins; its settings are kept here so that the payment can be read afterwards.
  ASSERT_EQ(Run("--headless --data-dir data --script '" + Script("video_coins.script") + "'"), 0) << Output();
  // The store is opened after Run() has returned, when the game has exited and its settings are on
  // disk.
  SettingsStore settings(dir / "data" / "settings.db");
  EXPECT_EQ(settings.GetInt("buyPetB"), 1);
  // Works backwards to what the video paid. The purse starts at 70, gains the payment and loses
  // 100 for the pet, so payment = rest + 100 - 70. A rest of 12, for example, means that the video
  // paid 42. Less than 30 could not have covered the price.
  const int paid = settings.GetInt("GameCoins") + 100 - 70;
  EXPECT_GE(paid, 30);
  EXPECT_LE(paid, 49);
  for (const char* shot : {"screenshots/video-coins-offer.png", "screenshots/video-coins-playing.png",
                           "screenshots/video-coins-paid.png", "screenshots/video-coins-flying.png",
                           "screenshots/video-coins-bought.png"})
    EXPECT_TRUE(Texture::Load(dir / shot)) << shot;
}

TEST_F(EndToEnd, APuppysHouseIsRedecoratedAndKeepsItsFurnitureWhileTheKittysKeepsItsOwn) {
  ASSERT_EQ(Run("--headless --data-dir data --script '" + Script("decoration.script") + "'"), 0) << Output();
  SettingsStore settings(dir / "data" / "settings.db");
  EXPECT_EQ(settings.GetInt("PetALogCabinIsSelect"), 1);
  // The default of -1 makes a missing key fail: the second house must have stored its own 0, not
  // merely lack the first house's choice.
  EXPECT_EQ(settings.GetInt("PetBLogCabinIsSelect", -1), 0);
  // Three purchases come off the 1000 coins, which leaves 350. A different rest would mean that
  // something was charged twice, not at all or at another price.
  EXPECT_EQ(settings.GetInt("GameCoins"), 1000 - 100 - 400 - 150);
  for (const char* shot : {"screenshots/decoration-room.png", "screenshots/decoration-grid.png",
                           "screenshots/decoration-unlocked.png", "screenshots/decoration-preview-paint.png",
                           "screenshots/decoration-preview-cabin.png", "screenshots/decoration-bought.png",
                           "screenshots/decoration-chosen.png", "screenshots/decoration-kept.png",
                           "screenshots/decoration-second-house.png"})
    EXPECT_TRUE(Texture::Load(dir / shot)) << shot;
}

TEST_F(EndToEnd, ThePuppyTakesCoinsOnLandAndAtSeaAndACarStopsForIt) {
  // Starts directly in the town scene, so the script need not play its way there from the title.
  ASSERT_EQ(Run("--headless --scene OutDoor --script '" + Script("townlife.script") + "'"), 0) << Output();
  for (const char* shot : {"screenshots/townlife-gate.png", "screenshots/townlife-coins.png", "screenshots/townlife-car.png",
                           "screenshots/townlife-sea.png"})
    EXPECT_TRUE(Texture::Load(dir / shot)) << shot;
}

TEST_F(EndToEnd, TheHubOpensEachOfItsNineGamesAndLeadsBackToTown) {
  // The script does all the checking here, so the exit code is the whole verdict.
  EXPECT_EQ(Run("--headless --script '" + Script("hub.script") + "'"), 0) << Output();
}

TEST_F(EndToEnd, TheHubAndAComingSoonGameAreDrawn) {
  for (const char* scene : {"LittleGameSelector", "GamePiano"}) {
    // Both scenes write the same shot.png, so each picture is loaded before the next run replaces
    // it. The 30 frames give the scene time to be drawn.
    ASSERT_EQ(Run(std::string("--headless --scene ") + scene + " --frames 30 --screenshot shot.png"), 0) << Output();
    const auto image = Texture::Load(dir / "shot.png");
    ASSERT_TRUE(image) << scene;
    EXPECT_EQ(image->width(), 1280);
  }
}

// The puzzle games, each played from the hub to a scored result and back, on a seed so their boards and
// questions replay. Each script checks the result card, the best score and that the balance grew by that
// game's coins once (memory 202, tiles 215, quiz 206, from 200); every screenshot must be a whole frame.
TEST_F(EndToEnd, ThePuzzleGamesPlayFromTheHubToAResultAndPayOnce) {
  const struct {
    const char* script;
    std::vector<const char*> shots;
  } games[] = {
      {"memory.script", {"memory-dealt", "memory-pair", "memory-miss", "memory-result"}},
      {"tiles.script", {"tiles-start", "tiles-played", "tiles-question", "tiles-result"}},
      {"quiz.script", {"quiz-menu", "quiz-question", "quiz-playing", "quiz-result"}},
  };
  for (const auto& game : games) {
    SCOPED_TRACE(game.script);
    // The fixed seed makes boards and questions the same on every run, and the scripts depend on
    // that to know what to tap.
    ASSERT_EQ(Run("--headless --scene LittleGameSelector --seed 17 --script '" + Script(game.script) + "'"), 0) << Output();
    for (const char* shot : game.shots) {
      const auto image = Texture::Load(dir / "screenshots" / (std::string(shot) + ".png"));
      ASSERT_TRUE(image) << shot;
      EXPECT_EQ(image->width(), 1280);
    }
  }
}

TEST_F(EndToEnd, AScreenshotOfAGivenFrame) {
  // Asks for a window other than the usual 1280x720, so a width of 640 shows that the option was
  // followed.
  ASSERT_EQ(Run("--headless --scene EngineGallery --window 640x360 --frames 5 --screenshot shot.png"), 0) << Output();
  const auto image = Texture::Load(dir / "shot.png");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width(), 640);
}

TEST_F(EndToEnd, ScriptsThatFailSayWhere) {
  std::ofstream(dir / "bad.script") << "wait 1\nwobble\n";
  // The exit codes keep two kinds of failure apart: 2 for a script that cannot be understood, 1
  // for one that runs but finds something other than it expected.
  EXPECT_EQ(Run("--headless --script bad.script"), 2);
  EXPECT_NE(Output().find("bad.script:2: unknown command 'wobble'"), std::string::npos) << Output();
  // Nothing has been tapped in this run, so the label still reads 0 and the expected 9 has to
  // fail. The message must give both texts.
  std::ofstream(dir / "wrong.script") << "expect-text GalleryUI/Widgets/TapCount Taps: 9\n";
  EXPECT_EQ(Run("--headless --scene EngineGallery --script wrong.script"), 1);
  EXPECT_NE(Output().find("reads 'Taps: 0', not 'Taps: 9'"), std::string::npos) << Output();
}

}  // namespace
}  // namespace brimble
