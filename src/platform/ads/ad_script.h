#pragma once
// How the simulated ad networks behave: what each kind of ad answers to a load, how long it takes, and
// how a show ends. The networks read the script at the moment of each call, so a test (or the game's
// set-up) can change it between calls.
//
// The ads themselves are "house ads": friendly posters for the studio's own mini-games, never anything
// that looks like a game button or pretends to be part of the game.

#include <string>

#include "platform/core/math.h"

namespace brimble {

// What a load request gets back.
enum class AdFill : uint8_t {
  Fill,      // an ad arrives after the load delay
  NoFill,    // the network answers "no ad" after the load delay
  NoAnswer,  // the network never answers (a lost request)
};

// How a full-screen ad ends. The headless presenter plays the player accordingly; the window presenter
// reports what the real player did. `Failed` is the network's own: the ad never appears.
enum class ShowOutcome : uint8_t {
  Completed,    // watched to the end (an interstitial: looked at, then closed)
  Skipped,      // the skip or close button, before the end
  ClosedEarly,  // left another way before the end: the back key, the app losing focus
  Failed,       // the network could not show it
};

const char* ToString(ShowOutcome outcome);

struct AdKindScript {
  AdFill fill = AdFill::Fill;
  float loadDelay = 1.f;  // real seconds until a load is answered
  ShowOutcome outcome = ShowOutcome::Completed;
  bool clicks = false;    // the simulated player taps the ad once while it shows
};

struct NetworkInitScript {
  float delay = 0.5f;  // real seconds until initialisation is answered
  bool fails = false;  // answered with a failure (the second network only; the first always completes)
};

// How long full-screen ads stay up, in real seconds.
struct AdTiming {
  float interstitialCloseDelay = 3.f;  // the close button works from here (always within 5 s)
  float interstitialLook = 4.f;        // a player who completes one closes it here
  float videoLength = 8.f;             // "video": a short clip, skippable
  float videoSkipDelay = 5.f;
  float rewardedLength = 10.f;         // rewarded ads count down to the reward
  float rewardedCloseDelay = 5.f;      // closing before the end gives no reward
  float interruptAfter = 1.f;          // when a headless player leaves early
  float clickAfter = 0.5f;             // when a headless player taps the ad
};

struct AdScript {
  NetworkInitScript firstNetworkInit;
  NetworkInitScript secondNetworkInit;
  // The first network's kinds.
  AdKindScript banner;
  AdKindScript interstitial;
  AdKindScript rewarded;
  // The second network's placements, "video" and "rewardedVideo".
  AdKindScript video;
  AdKindScript rewardedVideo;
  AdTiming timing;
};

// One poster of the studio's own games. The game gives the posters (AdNetworks::SetHouseAds); until it
// does, the one poster is the game itself under its product name.
struct HouseAd {
  std::string title;
  std::string tagline = "More games with your pets!";
  std::string icon = "\xF0\x9F\x90\xB6";  // a puppy face
  Color colour = Color::Hex(0x8ED1FC);
};

}  // namespace brimble
