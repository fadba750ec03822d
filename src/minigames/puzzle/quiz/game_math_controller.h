#pragma once
// GameMathController: the arithmetic quiz. One exercise at a time with four answer buttons, one right;
// a time bar drains over 10 seconds, right answers refill part of it and wrong ones take a chunk. Each
// right answer gives 10 points a level and one coin; the level rises at fixed scores. The coins are paid
// when the game ends; the best score is kept under "bestScore".
//
// How a question and its wrong answers are made is a plain function of its numbers (MakeQuestion), so
// the candidates of any exercise can be checked without a scene.

#include <string>
#include <vector>

#include "minigames/kit/mini_game_kit.h"
#include "platform/core/engine.h"

namespace brimble {

class UILabel;
class UIProgressBar;

class GameMathController final : public Component {
 public:
  enum class Operation { Addition, Subtraction, Multiplication, Division };
  struct Question {
    Operation operation = Operation::Addition;
    float a = 0, b = 0;                // as shown
    float x = 0;                       // the answer
    std::vector<float> candidates;     // x first, then three wrong answers
  };
  // Addition and subtraction use a and b; multiplication a and b; division p and q (shows p*q and q).
  static Question MakeQuestion(Operation operation, int first, int second);
  static std::string Sign(Operation operation);
  static std::string Number(float value);
  // The score at which level L gives way to the next: 50, 300, 500, then L (L - 2) 100.
  static int LevelThreshold(int level);
  // Bar gained by a right answer on level L.
  static float RightAnswerRefill(int level);
  static constexpr float kWrongAnswerCost = 0.075f;
  static constexpr float kBarSeconds = 10.f;
  static constexpr float kDoubleTapSeconds = 0.2f;

  // --- set in the scene ---
  Ref<MiniGameScene> kit;  // the frame: result card, exit question, the way back to the hub
  Ref<GameObject> menuWindow, gameWindow, failWindow, isexitWindow;
  Ref<UIProgressBar> slider;
  Ref<UILabel> scoreValue, coinValue, bestScoreValue;
  Ref<UILabel> ResultScoreValue, ResultCoinValue, ResultHigthScoreValue;
  Ref<UILabel> expression;
  std::vector<Ref<UILabel>> answers;
  std::vector<Color> randomColors;

  // --- state ---
  int currentLevel = 1;
  int score = 0, coin = 0, bestScore = 0;
  std::vector<float> tempAnswers;
  int trueID = 0;
  bool isPlaying = false;
  bool inMenu = true;
  float timer = 1;
  float lastTime = 0;
  Question current;
  GameReward purse;  // a coin a right answer, paid at the game over
  BestScore best{"bestScore"};

  // --- buttons ---
  void StartPlay();
  void CheckAnswer(int asnwerID);
  void gotoMenu();
  void ButtonIsExitGame();
  void ButtonYes();
  void ButtonNo();
  void BackTOSelectGameScene();
  void ExitLittleGame();
  void goToUrl(const std::string& url);

  static int GetFontSize(const std::string& answer);

  void Generate();
  void GameOver();
  float bar() const { return bar_; }

  void Start() override;
  void Update() override;

 private:
  void gotRight();
  void gotWrong();
  void SetBar(float value);
  void ShowScore();
  void ShowBest();
  void Show(const Ref<GameObject>& panel, bool shown);
  float bar_ = 1;
};

}  // namespace brimble
