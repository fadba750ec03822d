#pragma once
// Game: the sliding number tiles. A 4 x 4 board of powers of two that slide all at once in one of four
// directions (swipes, mouse drags, arrow keys); equal tiles that meet merge, scoring and, from 16 up,
// earning coins. A new tile comes after every move that changed the board; the game ends when the
// board is full with no equal neighbours. Coins are paid when the player leaves or restarts.
//
// The board's rules (MoveLine, coins per merge, the end test) are plain functions, so a line's result
// can be checked without a scene.

#include <array>
#include <string>
#include <vector>

#include "minigames/kit/mini_game_kit.h"
#include "platform/core/engine.h"

namespace brimble {

class UILabel;

enum class GameStates { loaded = 0, waitingForInput = 1, checkAnimation = 2, check = 3, over = 4 };
enum class Movement { none = 0, left = 1, right = 2, up = 3, down = 4 };

class Game final : public Component {
 public:
  static constexpr int kSize = 4;
  using Grid = std::array<std::array<int, kSize>, kSize>;  // grid[x][y], x from the left, y from the top

  // One merge of two tiles of value `value` (each), at the line position it landed on.
  struct Merge {
    int value = 0;
  };
  // A tile's slide along a line: from position `from` to `to` (0 is the edge the move points to).
  struct Slide {
    int from = 0, to = 0;
  };
  struct LineResult {
    std::array<int, kSize> line{};
    std::vector<Slide> slides;
    std::vector<Merge> merges;
  };
  // Slides one line toward position 0: each tile goes as far as it can; equal tiles merge once a move.
  static LineResult MoveLine(const std::array<int, kSize>& line);
  // Coins for one merge of two tiles of value v: 1 for 16, 2 for 32 and 64, 4 for 128, 5 for 256, 20 for
  // 512, then doubling to 320 for 8192; nothing for the rest.
  static int CoinsForMerge(int v);
  static bool IsFull(const Grid& grid);
  // Full, with no two equal neighbours across or down.
  static bool NoMovesLeft(const Grid& grid);
  // The swipe's direction from a normalised vector (screen y up); none within 15 degrees of a diagonal.
  static Movement Classify(Vector2 swipe);
  // World position of cell (x, y) at depth z.
  Vector3 CellPosition(int x, int y, float z) const;

  // --- set in the scene ---
  Ref<MiniGameScene> kit;  // the frame: result card, exit question, the way back to the hub
  int SIZE = kSize;
  std::string cell;    // template of a background cell
  std::string slider;  // template of a tile (tagged "Tile", with Tile, TileAnimator and a renderer)
  float horizontalSpacing = -1.9f;
  float verticalSpacing = 2.f;
  float tileSize = 1.f;
  float spacing = 0.3f;
  int lowestNewTileValue = 2;
  int highestNewTileValue = 4;
  Ref<UILabel> _text_Score, _text_coin, _text_Best;
  Ref<UILabel> _text_over_score, _text_over_coin, _text_over_bestscore;
  Ref<GameObject> Game_Over, Game_IsExit;

  // --- state ---
  Grid grid{};
  int score = 0;
  int best = 0;
  int coin = 0;
  GameReward purse;  // the coins of this game, paid on leaving or restarting
  BestScore hiscore{"hiscore"};
  GameStates gameState = GameStates::loaded;
  Movement movement = Movement::none;
  bool success = false;
  Vector2 firstPressPos{0, 0}, secondPressPos{0, 0}, currentSwipe{0, 0};

  // --- buttons ---
  void RestartGame();
  void ExitGame();
  void ButtonIsExitGame();
  void ButtonYes();
  void ButtonNo();
  void ExitLittleGame();

  // --- moves (public for tests and tools) ---
  bool moveUp() { return Move(Movement::up); }
  bool moveDown() { return Move(Movement::down); }
  bool moveLeft() { return Move(Movement::left); }
  bool moveRight() { return Move(Movement::right); }
  bool Move(Movement direction);
  void generateRandomTile();
  void showTheGrid();
  bool gameEnded() const;
  void ChangeLabel();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ReadInput();
  void ClearBoard();
  GameObject* PlaceTile(int x, int y, int value);
  GameObject* TileAt(int x, int y) const;
  bool AllTilesStill() const;
  void Leave();
};

}  // namespace brimble
