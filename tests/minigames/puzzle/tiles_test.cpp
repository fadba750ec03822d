// Sliding number tiles: a line's result, coins per merge, swipes, the end test, and the game in a scene.

#include <gtest/gtest.h>

#include <set>

#include "minigames/puzzle/tiles/game.h"
#include "minigames/puzzle/tiles/tile.h"
#include "minigames/puzzle/tiles/tile_animator.h"
#include "platform/core/resources.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui_label.h"
#include "minigames/kit/kit_fixture.h"
#include "minigames/puzzle/tiles/tiles_scene.h"

namespace brimble {
namespace {

using Line = std::array<int, 4>;

// Lines are written from the edge the tiles move towards, index 0 being that edge. A tile made by
// a merge can't merge again in the same move, so 2, 2, 2, 2 ends as 4, 4 and not as 8.
TEST(NumberTiles, LinesSlideTowardTheEdgeAndMergeOncePerMove) {
  struct Case {
    Line before, after;
    int points;  // the merged tiles' values, one per merge
  };
  const Case cases[] = {
      {{2, 2, 2, 2}, {4, 4, 0, 0}, 4},
      {{2, 2, 4, 4}, {4, 8, 0, 0}, 6},
      {{2, 0, 2, 2}, {4, 2, 0, 0}, 2},
      {{4, 4, 8, 0}, {8, 8, 0, 0}, 4},
      {{0, 0, 0, 2}, {2, 0, 0, 0}, 0},
      {{2, 4, 2, 4}, {2, 4, 2, 4}, 0},
      {{8, 8, 8, 0}, {16, 8, 0, 0}, 8},
      {{0, 4, 0, 4}, {8, 0, 0, 0}, 4},
  };
  for (const Case& c : cases) {
    const auto result = Game::MoveLine(c.before);
    EXPECT_EQ(result.line, c.after);
    int points = 0;
    // A merge reports the value its two tiles had before, not the sum. For 2, 2, 4, 4 the points
    // are 2 + 4 = 6.
    for (const auto& merge : result.merges) points += merge.value;
    EXPECT_EQ(points, c.points);
    // Slides must be empty exactly when the line stays as it was. The row 0, 0, 0, 2 has no merge
    // but still needs a slide.
    EXPECT_EQ(result.slides.empty(), c.before == c.after);
  }
}

// The key is the value of the two tiles that meet, not of the tile they make: 16 with 16 pays 1
// coin although the result is 32. Past 8192 the payment falls back to nothing.
TEST(NumberTiles, CoinsPerMergeFrom16Up) {
  const std::pair<int, int> table[] = {{2, 0},    {4, 0},     {8, 0},     {16, 1},    {32, 2},    {64, 2},   {128, 4},
                                       {256, 5},  {512, 20},  {1024, 40}, {2048, 80}, {4096, 160}, {8192, 320},
                                       {16384, 0}};
  for (const auto& [value, coins] : table) EXPECT_EQ(Game::CoinsForMerge(value), coins) << value;
}

TEST(NumberTiles, SwipesNearADiagonalDoNothing) {
  // Builds a unit vector from a clockwise angle starting at up, so sine gives x and cosine gives
  // y: 90 degrees is (1, 0), to the right.
  auto at = [](float degreesFromUp) {
    const float r = degreesFromUp * Mathf::Deg2Rad;
    return Game::Classify({std::sin(r), std::cos(r)});
  };
  EXPECT_EQ(at(0), Movement::up);
  EXPECT_EQ(at(20), Movement::up);
  EXPECT_EQ(at(45), Movement::none);
  EXPECT_EQ(at(70), Movement::right);
  EXPECT_EQ(at(160), Movement::down);
  EXPECT_EQ(at(-70), Movement::left);
  EXPECT_EQ(at(-135), Movement::none);
  // A swipe without length has no direction, which is how a plain tap ends up moving nothing.
  EXPECT_EQ(Game::Classify({0, 0}), Movement::none);
}

TEST(NumberTiles, TheGameEndsOnlyWhenTheFullBoardHasNoEqualNeighbours) {
  // A chequered board of 2 and 4 is full, and no two side-by-side cells match.
  Game::Grid grid{};
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) grid[x][y] = ((x + y) % 2) ? 2 : 4;
  EXPECT_TRUE(Game::NoMovesLeft(grid));
  grid[1][1] = grid[1][2];  // one pair of equal neighbours, down a column
  EXPECT_FALSE(Game::NoMovesLeft(grid));
  // The cell is emptied, and its neighbours still differ from one another. A free cell alone must
  // keep the game going.
  grid[1][1] = 0;
  EXPECT_FALSE(Game::NoMovesLeft(grid));
}

class TilesTest : public testing::KitSceneTest {
 protected:
  TilesTest() {
    RegisterGameTiles(engine);
    engine.RegisterScene("LittleGameSelector", [](Scene&) {});
  }

