// The arithmetic quiz: questions and their candidates, levels, the time bar, answering, panels and sound.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "minigames/puzzle/quiz/game_math_controller.h"
#include "minigames/puzzle/quiz/sound_controller.h"
#include "platform/app/external_links.h"
#include "platform/audio/audio_system.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_progress_bar.h"
#include "platform/ui/ui_sprite.h"
#include "minigames/kit/kit_fixture.h"
#include "minigames/puzzle/quiz/quiz_scene.h"

namespace brimble {
namespace {

using Op = GameMathController::Operation;

// Expected values follow the candidate order exactly. In the plain addition row, 7 and 3 give 10,
// then a - b = 4, x + 1 = 11 and x - 1 = 9.
TEST(QuizQuestions, CandidatesOfEachOperation) {
  struct Case {
    Op op;
    // The raw operands handed to MakeQuestion. For division they are the answer and the divisor,
    // so 3 and 4 become 12 / 4 = 3 and the quotient is a whole number.
    int first, second;
    float a, b, x;
    std::vector<float> candidates;
  };
  const Case cases[] = {
      {Op::Addition, 7, 3, 7, 3, 10, {10, 4, 11, 9}},
      {Op::Addition, 2, 5, 2, 5, 7, {7, 3, 8, 6}},           // b - a when a - b is negative
      {Op::Addition, 0, 3, 0, 3, 3, {3, 6, 4, 2}},           // b - a would be x: 2x instead
      {Op::Addition, 0, 1, 0, 1, 1, {1, 2, 3, 0}},           // 2x is x + 1: x + 2 instead
      {Op::Subtraction, 9, 4, 9, 4, 5, {5, 6, 4, 13}},
      {Op::Multiplication, 6, 3, 6, 3, 18, {18, 21, 17, 19}},
      {Op::Division, 3, 4, 12, 4, 3, {3, 8, 4, 48}},         // 12 / 4: then 12 - 4, x + 1, 12 * 4
      {Op::Division, 2, 2, 4, 2, 2, {2, 6, 3, 8}},           // 4 - 2 would be x: 4 + 2 instead
      {Op::Division, 1, 1, 1, 1, 1, {1, 0, 2, 2}},           // 1 * 1 would be x: 2x; wrong answers repeat
  };
  for (const Case& c : cases) {
    const auto q = GameMathController::MakeQuestion(c.op, c.first, c.second);
    EXPECT_EQ(q.a, c.a);
    EXPECT_EQ(q.b, c.b);
    EXPECT_EQ(q.x, c.x);
    EXPECT_EQ(q.candidates, c.candidates) << c.first << GameMathController::Sign(c.op) << c.second;
    // Wrong candidates may repeat, as in {1, 0, 2, 2}, but the right value must appear exactly
    // once, or two buttons would carry the correct number.
    EXPECT_EQ(std::count(q.candidates.begin(), q.candidates.end(), q.x), 1);
  }
}

TEST(QuizQuestions, LevelThresholdsAndRefills) {
  const std::pair<int, int> thresholds[] = {{1, 50}, {2, 300}, {3, 500}, {4, 800}, {5, 1500}, {6, 2400}};
  for (const auto& [level, score] : thresholds) EXPECT_EQ(GameMathController::LevelThreshold(level), score);
  // The refill shrinks as the level rises. At the level 1 drain of a tenth of the bar a second,
  // 0.17 buys back 1.7 seconds and 0.163 would buy 1.63.
  EXPECT_FLOAT_EQ(GameMathController::RightAnswerRefill(1), 0.17f);
  EXPECT_FLOAT_EQ(GameMathController::RightAnswerRefill(2), 0.163f);
}

TEST(QuizQuestions, FontSizesByLength) {
  EXPECT_EQ(GameMathController::GetFontSize("7"), 210);
  // The minus sign counts towards the length. Going by digits alone, "-1" would get the same 210
  // as "7".
  EXPECT_EQ(GameMathController::GetFontSize("-1"), 200);
  EXPECT_EQ(GameMathController::GetFontSize("144"), 140);
  EXPECT_EQ(GameMathController::GetFontSize("1024"), 100);
  EXPECT_EQ(GameMathController::GetFontSize("12345"), 75);
  EXPECT_EQ(GameMathController::GetFontSize(""), 75);
}

class QuizTest : public testing::KitSceneTest {
 protected:
  // The selector is registered as an empty scene, so tests can tell that the quiz was left by the
  // name of the active scene.
  QuizTest() {
    engine.RegisterScene("GameMath", BuildGameMath);
    engine.RegisterScene("LittleGameSelector", [](Scene&) {});
  }
  // The sound controller is reached through its static pointer, which the quiz scene must have set
  // by the time it is open. A failed ASSERT here ends this helper and not the test that called it.
  void Open() {
    KitSceneTest::Open("GameMath");
    quiz = FindObjectOfType<GameMathController>();
    sound = SoundController::sound;
    ASSERT_TRUE(quiz);
    ASSERT_TRUE(sound);
  }
  void Play() {
    Open();
    quiz->StartPlay();
    Frame();
  }
  // The right answer, given after a pause so it counts.
  void Right() {
    // 0.25 seconds is just past the 0.2 second window in which a right answer counts as wrong.
    Seconds(0.25);
    quiz->CheckAnswer(quiz->trueID);
  }
  void Wrong() {
    Seconds(0.25);
    // Stepping on by one with a wrap always lands on another button: 1 gives 2, and 3 gives 0.
    quiz->CheckAnswer((quiz->trueID + 1) % 4);
  }
  // The texts keep the button order, so trueID can index the result directly.
  std::vector<std::string> Shown() {
    std::vector<std::string> shown;
    for (const auto& label : quiz->answers) shown.push_back(label->text);
    return shown;
  }

