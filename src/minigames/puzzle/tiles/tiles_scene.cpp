/*
 * Builds the number-tile scene from shared parts: the mini-game kit supplies the camera, labels,
 * panels and buttons, the art module the board, and a Game component the play. RegisterGameTiles
 * has to run first, because the Game receives its cell and tile as template names and not as
 * objects. BuildGameTiles then goes from materials to frame, board and hint, and ends by joining
 * the kit and the Game in both directions.
 */
#include "minigames/puzzle/tiles/tiles_scene.h"

#include "content/minigames/tile_art.h"
#include "content/music_library.h"
#include "minigames/kit/mini_game_kit.h"
#include "minigames/puzzle/tiles/game.h"
#include "minigames/puzzle/tiles/tile.h"
#include "minigames/puzzle/tiles/tile_animator.h"
#include "platform/i18n/localization.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"

namespace brimble {

namespace {

namespace Colors = UiKit::Colors;

constexpr const char* kCellTemplate = "NumberCell";
constexpr const char* kTileTemplate = "NumberTile";
// The board's middle: the cells run from -1.9 to 2.0 across and from 2.0 down to -1.9.
constexpr Vector2 kBoardCentre{0.05f, 0.05f};
// The camera sits a little above the board's middle: the top bar above it is taller than the banner below.
constexpr float kCameraLift = 0.18f;

// Puts the behaviour on a tile the art module has drawn; the signature matches what
// RegisterTemplate takes, so it is registered directly.
GameObject& NumberTile(Transform* parent) {
  GameObject& tile = TileArt::BuildTile(parent);
  tile.tag = "Tile";
  tile.AddComponent<Tile>();
  tile.AddComponent<TileAnimator>();
  return tile;
}

void BuildHint(Transform& ui) {
  UISprite& card = UiKit::Box(ui, "Hint", {-490, -40}, {230, 300}, Colors::White.WithAlpha(0.92f), 1, 40);
  UiKit::Emoji(card.transform(), "Hand", "👆", {0, 60}, 110, 2);
  UILabel& text = UiKit::Text(card.transform(), "Text", Tr("Swipe to slide the tiles!"), {0, -70}, 36,
                              Colors::InkSoft, 2);
  // The width stays at 200 and the height follows the text, so a longer translation wraps within
  // the card.
  text.overflow = UILabelOverflow::ResizeHeight;
  text.SetDimensions(200, 80);
}

}  // namespace

void RegisterGameTiles(Engine& engine) {
  engine.RegisterTemplate(kCellTemplate, [](Transform* parent) -> GameObject& { return TileArt::BuildCell(parent); });
  engine.RegisterTemplate(kTileTemplate, NumberTile);
  // The second function is the scene's preparation: the tile art and the music are made ready
  // ahead of BuildGameTiles.
  engine.RegisterScene("GameTiles", SceneBuilder{BuildGameTiles, [] {
                         TileArt::PrepareTileArt();
                         MusicLibrary::Preload(MusicLibrary::Tune::Hub);
                       }});
}

void BuildGameTiles(Scene& scene) {
  TileArt::RegisterTileMaterials();
  MiniGameSetup setup;
  setup.camera = MiniGameCamera::Board2D;
  setup.boardHalfHeight = 4.4f;
  setup.background = Color::Hex(0xfff0dc);
  setup.music = MusicLibrary::Hub();
  setup.exit = HubExit::ThroughAds;
  MiniGameScene& kit = BuildMiniGameScene(scene, setup);
  // Works out to (0.05, 0.23, -10): centred on the board across, 0.18 above its middle.
  kit.camera->transform().SetLocalPosition({kBoardCentre.x, kBoardCentre.y + kCameraLift, -10});
  TileArt::BuildBoard(nullptr, kBoardCentre, 5.55f);

  Transform& ui = kit.ui->transform();
  Transform& top = *ui.Find("TopBar");
  UILabel& best = UiKit::Chip(top, "Best", "🏆", {170, UiKit::kTopRow}, 240);
  BuildHint(ui);

  // Holds back the Game's Awake until this function ends, so that it wakes with the labels, panels
  // and template names below already set.
  DeferAwake defer;
  Game& game = scene.CreateObject("Game").AddComponent<Game>();
  game.kit = kit;
  game.cell = kCellTemplate;
  game.slider = kTileTemplate;
  game._text_Score = kit.scoreLabel;
  game._text_coin = kit.coinLabel;
  game._text_Best = best;
  game._text_over_score = kit.result.score;
  game._text_over_coin = kit.result.coins;
  game._text_over_bestscore = kit.result.best;
  game.Game_Over = kit.result.panel;
  game.Game_IsExit = kit.exitQuestion.panel;

  kit.onBack = UiKit::Call(game, &Game::ButtonIsExitGame);
  kit.onYes = UiKit::Call(game, &Game::ButtonYes);
  kit.onNo = UiKit::Call(game, &Game::ButtonNo);
  kit.onAgain = UiKit::Call(game, &Game::RestartGame);
  kit.onGames = UiKit::Call(game, &Game::ExitGame);
}

}  // namespace brimble