  // The extra frame lets the game reach its waiting state, which the tests need before they press
  // a key.
  void Open() {
    KitSceneTest::Open("GameTiles");
    game = FindObjectOfType<Game>();
    ASSERT_TRUE(game);
    Frame();
    ASSERT_EQ(game->gameState, GameStates::waitingForInput);
  }
  // Puts `columns` on the board (grid[x][y]) and shows it, as a rebuilt board after a move.
  void Set(const Game::Grid& grid) {
    // The first index is the column from the left, the second the row from the top. Score, coins
    // and state stay untouched, so totals carry over when a test sets a second board.
    game->grid = grid;
    game->showTheGrid();
  }
  // Counts tile objects in the scene, while Filled counts cells in the grid. Comparing both shows
  // whether a move left stale objects behind.
  int Tiles() { return static_cast<int>(GameObject::FindGameObjectsWithTag("Tile").size()); }
  int Filled() {
    int n = 0;
    for (const auto& column : game->grid)
      for (int v : column) n += v != 0;
    return n;
  }
  // A move can end in waiting or, on a full board, in game over, so both stop the run. The limit
  // makes a move that never finishes fail instead of hang.
  void Settle() { ASSERT_TRUE(engine.RunUntil([&] { return game->gameState == GameStates::waitingForInput || game->gameState == GameStates::over; }, 60, testing::kFrame)); }

