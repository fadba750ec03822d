/*
 * Plays a matching game as a chain of engine sequences. CreateDeck lays out a board and starts
 * DealCards; after that Update lets PickCard turn a card through uncoverCard. The second card of a
 * turn leads to ResolveTurn, and EndOfTurnCheck then deals the next board, ends the game or opens
 * picking again. The flags isDealing, isUncovering and is_gameover hold back input between these
 * steps, while board_ tells a suspended sequence that its cards are gone. GameOver pays the purse
 * and shows the continue offer or the result.
 */
#include "minigames/puzzle/memory/game_memeoy_controller.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>

#include "ads/mobile_ads_manager.h"
#include "minigames/puzzle/memory/extensions.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_progress_bar.h"
#include "shell/audio_manager.h"
#include "shell/game_prefs_key.h"

namespace brimble {

namespace {
void Write(const Ref<UILabel>& label, int value) {
  if (label) label->text = std::to_string(value);
}

// Where the lines a-b and c-d cross; parallel lines give (0, 0).
Vector2 LineIntersection(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  const Vector2 r = b - a, s = d - c;
  // The cross product of the two directions is zero for parallel lines, so it is tested before the
  // division. For the diagonals of a box t is 0.5, the middle.
  const float denominator = r.x * s.y - r.y * s.x;
  if (std::abs(denominator) < 1e-12f) return {0, 0};
  const float t = ((c.x - a.x) * s.y - (c.y - a.y) * s.x) / denominator;
  return a + r * t;
}

SpriteRenderer& CardSprite(Transform& card, const char* name, std::shared_ptr<Sprite> sprite, int order) {
  GameObject& go = GameObject::Create(name, &card);
  go.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  auto& renderer = go.AddComponent<SpriteRenderer>(std::move(sprite));
  renderer.sortingOrder = order;
  return renderer;
}

// Half a turn in either direction: the faces change places once the card is edge-on.
bool PastEdgeOn(float angle) { return (angle >= 90 && angle < 180) || (angle >= 270 && angle < 360); }
}  // namespace

// --- board arithmetic ---------------------------------------------------------------------------------------------

int GameMemeoyController::RowsFor(int cards) {
  return std::max(1, static_cast<int>(std::sqrt(static_cast<float>(cards))));
}

// Adding rows - 1 rounds the integer division up: 14 cards in 3 rows give 16 / 3 = 5 columns, the
// last one holding 2 cards. RowsFor returns at least 1, so the divisor is not zero.
int GameMemeoyController::ColumnsFor(int cards) {
  const int rows = RowsFor(cards);
  return (cards + rows - 1) / rows;
}

int GameMemeoyController::CoinsForBoard(int pairs) { return pairs / 2 + 1; }

int GameMemeoyController::ScoreForBoard(int pairs, int stepsUsed) { return (stepsUsed + 1) * (10 * pairs + 1); }

// --- a new game ---------------------------------------------------------------------------------------------------

void GameMemeoyController::Start() {
  audio_ = GetComponent<AudioSource>();
  if (!audio_) audio_ = &gameObject().AddComponent<AudioSource>();
  NewGame();
}

void GameMemeoyController::RestartGame() { NewGame(); }

// Leaves pairCount and level_add alone, so a restart goes on at the board size reached and counts
// as one more board dealt.
void GameMemeoyController::NewGame() {
  coin = 0;
  purse.Reset();
  score = 0;
  bestscore = best.Get();
  step = maxstep = 0;
  is_gameover = false;
  isGameOverDeclared = false;
  SetPanel(gamemain, true);
  SetPanel(gameover, false);
  SetPanel(gameads, false);
  ShowScores();
  CreateDeck();
}

void GameMemeoyController::CreateDeck() {
  // level_add counts the boards dealt at this size. From 0, three deals bring it to 3; the fourth
  // sets it back and adds a pair, up to kMaxPairs.
  if (level_add > 2) {
    level_add = 0;
    pairCount = std::min(pairCount + 1, kMaxPairs);
  }
  level_add += 1;
  // A turn of two cards costs one step, found pair or not, so 2 pairs start with 4 steps, twice
  // what a faultless game takes.
  step = maxstep = 2 * pairCount;
  ShowSteps();

  isDealing = true;
  // Flips of the last board end with it (a restart may come while two cards turn back).
  isUncovering = false;
  // Suspended flips compare their own number with this one after a wait and stop when it differs.
  // Otherwise a flip of the last board could count a turn on the new one.
  ++board_;
  if (deal_) StopSequence(deal_);
  // The loop ends because DestroyImmediate takes the object away at once. BuildCard and DealCards
  // search by name and tag, so leftovers would be mixed in with the new cards.
  for (const char* old : {"DeckParent", "Temp"})
    while (GameObject* found = GameObject::Find(old)) DestroyImmediate(found);
  selectedCards = {};
  uncoveredCards = 0;

  chosenCardsBack = spriteCardsBack.empty() ? 0 : Random::Range(0, static_cast<int>(spriteCardsBack.size()));
  // The shuffled indices are cut to pairCount entries, so each pair has its own picture while
  // there are enough fronts. With fewer, BuildCard wraps around and pictures repeat.
  std::vector<int> faces(spriteCardsFront.size());
  std::iota(faces.begin(), faces.end(), 0);
  Extensions::Shuffle(faces);
  chosenCardsFront.assign(faces.begin(), faces.begin() + std::min<size_t>(faces.size(), static_cast<size_t>(pairCount)));

  GameObject& deck = GameObject::Create("DeckParent");
  GameObject& temp = GameObject::Create("Temp");

  const int n = 2 * pairCount;
  const int rows = RowsFor(n);
  std::vector<int> pairs;
  for (int p = 0; p < pairCount; ++p) pairs.insert(pairs.end(), {p, p});
  Extensions::Shuffle(pairs);
  // Which card holds which pair, for replaying a seeded run.
  Log::Info("GameMemory: {} pairs, the cards' pairs {}", pairCount, fmt::join(pairs, " "));

  const Sprite* back = spriteCardsBack.empty() ? nullptr : spriteCardsBack[static_cast<size_t>(chosenCardsBack)].get();
  const float w = back ? std::trunc(back->rect.width) : 1.f;
  const float h = back ? std::trunc(back->rect.height) : 1.f;
  constexpr float kInf = std::numeric_limits<float>::infinity();
  Vector4 box{kInf, kInf, -kInf, -kInf};  // minX, minY, maxX, maxY
  // Cards fill column by column: with 3 rows, card 7 lands in column 2, row 1. Each call also
  // widens box, so the scale has to wait for the loop's end.
  for (int k = 0; k < n; ++k) BuildCard(k, pairs[static_cast<size_t>(k)], k / rows, k % rows, w, h, box);

  GameObject* table = GameObject::Find("Table");
  const float s = table ? table->transform().localScale().x : 1.f;
  // Makes the board's right edge plus one padding come to the table's width. For 4 cards with w =
  // 100, padding 24, shadow offset 10 and a table of 7.4, the edge is 124 + 100 + 10 = 234 and f =
  // 7.4 / 258, about 0.029.
  const float f = s / (box.z + static_cast<float>(cardsPadding));
  // The diagonals of box cross at its centre. Moving temp by the opposite amount, scaled, puts
  // that centre at the world's origin, because the destinations are temp's children.
  const Vector2 centre = LineIntersection({box.x, box.w}, {box.z, box.y}, {box.x, box.y}, {box.z, box.w});
  temp.transform().SetPosition({-centre.x * f, -centre.y * f, temp.transform().position().z});
  shadOffsetX = shadowOffsetX * f;
  shadOffsetY = shadowOffsetY * f;
  deck.transform().SetLocalScale({f, f, f});
  temp.transform().SetLocalScale({f, f, f});

  deal_ = StartSequence(DealCards(board_));
}

void GameMemeoyController::BuildCard(int k, int pair, int column, int row, float w, float h, Vector4& box) {
  Transform& deck = GameObject::Find("DeckParent")->transform();
  Transform& temp = GameObject::Find("Temp")->transform();
  const auto face = chosenCardsFront.empty() || spriteCardsFront.empty()
                        ? nullptr
                        : spriteCardsFront[static_cast<size_t>(chosenCardsFront[static_cast<size_t>(pair) % chosenCardsFront.size()])];
  const auto back = spriteCardsBack.empty() ? nullptr : spriteCardsBack[static_cast<size_t>(chosenCardsBack)];

  GameObject& card = GameObject::Create("Card" + std::to_string(k), &deck);
  card.tag = "Card";
  card.transform().SetPosition(dealingStartPosition);
  // The face is drawn mirrored: after half a turn about the vertical axis it reads the right way round.
  CardSprite(card.transform(), "CardFront", face, -1).flipX = true;
  CardSprite(card.transform(), "CardBack", back, +1);
  card.AddComponent<BoxCollider2D>().SetSize({w, h});
  card.AddComponent<CardProperties>().pair = pair;

  const float pad = static_cast<float>(cardsPadding);
  const Vector3 at{static_cast<float>(column) * (w + pad), static_cast<float>(row) * (h + pad), 0};
  GameObject& destination = GameObject::Create("Destination", &temp);
  destination.tag = "Destination";
  destination.transform().SetLocalPosition(at);

  // The shadow hangs under the deck and has no link to its card: DealCards pairs them by index,
  // uncoverCard by position. Order -2 keeps it beneath both sides of the card.
  if (shadow) {
    GameObject& cardShadow = GameObject::Create("CardShadow", &deck);
    cardShadow.tag = "CardShadow";
    cardShadow.transform().SetPosition(dealingStartPosition);
    cardShadow.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    cardShadow.AddComponent<SpriteRenderer>(spriteCardShadow).sortingOrder = -2;
  }

  box.x = std::min(box.x, at.x - w);
  box.y = std::min(box.y, at.y - h);
  box.z = std::max(box.z, at.x + w + shadowOffsetX);
  box.w = std::max(box.w, at.y + h + shadowOffsetY);
}

// Sends the cards out one after another. Card, shadow and destination belong together by index,
// which relies on the three tag searches returning them in matching order. isDealing falls only
// after the last card has landed.
Sequence GameMemeoyController::DealCards(uint64_t board) {
  const auto cards = GameObject::FindGameObjectsWithTag("Card");
  const auto shadows = GameObject::FindGameObjectsWithTag("CardShadow");
  const auto places = GameObject::FindGameObjectsWithTag("Destination");
  std::vector<Ref<Transform>> card, cardShadow, place;
  for (GameObject* go : cards) card.emplace_back(go->transform());
  for (GameObject* go : shadows) cardShadow.emplace_back(go->transform());
  for (GameObject* go : places) place.emplace_back(go->transform());

  for (size_t i = 0; i < card.size() && i < place.size(); ++i) {
    PlaySound(soundDealCard);
    const Vector3 to = place[i] ? place[i]->position() : dealingStartPosition;
    const Vector3 shadowTo = to + Vector3(shadOffsetX, shadOffsetY, 0);
    float t = 0;
    while (true) {
      // dealTime is a speed, not a duration: at 4, t reaches 1 after a quarter of a second per
      // card.
      t += Time::deltaTime() * dealTime;
      const float u = Mathf::Clamp01(t);
      // Landed exactly on its place: a flip finds the card's shadow by where it lies.
      auto along = [&](const Vector3& end) { return u >= 1 ? end : Mathf::Lerp(dealingStartPosition, end, u); };
      if (card[i]) card[i]->SetPosition(along(to));
      if (i < cardShadow.size() && cardShadow[i]) cardShadow[i]->SetPosition(along(shadowTo));
      co_await NextFrame();
      if (board != board_) co_return;
      if (t >= 1) break;
    }
    co_await NextFrame();
    if (board != board_) co_return;
  }
  isDealing = false;
}

// --- picking and flipping -----------------------------------------------------------------------------------------

// The back key reaches ButtonIsExitGame through the kit's back handling.
void GameMemeoyController::Update() {
  if (isDealing || is_gameover) return;
  PickCard();
}

void GameMemeoyController::PickCard() {
  const bool press = Input::GetMouseButtonDown(0) || Input::touchCount() > 0;
  // uncoveredCards > 1 also covers the pause in which ResolveTurn shows two unlike cards, and it
  // keeps the index into the two-element selectedCards below at 0 or 1.
  if (!press || isTouching || isUncovering || uncoveredCards > 1) {
    isTouching = false;
    return;
  }
  isTouching = true;
  // A press on a button or panel is not meant for the cards beneath it.
  if (GamePrefsKey::IsMouseOverUI()) return;
  Camera* camera = Camera::main();
  if (!camera) return;
  const Vector3 pointer = Input::mousePosition();
  const RaycastHit2D hit = Physics2D::GetRayIntersection(camera->ScreenPointToRay({pointer.x, pointer.y}));
  if (!hit) return;
  CardProperties* card = hit.collider->GetComponent<CardProperties>();
  if (!card || card->selected || card->solved) return;
  // uncoverCard reads uncoveredCards only after its turning loop, which waits at least one frame,
  // so the selection recorded in the next lines is in place by then.
  StartSequence(uncoverCard(Ref<CardProperties>(card), true));
  selectedCards[static_cast<size_t>(uncoveredCards)] = card;
  card->selected = true;
  uncoveredCards += 1;
}

Sequence GameMemeoyController::uncoverCard(Ref<CardProperties> card, bool uncover) {
  const uint64_t board = board_;
  isUncovering = true;
  const float from = uncover ? 0.f : 180.f, to = uncover ? 180.f : 360.f;
  PlaySound(soundUncoverCard);

  Ref<Transform> cardShadow;
  // A dealt card lies exactly on its place and its shadow at that point plus this offset, so a
  // tiny tolerance is enough. Without shadows cardShadow stays empty and the turn still runs.
  const Vector3 shadowAt = card->transform().position() + Vector3(shadOffsetX, shadOffsetY, 0);
  for (GameObject* go : GameObject::FindGameObjectsWithTag("CardShadow"))
    if (glm::distance(go->transform().position(), shadowAt) <= 0.00001f) {
      cardShadow = go->transform();
      break;
    }

  bool swapped = false;
  float t = 0;
  while (t < 1) {
    t += Time::deltaTime() * uncoverTime;
    const float angle = Mathf::Lerp(from, to, t);
    if (!card) co_return;
    card->transform().SetRotation(Rot::Euler(0, angle, 0));
    if (cardShadow) cardShadow->SetRotation(Rot::Euler(0, angle, 0));
    // A long frame may jump from face down straight to the end: the faces still change places.
    if (!swapped && (PastEdgeOn(angle) || t >= 1)) {
      swapped = true;
      for (SpriteRenderer* face : card->GetComponentsInChildren<SpriteRenderer>(true)) {
        // Negating swaps -1 and +1, which brings the other side out on top. The board or the card
        // can vanish during the wait, hence the check before the next face.
        face->sortingOrder = -face->sortingOrder;
        co_await NextFrame();
        if (board != board_ || !card) co_return;
      }
    }
    co_await NextFrame();
    if (board != board_) co_return;
  }

  // The second card of a turn finds 2 here and settles the turn. A first card finds 1 and goes to
  // EndOfTurnCheck, which opens picking again.
  if (uncoveredCards == 2) {
    const bool same = selectedCards[0] && selectedCards[1] && selectedCards[0]->pair == selectedCards[1]->pair;
    co_await ResolveTurn(board, same);
  } else {
    EndOfTurnCheck();
  }
}

Sequence GameMemeoyController::ResolveTurn(uint64_t board, bool samePair) {
  const auto turn = selectedCards;
  if (samePair) {
    PlaySound(soundFoundPair);
    for (const auto& card : turn)
      if (card) card->solved = true;
  } else {
    PlaySound(soundNoPair);
    co_await WaitSeconds(checkPairTime);
    if (board != board_) co_return;
    for (const auto& card : turn)
      if (card) StartSequence(uncoverCard(card, false));
  }
  for (const auto& card : turn)
    if (card) card->selected = false;
  // Cleared before the cards turning back finish: if it were still 2, they would enter ResolveTurn
  // again at the end of uncoverCard.
  uncoveredCards = 0;
  step -= 1;
  ShowSteps();
  co_await WaitSeconds(0.1);
  if (board != board_) co_return;
  EndOfTurnCheck();
}

void GameMemeoyController::EndOfTurnCheck() {
  bool cleared = true;
  for (GameObject* go : GameObject::FindGameObjectsWithTag("Card")) {
    const CardProperties* card = go->GetComponent<CardProperties>();
    if (card && !card->solved) cleared = false;
  }
  // Tested before the steps, so a board cleared with the very last step counts as won.
  if (cleared) {
    // Counted before CreateDeck, which resets the steps and may raise pairCount. Clearing 2 pairs
    // with 3 steps used gives 2 coins and 4 * 21 = 84 points.
    coin += CoinsForBoard(pairCount);
    purse.Earn(CoinsForBoard(pairCount));
    score += ScoreForBoard(pairCount, maxstep - step);
    if (score > bestscore) {
      bestscore = score;
      best.Offer(score);
    }
    ShowScores();
    CreateDeck();
  } else if (step <= 0) {
    GameOver();
  }
  isUncovering = false;
}

// --- game over, the continue offer, leaving ----------------------------------------------------------------------

void GameMemeoyController::GameOver() {
  // After a missed last turn EndOfTurnCheck runs from ResolveTurn and again as the cards finish
  // turning back, still with no steps left. The guard lets only the first call pay out and open a
  // panel.
  if (isGameOverDeclared) return;
  isGameOverDeclared = true;
  is_gameover = true;
  SetPanel(gamemain, false);
  MobileAdsManager* ads = MobileAdsManager::Instance.Get();
  if (ads && ads->IsRewardedVideoReady()) {
    SetPanel(gameads, true);
  } else {
    // The result panel straight away: it shows this game's score and coins.
    ShowResult();
  }
  purse.PayOut();
}

void GameMemeoyController::ShowResult() {
  SetPanel(gameover, true);
  Write(label_youscore, score);
  Write(label_youcoin, coin);
  Write(label_youbestScore, bestscore);
}

void GameMemeoyController::ShowRewardedAd() {
  AudioManager::PlayButtonClick();
  MobileAdsManager* ads = MobileAdsManager::Instance.Get();
  if (ads && ads->IsRewardedVideoReady()) vidnet::Vidnet::Show(vidnet::kRewardedVideoPlacement, this);
}

// Declining pays nothing here, because GameOver paid the coins when it put up the offer.
void GameMemeoyController::CloseGameAds() {
  AudioManager::PlayButtonClick();
  SetPanel(gamemain, false);
  SetPanel(gameads, false);
  ShowResult();
}

// The cards stay as they lie: pairs already found remain solved and only the steps are refilled.
// Clearing isGameOverDeclared lets the next game over take effect.
void GameMemeoyController::RewardContinueGame() {
  is_gameover = false;
  isGameOverDeclared = false;
  step = maxstep;
  ShowSteps();
  SetPanel(gamemain, true);
  SetPanel(gameover, false);
  SetPanel(gameads, false);
}

void GameMemeoyController::OnVidnetAdsShowFailure(const std::string& placementId, vidnet::ShowError error,
                                                  const std::string& message) {
  Log::Info("OnVidnetAdsShowFailure: [{}]: {}", vidnet::ToString(error), message);
  if (MobileAdsManager* ads = MobileAdsManager::Instance.Get()) ads->ReloadVidnetAds(placementId);
  RewardContinueGame();
}

void GameMemeoyController::OnVidnetAdsShowStart(const std::string& placementId) {
  Log::Info("OnVidnetAdsShowStart: {}", placementId);
}

void GameMemeoyController::OnVidnetAdsShowClick(const std::string& placementId) {
  Log::Info("OnVidnetAdsShowClick: {}", placementId);
}

void GameMemeoyController::OnVidnetAdsShowComplete(const std::string& placementId, vidnet::ShowCompletionState state) {
  if (MobileAdsManager* ads = MobileAdsManager::Instance.Get()) ads->ReloadVidnetAds(placementId);
  LogRewardedVideoEnd(state);
  if (state == vidnet::ShowCompletionState::Completed) RewardContinueGame();
}

void GameMemeoyController::ButtonIsExitGame() {
  if (Showing(gameover)) {
    ExitLittleGame();
    return;
  }
  if (kit)
    kit->AskExit();
  else
    SetPanel(gameisexit, true);
  // Serves as a pause here: Update stops picking while the question is up. isGameOverDeclared is
  // left as it was, so ButtonYes can still end the game.
  is_gameover = true;
}

void GameMemeoyController::ButtonYes() {
  SetPanel(gameisexit, false);
  // Ends the game instead of leaving, so the coins are paid and the continue offer can still
  // appear.
  GameOver();
}

void GameMemeoyController::ButtonNo() {
  SetPanel(gameisexit, false);
  // A game over that stands (the offer is up) keeps the cards still.
  is_gameover = isGameOverDeclared;
}

void GameMemeoyController::BackTOSelectGameScene() { ExitLittleGame(); }

void GameMemeoyController::ExitLittleGame() {
  // Through an ad when one is ready, else straight to the hub; no coins are paid here.
  if (kit) kit->ExitToHub();
}

// --- small helpers ----------------------------------------------------------------------------------------------

void GameMemeoyController::ShowSteps() {
  Write(label_step, step);
  // The casts avoid an integer division: 3 of 4 steps fill the bar to 0.75. A maxstep of 0 gives
  // an empty bar.
  if (slider_step) slider_step->SetValue(maxstep > 0 ? static_cast<float>(step) / static_cast<float>(maxstep) : 0.f);
}

void GameMemeoyController::ShowScores() {
  Write(label_socre, score);
  Write(label_bestscore, bestscore);
  Write(label_youbestScore, bestscore);
  Write(label_coin, coin);
}

void GameMemeoyController::PlaySound(const AudioClipPtr& clip) {
  if (clip && audio_) audio_->PlayOneShot(clip);
}

void GameMemeoyController::SetPanel(const Ref<GameObject>& panel, bool active) {
  if (panel) panel->SetActive(active);
}

bool GameMemeoyController::Showing(const Ref<GameObject>& panel) const { return panel && panel->activeSelf(); }

}  // namespace brimble
