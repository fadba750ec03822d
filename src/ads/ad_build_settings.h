#pragma once
// The ad identifiers of this build. They are build settings (CMake cache variables, see CMakeLists.txt)
// with harmless test values by default; a store build passes its own.

namespace brimble::AdBuildSettings {

extern const char* const BannerId;        // first network: banner unit
extern const char* const InterstitialId;  // first network: interstitial unit
extern const char* const RewardedId;      // first network: rewarded unit
extern const char* const TestDeviceId;    // first network: this device as a test device (32 hex digits)
extern const char* const VidnetGameId;    // second network: the game's number (7 digits)

}  // namespace brimble::AdBuildSettings
