// The house ads on screen: banner strips, the interstitial poster and the video card, built from UI
// widgets on an overlay of their own that outlives scene loads.

#include "ads/house_ad_presenter.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "content/audio/sound_bank.h"
#include "content/fonts.h"
#include "content/palette.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/i18n/localization.h"
#include "platform/motion/easing.h"
#include "platform/ui/ui_camera.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_root.h"

namespace brimble {

namespace {

constexpr float kOverlayDepth = 100;  // above every camera of the game's own UI
// Banners and full-screen ads hang under the same root, so the larger number below is what puts a
// full-screen ad over a banner.
constexpr int kBannerPanelDepth = 90;
constexpr int kFullScreenPanelDepth = 95;
constexpr float kBannerHeight = 88;
constexpr float kBannerContentWidth = 600;
constexpr float kSlideSeconds = 0.25f;
constexpr float kPopSeconds = 0.3f;
constexpr Vector2 kCardSize{860, 520};
// Leaves a margin of 24 on each side of the card: (860 - 812) / 2.
constexpr Vector2 kPictureSize{812, 330};

// The slot of an edge in banners_, which holds one banner for the top and one for the bottom.
size_t Index(BannerEdge edge) { return edge == BannerEdge::Top ? 0 : 1; }

// The object passed must carry a UIRoot, since the result is dereferenced at once.
UIRoot& RootScaler(const GameObject& root) { return *root.GetComponent<UIRoot>(); }

// The small "Ad" tag every ad carries.
void AdBadge(Transform& parent, Vector2 topLeft, int depth) {
  // Sprites are placed by their centre, so half of the 60 by 32 tag is added to the corner. On the
  // full-screen card the corner (-410, 242) gives the centre (-380, 226).
  UISprite& badge = UIFactory::Sprite(parent, "AdBadge", topLeft + Vector2(30, -16), {60, 32}, Palette::Honey, 12);
  badge.depth = depth;
  UILabel& text = UIFactory::Label(badge.transform(), "Label", Tr("Ad"), FontSizes::Tiny + 2, Palette::Ink, {0, 0});
  text.fontStyle = FontStyle::Bold;
  text.depth = depth + 1;
}

UISprite& Emoji(Transform& parent, const char* name, const std::string& emoji, Vector2 position, float size, int depth) {
  UISprite& sprite = UIFactory::Sprite(parent, name, position, {size, size}, Color::White());
  sprite.shape = UISpriteShape::Image;
  sprite.SetEmoji(emoji);
  sprite.depth = depth;
  return sprite;
}

// An emoji on a white disc.
void Icon(Transform& parent, const std::string& emoji, Vector2 position, float size, int depth) {
  UISprite& disc = UIFactory::Sprite(parent, "IconDisc", position, {size, size}, Palette::Paper);
  disc.shape = UISpriteShape::Circle;
  disc.depth = depth;
  Emoji(disc.transform(), "Icon", emoji, {0, 0}, size * 0.72f, depth + 1);
}

UILabel& LeftLabel(Transform& parent, const char* name, const std::string& text, int size, const Color& colour,
                   Vector2 position) {
  UILabel& label = UIFactory::Label(parent, name, text, size, colour, position);
  // With the pivot on the left, the position is where the text begins, so title and tagline line
  // up however long they are.
  label.pivot = UIPivot::Left;
  label.alignment = TextAlignment::Left;
  return label;
}

// A strip as wide as `width`, its content in a centred box: icon, title, tagline and the badge.
GameObject& BuildBanner(Transform& parent, const char* name, float width, bool rounded, const HouseAd& ad) {
  GameObject& panel = UIFactory::Panel(parent, name, kBannerPanelDepth);
  Transform& t = panel.transform();
  UISprite& edge = UIFactory::Sprite(t, "Strip", {0, 0}, {width, kBannerHeight}, Palette::Paper, rounded ? 22.f : 0.f);
  edge.raycastTarget = true;  // a tap on the banner never reaches the game below
  // Ten units smaller each way, which leaves a paper-coloured border of 5 around the ad's colour.
  UISprite& fill = UIFactory::Sprite(t, "Fill", {0, 0}, {width - 10, kBannerHeight - 10}, ad.colour, rounded ? 18.f : 0.f);
  fill.depth = 1;
  // Content is measured from the fixed 600-wide box and not from `width`, so it stays centred on a
  // full-width strip. Here left is -300: the icon's disc spans -274 to -210 and the text starts at
  // -196.
  const float left = -kBannerContentWidth / 2;
  Icon(t, ad.icon, {left + 58, 0}, 64, 2);
  LeftLabel(t, "Title", ad.title, FontSizes::Body, Palette::Ink, {left + 104, 15}).fontStyle = FontStyle::Bold;
  LeftLabel(t, "Tagline", ad.tagline, FontSizes::Small, Palette::InkSoft, {left + 104, -17});
  AdBadge(t, {kBannerContentWidth / 2 - 72, kBannerHeight / 2 - 10}, 4);
  return panel;
}

std::string StatusLine(const FullScreenAd& ad, float elapsed) {
  // Rounded up, so 0 appears only once the full length has passed, the same moment from which
  // CloseFullScreen counts a video as watched. With length 15, an elapsed time of 14.2 still shows
  // 1.
  const int left = static_cast<int>(std::ceil(std::max(0.f, ad.length - elapsed)));
  if (ad.kind == FullScreenKind::RewardedVideo)
    return left > 0 ? Tr("🎁 Your reward in {}", left) : Tr("🎁 Reward earned! Tap ✕ to go back");
  return left > 0 ? Tr("The video ends in {}", left) : Tr("Thanks for watching! Tap ✕");
}

// The game's round close button in the card's corner; until it works, its face counts down.
void CloseButton(Transform& card, HouseAdPresenter::FullScreenWidgets& widgets) {
  const Vector2 corner{kCardSize.x / 2 - 20, kCardSize.y / 2 - 20};
  // Made without an action; ShowFullScreen adds the tap handler once the card is built.
  UIButton& close = UIFactory::CloseButton(card, "Close", corner, {}, 80, 21);
  widgets.close = &close;
  widgets.closeLabel = close.transform().Find("Label")->gameObject().GetComponent<UILabel>();
}

// Under a video's picture: the bar, the countdown line, and a "Video" tag on the picture.
void VideoParts(Transform& card, HouseAdPresenter::FullScreenWidgets& widgets) {
  UIProgressBar& bar = UIFactory::ProgressBar(card, "Progress", {0, -180}, {700, 18}, Palette::InkSoft.WithAlpha(0.22f),
                                              Palette::Leaf);
  // Above the card's face, which shares their panel.
  bar.backgroundWidget->depth = 3;
  bar.foregroundWidget->depth = 4;
  widgets.bar = &bar;
  widgets.status = &UIFactory::Label(card, "Status", "", FontSizes::Body, Palette::Ink, {0, -222});
  UIFactory::Label(card, "Playing", Tr("▶ Video"), FontSizes::Small, Palette::Ink,
                   {kPictureSize.x / 2 - 70, 70 + kPictureSize.y / 2 - 26})
      .depth = 12;
}

}  // namespace

// A dimmed backdrop that takes every touch, and the card: picture, title, the badge and the close button.
HouseAdPresenter::FullScreenWidgets HouseAdPresenter::BuildFullScreen(Transform& parent, Vector2 screen,
                                                                      const FullScreenAd& request) {
  const HouseAd& ad = request.ad;
  // Every kind but the interstitial gets a bar and a countdown line. An interstitial gets a
  // tagline instead, and its `bar` and `status` widgets are not assigned.
  const bool video = request.kind != FullScreenKind::Interstitial;
  FullScreenWidgets widgets;
  GameObject& object = UIFactory::Panel(parent, "AdFullScreen", kFullScreenPanelDepth);
  widgets.object = &object;
  widgets.panel = object.GetComponent<UIPanel>();
  // Reaches 20 units past each edge of the screen, so no strip at the border lets touches through
  // to the game.
  UIFactory::Sprite(object.transform(), "Backdrop", {0, 0}, screen + Vector2(40, 40), Palette::Ink.WithAlpha(0.6f), 0)
      .raycastTarget = true;

  UISprite& face = UIFactory::Sprite(object.transform(), "Card", {0, 0}, kCardSize, Palette::Paper, 36);
  face.depth = 1;
  UIButton& poster = face.gameObject().AddComponent<UIButton>();  // a tap on the poster is a click
  // A scale of 1 and white switch off the pressed look; the card's scale is driven by
  // AnimateFullScreen.
  poster.pressedScale = 1;
  poster.pressedColor = Color::White();
  widgets.card = &face.gameObject();
  Transform& card = face.transform();
  UIFactory::Sprite(card, "Picture", {0, 70}, kPictureSize, ad.colour, 28).depth = 2;
  widgets.star = &Emoji(card, "Star", ad.icon, {0, 80}, video ? 190.f : 220.f, 4).gameObject();
  // A few sparkles around the picture, so the poster reads as a cheerful ad and not as a game screen.
  for (Vector2 at : {Vector2(-300, 170), Vector2(310, 150), Vector2(-250, -20), Vector2(270, -30)})
    Emoji(card, "Sparkle", "\xE2\x9C\xA8", at, 48, 3);

  UIFactory::Label(card, "Title", ad.title, video ? FontSizes::Heading : FontSizes::Title, Palette::Ink,
                   {0, video ? -128.f : -140.f})
      .fontStyle = FontStyle::Bold;
  if (video)
    VideoParts(card, widgets);
  else
    UIFactory::Label(card, "Tagline", ad.tagline, FontSizes::Body, Palette::InkSoft, {0, -200});
  AdBadge(card, {-kCardSize.x / 2 + 20, kCardSize.y / 2 - 18}, 20);
  CloseButton(card, widgets);
  return widgets;
}

// With a script, player_ acts as the viewer alongside the real widgets; without one it stays null,
// and an ad ends only through the close button or a call to CloseFullScreen.
HouseAdPresenter::HouseAdPresenter(const AdScript* simulatedPlayer)
    : player_(simulatedPlayer ? std::make_unique<HeadlessAdPresenter>(*simulatedPlayer) : nullptr),
      appear_(SoundBank::Pop()),
      close_(SoundBank::Click()) {}

HouseAdPresenter::~HouseAdPresenter() {
  // The overlay exists only if an ad was shown, and it is destroyed only while there is still an
  // engine to do it.
  if (root_ && Engine::TryCurrent()) Destroy(root_);
}

GameObject& HouseAdPresenter::Root() {
  // Built on first use, and again if the object has been destroyed, as root_ then tests false.
  // Callers should fetch it through here, while code that must not create it tests root_ itself.
  if (!root_) {
    GameObject& root = UIFactory::Root(kRootName);
    if (auto* camera = root.transform().Find("Camera")) camera->gameObject().GetComponent<UICamera>()->depth = kOverlayDepth;
    root.AddComponent<AudioSource>();
    DontDestroyOnLoad(root);
    root_ = &root;
  }
  return *root_;
}

// --- banners -------------------------------------------------------------------------------------------------

void HouseAdPresenter::ShowBanner(BannerEdge edge, BannerSize size, const HouseAd& ad) {
  Banner& banner = banners_[Index(edge)];
  // Read before the old banner is destroyed, because afterwards the reference can no longer tell
  // whether one was up.
  const bool wasUp = static_cast<bool>(banner.object);
  if (banner.object) Destroy(banner.object);
  GameObject& root = Root();
  const float width = size == BannerSize::FullWidth ? RootScaler(root).screenSize().x : kBannerContentWidth;
  banner.object = &BuildBanner(root.transform(), edge == BannerEdge::Top ? "AdBannerTop" : "AdBannerBottom", width,
                               size != BannerSize::FullWidth, ad);
  if (!wasUp) banner.shown = 0;  // a new banner slides in; a replaced one stays put
  // A step of zero time puts the new panel in its place at once, so it does not wait for the next
  // tick at its default position.
  AnimateBanners(0);
}

void HouseAdPresenter::HideBanner(BannerEdge edge) {
  Banner& banner = banners_[Index(edge)];
  if (banner.object) Destroy(banner.object);
  // Dropped at once, so bannerVisible is false from here on and the next ShowBanner on this edge
  // slides in from the start.
  banner.object.Reset();
}

bool HouseAdPresenter::bannerVisible(BannerEdge edge) const { return static_cast<bool>(banners_[Index(edge)].object); }

void HouseAdPresenter::AnimateBanners(float dt) {
  if (!root_) return;
  // Read again on every call, so banners follow a safe area that changes, for instance when the
  // screen turns.
  const Rect safe = RootScaler(*root_).safeArea();
  for (BannerEdge edge : {BannerEdge::Top, BannerEdge::Bottom}) {
    Banner& banner = banners_[Index(edge)];
    if (!banner.object) continue;
    banner.shown = std::min(1.f, banner.shown + dt / kSlideSeconds);
    // Runs from 96 down to 0 as `shown` goes from 0 to 1 in a quarter of a second. At the start a
    // bottom banner's centre is at safe.y + 50 - 96 = safe.y - 46, so with a half height of 44 it
    // lies wholly below the safe area.
    const float hidden = (1 - Evaluate(Ease::OutQuad, banner.shown)) * (kBannerHeight + 8);
    const float y = edge == BannerEdge::Top ? safe.yMax() - kBannerHeight / 2 + hidden
                                            : safe.y + kBannerHeight / 2 + 6 - hidden;
    banner.object->transform().SetLocalPosition({safe.center().x, y, 0});
  }
}

// --- full-screen ads ------------------------------------------------------------------------------------------

void HouseAdPresenter::ShowFullScreen(const FullScreenAd& ad, FullScreenCallbacks callbacks) {
  GameObject& root = Root();
  Showing show{ad, std::move(callbacks), BuildFullScreen(root.transform(), RootScaler(root).screenSize(), ad)};
  show.widgets.close->AddOnClick([this] { CloseTapped(); });
  if (auto* poster = show.widgets.card->GetComponent<UIButton>())
    poster->AddOnClick([this] {
      if (showing_ && showing_->callbacks.clicked) showing_->callbacks.clicked();
    });
  // Must be set before the calls below: AnimateFullScreen returns at once without it, and End,
  // which the simulated player may reach, would drop the result.
  showing_ = std::move(show);
  AnimateFullScreen();
  Play(appear_);

  if (player_) {
    FullScreenCallbacks simulated;
    simulated.clicked = showing_->callbacks.clicked;
    // The simulated player does not get the caller's `finished` directly. It goes through End,
    // which also removes the widgets and reports a single time.
    simulated.finished = [this](ShowOutcome outcome) { End(outcome); };
    player_->ShowFullScreen(ad, std::move(simulated));
  }
}

void HouseAdPresenter::CloseTapped() { CloseFullScreen(); }

bool HouseAdPresenter::CloseFullScreen() {
  // Refuses when nothing is showing or the close delay is still running. With a delay of 5 and a
  // length of 15, a video closed at 3 seconds stays, at 8 it ends as Skipped and from 15 on as
  // Completed; an interstitial that may close is Completed.
  if (!showing_ || showing_->elapsed < showing_->ad.closeDelay) return false;
  const FullScreenAd& ad = showing_->ad;
  // Worked out before End, which empties showing_ and leaves the reference `ad` dangling.
  const bool watched = ad.kind == FullScreenKind::Interstitial || showing_->elapsed >= ad.length;
  // Told first, since the simulated player's own ending also leads to End.
  if (player_) player_->Abandon();
  Play(close_);
  End(watched ? ShowOutcome::Completed : ShowOutcome::Skipped);
  return true;
}

void HouseAdPresenter::End(ShowOutcome outcome) {
  if (!showing_) return;
  // The state is moved out and cleared before the callback runs. A second End then returns at
  // once, and a callback that shows the next ad does not have it wiped afterwards.
  Showing done = std::move(*showing_);
  showing_.reset();
  if (GameObject* object = done.widgets.object.Get()) {
    // Hidden before it is destroyed, so the old card is already off the screen when the callback
    // runs.
    object->SetActive(false);
    Destroy(object);
  }
  if (done.callbacks.finished) done.callbacks.finished(outcome);
}

void HouseAdPresenter::Play(const AudioClipPtr& clip) {
  // Silent when there is no overlay; the AudioSource it looks for is the one Root adds.
  if (AudioSource* source = root_ ? root_->GetComponent<AudioSource>() : nullptr) source->PlayOneShot(clip, 0.8f);
}

void HouseAdPresenter::Tick(float unscaledDeltaTime) {
  AnimateBanners(unscaledDeltaTime);
  if (!showing_) return;
  // Advanced before the player's tick, so a close made during that tick is judged by the current
  // time. The player may clear showing_, which is why AnimateFullScreen tests it again.
  showing_->elapsed += unscaledDeltaTime;
  if (player_) player_->Tick(unscaledDeltaTime);  // may end the show
  AnimateFullScreen();
}

void HouseAdPresenter::AnimateFullScreen() {
  if (!showing_) return;
  const Showing& show = *showing_;
  const FullScreenWidgets& w = show.widgets;
  // Goes from 0 to 1 in 0.3 seconds. Halfway, at 0.15 seconds, the alpha is already 0.75. The
  // scale starts at 0.85, swings slightly past full size because OutBack overshoots, and settles
  // at 1.
  const float pop = std::min(1.f, show.elapsed / kPopSeconds);
  if (w.panel) w.panel->alpha = Evaluate(Ease::OutQuad, pop);
  const float scale = 0.85f + 0.15f * Evaluate(Ease::OutBack, pop);
  if (w.card) w.card->transform().SetLocalScale({scale, scale, 1});

  // The button wakes at the same moment from which CloseFullScreen accepts a close. Until then its
  // label counts down, rounded up: a delay of 5 with 3.2 seconds gone leaves 1.8 and shows 2.
  const float wait = show.ad.closeDelay - show.elapsed;
  if (w.close) w.close->SetInteractable(wait <= 0);
  if (w.closeLabel) w.closeLabel->text = wait > 0 ? std::to_string(static_cast<int>(std::ceil(wait))) : "\xE2\x9C\x95";

  if (show.ad.kind == FullScreenKind::Interstitial) return;
  // A video of zero length shows a full bar instead of dividing by zero.
  if (w.bar) w.bar->SetValue(show.ad.length > 0 ? show.elapsed / show.ad.length : 1.f);
  if (w.status) w.status->text = StatusLine(show.ad, show.elapsed);
  // The "clip": the poster's emoji hops and sways while the video plays.
  if (w.star && show.elapsed < show.ad.length) {
    // The absolute value turns the wave into hops: the height runs from 60 to 86 and touches down
    // about once a second. The sideways sway has half that frequency, so the emoji makes four hops
    // for each trip across and back. It stops where it is when the length is reached.
    const float hop = std::abs(std::sin(show.elapsed * 3.2f)) * 26.f;
    w.star->transform().SetLocalPosition({std::sin(show.elapsed * 1.6f) * 120.f, 60 + hop, 0});
    w.star->transform().SetLocalEulerAngles({0, 0, std::sin(show.elapsed * 3.2f) * 8.f});
  }
}

}  // namespace brimble
