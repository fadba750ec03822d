/*
 * Runs the tile game as a state machine that Update advances by at most one state a frame: loaded,
 * waitingForInput, checkAnimation, check, then input again or over. The integer grid is the truth,
 * and the tile objects only picture it. Move changes grid, score and coins at once and gives the
 * tiles their slides; when these have ended, showTheGrid throws the objects away and rebuilds them
 * from the grid. Objects are found by tag and by a name made from their cell, so names and grid
 * must agree whenever a move begins.
 */
#include "minigames/puzzle/tiles/game.h"

#include <cmath>

#include "ads/mobile_ads_manager.h"
#include "platform/render/font.h"
#include "minigames/puzzle/tiles/tile.h"
#include "minigames/puzzle/tiles/tile_animator.h"
#include "platform/core/log.h"
#include "platform/ui/ui_label.h"

namespace brimble {

namespace {
constexpr float kCellDepth = -0.1f;
constexpr float kTileDepth = -0.2f;

// The name is the lookup key: PlaceTile sets it and TileAt searches for it, so (2, 0) is "2_0" in
// both.
std::string TileName(int x, int y) { return std::to_string(x) + "_" + std::to_string(y); }

// The board cell of position i along a line of a move in `direction`, line number `line`.
std::pair<int, int> CellOf(Movement direction, int line, int i) {
  constexpr int last = Game::kSize - 1;
  switch (direction) {
    case Movement::up: return {line, i};
    case Movement::down: return {line, last - i};
    case Movement::left: return {i, line};
    case Movement::right: return {last - i, line};
    case Movement::none: break;
  }
  return {line, i};
}

void Write(const Ref<UILabel>& label, int value) {
  if (label) label->text = std::to_string(value);
}
}  // namespace

// --- the rules ---------------------------------------------------------------------------------------------------

Game::LineResult Game::MoveLine(const std::array<int, kSize>& line) {
  // {2, 2, 4, 0} becomes {4, 4, 0, 0}: the second 2 merges into position 0, and the old 4 may not
  // merge with that new 4, so it slides from 2 to 1.
  LineResult result;
  result.line = line;
  auto& out = result.line;
  int free = 0;         // the first free position: everything before it is settled
  int lastMerge = -1;   // a tile made by a merge in this move takes no second merge
  for (int i = 0; i < kSize; ++i) {
    const int v = out[static_cast<size_t>(i)];
    if (v == 0) continue;
    // A merge leaves free where it is, since the merged tile already fills free - 1. So {2, 2, 2,
    // 2} gives {4, 4, 0, 0}: the third tile settles at 1 and the fourth merges into it.
    if (free > 0 && out[static_cast<size_t>(free - 1)] == v && lastMerge != free - 1) {
      out[static_cast<size_t>(free - 1)] = 2 * v;
      out[static_cast<size_t>(i)] = 0;
      lastMerge = free - 1;
      result.slides.push_back({i, free - 1});
      result.merges.push_back({v});
      continue;
    }
    if (free != i) {
      out[static_cast<size_t>(free)] = v;
      out[static_cast<size_t>(i)] = 0;
      result.slides.push_back({i, free});
    }
    ++free;
  }
  return result;
}

int Game::CoinsForMerge(int v) {
  switch (v) {
    case 16: return 1;
    case 32:
    case 64: return 2;
    case 128: return 4;
    case 256: return 5;
    case 512: return 20;
    case 1024: return 40;
    case 2048: return 80;
    case 4096: return 160;
    case 8192: return 320;
    default: return 0;
  }
}

bool Game::IsFull(const Grid& grid) {
  for (const auto& column : grid)
    for (int v : column)
      if (v == 0) return false;
  return true;
}

bool Game::NoMovesLeft(const Grid& grid) {
  // Past this test no cell is 0, so equal neighbours are real tiles. Looking only right and down
  // is enough, because each pair is met from its left or upper cell.
  if (!IsFull(grid)) return false;
  for (int x = 0; x < kSize; ++x)
    for (int y = 0; y < kSize; ++y) {
      const int v = grid[static_cast<size_t>(x)][static_cast<size_t>(y)];
      if (x + 1 < kSize && grid[static_cast<size_t>(x + 1)][static_cast<size_t>(y)] == v) return false;
      if (y + 1 < kSize && grid[static_cast<size_t>(x)][static_cast<size_t>(y + 1)] == v) return false;
    }
  return true;
}

Movement Game::Classify(Vector2 swipe) {
  const float cx = swipe.x, cy = swipe.y;
  // With a unit vector, (0.3, 0.95) is up, while (0.6, 0.8) is narrow on neither axis and gives
  // none. The zero vector of a tap fails all four tests and also gives none.
  const bool narrowX = cx > -0.5f && cx < 0.5f, narrowY = cy > -0.5f && cy < 0.5f;
  if (cy > 0 && narrowX) return Movement::up;
  if (cy < 0 && narrowX) return Movement::down;
  if (narrowY && cx < 0) return Movement::left;
  if (narrowY && cx > 0) return Movement::right;
  return Movement::none;
}

Vector3 Game::CellPosition(int x, int y, float z) const {
  // Rows count downwards while world y grows upwards, hence the minus. With the default sizes the
  // step is 1.3, so cell (3, 3) lies at (2.0, -1.9).
  const float step = tileSize + spacing;
  return {horizontalSpacing + step * static_cast<float>(x), verticalSpacing - step * static_cast<float>(y), z};
}

bool Game::Move(Movement direction) {
  bool moved = false;
  for (int line = 0; line < kSize; ++line) {
    std::array<int, kSize> values{};
    for (int i = 0; i < kSize; ++i) {
      const auto [x, y] = CellOf(direction, line, i);
      values[static_cast<size_t>(i)] = grid[static_cast<size_t>(x)][static_cast<size_t>(y)];
    }
    const LineResult result = MoveLine(values);
    for (int i = 0; i < kSize; ++i) {
      const auto [x, y] = CellOf(direction, line, i);
      grid[static_cast<size_t>(x)][static_cast<size_t>(y)] = result.line[static_cast<size_t>(i)];
    }
    for (const Merge& merge : result.merges) {
      // A merge scores the value of one of its tiles: two 8s add 8, not 16.
      score += merge.value;
      // The labels show coin, while purse holds what is paid out, so both must grow by the same
      // amount.
      coin += CoinsForMerge(merge.value);
      purse.Earn(CoinsForMerge(merge.value));
      ChangeLabel();
    }
    for (const Slide& slide : result.slides) {
      // A merge records a slide too, so a line without slides has not changed. If no line has any,
      // the move counts as void and brings no new tile.
      moved = true;
      const auto [fx, fy] = CellOf(direction, line, slide.from);
      const auto [tx, ty] = CellOf(direction, line, slide.to);
      // The grid is already updated here, but the objects keep their old names until showTheGrid,
      // so looking up the starting cell still finds the right tile.
      if (GameObject* tile = TileAt(fx, fy))
        if (auto* animator = tile->GetComponent<TileAnimator>())
          animator->setPosition(CellPosition(fx, fy, kTileDepth), CellPosition(tx, ty, kTileDepth));
    }
  }
  return moved;
}

bool Game::gameEnded() const {
  if (!NoMovesLeft(grid)) return false;
  Log::Info("Game Over");
  return true;
}

// --- the scene ---------------------------------------------------------------------------------------------------

void Game::Start() {
  movement = Movement::none;
  grid = {};
  score = coin = 0;
  purse.Reset();
  best = hiscore.Get();
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) Instantiate(cell, CellPosition(x, y, kCellDepth), Quaternion(1, 0, 0, 0));
  gameState = GameStates::loaded;
  ChangeLabel();
  if (MobileAdsManager* ads = MobileAdsManager::Instance.Get()) ads->ShowBannerAds(TextAnchor::LowerCenter);
}

