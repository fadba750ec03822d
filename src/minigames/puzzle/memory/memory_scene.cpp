/*
 * Assembles the scene and wires the game to the kit's frame. The links run both ways: the
 * controller gets the kit's panels and labels to fill, and the kit gets callbacks into the
 * controller for its buttons and the back key. The table object and the controller meet only by
 * name, as CreateDeck looks up "Table" to learn how wide a board may be. PrepareGameMemory has to
 * ask for the same art as the build, or the build must make it itself.
 */
#include "minigames/puzzle/memory/memory_scene.h"

#include "content/audio/game_sounds.h"
#include "content/minigames/card_art.h"
#include "content/music_library.h"
#include "minigames/kit/mini_game_kit.h"
#include "minigames/puzzle/memory/game_memeoy_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/i18n/localization.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_progress_bar.h"

namespace brimble {

namespace {

namespace Colors = UiKit::Colors;

// The table's width in world units: every board is laid out about this wide (see CreateDeck).
constexpr float kTableScale = 7.4f;
// The camera looks a little above the table's middle, so the top bar does not cover the cards.
constexpr float kCameraLift = 0.45f;
// 9.2 units, 0.9 more than the table on either side. PrepareGameMemory and BuildTable pass this
// same value, so the mat made ahead is the one the build asks for.
constexpr float kMatWidth = kTableScale + 1.8f;

void BuildTable(Scene& scene) {
  GameObject& table = scene.CreateObject("Table");
  // Only the x scale counts: CreateDeck reads it as the board's width. The mat is a separate
  // object, so this scale does not stretch it.
  table.transform().SetLocalScale({kTableScale, 1, 1});
  GameObject& mat = scene.CreateObject("TableMat");
  mat.transform().SetLocalPosition({0, 0, 1});
  // Order -10 lies beneath the card shadows at -2 and both sides of the cards.
  mat.AddComponent<SpriteRenderer>(CardArt::Table(kMatWidth)).sortingOrder = -10;
}

// A side card with an emoji, a big number and, for the steps, a bar under it.
Ref<UILabel> SideCard(Transform& parent, const std::string& name, const char* emoji, const std::string& caption,
                      Vector2 at, Color tint) {
  UISprite& card = UiKit::Box(parent, name, at, {250, 290}, Colors::White.WithAlpha(0.94f), 1, 40);
  UiKit::Box(card.transform(), "Band", {0, 95}, {250, 100}, tint, 2, 40);
  UiKit::Emoji(card.transform(), "Icon", emoji, {0, 95}, 76, 3);
  UiKit::Text(card.transform(), "Caption", caption, {0, 18}, 38, Colors::InkSoft, 3);
  UILabel& value = UiKit::Text(card.transform(), "Value", "0", {0, -58}, 100, Colors::Ink, 3);
  value.fontStyle = FontStyle::Bold;
  return value;
}

GameObject& BuildPlayingPanel(Transform& ui, GameMemeoyController& game) {
  GameObject& main = GameObject::Create("GameMain", &ui);
  game.label_step = SideCard(main.transform(), "Steps", "👣", Tr("Steps"),
                             {-480, -60}, Color::Hex(0xbfe3ff));
  // SideCard hands back only its number label, so the card itself is found again by the name
  // "Steps" given above; the two names have to stay the same.
  UIProgressBar& bar = UiKit::Bar(main.transform().Find("Steps")->transform(), "StepBar", {0, -122}, {200, 26},
                                  Color::Hex(0xe3e0ea), Colors::Play, 3);
  game.slider_step = bar;
  game.label_bestscore = SideCard(main.transform(), "Best", "🏆", Tr("Best"),
                                  {480, -60}, Color::Hex(0xffe9a8));
  return main;
}

GameObject& BuildContinueOffer(Transform& ui, GameMemeoyController& game) {
  GameObject& offer = UiKit::PopUp(ui, "ContinueOffer", 25, {780, 480}, Tr("Out of steps!"));
  UiKit::Emoji(offer.transform(), "Picture", "🎬", {0, 55}, 110, 2);
  UILabel& text = UiKit::Text(offer.transform(), "Text", Tr("Watch a video for a full set of steps"), {0, -40}, 40,
                              Colors::InkSoft, 2);
  // Shrinking within 680 by 60 keeps a longer translation inside the pop-up, which is 780 wide.
  text.overflow = UILabelOverflow::ShrinkContent;
  text.SetDimensions(680, 60);
  UiKit::WideButton(offer.transform(), "ButtonWatch", Tr("Watch"), "▶️", {-180, -150},
                    {320, 104}, Colors::Play, UiKit::Call(game, &GameMemeoyController::ShowRewardedAd));
  UiKit::WideButton(offer.transform(), "ButtonNoThanks", Tr("No, thanks"), "🏁",
                    {180, -150}, {320, 104}, Colors::Shop, UiKit::Call(game, &GameMemeoyController::CloseGameAds));
  return offer;
}

}  // namespace

void PrepareGameMemory() {
  CardArt::Faces();
  CardArt::Backs();
  CardArt::Shadow();
  CardArt::Table(kMatWidth);
  MusicLibrary::Preload(MusicLibrary::Tune::Hub);
}

void BuildGameMemory(Scene& scene) {
  MiniGameSetup setup;
  setup.camera = MiniGameCamera::Board2D;
  setup.boardHalfHeight = 5;
  setup.background = Color::Hex(0xd9f2e1);
  setup.music = MusicLibrary::Hub();
  setup.exit = HubExit::ThroughAds;
  MiniGameScene& kit = BuildMiniGameScene(scene, setup);
  kit.camera->transform().SetLocalPosition({0, kCameraLift, -10});
  BuildTable(scene);

  // Declared before the controller is added and alive until the function returns. The controller's
  // Start deals a board at once, so sprites, panels and labels have to be set before it runs.
  DeferAwake defer;
  GameObject& holder = scene.CreateObject("GameMemeoyController");
  holder.AddComponent<AudioSource>();
  GameMemeoyController& game = holder.AddComponent<GameMemeoyController>();
  game.kit = kit;
  game.spriteCardsFront = CardArt::Faces();
  game.spriteCardsBack = CardArt::Backs();
  game.spriteCardShadow = CardArt::Shadow();
  // Padding and shadow offsets are in the card sprites' units; CreateDeck scales them down with
  // the board.
  game.cardsPadding = 24;
  game.shadowOffsetX = 10;
  game.shadowOffsetY = -14;
  game.soundDealCard = GameSounds::CardDeal();
  game.soundUncoverCard = GameSounds::CardFlip();
  game.soundFoundPair = GameSounds::PairFound();
  game.soundNoPair = GameSounds::NoPair();

  Transform& ui = kit.ui->transform();
  game.gamemain = BuildPlayingPanel(ui, game);
  game.gameads = BuildContinueOffer(ui, game);
  // These two panels belong to the kit. Sharing them lets ButtonIsExitGame see whether the result
  // card is up, and ButtonYes and ButtonNo close the kit's exit question.
  game.gameover = kit.result.panel;
  game.gameisexit = kit.exitQuestion.panel;
  game.label_socre = kit.scoreLabel;
  game.label_coin = kit.coinLabel;
  game.label_youscore = kit.result.score;
  game.label_youcoin = kit.result.coins;
  game.label_youbestScore = kit.result.best;

  kit.onBack = UiKit::Call(game, &GameMemeoyController::ButtonIsExitGame);
  kit.onYes = UiKit::Call(game, &GameMemeoyController::ButtonYes);
  kit.onNo = UiKit::Call(game, &GameMemeoyController::ButtonNo);
  kit.onAgain = UiKit::Call(game, &GameMemeoyController::RestartGame);
  kit.onGames = UiKit::Call(game, &GameMemeoyController::BackTOSelectGameScene);
}

}  // namespace brimble
