#pragma once
// Vidnet: our stand-in for the second ad network's client library: full-screen videos under two
// placements, "video" (skippable) and "rewardedVideo".
//
//   MetaData privacy("privacy");
//   privacy.Set("mode", "app");
//   Vidnet::SetMetaData(privacy);
//   Vidnet::Initialize(gameId, /*testMode=*/false, this);   // InitializationListener
//   Vidnet::Load("video", this);                             // LoadListener
//   Vidnet::Show("video", this);                             // ShowListener
//
// Every callback arrives on the main thread, from the networks' per-frame tick, never inside the call
// that asked for it. A listener that is an Object and has been destroyed by then is skipped. How the
// network answers comes from AdNetworks::script().

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/ads/listener_ref.h"

namespace brimble::vidnet {

inline constexpr const char* kVideoPlacement = "video";
inline constexpr const char* kRewardedVideoPlacement = "rewardedVideo";

enum class InitializationError : uint8_t { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class LoadError : uint8_t { InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };
enum class ShowError : uint8_t {
  NotInitialized, NotReady, VideoPlayerError, InvalidArgument, NoConnection, AlreadyShowing, InternalError
};
// The network's three-valued result of a show.
enum class ShowCompletionState : uint8_t { Skipped = 0, Completed = 1, Unknown = 2 };

// The names the network uses in its messages: "INTERNAL_ERROR", "NO_FILL", "COMPLETED"...
const char* ToString(InitializationError error);
const char* ToString(LoadError error);
const char* ToString(ShowError error);
const char* ToString(ShowCompletionState state);

class InitializationListener {
 public:
  virtual ~InitializationListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(InitializationError error, const std::string& message) = 0;
};

class LoadListener {
 public:
  virtual ~LoadListener() = default;
  virtual void OnVidnetAdsAdLoaded(const std::string& placementId) = 0;
  virtual void OnVidnetAdsFailedToLoad(const std::string& placementId, LoadError error, const std::string& message) = 0;
};

class ShowListener {
 public:
  virtual ~ShowListener() = default;
  virtual void OnVidnetAdsShowFailure(const std::string& placementId, ShowError error, const std::string& message) = 0;
  virtual void OnVidnetAdsShowStart(const std::string& placementId) = 0;
  virtual void OnVidnetAdsShowClick(const std::string& placementId) = 0;
  virtual void OnVidnetAdsShowComplete(const std::string& placementId, ShowCompletionState state) = 0;
};

// Settings handed to the network under a category, for example "privacy" / "mode" = "app".
class MetaData {
 public:
  explicit MetaData(std::string category) : category_(std::move(category)) {}
  void Set(const std::string& key, const std::string& value) { values_[key] = value; }
  const std::string& category() const { return category_; }
  const std::map<std::string, std::string>& values() const { return values_; }

 private:
  std::string category_;
  std::map<std::string, std::string> values_;
};

class Vidnet {
 public:
  static void SetMetaData(const MetaData& metaData);
  // A value set through SetMetaData, or empty.
  static std::string GetMetaData(std::string_view category, std::string_view key);
  static bool isInitialized();
  // The game id is the network's number for the game (digits). A second call while the first is under
  // way, or after it succeeded, is ignored.
  static void Initialize(const std::string& gameId, bool testMode, InitializationListener* listener);
  static void Load(const std::string& placementId, LoadListener* listener);
  static void Show(const std::string& placementId, ShowListener* listener);
};

// The network's side of the stand-in, owned by AdNetworks.
class Network {
 public:
  enum class InitState : uint8_t { NotStarted, Initializing, Initialized, Failed };

  struct Placement {
    bool loaded = false;
    bool showing = false;
    uint64_t loadTicket = 0;
    int loads = 0;  // load calls, for tests and the log
  };

  InitState initState = InitState::NotStarted;
  std::string gameId;
  bool testMode = false;
  std::map<std::string, std::map<std::string, std::string>, std::less<>> metaData;
  std::map<std::string, Placement, std::less<>> placements{{kVideoPlacement, {}}, {kRewardedVideoPlacement, {}}};
};

}  // namespace brimble::vidnet