  Ref<Game> game;
};

TEST_F(TilesTest, AGameStartsWithTwoTilesThatPopIn) {
  Open();
  EXPECT_EQ(Filled(), 2);
  ASSERT_EQ(Tiles(), 2);
  GameObject* tile = GameObject::FindGameObjectsWithTag("Tile")[0];
  EXPECT_LT(tile->transform().localScale().x, 0.5f);
  Seconds(TileAnimator::kEntrySeconds + 0.05);
  EXPECT_NEAR(tile->transform().localScale().x, 1.f, 1e-4);
  EXPECT_NEAR(tile->transform().localScale().z, 0.01f, 1e-5);
  // Turned half round about z, in front of the cells; named after its cell.
  EXPECT_NEAR(Rot::ToEuler(tile->transform().rotation()).z, 180.f, 0.01f);
  EXPECT_NEAR(tile->transform().position().z, -0.2f, 1e-6);
  const int value = tile->GetComponent<Tile>()->value;
  EXPECT_TRUE(value == 2 || value == 4);
  // Compares the material objects themselves, so the renderer must use the very one loaded for its
  // value and not a copy.
  EXPECT_EQ(tile->GetComponent<MeshRenderer>()->sharedMaterial(), Resources::Load<Material>("Materials/" + std::to_string(value)));
  int cells = 0;
  for (GameObject* go : SceneManager::GetActiveScene().GetAllGameObjects()) cells += go->name == "Cell";
  EXPECT_EQ(cells, 16);
}

TEST_F(TilesTest, EveryValueHasItsOwnColourAndAMissingOneNone) {
  Open();
  std::set<uint32_t> colours;
  // Doubling from 2 to 131072 passes through 2^1 to 2^17, which is why 17 colours are expected
  // below.
  for (int v = 2; v <= 131072; v *= 2) {
    const auto material = Resources::Load<Material>("Materials/" + std::to_string(v));
    ASSERT_TRUE(material) << v;
    ASSERT_TRUE(material->mainTexture) << v;
    // Just inside the left edge: the tile's own colour, clear of its number.
    const Color c = material->mainTexture->GetPixel(16, material->mainTexture->height() / 2);
    colours.insert(static_cast<uint32_t>(c.r * 255) << 16 | static_cast<uint32_t>(c.g * 255) << 8 | static_cast<uint32_t>(c.b * 255));
  }
  EXPECT_EQ(colours.size(), 17u);
  GameObject* tile = GameObject::FindGameObjectsWithTag("Tile")[0];
  // 262144 is 2^18, one step past the last value with a material. The renderer is left without
  // one, yet the power is still worked out.
  tile->GetComponent<Tile>()->setValue(262144);
  EXPECT_EQ(tile->GetComponent<MeshRenderer>()->sharedMaterial(), nullptr);
  EXPECT_EQ(tile->GetComponent<Tile>()->power, 18);
}

TEST_F(TilesTest, AMoveThatChangesNothingAddsNoTile) {
  Open();
  // Both tiles already touch the upper edge and differ, so up can neither slide nor merge them.
  Set({{{2, 0, 0, 0}, {4, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});  // the top row: 2, 4
  Key(KeyCode::UpArrow);
  Settle();
  EXPECT_EQ(Filled(), 2);
  EXPECT_EQ(game->gameState, GameStates::waitingForInput);
  EXPECT_EQ(game->movement, Movement::none);
}

TEST_F(TilesTest, AMoveSlidesMergesScoresAndAddsOneTile) {
  Open();
  Set({{{16, 0, 0, 16}, {2, 0, 2, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
  Key(KeyCode::UpArrow);
  // Score, coins and labels are already updated while the tiles are still sliding. The checks on
  // the board and the tile objects wait for Settle.
  EXPECT_EQ(game->gameState, GameStates::checkAnimation);
  EXPECT_EQ(game->score, 18);  // 16 + 2
  // The pair of 16s pays one coin and the pair of 2s none.
  EXPECT_EQ(game->coin, 1);
  EXPECT_EQ(game->_text_Score->text, "18");
  EXPECT_EQ(game->_text_over_coin->text, "1");
  Settle();
  EXPECT_EQ(game->grid[0][0], 32);
  EXPECT_EQ(game->grid[1][0], 4);
  EXPECT_EQ(Filled(), 3);  // two merged tiles and the new one
  EXPECT_EQ(Tiles(), 3);
  // Merging two 512s: 512 points and 20 coins.
  Set({{{512, 512, 0, 0}, {}, {}, {}}});
  Key(KeyCode::DownArrow);
  Settle();
  EXPECT_EQ(game->grid[0][3], 1024);
  EXPECT_EQ(game->score, 18 + 512);
  EXPECT_EQ(game->coin, 21);
}

TEST_F(TilesTest, TilesSlideInAFewFramesAndTheBoardIsRebuiltAfter) {
  Open();
  Set({{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {8, 0, 0, 0}}});  // one 8 at the top right
  // Tiles are named column_row, so the 8 in the last column of the top row is "3_0".
  GameObject* tile = GameObject::Find("3_0");
  ASSERT_TRUE(tile);
  Key(KeyCode::LeftArrow);
  // Under way: between its old and new cell.
  const float x = tile->transform().position().x;
  EXPECT_LT(x, game->CellPosition(3, 0, 0).x);
  EXPECT_GT(x, game->CellPosition(0, 0, 0).x);
  Settle();
  EXPECT_EQ(game->grid[0][0], 8);
  // Looked up by name again, because the rebuilt board need not keep the object that slid.
  GameObject* moved = GameObject::Find("0_0");
  ASSERT_TRUE(moved);
  EXPECT_NEAR(moved->transform().position().x, -1.9f, 1e-5);
  EXPECT_NEAR(moved->transform().position().y, 2.f, 1e-5);
}

TEST_F(TilesTest, SwipesAndMouseDragsMoveTapsDoNot) {
  Open();
  Set({{{0, 0, 0, 2}, {}, {}, {}}});  // a 2 at the bottom left
  // Press, move and release get a frame each, so the game sees them as separate steps.
  auto drag = [&](Vector2 from, Vector2 to) {
    engine.input().Queue(InputEvent::Mouse(InputEventType::MouseDown, from));
    Frame();
    engine.input().Queue(InputEvent::Mouse(InputEventType::MouseMove, to));
    Frame();
    engine.input().Queue(InputEvent::Mouse(InputEventType::MouseUp, to));
    Frame();
  };
  drag({600, 300}, {600, 300});
  EXPECT_EQ(game->gameState, GameStates::waitingForInput);
  drag({600, 300}, {700, 400});  // 45 degrees
  EXPECT_EQ(game->gameState, GameStates::waitingForInput);
  // 20 across and 200 up is about 6 degrees off vertical, well inside the sector for up.
  drag({600, 300}, {620, 500});  // up, a little to the right
  Settle();
  EXPECT_EQ(game->grid[0][0], 2);
  EXPECT_EQ(Filled(), 2);
}

TEST_F(TilesTest, AFullBoardEndsTheGameOnceNoPairIsLeftAndStoresTheBest) {
  Open();
  // Full, and only the two 32s at the top left are equal neighbours: the game goes on.
  Set({{{32, 32, 8, 16}, {128, 16, 8, 256}, {256, 8, 16, 128}, {512, 16, 8, 1024}}});
  // A score set by hand tells the stored best apart from the points of the last move: 40 + 32 =
  // 72.
  game->score = 40;
  EXPECT_FALSE(game->gameEnded());
  // Up merges them; whatever the new tile in the emptied corner, no pair is left.
  Key(KeyCode::UpArrow);
  Settle();
  // The first column is now 64, 8, 16 and a new 2 or 4, whose neighbours are 16 and 256.
  EXPECT_EQ(Filled(), 16);
  ASSERT_EQ(game->gameState, GameStates::over);
  Frame();
  EXPECT_TRUE(game->Game_Over->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("hiscore"), 72);
  EXPECT_EQ(game->_text_over_bestscore->text, "72");
  EXPECT_EQ(game->coin, 2);
}

TEST_F(TilesTest, RestartPaysTheCoinsAndLeavingPaysTheRestAndStoresTheBest) {
  Open();
  Set({{{16, 16, 0, 0}, {}, {}, {}}});
  Key(KeyCode::UpArrow);
  Settle();
  ASSERT_EQ(game->coin, 1);
  game->RestartGame();
  // 200 coins to begin with plus the one just earned.
  EXPECT_EQ(GamePrefsKey::GetGameCoins(), 201);
  EXPECT_EQ(game->score, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("hiscore"), 0) << "a restart stores no best";
  Frame();
  EXPECT_EQ(Filled(), 2);
  Set({{{64, 64, 0, 0}, {}, {}, {}}});
  Key(KeyCode::UpArrow);
  Settle();
  // Back asks first; from the game-over panel it leaves.
  game->ButtonIsExitGame();
  EXPECT_TRUE(game->Game_IsExit->activeSelf());
  game->ButtonYes();
  Frame();
  EXPECT_TRUE(game->Game_Over->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("hiscore"), 64);
  game->ButtonIsExitGame();
  game->ExitGame();  // a second press on the way out pays nothing more
  Frames(2);
  // The 64s paid 2 coins on top of 201. Two exit calls in a row still add them once.
  EXPECT_EQ(GamePrefsKey::GetGameCoins(), 203);
  EXPECT_EQ(engine.activeScene().name(), "LittleGameSelector");
}

TEST_F(TilesTest, NewTilesAreTwoAboutElevenTimesInTwelve) {
  Open();
  int fours = 0;
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) {
    game->grid = {};
    // Immediate destruction keeps thousands of tiles from piling up within a single frame.
    for (GameObject* t : GameObject::FindGameObjectsWithTag("Tile")) DestroyImmediate(t);
    game->generateRandomTile();
    // The board holds one tile, so the sum of its cells is that tile's value.
    int v = 0;
    for (const auto& column : game->grid)
      for (int c : column) v += c;
    ASSERT_TRUE(v == 2 || v == 4);
    fours += v == 4;
  }
  // The expected share is about 0.091, or 364 fours in 4000 draws. The tolerance lets roughly 304
  // to 423 pass, a little over three standard deviations either way.
  EXPECT_NEAR(static_cast<double>(fours) / kDraws, 0.09 / 0.99, 0.015);
}

}  // namespace
}  // namespace brimble
