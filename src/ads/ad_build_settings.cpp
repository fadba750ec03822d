/*
 * Turns the ad identifier macros into named constants, so other code reads plain pointers and does
 * not see the preprocessor settings.
 */
#include "ads/ad_build_settings.h"

// CMake defines these for this file only; the fall-backs keep other build systems working.
#ifndef BRIMBLE_AD_BANNER_ID
#define BRIMBLE_AD_BANNER_ID "brimble-test-banner"
#endif
#ifndef BRIMBLE_AD_INTERSTITIAL_ID
#define BRIMBLE_AD_INTERSTITIAL_ID "brimble-test-interstitial"
#endif
#ifndef BRIMBLE_AD_REWARDED_ID
#define BRIMBLE_AD_REWARDED_ID "brimble-test-rewarded"
#endif
#ifndef BRIMBLE_AD_TEST_DEVICE_ID
#define BRIMBLE_AD_TEST_DEVICE_ID "0123456789ABCDEF0123456789ABCDEF"
#endif
#ifndef BRIMBLE_VIDNET_GAME_ID
#define BRIMBLE_VIDNET_GAME_ID "1234567"
#endif

namespace brimble::AdBuildSettings {

// A const at namespace scope has internal linkage by default; the extern declarations in the
// included header make these five visible to other source files.
const char* const BannerId = BRIMBLE_AD_BANNER_ID;
const char* const InterstitialId = BRIMBLE_AD_INTERSTITIAL_ID;
const char* const RewardedId = BRIMBLE_AD_REWARDED_ID;
const char* const TestDeviceId = BRIMBLE_AD_TEST_DEVICE_ID;
const char* const VidnetGameId = BRIMBLE_VIDNET_GAME_ID;

}  // namespace brimble::AdBuildSettings
