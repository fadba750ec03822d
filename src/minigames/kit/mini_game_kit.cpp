/*
 * Builds the common frame of a mini-game scene and runs its buttons, exit question, result card
 * and return to the hub. BuildMiniGameScene wires the widgets to a MiniGameScene; taps and the
 * back key then reach its handlers, which call the game's callback when one is set. AskExit and
 * CloseQuestion share the saved time scale, and ExitToHub lets only its first call through.
 * GameReward and BestScore work apart from the scene: one holds coins until a payment is stored,
 * the other writes a score only when it is higher.
 */
#include "minigames/kit/mini_game_kit.h"

#include "ads/mobile_ads_manager.h"
#include "content/audio/sound_bank.h"
#include "platform/ads/ad_networks.h"
#include "platform/core/log.h"
#include "platform/i18n/localization.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "shell/audio_manager.h"
#include "shell/frame_rate.h"
#include "shell/game_prefs_key.h"

namespace brimble {

namespace Colors = UiKit::Colors;

// --- the scene's component ------------------------------------------------------------------------------------

void MiniGameScene::Awake() { instance = *this; }

void MiniGameScene::OnDestroy() {
  // A scene that goes while its question holds time must not leave the next one frozen.
  if (stoppedTime_) Time::SetTimeScale(timeScaleBefore_);
}

void MiniGameScene::Update() {
  // A full-screen ad owns the back key until it closes.
  if (const AdNetworks* ads = AdNetworks::Find(); ads && ads->fullScreenShowing()) return;
  if (Input::GetKeyDown(KeyCode::Escape)) ButtonBack();
}

void MiniGameScene::ButtonBack() {
  AudioManager::PlayButtonClick();
  // Once the scene is leaving, neither onBack nor a new question may run while the hub is on its
  // way.
  if (leaving_) return;
  // onBack replaces the whole chain below, so a game that sets it has to deal with an open
  // question and the result card itself.
  if (onBack) {
    onBack();
  } else if (result.panel && result.panel->activeSelf()) {
    ExitToHub();  // the round is over: nothing to lose
  } else if (asking()) {
    CloseQuestion();
  } else {
    AskExit();
  }
}

void MiniGameScene::ButtonYes() {
  AudioManager::PlayButtonClick();
  // Closing comes before the callback, so onYes or ExitToHub runs with game time given back and
  // asking() false.
  CloseQuestion();
  if (onYes) onYes();
  else ExitToHub();
}

void MiniGameScene::ButtonNo() {
  AudioManager::PlayButtonClick();
  CloseQuestion();
  if (onNo) onNo();
}

void MiniGameScene::ButtonAgain() {
  AudioManager::PlayButtonClick();
  // With the card hidden first, the default back button asks the exit question again in the new
  // round instead of leaving at once.
  HideResult();
  if (onAgain) onAgain();
}

void MiniGameScene::ButtonGames() {
  AudioManager::PlayButtonClick();
  if (onGames)
    onGames();
  else
    ExitToHub();
}

bool MiniGameScene::asking() const { return exitQuestion.panel && exitQuestion.panel->activeSelf(); }

void MiniGameScene::AskExit() {
  if (!exitQuestion.panel || asking()) return;
  exitQuestion.panel->SetActive(true);
  // The running scale is saved rather than taken to be 1: a game at 0.5 gets 0.5 back. The
  // stoppedTime_ test keeps a repeated stop from saving the 0 set here.
  if (questionStopsTime && !stoppedTime_) {
    timeScaleBefore_ = Time::timeScale();
    Time::SetTimeScale(0);
    stoppedTime_ = true;
  }
}

void MiniGameScene::CloseQuestion() {
  if (exitQuestion.panel) exitQuestion.panel->SetActive(false);
  // Time is touched only if AskExit stopped it, so this can be called with no question open or in
  // a game whose question leaves time running.
  if (stoppedTime_) {
    Time::SetTimeScale(timeScaleBefore_);
    stoppedTime_ = false;
  }
}

void MiniGameScene::ExitToHub() {
  if (leaving_) return;
  // Set before the ad or the load starts and never cleared, so a double tap on "Games" makes one
  // departure. The next scene has its own MiniGameScene, which starts with false.
  leaving_ = true;
  // Without a MobileAdsManager even ThroughAds falls to the direct load, so the way out does not
  // depend on ads.
  if (exit == HubExit::ThroughAds && MobileAdsManager::Instance) {
    MobileAdsManager::Instance->ShowInterstitialAds(kHubScene);
  } else {
    SceneManager::LoadScene(kHubScene);
  }
}

// A game may call this and SetCoins whatever its setup says: a label left out of the top bar stays
// unset and the call does nothing.
void MiniGameScene::SetScore(int score) {
  if (scoreLabel) scoreLabel->text = std::to_string(score);
}

void MiniGameScene::SetCoins(int coins) {
  if (coinLabel) coinLabel->text = std::to_string(coins);
}

void MiniGameScene::ShowResult(int score, int best, int coins) { result.Show(score, best, coins); }

void MiniGameScene::HideResult() {
  if (result.panel) result.panel->SetActive(false);
}

// --- building the frame ----------------------------------------------------------------------------------------

namespace {

Camera& BuildCamera(Scene& scene, const MiniGameSetup& setup) {
  Camera& camera = scene.CreateObject("Main Camera").AddComponent<Camera>();
  camera.gameObject().tag = "MainCamera";
  camera.clearFlags = CameraClearFlags::SolidColor;
  camera.backgroundColor = setup.background;
  if (setup.camera == MiniGameCamera::Board2D) {
    camera.orthographic = true;
    // The size is half the visible height: 5 shows y from -5 to 5. Standing at z = -10 keeps a
    // board at z = 0 in front of the camera.
    camera.orthographicSize = setup.boardHalfHeight;
    camera.transform().SetLocalPosition({0, 0, -10});
  } else {
    camera.fieldOfView = setup.fieldOfView;
    camera.transform().SetLocalPosition(setup.tableEye);
    // The position has to be set first, since the direction is worked out from where the camera
    // stands.
    camera.transform().LookAt(setup.tableTarget);
    GameObject& sun = scene.CreateObject("Sun");
    sun.transform().SetLocalRotation(Rot::Euler(55, -30, 0));
    sun.AddComponent<Light>().intensity = 0.78f;
  }
  return camera;
}

void BuildSound(Scene& scene, const MiniGameSetup& setup) {
  scene.CreateObject("FrameRate").AddComponent<FrameRate>();
  AudioManager& sound = scene.CreateObject("AudioManager").AddComponent<AudioManager>();
  if (setup.music.valid()) sound.pendingMusic = {setup.music};
  sound.buttonClick = SoundBank::Click();
  sound.getCoin = SoundBank::Coin();
}

void BuildTopBar(Transform& root, MiniGameScene& kit, const MiniGameSetup& setup) {
  GameObject& top = UiKit::TopBar(root);
  kit.backButton = UiKit::RoundButton(top.transform(), "ButtonBack", "⬅️", {-575, UiKit::kTopRow}, 92, Colors::Sky,
                                      UiKit::Call(kit, &MiniGameScene::ButtonBack));
  if (setup.scoreLabel) {
    kit.scoreLabel = UiKit::Chip(top.transform(), "Score", "⭐", {-345, UiKit::kTopRow}, 260);
    kit.SetScore(0);
  }
  if (setup.coinChip) {
    kit.coinLabel = UiKit::CoinChip(top.transform(), "Coins", {-90, UiKit::kTopRow}, 220);
    kit.SetCoins(0);
  }
}

}  // namespace

MiniGameScene& BuildMiniGameScene(Scene& scene, const MiniGameSetup& setup) {
  DeferAwake defer;
  MiniGameScene& kit = scene.CreateObject("MiniGame").AddComponent<MiniGameScene>();
  kit.exit = setup.exit;
  kit.questionStopsTime = setup.questionStopsTime;
  kit.camera = BuildCamera(scene, setup);
  BuildSound(scene, setup);

  GameObject& root = UiKit::Root("GameUI", 5);
  kit.ui = root;
  BuildTopBar(root.transform(), kit, setup);
  kit.exitQuestion = UiKit::YesNoQuestion(root.transform(), "ExitQuestion", 30,
                                          Tr("Leave the game?"),
                                          UiKit::Call(kit, &MiniGameScene::ButtonYes),
                                          UiKit::Call(kit, &MiniGameScene::ButtonNo));
  std::vector<UiKit::ResultButton> buttons;
  if (setup.againButton)
    buttons.push_back({"ButtonAgain", Tr("Again"), "🔁", Colors::Play,
                       UiKit::Call(kit, &MiniGameScene::ButtonAgain)});
  for (const UiKit::ResultButton& extra : setup.resultButtons) buttons.push_back(extra);
  buttons.push_back({"ButtonGames", Tr("Games"), "🎲", Colors::Shop,
                     UiKit::Call(kit, &MiniGameScene::ButtonGames)});
  kit.result = UiKit::Result(root.transform(), "Result", 20, Tr(setup.resultHeading),
                             std::move(buttons));
  return kit;
}

// --- coins and best scores ---------------------------------------------------------------------------------------

void GameReward::Earn(int coins) {
  // Zero and negative amounts are dropped: Earn(3) followed by Earn(-2) leaves 3 pending.
  if (coins > 0) pending_ += coins;
}

int GameReward::PayOut() {
  if (pending_ <= 0) return 0;
  // A payment that could not be stored was not made: the coins stay pending for the next pay-out.
  if (!GamePrefsKey::AddGameCoins(pending_)) return 0;
  // paid_ outlives the emptied purse so that the result card can still show it: with 7 pending the
  // first call returns 7, a second returns 0, and paid() stays 7.
  paid_ = pending_;
  pending_ = 0;
  return paid_;
}

int BestScore::Get() const { return PlayerPrefs::GetInt(key_, 0); }

bool BestScore::Offer(int score) {
  // A tie is no record, and an unset key reads as 0, so a first score of 0 is not stored. False
  // can therefore mean a score that was not higher or a write that failed.
  if (score <= Get()) return false;
  return PlayerPrefs::SetInt(key_, score);
}

// --- "coming soon" ------------------------------------------------------------------------------------------------

void BuildComingSoon(Scene& scene, const std::string& nameTerm, const std::string& emoji) {
  MiniGameSetup setup;
  setup.exit = HubExit::Direct;
  setup.scoreLabel = false;
  setup.coinChip = false;
  setup.background = Color::Hex(0xffe9c7);
  MiniGameScene& kit = BuildMiniGameScene(scene, setup);
  kit.onBack = UiKit::Call(kit, &MiniGameScene::ExitToHub);  // nothing to lose here: no question

  Transform& root = kit.ui->transform();
  UiKit::Circle(root, "Glow", {0, 95}, 330, Colors::White.WithAlpha(0.7f), 0);
  UiKit::Emoji(root, "Picture", emoji, {0, 95}, 220, 1);
  UiKit::Title(root, "Name", Tr(nameTerm), {0, -110}, 72, Colors::White, 1);
  UiKit::Text(root, "Soon", Tr("Coming soon!"), {0, -190}, 48, Colors::InkSoft, 1);
  // onGames is unset here, so ButtonGames plays the click and goes on to ExitToHub, which loads
  // the hub directly as chosen above.
  UiKit::WideButton(root, "ButtonGames", Tr("Back to games"), "🎲", {0, -285},
                    {380, 100}, Colors::Play, UiKit::Call(kit, &MiniGameScene::ButtonGames));
}

void RegisterComingSoon(Engine& engine, const std::string& sceneName, const std::string& nameTerm,
                        const std::string& emoji) {
  // The lambda copies both strings because the scene is built later, when the references may be
  // dead: RegisterComingSoonGames passes temporaries made from the table's C strings.
  engine.RegisterScene(sceneName, [nameTerm, emoji](Scene& scene) { BuildComingSoon(scene, nameTerm, emoji); });
}

}  // namespace brimble