void Game::OnDestroy() {
  if (MobileAdsManager* ads = MobileAdsManager::Instance.Get()) ads->HideBannerAds();
}

// The back key reaches ButtonIsExitGame through the kit's back handling.
void Game::Update() {
  switch (gameState) {
    case GameStates::loaded:
      ClearBoard();
      generateRandomTile();
      generateRandomTile();
      gameState = GameStates::waitingForInput;
      break;
    case GameStates::waitingForInput:
      ReadInput();
      if (movement != Movement::none) {
        success = Move(movement);
        for (GameObject* tile : GameObject::FindGameObjectsWithTag("Tile"))
          if (auto* animator = tile->GetComponent<TileAnimator>()) animator->animatePositionChange();
        // A void move passes through here as well; success is then false, and check skips the
        // rebuild and the new tile.
        gameState = GameStates::checkAnimation;
      }
      break;
    case GameStates::checkAnimation:
      if (AllTilesStill()) gameState = GameStates::check;
      break;
    case GameStates::check:
      if (success) {
        // The rebuild comes first because it destroys all tiles; in the other order it would also
        // replace the new tile just as its entry animation starts.
        showTheGrid();
        generateRandomTile();
        success = false;
      }
      // Without this reset the same move would be played again on the next frame.
      movement = Movement::none;
      // Tested after the new tile is placed, as that tile may fill the last free cell.
      gameState = gameEnded() ? GameStates::over : GameStates::waitingForInput;
      break;
    case GameStates::over:
      // This state runs again each frame, so RestartGame has to change gameState as well as hide
      // the panel. Setting best to score makes the save below happen once.
      if (Game_Over) Game_Over->SetActive(true);
      if (score > best) {
        hiscore.Offer(score);
        best = score;
        ChangeLabel();
      }
      break;
  }
}

