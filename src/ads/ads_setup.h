#pragma once
// Wiring the ad layer into the game.
//
// InstallAds runs once at start-up: with ads on it installs the two simulated networks (with the house
// ads and the presenter for this run); with `--ads off` it installs nothing. CreateMobileAdsManager is
// scene content for the first scene that holds the manager (the title): it makes the "MobileAdsManager"
// object, which then keeps itself across scene loads. Without networks it makes nothing, so the whole
// game runs with no ad manager at all.

#include "platform/app/app_loop.h"

namespace brimble {

class Engine;
class MobileAdsManager;

void InstallAds(Engine& engine, const AppOptions& options);

// The manager with this build's identifiers, on a root object of the scene being built; nullptr when
// the run has no ads.
MobileAdsManager* CreateMobileAdsManager();

}  // namespace brimble
