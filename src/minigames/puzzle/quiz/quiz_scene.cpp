/*
 * Assembles the quiz scene in code. BuildGameMath makes the kit's frame first, then the
 * controller, and hands the controller to helpers that build the menu and the play screen and
 * store in it the bar, the expression and the answer labels. The frame's result card, exit
 * question and counters are not built again; the controller gets references to them. Control comes
 * back through callbacks: a button made here holds a Ref to its target and tests it at the moment
 * of the press.
 */
#include "minigames/puzzle/quiz/quiz_scene.h"

#include <memory>

#include "content/audio/game_sounds.h"
#include "content/music_library.h"
#include "minigames/kit/mini_game_kit.h"
#include "minigames/puzzle/quiz/game_math_controller.h"
#include "minigames/puzzle/quiz/sound_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/i18n/localization.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_progress_bar.h"
#include "platform/ui/ui_sprite.h"
#include "shell/audio_manager.h"

namespace brimble {

namespace {

namespace Colors = UiKit::Colors;

// Where "More games" leads (past the parental gate): the studio's page, a reserved name until it has one.
constexpr const char* kMoreGamesUrl = "https://brimble.example/games";
// Answer labels are drawn at this share of their font size, so the sizes GetFontSize gives fit the buttons.
constexpr float kAnswerScale = 0.5f;

// Returns the root object, not the card, so switching the root off hides the card and everything
// on it. Texts and buttons are children of the card, and their positions are relative to it.
GameObject& BuildMenu(Transform& ui, GameMathController& quiz) {
  GameObject& menu = GameObject::Create("Menu", &ui);
  UISprite& card = UiKit::Box(menu.transform(), "Card", {0, -40}, {760, 500}, Colors::White.WithAlpha(0.95f), 1, 48);
  Transform& t = card.transform();
  UiKit::Emoji(t, "Picture", "🧮", {0, 150}, 140, 2);
  UiKit::Title(t, "Title", Tr("Quick sums!"), {0, 40}, 72, Colors::Sun, 2);
  UILabel& how = UiKit::Text(t, "HowTo", Tr("Tap the right answer before the time runs out!"), {0, -50}, 38, Colors::InkSoft, 2);
  // The width stays at 640, inside the 760-wide card, and the height follows the text, so a longer
  // translation wraps.
  how.overflow = UILabelOverflow::ResizeHeight;
  how.SetDimensions(640, 90);
  // The lambda keeps its own Ref, because the quiz parameter itself must not be used after this
  // function has returned.
  UiKit::WideButton(t, "ButtonPlay", Tr("Play"), "▶️", {-150, -170}, {300, 110},
                    Colors::Play, [target = Ref<GameMathController>(quiz)] {
                      AudioManager::PlayButtonClick();
                      if (target) target->StartPlay();
                    });
  UiKit::WideButton(t, "ButtonMoreGames", Tr("More games"), "🎁", {170, -170},
                    {300, 110}, Colors::Settings, [target = Ref<GameMathController>(quiz)] {
                      AudioManager::PlayButtonClick();
                      if (target) target->goToUrl(kMoreGamesUrl);
                    });
  return menu;
}

// Fills slider, expression, answers and randomColors in the controller as it goes. It appends to
// answers, so it must run once per controller: a second run would add entries 4 to 7, which no id
// from 0 to 3 reaches.
GameObject& BuildPlayScreen(Transform& ui, GameMathController& quiz) {
  GameObject& play = GameObject::Create("Play", &ui);
  Transform& t = play.transform();
  UiKit::Emoji(t, "Clock", "⏰", {-470, 190}, 70, 2);
  quiz.slider = UiKit::Bar(t, "TimeBar", {20, 190}, {880, 40}, Color::Hex(0xece6f2), Color::Hex(0xffb347), 1);

  UISprite& board = UiKit::Box(t, "Board", {0, 40}, {720, 200}, Colors::White.WithAlpha(0.96f), 1, 44);
  UILabel& expression = UiKit::Text(board.transform(), "Expression", "", {0, 4}, 150, Colors::Ink, 2);
  expression.fontStyle = FontStyle::Bold;
  quiz.expression = expression;

  UiKit::ButtonStyle style;
  style.color = Color::Hex(0x8f86a3);  // under the colours each question gives the faces
  style.cornerRadius = 40;
  for (int i = 0; i < 4; ++i) {
    // Gives -435, -145, 145 and 435: a step of 290 for buttons 250 wide leaves gaps of 40.
    const float x = -435.f + 290.f * static_cast<float>(i);
    // The index i is captured by value, so each button reports its own number, and that number is
    // also its label's place in quiz.answers. No click sound is played here, unlike on the menu
    // buttons.
    UIButton& button = UiKit::Button(t, "Answer" + std::to_string(i), "", {x, -190}, {250, 190}, style, 2,
                                     [target = Ref<GameMathController>(quiz), i] {
                                       if (target) target->CheckAnswer(i);
                                     });
    UILabel& label = UiKit::Title(button.transform(), "Label", "", {0, 6}, 100, Colors::White, 6);
    label.transform().SetLocalScale({kAnswerScale, kAnswerScale, 1});
    label.effectDistance = 5;
    quiz.answers.push_back(label);
  }
  quiz.randomColors = {Color::Hex(0xff8a7a), Color::Hex(0x5fb8ee), Color::Hex(0x5fcf7d), Color::Hex(0xffb62e)};
  return play;
}

SoundController& BuildSound(Scene& scene, Transform& top) {
  GameObject& holder = scene.CreateObject("SoundController");
  holder.AddComponent<AudioSource>();
  SoundController& sound = holder.AddComponent<SoundController>();
  sound.wrong = GameSounds::Wrong();
  sound.levelUp = GameSounds::LevelUp();
  sound.bestScore = GameSounds::BestScore();
  sound.gameover = GameSounds::RoundOver();
  UIButton& button = UiKit::RoundButton(top, "ButtonSound", "", {575, UiKit::kTopRow}, 92, Colors::Sun,
                                        [target = Ref<SoundController>(sound)] {
                                          AudioManager::PlayButtonClick();
                                          if (target) target->switchSound();
                                        });
  // The on glyph is only the first text; SoundController::Start calls setVolume, which sets the
  // glyph from the stored switch.
  sound.soundIcon = UiKit::Text(button.transform(), "Icon", SoundController::kOnGlyph, {0, 0}, 54, Colors::Ink, 6);
  return sound;
}

}  // namespace

void BuildGameMath(Scene& scene) {
  MiniGameSetup setup;
  setup.camera = MiniGameCamera::Board2D;
  setup.background = Color::Hex(0xe9e4ff);
  setup.music = MusicLibrary::Hub();
  setup.exit = HubExit::ThroughAds;
  setup.resultHeading = "Time's up!";
  // The result card also leads back to the quiz's menu; the controller it calls is made below.
  auto menuTarget = std::make_shared<Ref<GameMathController>>();
  // The frame needs its buttons before the controller exists, so the lambda shares a Ref that is
  // still empty here and is filled once the controller is made. Capturing the Ref by value instead
  // would keep the empty one for good.
  setup.resultButtons.push_back({"ButtonMenu", Tr("Menu"), "📋", Colors::Settings,
                                 [menuTarget] {
                                   AudioManager::PlayButtonClick();
                                   if (*menuTarget) (*menuTarget)->gotoMenu();
                                 }});
  MiniGameScene& kit = BuildMiniGameScene(scene, setup);

  // This guard lives until the function returns, so it spans the creation of the controller and
  // all the wiring below.
  DeferAwake defer;
  GameObject& holder = scene.CreateObject("GameMathController");
  holder.AddComponent<AudioSource>().SetClip(GameSounds::ClockTick());
  GameMathController& quiz = holder.AddComponent<GameMathController>();
  quiz.kit = kit;
  *menuTarget = quiz;

  Transform& ui = kit.ui->transform();
  Transform& top = *ui.Find("TopBar");
  quiz.bestScoreValue = UiKit::Chip(top, "Best", "🏆", {170, UiKit::kTopRow}, 240);
  BuildSound(scene, top);
  quiz.menuWindow = BuildMenu(ui, quiz);
  quiz.gameWindow = BuildPlayScreen(ui, quiz);
  // These are the frame's own panels, so the controller and the frame show and hide the same
  // objects.
  quiz.failWindow = kit.result.panel;
  quiz.isexitWindow = kit.exitQuestion.panel;
  quiz.scoreValue = kit.scoreLabel;
  quiz.coinValue = kit.coinLabel;
  quiz.ResultScoreValue = kit.result.score;
  quiz.ResultCoinValue = kit.result.coins;
  quiz.ResultHigthScoreValue = kit.result.best;
  quiz.bestScoreValue->text = "0";

  // Play again goes to StartPlay, the same entry as the menu's Play button, so both ways into a
  // round share one path.
  kit.onBack = UiKit::Call(quiz, &GameMathController::ButtonIsExitGame);
  kit.onYes = UiKit::Call(quiz, &GameMathController::ButtonYes);
  kit.onNo = UiKit::Call(quiz, &GameMathController::ButtonNo);
  kit.onAgain = UiKit::Call(quiz, &GameMathController::StartPlay);
  kit.onGames = UiKit::Call(quiz, &GameMathController::BackTOSelectGameScene);
}

}  // namespace brimble