  Ref<GameMathController> quiz;
  Ref<SoundController> sound;
};

TEST_F(QuizTest, TheMenuComesFirstAndBackThereLeavesAtOnce) {
  Open();
  EXPECT_TRUE(quiz->menuWindow->activeSelf());
  EXPECT_FALSE(quiz->gameWindow->activeSelf());
  EXPECT_FALSE(quiz->failWindow->activeSelf());
  // The key is held for one frame so that the scene can see the press, and two more frames follow
  // before the active scene is checked.
  PressKey(KeyCode::Escape);
  Frame();
  ReleaseKey(KeyCode::Escape);
  Frames(2);
  EXPECT_EQ(engine.activeScene().name(), "LittleGameSelector");
}

TEST_F(QuizTest, LevelOneAsksOnlySmallAdditionsWithOneRightButton) {
  Play();
  std::set<std::string> colours;
  // Questions are drawn at random, so a single draw proves little. 300 of them give a stray
  // operand or a doubled answer a fair chance to show up.
  for (int i = 0; i < 300; ++i) {
    quiz->Generate();
    const auto& q = quiz->current;
    ASSERT_EQ(q.operation, Op::Addition);
    ASSERT_GE(q.a, 0);
    ASSERT_LE(q.a, 9);
    ASSERT_GE(q.b, 1);
    ASSERT_LE(q.b, 9);
    ASSERT_EQ(quiz->expression->text, GameMathController::Number(q.a) + "+" + GameMathController::Number(q.b));
    const auto shown = Shown();
    const std::string answer = GameMathController::Number(q.x);
    ASSERT_EQ(shown[static_cast<size_t>(quiz->trueID)], answer);
    // Compared as shown text, since that is what the player sees. A second button with the same
    // number would be judged wrong although it reads right.
    ASSERT_EQ(std::count(shown.begin(), shown.end(), answer), 1);
    ASSERT_EQ(quiz->answers[0]->fontSize, GameMathController::GetFontSize(shown[0]));
    // Four different colours on the four buttons.
    std::set<uint32_t> used;
    for (const auto& label : quiz->answers) {
      // The colour belongs to the button's sprite, which sits on the parent of the answer label.
      const Color c = label->transform().parent()->gameObject().GetComponent<UISprite>()->color;
      // Packs the channels into one integer, red highest, because a set needs an ordered key. Pure
      // red becomes 0xFF0000.
      used.insert(static_cast<uint32_t>(c.r * 255) << 16 | static_cast<uint32_t>(c.g * 255) << 8 | static_cast<uint32_t>(c.b * 255));
    }
    ASSERT_EQ(used.size(), 4u);
  }
}

TEST_F(QuizTest, HigherLevelsMixAllFourOperationsInTheirRanges) {
  Play();
  // Sets the level directly, which spares the test from scoring its way there.
  quiz->currentLevel = 2;
  std::set<Op> seen;
  for (int i = 0; i < 400; ++i) {
    quiz->Generate();
    const auto& q = quiz->current;
    seen.insert(q.operation);
    // The dividend is a product of answer and divisor, so the 5 to 14 range of the other
    // operations isn't asked of it. The quotient is bounded instead.
    if (q.operation == Op::Division) {
      ASSERT_GE(q.x, 1);
      ASSERT_LE(q.x, 4);
      ASSERT_EQ(q.a, q.x * q.b);
    } else {
      ASSERT_GE(q.a, 5);
      ASSERT_LE(q.a, 14);
    }
    // With both operands in play, a subtraction must still never ask for a negative answer.
    if (q.operation == Op::Subtraction) {
      ASSERT_GE(q.x, 0);
    }
  }
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(QuizTest, RightAnswersScoreRefillAndRaiseTheLevel) {
  Play();
  const float before = quiz->bar();
  Right();
  EXPECT_EQ(quiz->score, 10);
  EXPECT_EQ(quiz->coin, 1);
  EXPECT_EQ(quiz->scoreValue->text, "10");
  // The pause drains 0.025 before the refill adds 0.17. From a full bar that would make 1.145, so
  // the expected value is capped at 1.
  EXPECT_NEAR(quiz->bar(), std::min(1.f, before - 0.25f / 10.f + 0.17f), 0.01f);
  // The best score is already stored while the game is still running, not at its end.
  EXPECT_EQ(PlayerPrefs::GetInt("bestScore"), 10);
  // Three more answers bring the score to 40, ten short of the first threshold.
  for (int i = 0; i < 3; ++i) Right();
  EXPECT_EQ(quiz->currentLevel, 1);
  Right();  // the fifth brings the score to 50
  EXPECT_EQ(quiz->score, 50);
  EXPECT_EQ(quiz->currentLevel, 2);
  while (quiz->score < 290) Right();  // 20 points an answer on level 2
  // Twelve answers of 20 lead from 50 to 290, still under the 300 that ends level 2.
  EXPECT_EQ(quiz->currentLevel, 2);
  Right();  // 310: past 300
  EXPECT_EQ(quiz->currentLevel, 3);
  EXPECT_EQ(quiz->bestScoreValue->text, "310");
}

TEST_F(QuizTest, ARightAnswerWithin0_2SecondsOfTheLastCountsAsWrong) {
  Play();
  Right();
  const std::string question = quiz->expression->text;
  Seconds(0.1);
  // Read after the pause, so the difference below is the penalty alone and holds none of the
  // drain.
  const float before = quiz->bar();
  quiz->CheckAnswer(quiz->trueID);
  EXPECT_EQ(quiz->score, 10);
  EXPECT_NEAR(quiz->bar(), before - 0.075f, 1e-5);
  EXPECT_EQ(quiz->expression->text, question) << "the same question stays";
  Seconds(0.25);
  quiz->CheckAnswer(quiz->trueID);
  EXPECT_EQ(quiz->score, 20);
}

TEST_F(QuizTest, ThreeWrongAnswersInARowTake0_225OfTheBar) {
  Play();
  const float before = quiz->bar();
  // No frame runs between these calls, so the bar loses nothing to time: 3 * 0.075 = 0.225. The
  // calls also show that wrong answers need no pause between them.
  for (int i = 0; i < 3; ++i) quiz->CheckAnswer((quiz->trueID + 1) % 4);
  EXPECT_NEAR(quiz->bar(), before - 0.225f, 1e-5);
}

TEST_F(QuizTest, WithNoAnswersTheGameEndsAfterTenSecondsAndPaysOnce) {
  Play();
  Right();
  Right();
  quiz->StartPlay();  // a new game: score and coins from nought, the bar full
  EXPECT_EQ(quiz->coin, 0);
  Right();
  Right();
  Right();
  // A full bar lasts ten seconds, so the rest lasts left * 10. The test looks 0.2 seconds before
  // that moment and again 0.2 seconds after it.
  const float left = quiz->bar();
  Seconds(left * 10 - 0.2);
  EXPECT_TRUE(quiz->isPlaying);
  Seconds(0.4);
  EXPECT_FALSE(quiz->isPlaying);
  EXPECT_TRUE(quiz->failWindow->activeSelf());
  EXPECT_FALSE(quiz->gameWindow->activeSelf());
  EXPECT_EQ(quiz->ResultScoreValue->text, "30");
  EXPECT_EQ(quiz->ResultCoinValue->text, "3");
  // 200 coins to begin with plus the 3 of this game. The two earned before the restart aren't
  // paid, or this would be 205.
  EXPECT_EQ(GamePrefsKey::GetGameCoins(), 203);
  // Leaving from the result pays nothing more.
  quiz->ButtonIsExitGame();
  Frames(2);
  EXPECT_EQ(engine.activeScene().name(), "LittleGameSelector");
  EXPECT_EQ(GamePrefsKey::GetGameCoins(), 203);
}

TEST_F(QuizTest, BackWhilePlayingPausesAndAsks) {
  Play();
  Right();
  quiz->ButtonIsExitGame();
  EXPECT_FALSE(quiz->isPlaying);
  EXPECT_TRUE(quiz->isexitWindow->activeSelf());
  const float held = quiz->bar();
  // Were the bar still draining, two seconds would take 0.2 from it.
  Seconds(2);
  EXPECT_EQ(quiz->bar(), held);
  quiz->ButtonNo();
  EXPECT_TRUE(quiz->isPlaying);
  quiz->ButtonIsExitGame();
  quiz->ButtonYes();
  EXPECT_TRUE(quiz->failWindow->activeSelf());
  EXPECT_EQ(GamePrefsKey::GetGameCoins(), 201);
  quiz->gotoMenu();
  EXPECT_TRUE(quiz->menuWindow->activeSelf());
  EXPECT_FALSE(quiz->failWindow->activeSelf());
}

TEST_F(QuizTest, TheSoundSwitchMutesTheWholeGameAndShowsItsGlyph) {
  Open();
  EXPECT_EQ(SoundController::sound, sound);
  EXPECT_EQ(AudioListener::volume(), 1.f);
  EXPECT_EQ(sound->soundIcon->text, "🔊");
  sound->switchSound();
  // The default passed here is 1, so reading 0 proves that the switch really wrote the key.
  EXPECT_EQ(PlayerPrefs::GetInt("sound", 1), 0);
  EXPECT_EQ(AudioListener::volume(), 0.f);
  EXPECT_EQ(sound->soundIcon->text, "🔇");
  // A new visit starts muted, as stored.
  engine.LoadScene("GameMath");
  Frames(2);
  EXPECT_EQ(AudioListener::volume(), 0.f);
  // The fixture's `sound` was found on the first visit. The controller of the reloaded scene is
  // reached through the static pointer instead.
  SoundController::sound->switchSound();
  EXPECT_EQ(AudioListener::volume(), 1.f);
  EXPECT_EQ(SoundController::sound->soundIcon->text, "🔊");
}

TEST_F(QuizTest, ALinkOpensOnlyPastTheParentalGate) {
  Open();
  // The capture must exist before the first goToUrl, because an opened link is recognised by its
  // log line.
  LogCapture log;
  ExternalLinks::SetGateAnswer(ExternalLinks::GateAnswer::AlwaysFail);
  quiz->goToUrl("https://example.org/more-games");
  EXPECT_EQ(log.Count("OpenURL: https://example.org/more-games"), 0);
  ExternalLinks::SetGateAnswer(ExternalLinks::GateAnswer::AlwaysPass);
  quiz->goToUrl("https://example.org/more-games");
  EXPECT_EQ(log.Count("OpenURL: https://example.org/more-games"), 1);
  // The gate answer is set through a static call and would outlast this test, so it goes back to
  // asking.
  ExternalLinks::SetGateAnswer(ExternalLinks::GateAnswer::Ask);
}

TEST_F(QuizTest, ThePlayerTapsThroughMenuAnswersResultAndBack) {
  Open();
  Tap("GameUI/Menu/Card/ButtonPlay");
  ASSERT_TRUE(quiz->isPlaying);
  Seconds(0.3);
  // Answer buttons are named by their index, so trueID completes the path to the right one.
  Tap("GameUI/Play/Answer" + std::to_string(quiz->trueID));
  EXPECT_EQ(quiz->score, 10);
  Tap("GameUI/TopBar/ButtonSound");
  EXPECT_EQ(AudioListener::volume(), 0.f);
  Tap("GameUI/TopBar/ButtonSound");
  EXPECT_EQ(AudioListener::volume(), 1.f);
  Tap("GameUI/TopBar/ButtonBack");
  ASSERT_TRUE(Active("GameUI/ExitQuestionHolder/ExitQuestion"));
  Tap("GameUI/ExitQuestionHolder/ExitQuestion/ButtonYes");
  ASSERT_TRUE(Active("GameUI/ResultHolder/Result"));
  EXPECT_EQ(Find("GameUI/ResultHolder/Result/Score/Value")->GetComponent<UILabel>()->text, "10");
  EXPECT_EQ(GamePrefsKey::GetGameCoins(), 201);
  Tap("GameUI/ResultHolder/Result/ButtonMenu");
  EXPECT_TRUE(Active("GameUI/Menu"));
  EXPECT_FALSE(Active("GameUI/ResultHolder/Result"));
  Tap("GameUI/TopBar/ButtonBack");
  EXPECT_TRUE(ReachScene("LittleGameSelector", 5));
  // Unchanged since the result panel: going through the menu and out of the scene must not pay the
  // one coin again.
  EXPECT_EQ(GamePrefsKey::GetGameCoins(), 201);
}

}  // namespace
}  // namespace brimble