void Game::ReadInput() {
  if (Input::GetKeyUp(KeyCode::UpArrow)) movement = Movement::up;
  if (Input::GetKeyUp(KeyCode::DownArrow)) movement = Movement::down;
  if (Input::GetKeyUp(KeyCode::LeftArrow)) movement = Movement::left;
  if (Input::GetKeyUp(KeyCode::RightArrow)) movement = Movement::right;

  auto classify = [this] {
    const Vector2 delta = secondPressPos - firstPressPos;
    // A tap has no direction.
    currentSwipe = glm::length(delta) > 0 ? glm::normalize(delta) : Vector2(0, 0);
    const Movement swiped = Classify(currentSwipe);
    // Only a recognised swipe overwrites movement, so a tap does not cancel an arrow key released
    // in the same frame.
    if (swiped != Movement::none) movement = swiped;
  };
  if (Input::touchCount() > 0) {
    const Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began) firstPressPos = touch.position;
    if (touch.phase == TouchPhase::Ended) {
      secondPressPos = touch.position;
      classify();
    }
  }
  const Vector3 mouse = Input::mousePosition();
  if (Input::GetMouseButtonDown(0)) firstPressPos = {mouse.x, mouse.y};
  if (Input::GetMouseButtonUp(0)) {
    secondPressPos = {mouse.x, mouse.y};
    classify();
  }
}

void Game::generateRandomTile() {
  if (IsFull(grid)) return;
  const float r = Random::Range(0.f, 0.99f);
  // Since r stops at 0.99, the lower value comes up in about 0.9 / 0.99, or 91 percent, of draws.
  const int value = r < 0.9f ? lowestNewTileValue : highestNewTileValue;
  std::vector<std::pair<int, int>> empty;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (grid[static_cast<size_t>(x)][static_cast<size_t>(y)] == 0) empty.emplace_back(x, y);
  const auto [x, y] = empty[static_cast<size_t>(Random::Range(0, static_cast<int>(empty.size())))];
  GameObject* tile = PlaceTile(x, y, value);
  // The grid takes the value even when no object could be made, so the rules do not depend on the
  // picture.
  grid[static_cast<size_t>(x)][static_cast<size_t>(y)] = value;
  if (!tile) return;
  tile->transform().SetLocalScale({0, 0, 0});
  if (auto* animator = tile->GetComponent<TileAnimator>()) animator->entryAnimation();
}

