#pragma once
// GameMemeoyController: the memory-cards game. Deals a board of face-down cards, turns two at a time,
// counts steps, pays coins at a game over and offers a continue for a rewarded video.
//
// Cards are 2D sprites in the world, picked by a 2D ray from the main camera through the pointer. Every
// card object has its own name ("Card0", "Card1"... in dealing order), so a script can tap one. A flip is
// a real turn: the card rotates about its vertical axis, and its two faces change places halfway round.
//
// Flips and the deal are sequences that outlive a frame; each remembers the board it began on and ends
// quietly when a restart has dealt another meanwhile.

#include <array>
#include <memory>
#include <vector>

#include "minigames/kit/mini_game_kit.h"
#include "minigames/puzzle/memory/card_properties.h"
#include "platform/ads/vidnet.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/render/sprite.h"

namespace brimble {

class AudioSource;
class UILabel;
class UIProgressBar;

class GameMemeoyController final : public Component, public vidnet::ShowListener {
 public:
  static constexpr int kMinPairs = 2;
  static constexpr int kMaxPairs = 7;

  // --- set in the scene ---
  Ref<MiniGameScene> kit;  // the frame: result card, exit question, the way back to the hub
  std::vector<std::shared_ptr<Sprite>> spriteCardsFront;
  std::vector<std::shared_ptr<Sprite>> spriteCardsBack;
  std::shared_ptr<Sprite> spriteCardShadow;
  float uncoverTime = 4;
  float dealTime = 4;
  float checkPairTime = 0.5f;
  int cardsPadding = 4;
  bool shadow = true;
  float shadowOffsetX = 4;
  float shadowOffsetY = -4;
  AudioClipPtr soundDealCard, soundUncoverCard, soundFoundPair, soundNoPair;
  Ref<UILabel> label_socre, label_bestscore, label_coin, label_step;
  Ref<UIProgressBar> slider_step;
  Ref<GameObject> gamemain, gameover, gameisexit, gameads;
  Ref<UILabel> label_youscore, label_youcoin, label_youbestScore;

  // --- state ---
  int pairCount = kMinPairs;
  int level_add = 0;
  int chosenCardsBack = 0;
  std::vector<int> chosenCardsFront;
  Vector3 dealingStartPosition{-12800, -12800, -8};
  float shadOffsetX = 0, shadOffsetY = 0;
  std::array<Ref<CardProperties>, 2> selectedCards;
  int uncoveredCards = 0;
  int step = 0, maxstep = 0;
  int coin = 0, score = 0, bestscore = 0;
  bool isDealing = false, isUncovering = false, isTouching = false, is_gameover = false;
  // Set by GameOver until play resumes: while it stands, GameOver does nothing.
  bool isGameOverDeclared = false;
  // The coins not paid yet: a game over pays them, so after a continue only the new coins are paid.
  GameReward purse;
  BestScore best{"Memory_Score"};

  // --- buttons ---
  void RestartGame();
  void ButtonIsExitGame();
  void ButtonYes();
  void ButtonNo();
  void BackTOSelectGameScene();
  void ExitLittleGame();
  void ShowRewardedAd();
  void CloseGameAds();

  // --- the second ad network's show events ---
  void OnVidnetAdsShowFailure(const std::string& placementId, vidnet::ShowError error, const std::string& message) override;
  void OnVidnetAdsShowStart(const std::string& placementId) override;
  void OnVidnetAdsShowClick(const std::string& placementId) override;
  void OnVidnetAdsShowComplete(const std::string& placementId, vidnet::ShowCompletionState state) override;

  void GameOver();
  void RewardContinueGame();
  // Builds and deals the next board (the pair count grows every three boards).
  void CreateDeck();

  // Rows and columns of a board of `cards` cards: rows = floor(sqrt(n)), columns = ceil(n / rows).
  static int RowsFor(int cards);
  static int ColumnsFor(int cards);
  // What clearing a board pays: coins by pair count, score by the steps used.
  static int CoinsForBoard(int pairs);
  static int ScoreForBoard(int pairs, int stepsUsed);

  void Start() override;
  void Update() override;

 private:
  void NewGame();
  void PickCard();
  void ShowSteps();
  void ShowScores();
  void ShowResult();
  void PlaySound(const AudioClipPtr& clip);
  void SetPanel(const Ref<GameObject>& panel, bool active);
  void BuildCard(int k, int pair, int column, int row, float w, float h, Vector4& box);
  Sequence DealCards(uint64_t board);
  Sequence uncoverCard(Ref<CardProperties> card, bool uncover);
  Sequence ResolveTurn(uint64_t board, bool samePair);
  void EndOfTurnCheck();
  bool Showing(const Ref<GameObject>& panel) const;

  Ref<AudioSource> audio_;
  uint64_t board_ = 0;  // bumped by every new board
  SequenceHandle deal_;
};

}  // namespace brimble
