/*
 * Runs a timed arithmetic quiz with four answer buttons. Generate draws a question to suit the
 * level and deals the answers out; CheckAnswer sends a press to gotRight, which refills the bar
 * and asks the next question, or to gotWrong, which only drains it. Update empties the bar with
 * time and is where an empty bar ends the game. isPlaying gates both the clock and the answers, so
 * clearing it pauses the game, and bar_ holds the time left whether or not a slider shows it.
 */
#include "minigames/puzzle/quiz/game_math_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "minigames/puzzle/quiz/sound_controller.h"
#include "platform/app/external_links.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_progress_bar.h"
#include "platform/ui/ui_sprite.h"

namespace brimble {

namespace {

void Write(const Ref<UILabel>& label, const std::string& text) {
  if (label) label->text = text;
}

// Uniform integer in [lo, hi], both ends included.
int Between(int lo, int hi) { return Random::Range(lo, hi + 1); }

bool Has(const std::vector<float>& list, float v) { return std::find(list.begin(), list.end(), v) != list.end(); }
}  // namespace

// --- questions ---------------------------------------------------------------------------------------------------

GameMathController::Question GameMathController::MakeQuestion(Operation operation, int first, int second) {
  // Puts the right answer first among the candidates, followed by three wrong ones. The operands
  // need to be at least 1 where they are a second operand or a quotient, or a wrong answer could
  // equal the right one.
  Question q;
  q.operation = operation;
  auto& c = q.candidates;
  const float a = static_cast<float>(first), b = static_cast<float>(second);
  switch (operation) {
    case Operation::Addition: {
      q.a = a;
      q.b = b;
      q.x = a + b;
      c.push_back(q.x);
      // The difference serves as a wrong answer unless it equals the sum, as it does when a is 0.
      // For 0 + 1 the sum is 1, so 2 replaces the difference, x + 1 is then taken and 3 steps in,
      // and the last is 0.
      if (a - b >= 0)
        c.push_back(a - b);
      else
        c.push_back(b - a == q.x ? 2 * q.x : b - a);
      c.push_back(Has(c, q.x + 1) ? q.x + 2 : q.x + 1);
      c.push_back(q.x - 1);
      break;
    }
    case Operation::Subtraction:
      q.a = a;
      q.b = b;
      q.x = a - b;
      c = {q.x, q.x + 1, q.x - 1, a + b};
      break;
    case Operation::Multiplication:
      q.a = a;
      q.b = b;
      q.x = a * b;
      c = {q.x, q.x + b, q.x - 1, q.x + 1};
      break;
    case Operation::Division: {
      const float p = a, d = b;  // the answer and the divisor
      // The dividend is built from the answer, so the division comes out whole: 3 and 4 are asked
      // as 12 ÷ 4.
      q.a = p * d;
      q.b = d;
      q.x = p;
      c.push_back(q.x);
      // The replacements keep a wrong answer from matching the right one. For 4 ÷ 2 the dividend
      // less the divisor is 2, the answer itself, so 4 + 2 = 6 is offered instead.
      c.push_back(p * d - d == q.x ? p * d + d : p * d - d);
      c.push_back(q.x + 1);
      c.push_back(p * d * d == q.x ? 2 * q.x : p * d * d);
      break;
    }
  }
  return q;
}

std::string GameMathController::Sign(Operation operation) {
  switch (operation) {
    case Operation::Addition: return "+";
    case Operation::Subtraction: return "-";
    case Operation::Multiplication: return "×";
    case Operation::Division: return "÷";
  }
  return "+";
}

std::string GameMathController::Number(float value) { return fmt::format("{}", static_cast<long long>(std::lround(value))); }

// Thresholds are for the running score, which does not restart with a level. Level 1 takes five
// answers of 10 points to reach 50; from level 4 the formula applies, giving 800 and then 1500.
int GameMathController::LevelThreshold(int level) {
  if (level <= 1) return 50;
  if (level == 2) return 300;
  if (level == 3) return 500;
  return level * (level - 2) * 100;
}

// The refill shrinks as levels rise: 0.17 of the bar at level 1, 0.10 at level 11.
float GameMathController::RightAnswerRefill(int level) { return 0.17f - 0.007f * static_cast<float>(level - 1); }

int GameMathController::GetFontSize(const std::string& answer) {
  // The length includes a minus sign, so "-1" is set at 200 like a two-digit number.
  switch (answer.size()) {
    case 1: return 210;
    case 2: return 200;
    case 3: return 140;
    case 4: return 100;
    default: return 75;
  }
}

void GameMathController::Generate() {
  tempAnswers.clear();
  const int L = currentLevel;
  // The cast relies on the four operations having the values 0 to 3. At level 2 the first operand
  // for all but division lies between 5 and 14.
  const auto operation = L == 1 ? Operation::Addition : static_cast<Operation>(Random::Range(0, 4));
  const int a = Between(5 * L - 5, 5 * L + 4);
  switch (operation) {
    case Operation::Addition: current = MakeQuestion(operation, a, Between(1, 5 * L + 4)); break;
    // Drawing the second operand no higher than the first keeps the difference from going below
    // zero.
    case Operation::Subtraction: current = MakeQuestion(operation, a, a < 1 ? 1 : Between(1, a)); break;
    case Operation::Multiplication: current = MakeQuestion(operation, a, Between(1, 2 * L)); break;
    case Operation::Division: {
      const int p = Between(1, 2 * L);
      const int q = Between(1, 2 * L);
      current = MakeQuestion(operation, p, q);
      break;
    }
  }
  tempAnswers = current.candidates;
  Write(expression, Number(current.a) + Sign(current.operation) + Number(current.b));

  const int buttons = static_cast<int>(answers.size());
  trueID = Random::Range(0, 4);
  auto show = [&](int i, float value) {
    if (i >= buttons || !answers[static_cast<size_t>(i)]) return;
    UILabel& label = *answers[static_cast<size_t>(i)];
    label.text = Number(value);
    label.fontSize = GetFontSize(label.text);
  };
  show(trueID, current.x);
  // The candidates hold an exact copy of current.x, so the float comparison finds it and erase
  // gets a valid position. Taking it out keeps the right answer from being dealt again as a wrong
  // one.
  tempAnswers.erase(std::find(tempAnswers.begin(), tempAnswers.end(), current.x));
  for (int i = 0; i < 4; ++i) {
    if (i == trueID || tempAnswers.empty()) continue;
    const auto k = static_cast<size_t>(Random::Range(0, static_cast<int>(tempAnswers.size())));
    show(i, tempAnswers[k]);
    tempAnswers.erase(tempAnswers.begin() + static_cast<std::ptrdiff_t>(k));
  }

  // The four colours go to the buttons in a random order, picking buttons one by one.
  std::vector<int> free{0, 1, 2, 3};
  for (size_t colour = 0; colour < 4 && colour < randomColors.size(); ++colour) {
    const auto k = static_cast<size_t>(Random::Range(0, static_cast<int>(free.size())));
    const int button = free[k];
    free.erase(free.begin() + static_cast<std::ptrdiff_t>(k));
    if (button >= buttons || !answers[static_cast<size_t>(button)]) continue;
    Transform* parent = answers[static_cast<size_t>(button)]->transform().parent();
    if (!parent) continue;
    // A button keeps its image's colour while it shows being pressed: it is told the new one.
    if (auto* pressable = parent->gameObject().GetComponent<UIButton>())
      pressable->SetColor(randomColors[colour]);
    else if (auto* image = parent->gameObject().GetComponent<UISprite>())
      image->color = randomColors[colour];
  }
}

// --- playing -----------------------------------------------------------------------------------------------------

void GameMathController::Start() {
  Show(gameWindow, false);
  Show(failWindow, false);
  Show(menuWindow, true);
}

void GameMathController::StartPlay() {
  Show(gameWindow, true);
  Show(failWindow, false);
  Show(menuWindow, false);
  isPlaying = true;
  inMenu = false;
  SetBar(1);
  score = 0;
  currentLevel = 1;
  bestScore = best.Get();
  coin = 0;
  purse.Reset();
  ShowScore();
  ShowBest();
  Generate();
}

void GameMathController::Update() {
  if (isPlaying) {
    SetBar(bar_ - Time::deltaTime() / kBarSeconds);
    if (bar_ <= 0) {
      GameOver();
    } else {
      timer += Time::deltaTime();
      // The clock ticks faster as the bar empties.
      if (timer > bar_ + 0.06f) {
        if (auto* tick = GetComponent<AudioSource>()) tick->Play();
        timer = 0;
      }
    }
  }
  // The back key reaches ButtonIsExitGame through the kit's back handling.
}

void GameMathController::CheckAnswer(int asnwerID) {
  if (!isPlaying) return;
  const float now = Time::realtimeSinceStartup();
  const float d = now - lastTime;
  // Recorded for wrong presses too, so any press starts the double-tap window anew.
  lastTime = now;
  // A second press within 0.2 s is a guess, even on the right button.
  if (d > kDoubleTapSeconds && asnwerID == trueID)
    gotRight();
  else
    gotWrong();
}

void GameMathController::gotRight() {
  // Refill and points use the level the question was asked at, because the level rises only
  // further down.
  SetBar(bar_ + RightAnswerRefill(currentLevel));
  score += 10 * currentLevel;
  coin += 1;
  purse.Earn(1);
  ShowScore();
  // Equalling the best counts as well, so once it is reached each further right answer plays the
  // sound.
  if (score >= bestScore) {
    bestScore = score;
    best.Offer(bestScore);
    if (SoundController::sound) SoundController::sound->playbestScore();
    ShowBest();
  }
  if (score >= LevelThreshold(currentLevel)) {
    currentLevel += 1;
    if (SoundController::sound) SoundController::sound->playlevelUp();
  }
  // Comes after the level check, so the next question already uses the new level.
  Generate();
}

void GameMathController::gotWrong() {
  // The question stays up for another try. If this empties the bar, the next Update ends the game.
  SetBar(bar_ - kWrongAnswerCost);
  if (SoundController::sound) SoundController::sound->playWrong();
}

void GameMathController::GameOver() {
  Show(gameWindow, false);
  Show(failWindow, true);
  isPlaying = false;
  Write(ResultScoreValue, std::to_string(score));
  Write(ResultCoinValue, std::to_string(coin));
  // The best score is not written here, since ShowBest keeps the result label up to date during
  // play.
  purse.PayOut();
  if (SoundController::sound) SoundController::sound->playGameOver();
}

// --- panels and leaving ----------------------------------------------------------------------------------------

void GameMathController::ButtonIsExitGame() {
  if (inMenu || (failWindow && failWindow->activeSelf())) {
    ExitLittleGame();
    return;
  }
  // Stops the clock and the answers while the question is up; bar_ keeps its value, so ButtonNo
  // resumes where play stopped.
  isPlaying = false;
  if (kit)
    kit->AskExit();
  else
    Show(isexitWindow, true);
}

void GameMathController::ButtonYes() {
  Show(isexitWindow, false);
  // Ends the game instead of leaving, so the coins earned are paid and the result is shown.
  GameOver();
}

void GameMathController::ButtonNo() {
  Show(isexitWindow, false);
  isPlaying = true;
}

void GameMathController::gotoMenu() {
  isPlaying = false;
  inMenu = true;
  Show(gameWindow, false);
  Show(failWindow, false);
  Show(menuWindow, true);
}

void GameMathController::BackTOSelectGameScene() { ExitLittleGame(); }

void GameMathController::ExitLittleGame() {
  // Through an ad when one is ready, else straight to the hub; leaving pays nothing.
  if (kit) kit->ExitToHub();
}

void GameMathController::goToUrl(const std::string& url) { ExternalLinks::OpenURL(url); }

// --- labels -------------------------------------------------------------------------------------------------------

void GameMathController::SetBar(float value) {
  // Clamping means a refill on a nearly full bar is partly lost: 0.95 + 0.17 stays at 1.
  bar_ = Mathf::Clamp01(value);
  if (slider) slider->SetValue(bar_);
}

void GameMathController::ShowScore() {
  Write(scoreValue, std::to_string(score));
  Write(coinValue, std::to_string(coin));
}

void GameMathController::ShowBest() {
  Write(bestScoreValue, std::to_string(bestScore));
  Write(ResultHigthScoreValue, std::to_string(bestScore));
}

void GameMathController::Show(const Ref<GameObject>& panel, bool shown) {
  if (panel) panel->SetActive(shown);
}

}  // namespace brimble