void Game::showTheGrid() {
  // Destroyed at once, so that no old tile still bears a name that PlaceTile is about to give out
  // again. A merged pair, two objects until now, comes back as one.
  for (GameObject* tile : GameObject::FindGameObjectsWithTag("Tile")) DestroyImmediate(tile);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (const int v = grid[static_cast<size_t>(x)][static_cast<size_t>(y)]) PlaceTile(x, y, v);
}

GameObject* Game::PlaceTile(int x, int y, int value) {
  GameObject* tile = Instantiate(slider, CellPosition(x, y, kTileDepth), Rot::Euler(0, 0, 180));
  if (!tile) return nullptr;
  tile->name = TileName(x, y);
  if (auto* t = tile->GetComponent<Tile>()) t->setValue(value);
  // Equal old and new positions mark the tile as at rest, since animatePositionChange is called on
  // all tiles, including those that a move leaves in place.
  if (auto* animator = tile->GetComponent<TileAnimator>()) animator->oldPosition = animator->newPosition = tile->transform().position();
  return tile;
}

GameObject* Game::TileAt(int x, int y) const {
  const std::string name = TileName(x, y);
  for (GameObject* tile : GameObject::FindGameObjectsWithTag("Tile"))
    if (tile->name == name) return tile;
  return nullptr;
}

bool Game::AllTilesStill() const {
  // Tiles without an animator count as still, so they cannot hold up the state machine.
  for (GameObject* tile : GameObject::FindGameObjectsWithTag("Tile"))
    if (auto* animator = tile->GetComponent<TileAnimator>(); animator && !animator->isAnimationFinished) return false;
  return true;
}

void Game::ClearBoard() {
  grid = {};
  for (GameObject* tile : GameObject::FindGameObjectsWithTag("Tile")) DestroyImmediate(tile);
}

void Game::ChangeLabel() {
  if (_text_Score) {
    Write(_text_Score, score);
    Write(_text_over_score, score);
  }
  if (_text_coin) {
    Write(_text_coin, coin);
    Write(_text_over_coin, coin);
  }
  if (_text_Best) {
    // Shows the stored best, so a new record must be offered to hiscore before this is called.
    const int stored = hiscore.Get();
    Write(_text_Best, stored);
    Write(_text_over_bestscore, stored);
  }
}

// --- panels and leaving ----------------------------------------------------------------------------------------

void Game::ButtonIsExitGame() {
  // Once the result card is up the round is over, so back leaves without asking.
  if (Game_Over && Game_Over->activeSelf()) {
    ExitLittleGame();
    return;
  }
  if (kit)
    kit->AskExit();
  else if (Game_IsExit)
    Game_IsExit->SetActive(true);
}

void Game::ButtonYes() {
  if (Game_IsExit) Game_IsExit->SetActive(false);
  // Yes ends the round rather than the scene: Update then shows the result card and saves a new
  // best.
  gameState = GameStates::over;
}

void Game::ButtonNo() {
  if (Game_IsExit) Game_IsExit->SetActive(false);
}

void Game::RestartGame() {
  purse.PayOut();
  score = coin = 0;
  ClearBoard();
  // Update deals the two opening tiles from this state, so none are placed here.
  gameState = GameStates::loaded;
  ChangeLabel();
  if (Game_Over && Game_Over->activeSelf()) Game_Over->SetActive(false);
}

void Game::ExitGame() { Leave(); }
void Game::ExitLittleGame() { Leave(); }

void Game::Leave() {
  if (kit && kit->leaving()) return;  // a second press on the way out pays nothing more
  // Leaving can come before the over state has saved a record, so it is saved here too.
  if (score > best) {
    hiscore.Offer(score);
    best = score;
  }
  purse.PayOut();
  if (kit) kit->ExitToHub();
}

}  // namespace brimble
