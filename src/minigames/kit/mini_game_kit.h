#pragma once
// The mini-game kit: the one way to build a mini-game scene.
//
// Every mini-game is the same frame around its own rules: a camera on a 2D board or a 3D table, the
// game's tune through the sound pool, a top bar with the back button, a score label and a coin chip, an
// exit question, a result card, and the way back to the hub. The kit builds that frame; the game adds its
// board and a controller that reads and writes the kit's pieces. Coins go to the balance only through a
// GameReward, the best score only through a BestScore, so neither can be paid or stored twice by mistake.
//
//   // build: the frame first, then the game's own objects and its controller
//   void BuildGameMemory(Scene& scene) {
//     MiniGameSetup setup;
//     setup.camera = MiniGameCamera::Board2D;
//     setup.music = MusicLibrary::Hub();
//     setup.exit = HubExit::ThroughAds;        // as the game's rules say
//     setup.questionStopsTime = false;         // the board keeps running while the question is up
//     MiniGameScene& kit = BuildMiniGameScene(scene, setup);
//     GameMemeoyController& game = scene.CreateObject("GameMemeoyController").AddComponent<GameMemeoyController>();
//     game.kit = kit;
//     kit.onBack = UiKit::Call(game, &GameMemeoyController::ButtonIsExitGame);  // back button and back key
//     kit.onAgain = UiKit::Call(game, &GameMemeoyController::Restart);          // the result card's "Again"
//   }
//
//   // rules: the controller keeps its own state and shows it on the kit's labels
//   void GameMemeoyController::BoardCleared() {
//     purse.Earn(pairCount / 2 + 1);
//     score += 10 * pairCount;
//     kit->SetScore(score);
//     kit->SetCoins(purse.pending());
//     best.Offer(score);                         // stored under "Memory_Score" when it beats the best
//   }
//
//   // reward: the game over pays what was gathered, once
//   void GameMemeoyController::GameOver() {
//     purse.PayOut();                            // a second PayOut pays nothing
//     kit->ShowResult(score, best.Get(), purse.paid());
//   }
//
//   // exit: the question's "yes" (or a finished game's back) leaves for the hub
//   void GameMemeoyController::ButtonIsExitGame() {
//     if (over) kit->ExitToHub(); else kit->AskExit();
//   }
//
// Objects the kit makes, for scripts and tests: "Main Camera", "MiniGame" (this component),
// "GameUI/TopBar/ButtonBack", "GameUI/TopBar/Score/Label", "GameUI/TopBar/Coins/Label",
// "GameUI/ExitQuestionHolder/ExitQuestion/ButtonYes" and "…/ButtonNo",
// "GameUI/ResultHolder/Result/ButtonAgain" and "…/ButtonGames".

#include <functional>
#include <string>

#include "content/ui_kit.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"

namespace brimble {

class Camera;

enum class MiniGameCamera {
  Board2D,  // orthographic, looking down +Z at the x-y plane; boardHalfHeight world units above the centre
  Table3D,  // perspective, from tableEye towards tableTarget, with a sun
};

enum class HubExit {
  ThroughAds,  // MobileAdsManager.ShowInterstitialAds("LittleGameSelector"): an ad first when one is ready
  Direct,      // load the hub at once
};

struct MiniGameSetup {
  MiniGameCamera camera = MiniGameCamera::Board2D;
  float boardHalfHeight = 5;
  Vector3 tableEye{0, 14, -12};
  Vector3 tableTarget{0, 0, 0};
  float fieldOfView = 50;
  Color background = UiKit::Colors::SkyLight;
  AudioClipFuture music;  // looped by the scene's sound pool once it is there; none: silence
  HubExit exit = HubExit::ThroughAds;
  // The exit question pauses game time (time scale 0) while it is up, and gives it back on "no".
  bool questionStopsTime = false;
  bool scoreLabel = true;
  bool coinChip = true;
  bool againButton = true;  // the result card offers "Again" (onAgain) beside "Games" (leave)
  std::string resultHeading = "Well done!";  // a term of the texts table
  // More buttons on the result card, between "Again" and "Games" (the quiz's way back to its menu).
  std::vector<UiKit::ResultButton> resultButtons;
};

class MiniGameScene : public Component {
 public:
  static inline Ref<MiniGameScene> instance;
  static constexpr const char* kHubScene = "LittleGameSelector";

  HubExit exit = HubExit::ThroughAds;
  bool questionStopsTime = false;

  Ref<Camera> camera;
  Ref<GameObject> ui;  // the UI root, "GameUI"
  Ref<UIButton> backButton;
  Ref<UILabel> scoreLabel, coinLabel;
  UiKit::Question exitQuestion;
  UiKit::ResultPanel result;

  // The game's answers to the kit's buttons. Unset, back asks the exit question, "yes" leaves for the hub,
  // "no" only closes the question, and the result card's "Games" leaves for the hub. A game that pays or
  // stores something on its way out sets onGames to its own leave (which ends in ExitToHub).
  std::function<void()> onBack, onYes, onNo, onAgain, onGames;

  // --- button handlers (each plays the click first) --------------------------------------------------------
  // Also the back key. Unset onBack: leaves at once over the result card, closes an open question.
  void ButtonBack();
  void ButtonYes();
  void ButtonNo();
  void ButtonAgain();  // hides the result card, then onAgain
  void ButtonGames();  // the result card's way back: onGames, else ExitToHub

  // Shows the exit question (stopping game time when the setup says so).
  void AskExit();
  // Hides it, and gives game time back if the question had stopped it.
  void CloseQuestion();
  bool asking() const;
  // Leaves for the hub as the setup says; later calls do nothing.
  void ExitToHub();
  bool leaving() const { return leaving_; }

  void SetScore(int score);
  void SetCoins(int coins);
  void ShowResult(int score, int best, int coins);
  void HideResult();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool leaving_ = false;
  bool stoppedTime_ = false;
  float timeScaleBefore_ = 1;
};

// Builds the frame into `scene` and returns its component ("MiniGame").
MiniGameScene& BuildMiniGameScene(Scene& scene, const MiniGameSetup& setup);

// Coins a game gathers and pays into the balance. Earn adds to what is pending; PayOut pays the pending
// coins through GamePrefsKey::AddGameCoins and empties the purse, so one payment is made once however
// often the game asks (a game over followed by a leave pays once). A payment the store could not write
// is not made: the coins stay pending and the next PayOut tries again.
class GameReward {
 public:
  void Earn(int coins);
  int pending() const { return pending_; }
  int paid() const { return paid_; }  // the last payment
  // Pays and returns what was pending (0: nothing paid).
  int PayOut();
  // A new round: nothing pending, nothing paid.
  void Reset() { pending_ = paid_ = 0; }

 private:
  int pending_ = 0;
  int paid_ = 0;
};

// A game's best score under its own stored key ("Memory_Score", "hiscore", ...).
class BestScore {
 public:
  explicit BestScore(std::string key) : key_(std::move(key)) {}
  int Get() const;
  // Stores `score` when it beats the stored best; true when it was stored.
  bool Offer(int score);
  const std::string& key() const { return key_; }

 private:
  std::string key_;
};

// A game not built yet: its picture and name, "Coming soon!" and the way back to the hub.
void BuildComingSoon(Scene& scene, const std::string& nameTerm, const std::string& emoji);
void RegisterComingSoon(Engine& engine, const std::string& sceneName, const std::string& nameTerm,
                        const std::string& emoji);

}  // namespace brimble
