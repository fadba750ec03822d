// Memory cards: the shuffle, dealing and board growth, turns, scores and coins, the game over and leaving.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>

#include "minigames/puzzle/memory/extensions.h"
#include "minigames/puzzle/memory/game_memeoy_controller.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_label.h"
#include "minigames/kit/kit_fixture.h"
#include "minigames/puzzle/memory/memory_scene.h"
#include "platform/core/log.h"

namespace brimble {
namespace {

// --- the shuffle ------------------------------------------------------------------------------------------------

TEST(Shuffle, DrawsAgainAtOrAboveTheBoundOf255) {
  // n = 2: 2 * (255 div 2) = 254, so 254 and 255 are drawn again; 3 is taken (k = 1, no change), then done.
  std::vector<int> two{10, 20};
  std::vector<int> bytes{254, 255, 3};
  size_t next = 0;
  Extensions::Shuffle(two, [&] { return static_cast<uint8_t>(bytes[next++]); });
  EXPECT_EQ(next, 3u);
  EXPECT_EQ(two, (std::vector<int>{10, 20}));
  // n = 3: 3 * 85 = 255, so only 255 is drawn again; 254 gives k = 2 (no change at 2), then n = 2: 0 swaps 0 and 1.
  std::vector<int> three{1, 2, 3};
  bytes = {255, 254, 0};
  next = 0;
  Extensions::Shuffle(three, [&] { return static_cast<uint8_t>(bytes[next++]); });
  EXPECT_EQ(next, 3u);
  EXPECT_EQ(three, (std::vector<int>{2, 1, 3}));
}

TEST(Shuffle, ShortListsAreLeftAndOverlongOnesRefused) {
  int draws = 0;
  auto count = [&] { return static_cast<uint8_t>(++draws); };
  std::vector<int> none, one{7};
  Extensions::Shuffle(none, count);
  Extensions::Shuffle(one, count);
  EXPECT_EQ(draws, 0);
  std::vector<int> longList(256);
  std::iota(longList.begin(), longList.end(), 0);
  LogCapture log;
  Extensions::Shuffle(longList, count);  // would never find a byte below 256 * 0
  EXPECT_EQ(draws, 0);
  EXPECT_EQ(log.Count("too long to shuffle"), 1);
  EXPECT_TRUE(std::is_sorted(longList.begin(), longList.end()));
}

// Every order of four elements is equally likely: a chi-square bound over a seeded run.
TEST(Shuffle, EveryOrderIsEquallyLikelyFromTheSeededStandIn) {
  EngineConfig config;
  config.seed = 20261224;
  Engine engine(config);
  std::map<std::vector<int>, int> seen;
  constexpr int kRuns = 48000;
  for (int i = 0; i < kRuns; ++i) {
    std::vector<int> list{0, 1, 2, 3};
    Extensions::Shuffle(list);
    ++seen[list];
  }
  ASSERT_EQ(seen.size(), 24u);
  const double expected = kRuns / 24.0;
  double chi = 0;
  for (const auto& [order, n] : seen) chi += (n - expected) * (n - expected) / expected;
  EXPECT_LT(chi, 49.73) << "23 degrees of freedom, p = 0.001";
  // And the faces' list of 8: each face lands in the first place equally often.
  std::array<int, 8> first{};
  for (int i = 0; i < kRuns; ++i) {
    std::vector<int> faces{0, 1, 2, 3, 4, 5, 6, 7};
    Extensions::Shuffle(faces);
    ++first[static_cast<size_t>(faces[0])];
  }
  chi = 0;
  for (int n : first) chi += (n - kRuns / 8.0) * (n - kRuns / 8.0) / (kRuns / 8.0);
  EXPECT_LT(chi, 24.32) << "7 degrees of freedom, p = 0.001";
}

TEST(Shuffle, ASeedReplaysTheSameBoard) {
  auto deal = [](uint64_t seed) {
    EngineConfig config;
    config.seed = seed;
    Engine engine(config);
    std::vector<int> pairs{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
    Extensions::Shuffle(pairs);
    return pairs;
  };
  EXPECT_EQ(deal(5), deal(5));
  EXPECT_NE(deal(5), deal(6));
}

// --- the game ---------------------------------------------------------------------------------------------------

TEST(MemoryBoard, RowsAndColumnsOfEveryBoard) {
  struct Case {
    int pairs, columns, rows;
  };
  for (const Case& c : {Case{2, 2, 2}, {3, 3, 2}, {4, 4, 2}, {5, 4, 3}, {6, 4, 3}, {7, 5, 3}}) {
    EXPECT_EQ(GameMemeoyController::RowsFor(2 * c.pairs), c.rows) << c.pairs;
    EXPECT_EQ(GameMemeoyController::ColumnsFor(2 * c.pairs), c.columns) << c.pairs;
  }
}

TEST(MemoryBoard, CoinsAndScoreOfAClearedBoard) {
  const int coins[] = {2, 2, 3, 3, 4, 4};
  for (int pairs = 2; pairs <= 7; ++pairs) {
    EXPECT_EQ(GameMemeoyController::CoinsForBoard(pairs), coins[pairs - 2]);
    EXPECT_EQ(GameMemeoyController::ScoreForBoard(pairs, 2), 3 * (10 * pairs + 1));
  }
}

class MemoryTest : public testing::KitSceneTest {
 protected:
  MemoryTest() {
    engine.RegisterScene("GameMemory", BuildGameMemory);
    engine.RegisterScene("LittleGameSelector", [](Scene&) {});
  }

  void Open() {
    KitSceneTest::Open("GameMemory");
    game = FindObjectOfType<GameMemeoyController>();
    ASSERT_TRUE(game);
  }

  std::vector<CardProperties*> Cards() {
    std::vector<CardProperties*> cards;
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Card")) cards.push_back(go->GetComponent<CardProperties>());
    return cards;
  }
  // The cards of pair p, or (different) two cards of different pairs.
  std::pair<CardProperties*, CardProperties*> PairOf(int p) {
    std::vector<CardProperties*> found;
    for (CardProperties* card : Cards())
      if (card->pair == p) found.push_back(card);
    return {found.at(0), found.at(1)};
  }
  std::pair<CardProperties*, CardProperties*> Mismatch() {
    auto [a, b] = PairOf(0);
    (void)b;
    return {a, PairOf(1).first};
  }
  void WaitForDeal() { ASSERT_TRUE(engine.RunUntil([&] { return !game->isDealing; }, 2000, testing::kFrame)); }
  void Press(const CardProperties& card) {
    const Vector3 p = Camera::main()->WorldToScreenPoint(card.transform().position());
    engine.input().Queue(InputEvent::Mouse(InputEventType::MouseDown, {p.x, p.y}));
    Frame();
  }
  void Release(const CardProperties& card) {
    const Vector3 p = Camera::main()->WorldToScreenPoint(card.transform().position());
    engine.input().Queue(InputEvent::Mouse(InputEventType::MouseUp, {p.x, p.y}));
    Frame();
  }
  void TapCard(const CardProperties& card) {
    Press(card);
    Release(card);
  }
  // Two cards in one turn, then time for the turn to be settled (and the cards to turn back).
  void Turn(CardProperties* a, CardProperties* b) {
    TapCard(*a);
    ASSERT_TRUE(engine.RunUntil([&] { return !game->isUncovering; }, 200, testing::kFrame));
    TapCard(*b);
    Seconds(1.2);
  }
  void ClearBoard() {
    WaitForDeal();
    for (int p = 0; p < game->pairCount; ++p) {
      auto [a, b] = PairOf(p);
      Turn(a, b);
      if (p + 1 < game->pairCount) {
        ASSERT_FALSE(game->isDealing);
      }
    }
  }
  int Coins() { return GamePrefsKey::GetGameCoins(); }

  Ref<GameMemeoyController> game;
};

TEST_F(MemoryTest, ANewGameDealsTwoPairsOnAFittedCentredBoard) {
  Open();
  EXPECT_EQ(game->pairCount, 2);
  EXPECT_EQ(game->step, 4);
  EXPECT_EQ(game->maxstep, 4);
  EXPECT_EQ(game->label_step->text, "4");
  EXPECT_TRUE(game->isDealing);
  WaitForDeal();
  auto cards = Cards();
  ASSERT_EQ(cards.size(), 4u);
  std::set<std::string> names;
  std::set<int> xs, ys;
  Vector3 sum{0, 0, 0};
  for (CardProperties* card : cards) {
    names.insert(card->gameObject().name);
    const Vector3 at = card->transform().position();
    xs.insert(static_cast<int>(std::lround(at.x * 100)));
    ys.insert(static_cast<int>(std::lround(at.y * 100)));
    sum += at;
    // Face down: the back draws over the face.
    EXPECT_GT(card->transform().Find("CardBack")->gameObject().GetComponent<SpriteRenderer>()->sortingOrder, 0);
  }
  EXPECT_EQ(names, (std::set<std::string>{"Card0", "Card1", "Card2", "Card3"}));
  EXPECT_EQ(xs.size(), 2u);
  EXPECT_EQ(ys.size(), 2u);
  // Centred on the origin (but for half the shadow's offset), filling most of the table's width.
  EXPECT_NEAR(sum.x / 4, 0, 0.1f);
  EXPECT_NEAR(sum.y / 4, 0, 0.1f);
  const float table = GameObject::Find("Table")->transform().localScale().x;
  const float cardWidth = cards[0]->GetComponent<BoxCollider2D>()->size().x * GameObject::Find("DeckParent")->transform().localScale().x;
  const float across = static_cast<float>(*xs.rbegin() - *xs.begin()) / 100.f + cardWidth;
  EXPECT_GT(across, 0.85f * table);
  EXPECT_LE(across, table);
  // Every card has its shadow under it, offset down and right.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("CardShadow").size(), 4u);
  EXPECT_EQ(game->chosenCardsFront.size(), 2u);
  EXPECT_NE(game->chosenCardsFront[0], game->chosenCardsFront[1]);
}

TEST_F(MemoryTest, BoardsGrowByOnePairEveryThreeUpToSeven) {
  Open();
  std::vector<int> pairs{game->pairCount};
  for (int board = 2; board <= 18; ++board) {
    game->CreateDeck();
    pairs.push_back(game->pairCount);
    ASSERT_EQ(Cards().size(), static_cast<size_t>(2 * game->pairCount));
    ASSERT_EQ(game->maxstep, 2 * game->pairCount);
  }
  EXPECT_EQ(pairs, (std::vector<int>{2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7}));
  // The biggest board: 5 columns of 3, the last holding two cards.
  WaitForDeal();
  std::map<int, int> perColumn;
  for (CardProperties* card : Cards()) ++perColumn[static_cast<int>(std::lround(card->transform().position().x * 100))];
  ASSERT_EQ(perColumn.size(), 5u);
  EXPECT_EQ(perColumn.rbegin()->second, 2);
  EXPECT_EQ(perColumn.begin()->second, 3);
}

TEST_F(MemoryTest, AFlipIsARealTurnWithTheFacesChangingPlacesHalfway) {
  Open();
  WaitForDeal();
  CardProperties* card = Cards()[0];
  SpriteRenderer* front = card->transform().Find("CardFront")->gameObject().GetComponent<SpriteRenderer>();
  Press(*card);
  Frames(2);
  const float midway = Rot::ToEuler(card->transform().rotation()).y;
  EXPECT_GT(midway, 5.f);
  EXPECT_LT(midway, 90.f);
  EXPECT_LT(front->sortingOrder, 0);
  Release(*card);
  Seconds(0.4);
  EXPECT_GT(front->sortingOrder, 0);
  EXPECT_TRUE(card->selected);
  EXPECT_EQ(game->uncoveredCards, 1);
  EXPECT_FALSE(game->isUncovering);
}

TEST_F(MemoryTest, ClearingTwoPairsInTwoTurnsScores63AndTwoCoins) {
  Open();
  ClearBoard();
  EXPECT_EQ(game->score, 63);
  EXPECT_EQ(game->coin, 2);
  EXPECT_EQ(game->label_socre->text, "63");
  EXPECT_EQ(game->label_coin->text, "2");
  EXPECT_EQ(PlayerPrefs::GetInt("Memory_Score"), 63);
  EXPECT_EQ(game->label_bestscore->text, "63");
  // The next board is dealt at once, still with 2 pairs and a full set of steps.
  EXPECT_TRUE(game->isDealing);
  EXPECT_EQ(game->pairCount, 2);
  EXPECT_EQ(game->step, 4);
  EXPECT_EQ(Coins(), 200) << "nothing is paid before the game is over";
}

TEST_F(MemoryTest, TheLastPairOnTheLastStepStillClearsTheBoardFor105) {
  Open();
  WaitForDeal();
  auto [a, b] = Mismatch();
  Turn(a, b);
  Turn(a, b);
  EXPECT_EQ(game->step, 2);
  auto [p0, q0] = PairOf(0);
  Turn(p0, q0);
  auto [p1, q1] = PairOf(1);
  Turn(p1, q1);
  EXPECT_EQ(game->score, 105);
  EXPECT_FALSE(game->is_gameover);
  EXPECT_TRUE(game->gamemain->activeSelf());
}

TEST_F(MemoryTest, LosingOnAFailedLastTurnEndsTheGameOnceAndPaysOnce) {
  Open();
  ClearBoard();  // 2 coins, 63 points
  WaitForDeal();
  auto [a, b] = Mismatch();
  for (int i = 0; i < 4; ++i) Turn(a, b);
  EXPECT_TRUE(game->is_gameover);
  EXPECT_EQ(Coins(), 202);
  // Without a video to offer, the result panel comes straight away, with this game's figures.
  EXPECT_FALSE(game->gamemain->activeSelf());
  EXPECT_TRUE(game->gameover->activeSelf());
  EXPECT_FALSE(game->gameads->activeSelf());
  EXPECT_EQ(game->label_youscore->text, "63");
  EXPECT_EQ(game->label_youcoin->text, "2");
  // The two cards have turned back face down, and nothing more is paid.
  for (CardProperties* card : {a, b})
    EXPECT_LT(card->transform().Find("CardFront")->gameObject().GetComponent<SpriteRenderer>()->sortingOrder, 0);
  game->GameOver();
  Seconds(1);
  EXPECT_EQ(Coins(), 202);
  // Taps on the cards do nothing now.
  TapCard(*a);
  EXPECT_EQ(game->uncoveredCards, 0);
}

TEST_F(MemoryTest, AHeldTouchAndAThirdCardPickNothingMore) {
  Open();
  WaitForDeal();
  auto [a, b] = Mismatch();
  Press(*a);
  Seconds(0.5);  // held over the first card well past its flip
  EXPECT_EQ(game->uncoveredCards, 1);
  Release(*a);
  TapCard(*b);
  EXPECT_EQ(game->uncoveredCards, 2);
  Frames(20);  // the second flip is over, the pair is being looked at
  CardProperties* third = nullptr;
  for (CardProperties* card : Cards())
    if (card != a && card != b) third = card;
  TapCard(*third);
  EXPECT_FALSE(third->selected);
  Seconds(1.2);
  EXPECT_EQ(game->step, 3);
  EXPECT_EQ(game->uncoveredCards, 0);
}

TEST_F(MemoryTest, BackAsksFirstAndConfirmingEndsTheGameWithPayment) {
  Open();
  ClearBoard();
  WaitForDeal();
  PressKey(KeyCode::Escape);
  Frame();
  ReleaseKey(KeyCode::Escape);
  Frame();
  EXPECT_TRUE(game->gameisexit->activeSelf());
  EXPECT_TRUE(game->is_gameover);
  game->ButtonNo();
  EXPECT_FALSE(game->is_gameover);
  EXPECT_EQ(Coins(), 200);
  game->ButtonIsExitGame();
  game->ButtonYes();
  EXPECT_FALSE(game->gameisexit->activeSelf());
  EXPECT_TRUE(game->gameover->activeSelf());
  EXPECT_EQ(Coins(), 202);
  // On the result panel the back key leaves at once, paying nothing more.
  PressKey(KeyCode::Escape);
  Frame();
  ReleaseKey(KeyCode::Escape);
  Frames(3);
  EXPECT_EQ(engine.activeScene().name(), "LittleGameSelector");
  EXPECT_EQ(Coins(), 202);
}

TEST_F(MemoryTest, AContinuePaysOnlyTheCoinsEarnedAfterIt) {
  Open();
  ClearBoard();
  game->GameOver();
  EXPECT_EQ(Coins(), 202);
  game->RewardContinueGame();
  EXPECT_FALSE(game->is_gameover);
  EXPECT_TRUE(game->gamemain->activeSelf());
  EXPECT_EQ(game->step, game->maxstep);
  ClearBoard();  // the third 2-pair board: 2 more coins
  EXPECT_EQ(game->coin, 4);
  game->GameOver();
  EXPECT_EQ(Coins(), 204);
}

TEST_F(MemoryTest, ARestartKeepsTheBoardSizeReached) {
  Open();
  // Board 10 is the first with 5 pairs: a game over there, then a restart, deals another 5-pair board.
  for (int board = 2; board <= 10; ++board) game->CreateDeck();
  ASSERT_EQ(game->pairCount, 5);
  game->GameOver();
  game->RestartGame();
  EXPECT_EQ(game->pairCount, 5);
  EXPECT_EQ(game->score, 0);
  EXPECT_EQ(game->coin, 0);
  EXPECT_TRUE(game->gamemain->activeSelf());
  EXPECT_FALSE(game->gameover->activeSelf());
  // After a game over on the third 5-pair board (board 12) the restart grows the board to 6 pairs.
  game->CreateDeck();
  ASSERT_EQ(game->pairCount, 5);
  game->GameOver();
  game->RestartGame();
  EXPECT_EQ(game->pairCount, 6);
  // And the new game plays: its cards can be picked once dealt.
  WaitForDeal();
  TapCard(*Cards()[0]);
  EXPECT_EQ(game->uncoveredCards, 1);
}

TEST_F(MemoryTest, EachCardIsTappedByItsOwnName) {
  Open();
  WaitForDeal();
  Tap("DeckParent/Card2");
  EXPECT_TRUE(Find("DeckParent/Card2")->GetComponent<CardProperties>()->selected);
  EXPECT_EQ(game->uncoveredCards, 1);
}

TEST_F(MemoryTest, TheVideoOffersContinueOnlyWhenWatchedOrWhenItFailed) {
  Open();
  ClearBoard();
  game->GameOver();
  game->gameover->SetActive(false);
  game->gameads->SetActive(true);  // as when a video is ready
  LogCapture log;
  game->OnVidnetAdsShowComplete("rewardedVideo", vidnet::ShowCompletionState::Skipped);
  EXPECT_EQ(log.Count("Vidnet Ads Rewarded Ad Skipped"), 1);
  EXPECT_TRUE(game->gameads->activeSelf());
  EXPECT_TRUE(game->is_gameover);
  game->OnVidnetAdsShowComplete("rewardedVideo", vidnet::ShowCompletionState::Unknown);
  EXPECT_EQ(log.Count("Vidnet Ads Rewarded Ad Unknown status"), 1);
  EXPECT_TRUE(game->gameads->activeSelf());
  game->OnVidnetAdsShowComplete("rewardedVideo", vidnet::ShowCompletionState::Completed);
  EXPECT_EQ(log.Count("Vidnet Ads Rewarded Ad Completed"), 1);
  EXPECT_FALSE(game->gameads->activeSelf());
  EXPECT_FALSE(game->is_gameover);
  EXPECT_EQ(game->step, game->maxstep);
  // A failed show grants the continue all the same.
  game->GameOver();
  game->OnVidnetAdsShowFailure("rewardedVideo", vidnet::ShowError::NotReady, "not ready");
  EXPECT_EQ(log.Count("OnVidnetAdsShowFailure: [NOT_READY]: not ready"), 1);
  EXPECT_FALSE(game->is_gameover);
  // Declining goes to the result card with this game's figures.
  game->GameOver();
  game->gameover->SetActive(false);
  game->gameads->SetActive(true);
  game->CloseGameAds();
  EXPECT_TRUE(game->gameover->activeSelf());
  EXPECT_EQ(game->label_youscore->text, "63");
  EXPECT_EQ(game->label_youcoin->text, "2");
  EXPECT_EQ(GamePrefsKey::GetGameCoins(), 202) << "the continues paid nothing twice";
}

}  // namespace
}  // namespace brimble
